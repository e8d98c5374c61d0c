#pragma once

#include <string>

namespace testsupport {

// A variable of the test's environment (the folders ctest hands over: BRIMVALE_DATA_DIR,
// BRIMVALE_SOURCE_DIR, BRIMVALE_BINARY_DIR); empty when it is not set.
std::string environment(const char* name);

} // namespace testsupport
