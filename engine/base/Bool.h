/*
 * Wraps an immutable bool as an autoreleased object that equals only another Bool with the same
 * value, so null or an object of another type compares unequal.
 */
#pragma once

#include "engine/base/Object.h"

namespace engine {

// A boxed bool, for containers and notification payloads.
class Bool : public Object {
public:
    static Bool* create(bool value) { return autoreleased(new Bool(value)); }

    bool getValue() const { return m_value; }
    Object* clone() const override { return create(m_value); }
    bool isSameValue(const Object* other) const override {
        const Bool* value = dynamic_cast<const Bool*>(other);
        return value && value->m_value == m_value;
    }

private:
    explicit Bool(bool value) : m_value(value) {}
    bool m_value = false;
};

} // namespace engine
