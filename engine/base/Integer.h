/*
 * Holds one int, set at creation, in an autoreleased Object; a clone is a new box with the same
 * value.
 */
#pragma once

#include "engine/base/Object.h"

namespace engine {

// A boxed int, for containers and notification payloads.
class Integer : public Object {
public:
    static Integer* create(int value) { return autoreleased(new Integer(value)); }

    int getValue() const { return m_value; }
    Object* clone() const override { return create(m_value); }
    bool isSameValue(const Object* other) const override {
        const Integer* value = dynamic_cast<const Integer*>(other);
        // Equal only to another Integer: a null or a Double fails the cast.
        return value && value->m_value == m_value;
    }

private:
    explicit Integer(int value) : m_value(value) {}
    int m_value = 0;
};

} // namespace engine
