/*
 * Parses JSON text in one forward pass by recursive descent, building engine objects as it goes.
 * JsonReader::parse checks the length, runs a Parser on the root value and then requires that only
 * blanks follow. In the Parser, value picks a method by the next character, and object and array
 * call value again for their contents. All of them share the cursor m_at, which each leaves just
 * past what it has read. The first failure is recorded with its byte position and ends the parse
 * as false passes up the calls.
 */
#include "engine/base/JsonReader.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/String.h"
#include "engine/base/Utf8.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    // A value; `isNull` is set for a JSON null (which gives no object).
    bool value(Object*& out, bool& isNull, int depth) {
        out = nullptr;
        isNull = false;
        // The root comes in at depth 1 and each container passes depth + 1 to its contents. This
        // bounds the recursion, and with it the stack that a deeply nested text can use.
        if (depth > JsonReader::kMaxDepth) {
            return fail("nested too deeply");
        }
        skipBlanks();
        if (m_at >= m_text.size()) {
            return fail("value expected");
        }
        const char c = m_text[m_at];
        if (c == '{') {
            return object(out, depth);
        }
        if (c == '[') {
            return array(out, depth);
        }
        if (c == '"') {
            std::string text;
            if (!string(text)) {
                return false;
            }
            out = String::create(text);
            return true;
        }
        if (word("true")) {
            out = Bool::create(true);
            return true;
        }
        if (word("false")) {
            out = Bool::create(false);
            return true;
        }
        // Null succeeds with out still null, so callers must look at isNull to tell it from a
        // value.
        if (word("null")) {
            isNull = true;
            return true;
        }
        // Whatever starts no other value ends up here, so a stray letter or bracket is reported as
        // a bad number.
        return number(out);
    }

    bool atEnd() {
        skipBlanks();
        return m_at == m_text.size();
    }
    bool fail(const char* what) {
        // The first message wins: as a failure passes up, outer methods may call fail again with a
        // vaguer reason, and the inner one is kept.
        if (m_error.empty()) {
            m_error = std::string(what) + " at byte " + std::to_string(m_at);
        }
        return false;
    }
    const std::string& error() const { return m_error; }

private:
    void skipBlanks() {
        // Just the four blanks of JSON; isspace would also let through vertical tabs and form
        // feeds.
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r')) {
            ++m_at;
        }
    }
    bool word(const char* literal) {
        const std::string text(literal);
        // Moves the cursor only on a match, so several words can be tried at one place. The cursor
        // must not be past the end of the text, or compare throws.
        if (m_text.compare(m_at, text.size(), text) == 0) {
            m_at += text.size();
            return true;
        }
        return false;
    }
    bool object(Object*& out, int depth) {
        // Steps over the brace that value has already seen. The result is handed out only at the
        // closing brace, so a failed parse leaves out null.
        ++m_at;
        Dictionary* dictionary = Dictionary::create();
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            out = dictionary;
            return true;
        }
        while (true) {
            skipBlanks();
            std::string key;
            // Checked after every comma too, so a trailing comma as in {"a":1,} is refused.
            if (m_at >= m_text.size() || m_text[m_at] != '"' || !string(key)) {
                return fail("member name expected");
            }
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] != ':') {
                return fail("':' expected");
            }
            ++m_at;
            Object* member = nullptr;
            bool isNull = false;
            if (!value(member, isNull, depth + 1)) {
                return false;
            }
            if (isNull) {
                // An earlier value of the same key must go, since the last one counts:
                // {"a":1,"a":null} ends up without "a".
                dictionary->removeObjectForKey(key);
            } else {
                dictionary->setObject(member, key);
            }
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                out = dictionary;
                return true;
            }
            return fail("',' or '}' expected");
        }
    }
    bool array(Object*& out, int depth) {
        ++m_at;
        Array* list = Array::create();
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            out = list;
            return true;
        }
        while (true) {
            Object* element = nullptr;
            bool isNull = false;
            // After a comma a value must follow, so in [1,] the closing bracket is refused as a
            // bad number.
            if (!value(element, isNull, depth + 1)) {
                return false;
            }
            if (!isNull) {
                list->addObject(element);
            }
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                out = list;
                return true;
            }
            return fail("',' or ']' expected");
        }
    }
    bool hex4(unsigned long& code) {
        // Checking all four digits up front lets the loop read without further bounds tests.
        if (m_at + 4 > m_text.size()) {
            return fail("short \\u escape");
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            // Each digit moves the earlier ones up four bits: "00e9" ends as 0xE9.
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<unsigned long>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<unsigned long>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<unsigned long>(c - 'A' + 10);
            } else {
                return fail("bad \\u escape");
            }
        }
        return true;
    }
    bool string(std::string& out) {
        // Skips the opening quote, which the caller must have checked. Text is appended to out, so
        // it must come in empty.
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') {
                return true;
            }
            // Where char is signed, bytes of 0x80 and up are negative; without the cast, UTF-8
            // text would be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("control character in a string");
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (m_at >= m_text.size()) {
                // Leaves the loop, not a switch, so a text ending in a backslash is reported as
                // unterminated.
                break;
            }
            const char escape = m_text[m_at++];
            switch (escape) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                unsigned long code = 0;
                if (!hex4(code)) {
                    return false;
                }
                if (code >= 0xD800 && code < 0xDC00) {
                    unsigned long low = 0;
                    if (!word("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000) {
                        return fail("unpaired surrogate");
                    }
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return fail("unpaired surrogate");
                }
                engine::appendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default:
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    bool number(Object*& out) {
        const std::size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-') {
            ++m_at;
        }
        auto digits = [this]() {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                ++m_at;
            }
            return m_at - from;
        };
        const std::size_t whole = digits();
        // The second test looks back at the first digit: "0" and "0.5" pass, while "007" and "-05"
        // are refused.
        if (whole == 0 || (whole > 1 && m_text[m_at - whole] == '0')) {
            return fail("bad number");
        }
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0) {
                return fail("bad number");
            }
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) {
                ++m_at;
            }
            if (digits() == 0) {
                return fail("bad number");
            }
        }
        // The form has been checked by now, so strtod never sees the hex, "inf" or "nan" spellings
        // that it would accept.
        const double parsed = std::strtod(m_text.substr(start, m_at - start).c_str(), nullptr);
        // A number too large for a double, such as 1e400, becomes infinity in strtod and is
        // refused here.
        if (!std::isfinite(parsed)) {
            return fail("number out of range");
        }
        out = Double::create(parsed);
        return true;
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

} // namespace

Object* JsonReader::parse(const std::string& text, std::string* error) {
    if (text.size() > kMaxBytes) {
        if (error) {
            *error = "text too long";
        }
        return nullptr;
    }
    Parser parser(text);
    Object* root = nullptr;
    bool isNull = false;
    // fail always returns false, so its negation is true; it stands in the condition to record the
    // message for trailing text.
    if (!parser.value(root, isNull, 1) || (!parser.atEnd() && !parser.fail("text after the value"))) {
        if (error) {
            *error = parser.error();
        }
        return nullptr;
    }
    // A root of null is well formed but gives no object, so the reason is set here to explain the
    // null result.
    if (!root && error) {
        *error = "null root";
    }
    return root;
}

} // namespace engine
