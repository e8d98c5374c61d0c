#pragma once

#include "kit/TextKeys.h"

#include <string>
#include <vector>

namespace qorvex {

// The conversions of a printf format, in order, each as its length and letter ("%d",
// "%lld", "%s"); "%%" is none. False for a format the game never fills: a width or
// precision taken from the arguments, a numbered argument, "%n", or a cut-off conversion.
bool readFormatConversions(const char* format, std::vector<std::string>* conversions);

// The text of the key formatted with the arguments, which must be those its key declares.
// A translated text whose conversions differ from the key's is shown as it stands, never
// handed to printf. Empty when the table or the key is missing.
std::string formatLocalizedTextOf(const TextKey* key, ...);
template <class... Args> std::string formatLocalizedText(const TextKey& key, Args... args) {
    return formatLocalizedTextOf(&key, args...);
}

// The same check for a format held elsewhere: whether it takes exactly `expected`.
bool formatTakesExactly(const char* format, const char* expected);

} // namespace qorvex
