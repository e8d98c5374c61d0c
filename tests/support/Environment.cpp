/*
 * Copies getenv's result into a string, since std::string cannot take null.
 */
#include "support/Environment.h"

#include <cstdlib>

namespace testsupport {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace testsupport
