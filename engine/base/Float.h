/*
 * Holds one float, set at creation, in an autoreleased Object; a clone is a new box with the same
 * value.
 */
#pragma once

#include "engine/base/Numeric.h"
#include "engine/base/Object.h"

namespace engine {

// A boxed float, for containers and notification payloads.
class Float : public Object {
public:
    static Float* create(float value) { return autoreleased(new Float(value)); }

    float getValue() const { return m_value; }
    Object* clone() const override { return create(m_value); }
    bool isSameValue(const Object* other) const override {
        const Float* value = dynamic_cast<const Float*>(other);
        // Only another Float can match. Widening both to double is exact, so sameReal loses
        // nothing.
        return value && sameReal(value->m_value, m_value);
    }

private:
    explicit Float(float value) : m_value(value) {}
    float m_value = 0.0f;
};

} // namespace engine
