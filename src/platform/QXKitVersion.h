#pragma once

namespace qorvex {

// The kit's version, "QXKit 1.2.0".
const char* QXKitVersion();

} // namespace qorvex
