/*
 * Checks a printf format against the argument types the code will pass before any formatting
 * happens. A format is reduced to a list of conversions, two lists are compared, and only a match
 * lets the variable arguments be read.
 */
#include "kit/TextFormat.h"

#include "engine/base/String.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

namespace qorvex {

bool readFormatConversions(const char* format, std::vector<std::string>* conversions) {
    conversions->clear();
    if (!format) {
        return true;
    }
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        // The null check is needed because strchr finds the terminator too, and the scan would run
        // past the end of the format.
        while (*p && std::strchr("-+ #0'", *p)) {
            ++p;
        }
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
        }
        // Digits may turn out to be an argument number, as in "%1$s", so this is tested after they
        // are skipped.
        if (*p == '$' || *p == '*') {
            return false;
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                return false;
            }
            while (std::isdigit(static_cast<unsigned char>(*p))) {
                ++p;
            }
        }
        // Flags, width and precision are dropped, as they do not change the argument taken:
        // "%-5.2f" is recorded as "%f".
        std::string conversion = "%";
        while (*p && std::strchr("hlLqjzt", *p)) {
            conversion += *p++;
        }
        // Also stops a format that ends inside a conversion, such as "50%", and "%n", whose letter
        // is not in the list.
        if (!*p || !std::strchr("diouxXeEfFgGaAcsp", *p)) {
            return false;
        }
        conversion += *p;
        conversions->push_back(conversion);
    }
    return true;
}

bool formatTakesExactly(const char* format, const char* expected) {
    std::vector<std::string> found;
    std::vector<std::string> wanted;
    // Order and length count: "%d%s" does not match "%s%d", nor "%ld" match "%d".
    return readFormatConversions(format, &found) && readFormatConversions(expected, &wanted) &&
           found == wanted;
}

std::string formatLocalizedTextOf(const TextKey* key, ...) {
    engine::String* text = key ? localizedText(*key) : nullptr;
    if (!text) {
        return std::string();
    }
    if (!formatTakesExactly(text->getCString(), key->conversions)) {
        return text->getString();
    }
    va_list args;
    // The key comes as a pointer because va_start may not name a reference parameter.
    va_start(args, key);
    std::string result = engine::formatTextV(text->getCString(), args);
    va_end(args);
    return result;
}

} // namespace qorvex
