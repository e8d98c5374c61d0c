#pragma once

#include "engine/base/Object.h"

#include <cstdarg>
#include <cstddef>
#include <string>

namespace engine {

// printf-style formatting into a string, of any length; a null format gives "".
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

// An immutable text of bytes (UTF-8 by convention; may hold NUL bytes).
class String : public Object {
public:
    static String* create(const char* text); // null gives the empty text
    static String* create(const std::string& text);
    // Takes the text over without copying it.
    static String* create(std::string&& text);
    static String* createWithData(const void* bytes, std::size_t length);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return m_sText.c_str(); }
    const std::string& getString() const { return m_sText; }
    std::size_t length() const { return m_sText.size(); }
    bool empty() const { return m_sText.empty(); }
    int compare(const char* text) const;
    bool isEqual(const Object* other) const;

    // C-style readings of the leading number. They never overflow: integer readings are
    // clamped to their type's range, like strtol does for long.
    int intValue() const;
    long long int64Value() const;
    float floatValue() const;
    double doubleValue() const;
    // False for the empty text, "0" and "false"; true for every other text.
    bool boolValue() const;

    Object* clone() const override;
    bool isSameValue(const Object* other) const override { return isEqual(other); }

private:
    explicit String(std::string text) : m_sText(std::move(text)) {}
    std::string m_sText;
};

} // namespace engine
