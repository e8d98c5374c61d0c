#pragma once

#include "engine/base/Numeric.h"

#include <cstdlib>
#include <string>

// The symbol and count keys of the machine files' pay tables, read as numbers (their values
// read through valueAsNumber of kit/DictionaryPath.h, as the path readers read them).
namespace cfgnumber {

// The leading decimal number of a key text, clamped to the int range; 0 when there is none.
inline int keyToInt(const std::string& key) {
    return engine::clampToInt(std::strtoll(key.c_str(), nullptr, 10));
}

} // namespace cfgnumber
