/*
 * Builds immutable text objects from C strings, byte ranges and printf formats, and reads numbers
 * and flags back from them. Each factory ends in a new object handed to autoreleased. The variadic
 * formatters share formatTextV, and the integer readings share int64Value.
 */
#include "engine/base/String.h"

#include "engine/base/Numeric.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

String* String::create(const char* text) {
    return autoreleased(new String(text ? std::string(text) : std::string()));
}

String* String::create(const std::string& text) {
    return autoreleased(new String(text));
}

String* String::create(std::string&& text) {
    return autoreleased(new String(std::move(text)));
}

String* String::createWithData(const void* bytes, std::size_t length) {
    if (!bytes || length == 0) {
        return create(std::string());
    }
    // The explicit length keeps NUL bytes inside the data, where a plain C string constructor
    // would stop at the first.
    return autoreleased(new String(std::string(static_cast<const char*>(bytes), length)));
}

std::string formatTextV(const char* format, va_list args) {
    if (!format) {
        return std::string();
    }
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_list measure;
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    // A negative result means a formatting error; like a zero length, it leaves the text empty.
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    return text;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return create(text);
}

int String::compare(const char* text) const {
    // strcmp stops at the first NUL byte, whereas isEqual compares the full length.
    return std::strcmp(m_sText.c_str(), text ? text : "");
}

bool String::isEqual(const Object* other) const {
    const String* text = cast<String>(other);
    return text && text->m_sText == m_sText;
}

long long String::int64Value() const {
    // strtoll clamps to LLONG_MIN / LLONG_MAX on overflow
    return std::strtoll(m_sText.c_str(), nullptr, 10);
}

int String::intValue() const {
    long long value = int64Value();
    // Clamps before narrowing: "3000000000" reads as INT_MAX instead of wrapping to a negative
    // number.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float String::floatValue() const {
    return toFloat(std::atof(m_sText.c_str()));
}

double String::doubleValue() const {
    return std::atof(m_sText.c_str());
}

bool String::boolValue() const {
    // The match is exact, so "0.0" and "False" count as true.
    return !(m_sText.empty() || m_sText == "0" || m_sText == "false");
}

Object* String::clone() const {
    return create(m_sText);
}

} // namespace engine
