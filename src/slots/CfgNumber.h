#pragma once

#include "engine/base/Bool.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"

#include <cstdlib>
#include <string>

// Numbers of the machine files that are not reached by a key path: strip elements and the
// symbol and count keys of the pay table. They read the way the path readers read values.
namespace cfgnumber {

// A number or a text as an int; false for any other object.
inline bool toInt(const engine::Object* value, int& number) {
    if (auto* integer = engine::cast<engine::Integer>(value)) {
        number = integer->getValue();
    } else if (auto* real = engine::cast<engine::Double>(value)) {
        number = engine::toInt(real->getValue());
    } else if (auto* single = engine::cast<engine::Float>(value)) {
        number = engine::toInt(single->getValue());
    } else if (auto* flag = engine::cast<engine::Bool>(value)) {
        number = flag->getValue() ? 1 : 0;
    } else if (auto* text = engine::cast<engine::String>(value)) {
        number = text->intValue();
    } else {
        return false;
    }
    return true;
}

// The leading decimal number of a key text, clamped to the int range; 0 when there is none.
inline int keyToInt(const std::string& key) {
    return engine::clampToInt(std::strtoll(key.c_str(), nullptr, 10));
}

} // namespace cfgnumber
