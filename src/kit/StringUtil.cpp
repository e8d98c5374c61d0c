/*
 * Cuts, replaces and escapes text byte by byte. The cutting functions walk forward from one match
 * to the next, and differ in whether the separator is a whole string or any one of several
 * characters, and in what becomes of empty pieces. The replacing functions edit the caller's
 * string and differ in whether inserted text is searched again. The URL pair is not symmetric:
 * decoding leaves some escapes as they are.
 */
#include "kit/StringUtil.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

#include <cctype>
#include <cstring>

std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& fill) {
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(separator, start);
        std::size_t end = found == std::string::npos ? text.size() : found;
        // When no separator is left, the end is the text's end, so the last piece goes through the
        // same path, empty or not.
        pieces.push_back(end > start ? text.substr(start, end - start) : fill);
        if (found == std::string::npos) {
            return pieces;
        }
        // May equal the text's size after a trailing separator; the next find then fails and the
        // final empty piece is added as the fill.
        start = found + separator.size();
    }
}

std::string& replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    // Searching inserted text again would find `from` inside it each time, so this branch always
    // continues after the replacement.
    if (to.find(from) != std::string::npos) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    }
    // A new occurrence can only start within from.size() - 1 characters before the last
    // replacement, so the search resumes there instead of at the start.
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        std::size_t back = from.size() - 1;
        // With "ab" replaced by nothing, "aabb" matches at 1 and becomes "ab"; stepping back 1 to
        // 0 finds the occurrence the removal joined together. The test keeps the unsigned
        // subtraction from wrapping below 0.
        at = text.find(from, at > back ? at - back : 0);
    }
    return text;
}

std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters, bool skipEmpty,
                                  const std::string& fill) {
    std::vector<std::string> pieces;
    if (text.empty() || delimiters.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find_first_of(delimiters, start);
        std::size_t end = found == std::string::npos ? text.size() : found;
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        } else if (!skipEmpty) {
            // Two neighbouring delimiters, or one at either end of the text, enclose nothing and
            // arrive here.
            pieces.push_back(fill);
        }
        if (found == std::string::npos) {
            return pieces;
        }
        // Steps over one character only, as each delimiter stands by itself: "a,;b" cut at ",;"
        // has an empty piece in the middle.
        start = found + 1;
    }
}

engine::Array* split(const char* text, const char* separator) {
    engine::Array* pieces = engine::Array::create();
    if (!text || !separator || !*text || !*separator) {
        return pieces;
    }
    const std::string whole(text);
    const std::string cut(separator);
    std::size_t start = 0;
    for (std::size_t found = whole.find(cut); found != std::string::npos; found = whole.find(cut, start)) {
        pieces->addObject(engine::String::create(whole.substr(start, found - start)));
        start = found + cut.size();
    }
    // "a//b/" cut at "/" gives a, an empty piece and b; start is then 5, the text's size, so no
    // fourth piece is added.
    if (start < whole.size()) {
        pieces->addObject(engine::String::create(whole.substr(start)));
    }
    return pieces;
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Read as unsigned so that bytes from 128 up compare and index correctly where char is signed;
    // 0xE9 gives digits 14 and 9, "%E9".
    for (unsigned char byte : text) {
        if (byte >= 128) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        } else if (byte == ' ') {
            encoded += "%20";
        } else {
            encoded += static_cast<char>(byte);
        }
    }
    return encoded;
}

namespace {

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    // -1 marks a character that is no hex digit, which 0 could not, being a digit's value.
    return -1;
}

// Characters that are left escaped when they were written as "%XX".
bool staysEscaped(int byte) {
    // Zero is ruled out first because strchr also matches the terminating null of its list.
    return byte != 0 && (std::isalnum(byte) || std::strchr("!$&'()*+,-./:;=?_@", byte) != nullptr);
}

} // namespace

std::string UrlDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        // The bounds test comes before the digits are read, so a "%" among the last two characters
        // falls through and is copied.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            int byte = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            if (staysEscaped(byte)) {
                // Copies the three original characters, keeping the case of the hex digits: "%2f"
                // stays "%2f", while "%20" becomes a space.
                decoded.append(text, i, 3);
            } else {
                decoded += static_cast<char>(byte);
            }
            // Passes the two digits; the loop's own step passes the "%".
            i += 2;
            continue;
        }
        decoded += c;
    }
    return decoded;
}
