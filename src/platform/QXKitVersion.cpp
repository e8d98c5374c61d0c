/*
 * Answers the kit's version as a string literal, valid for the whole run.
 */
#include "platform/QXKitVersion.h"

namespace qorvex {

const char* QXKitVersion() {
    return "QXKit 1.2.0";
}

} // namespace qorvex
