/*
 * Turns JSON text into engine dictionaries, arrays, strings, numbers and nulls. objectWithString
 * starts a Reader over the bytes; its readRoot is a loop that reads one value or bracket at a
 * time, keeps open containers as frames on a heap stack, and builds each engine object when its
 * bracket closes. A failure returns null and leaves errors in the parser's trace, from the exact
 * fault outwards to the outermost container. The frames and the string buffer belong to the thread
 * and are reused by the next run, so only one Reader may be alive on a thread at a time.
 */
#include "kit/QXJsonParser.h"

#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qorvex {

namespace {

// Built at compile time and indexed by byte value. The index must be cast to unsigned char,
// because a plain char may be signed and a byte from 0x80 up would become negative. Such bytes are
// not stops, so UTF-8 text runs through a string untouched.
struct CharTable {
    bool stop[256] = {};  // ends a run of plain string bytes: NUL to 31, '"', '\\'
    bool space[256] = {}; // the C locale's isspace
    constexpr CharTable() {
        for (int c = 0; c < 32; ++c) {
            stop[c] = true;
        }
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
        for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
            space[static_cast<unsigned char>(c)] = true;
        }
    }
};

constexpr CharTable kChars;

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// One run of the reader over one text. Containers being filled are kept on a stack of
// frames instead of the call stack.
class QXJsonParser::Reader {
public:
    Reader(QXJsonParser& parser, const char* text, const char* end)
        : m_parser(parser), m_p(text), m_pEnd(end), m_frames(scratch().frames), m_sBuffer(scratch().buffer) {}
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    engine::Object* readRoot();
    bool atEndAfterSpace() {
        skipSpace();
        return atEnd();
    }

private:
    // What a container has read so far; the engine object is made, at its final size, at the
    // closing bracket. Frames are reused, so their lists keep their room.
    struct Member {
        std::string key;
        // A bare pointer that holds no reference; the object has to stay alive until pop puts it
        // into its dictionary.
        engine::Object* value;
    };
    struct Frame {
        bool object;
        std::vector<engine::Object*> elements; // of an array
        std::vector<Member> members;           // of an object; members[count] is being read
        // Finished members of an object; the list itself may be longer, with old entries left for
        // reuse. Arrays go by elements.size().
        std::size_t count;
    };

    void skipSpace() {
        while (m_p < m_pEnd && kChars.space[static_cast<unsigned char>(*m_p)]) {
            ++m_p;
        }
    }
    bool atEnd() const { return m_p >= m_pEnd; }
    void error(int code, const char* message) { m_parser.addError(code, message); }
    void errorWithCode(int code, const char* format, unsigned int character);

    void push(bool object);
    engine::Object* pop();
    engine::Object* readScalar();
    engine::Object* readNumber();
    bool readString(const char*& data, std::size_t& length);
    bool readEscape();
    bool readUnicodeEscape();
    bool readQuad(unsigned int& unit);
    engine::Object* failValue();
    engine::Object* failContainer();

    // Lists kept from one run to the next on the same thread, so that a run does not grow
    // them again; what a big input made them hold is let go after the run.
    struct Scratch {
        std::vector<Frame> frames;
        std::string buffer;
    };
    static Scratch& scratch() {
        thread_local Scratch kept;
        return kept;
    }

    QXJsonParser& m_parser;
    const char* m_p;
    const char* m_pEnd;
    std::vector<Frame>& m_frames; // the first m_nOpen are open
    std::size_t m_nOpen = 0;
    // The highest m_nOpen reached, so that the destructor looks only at frames this run touched.
    std::size_t m_nUsed = 0; // frames this run has used
    std::string& m_sBuffer;  // a string with escapes, decoded
};

// The format must take exactly one unsigned int. snprintf cuts a message that would pass the 64
// bytes.
void QXJsonParser::Reader::errorWithCode(int code, const char* format, unsigned int character) {
    char message[64];
    std::snprintf(message, sizeof message, format, character);
    error(code, message);
}

// Runs after success and failure alike and bounds what the thread keeps. A frame with 200 members
// is cut to 64, and keys with room for more than 64 bytes are emptied by swapping, since clear
// would not return their memory.
QXJsonParser::Reader::~Reader() {
    const std::size_t keptFrames = 32, keptMembers = 64, keptKeyLength = 64, keptElements = 1024,
                      keptBuffer = 4096;
    if (m_frames.size() > keptFrames) {
        m_frames.resize(keptFrames);
    }
    for (std::size_t i = 0; i < m_nUsed && i < m_frames.size(); ++i) {
        Frame& frame = m_frames[i];
        if (frame.members.size() > keptMembers) {
            frame.members.resize(keptMembers);
            frame.members.shrink_to_fit();
        }
        for (Member& member : frame.members) {
            if (member.key.capacity() > keptKeyLength) {
                std::string().swap(member.key);
            }
        }
        if (frame.elements.capacity() > keptElements) {
            std::vector<engine::Object*>().swap(frame.elements);
        }
    }
    if (m_sBuffer.capacity() > keptBuffer) {
        std::string().swap(m_sBuffer);
    }
}

// Reuses the frame at this depth if an earlier container left one. members is not cleared, so its
// key strings keep their memory; count 0 marks them free. Adding a frame can move the whole
// vector, so no Frame reference may be held across this call.
void QXJsonParser::Reader::push(bool object) {
    if (m_nOpen == m_frames.size()) {
        m_frames.emplace_back();
    }
    Frame& frame = m_frames[m_nOpen++];
    m_nUsed = std::max(m_nUsed, m_nOpen);
    frame.object = object;
    frame.elements.clear();
    frame.count = 0;
}

// The innermost container is complete.
engine::Object* QXJsonParser::Reader::pop() {
    Frame& frame = m_frames[--m_nOpen];
    // Undoes the enterLevel made at the opening bracket, so that siblings do not add up: [[],[]]
    // reaches depth 2, not 3.
    --m_parser.m_nDepth;
    if (frame.object) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        dictionary->reserve(frame.count);
        for (std::size_t i = 0; i < frame.count; ++i) {
            dictionary->setObject(frame.members[i].value, frame.members[i].key);
        }
        return dictionary;
    }
    engine::Array* array = engine::Array::createWithCapacity(frame.elements.size());
    for (engine::Object* element : frame.elements) {
        array->addObject(element);
    }
    return array;
}

// A value failed to read: every open container fails in turn, innermost first.
engine::Object* QXJsonParser::Reader::failValue() {
    // For {"a":[x]} the trace becomes "Unrecognised leading character", "Expected value while
    // parsing array", "Object value expected for key: a", and lastError gives the last.
    while (m_nOpen > 0) {
        Frame& frame = m_frames[--m_nOpen];
        if (!frame.object) {
            error(3, "Expected value while parsing array");
        } else {
            std::string message = "Object value expected for key: ";
            // count is raised only when a value arrives, so members[count] is still the key whose
            // value failed.
            message.append(frame.members[frame.count].key.c_str());
            error(3, message.c_str());
        }
    }
    return nullptr;
}

// The innermost container failed by itself; the ones around it fail as values.
engine::Object* QXJsonParser::Reader::failContainer() {
    // The frame goes first, so that the container does not also report a missing value for itself.
    --m_nOpen;
    return failValue();
}

// Each step either continues with another step or breaks out of the switch with a finished value,
// which the code below the switch stores. For [1] the steps are Value (opens the array),
// ArrayNext, Value (reads 1, stored below), ArrayNext (closes), and the array itself is then the
// finished value.
engine::Object* QXJsonParser::Reader::readRoot() {
    enum class Step { Value, ArrayNext, ObjectNext };
    Step step = Step::Value;
    engine::Object* value = nullptr;
    for (;;) {
        switch (step) {
        case Step::Value: {
            skipSpace();
            if (atEnd()) {
                error(11, "Unexpected end of string");
                return failValue();
            }
            if (*m_p == '[' || *m_p == '{') {
                // Checked before push: a container past the limit is never opened, and only those
                // around it add their errors.
                if (!m_parser.enterLevel()) {
                    return failValue();
                }
                bool object = *m_p == '{';
                push(object);
                step = object ? Step::ObjectNext : Step::ArrayNext;
                ++m_p;
                continue;
            }
            value = readScalar();
            if (!value) {
                return failValue();
            }
            break;
        }
        case Step::ArrayNext: {
            // The end is tested before the space is skipped: "[" alone gives "End of input while
            // parsing array", while "[ " goes on to the Value step and fails there with
            // "Unexpected end of string".
            if (atEnd()) {
                error(11, "End of input while parsing array");
                return failContainer();
            }
            skipSpace();
            if (!atEnd() && *m_p == ']') {
                ++m_p;
                value = pop();
                break;
            }
            step = Step::Value;
            continue;
        }
        case Step::ObjectNext: {
            skipSpace();
            if (atEnd()) {
                error(11, "End of input while parsing object");
                return failContainer();
            }
            if (*m_p == '}') {
                ++m_p;
                value = pop();
                break;
            }
            if (*m_p != '"') {
                error(3, "Object key string expected");
                return failContainer();
            }
            ++m_p;
            const char* key = nullptr;
            std::size_t length = 0;
            if (!readString(key, length)) {
                error(3, "Object key string expected");
                return failContainer();
            }
            Frame& frame = m_frames[m_nOpen - 1];
            if (frame.count == frame.members.size()) {
                frame.members.emplace_back();
            }
            // key may point into m_sBuffer, which the next string with an escape overwrites, so
            // the bytes are copied here.
            frame.members[frame.count].key.assign(key, length);
            skipSpace();
            if (atEnd() || *m_p != ':') {
                error(3, "Expected ':' separating key and value");
                return failContainer();
            }
            ++m_p;
            step = Step::Value;
            continue;
        }
        }

        // A value is complete: it is the root or goes into the innermost open container.
        if (m_nOpen == 0) {
            return value;
        }
        Frame& frame = m_frames[m_nOpen - 1];
        skipSpace();
        bool comma = !atEnd() && *m_p == ',';
        if (comma) {
            ++m_p;
            skipSpace();
        }
        if (!frame.object) {
            frame.elements.push_back(value);
            // [1,] ends here; without this test ArrayNext would accept the bracket as a normal
            // close.
            if (comma && !atEnd() && *m_p == ']') {
                error(9, "Trailing comma disallowed in array");
                return failContainer();
            }
            step = Step::ArrayNext;
        } else {
            frame.members[frame.count++].value = value;
            if (comma && !atEnd() && *m_p == '}') {
                error(9, "Trailing comma disallowed in object");
                return failContainer();
            }
            if (comma && atEnd()) {
                error(11, "End of input while parsing object");
                return failContainer();
            }
            step = Step::ObjectNext;
        }
    }
}

// Expects m_p to stand on a byte of the text. Null means failure with an error already recorded;
// the JSON null is a QXNull object and so is not mistaken for it.
engine::Object* QXJsonParser::Reader::readScalar() {
    switch (*m_p) {
    case '"': {
        ++m_p;
        const char* data = nullptr;
        std::size_t length = 0;
        if (!readString(data, length)) {
            return nullptr;
        }
        return engine::String::createWithData(data, length);
    }
    case '+':
        error(2, "Leading + disallowed in number");
        return nullptr;
    case 't':
        // The length test comes first so that memcmp does not read past the end, as the text need
        // not end in a NUL.
        if (m_pEnd - m_p >= 4 && std::memcmp(m_p + 1, "rue", 3) == 0) {
            m_p += 4;
            return QXNumber::create(true);
        }
        error(3, "Expected 'true'");
        return nullptr;
    case 'f':
        if (m_pEnd - m_p >= 5 && std::memcmp(m_p + 1, "alse", 4) == 0) {
            m_p += 5;
            return QXNumber::create(false);
        }
        error(3, "Expected 'false'");
        return nullptr;
    case 'n':
        if (m_pEnd - m_p >= 4 && std::memcmp(m_p + 1, "ull", 3) == 0) {
            m_p += 4;
            return QXNull::create();
        }
        error(3, "Expected 'null'");
        return nullptr;
    default:
        if (*m_p == '-' || isDigit(*m_p)) {
            return readNumber();
        }
        error(3, "Unrecognised leading character");
        return nullptr;
    }
}

engine::Object* QXJsonParser::Reader::readNumber() {
    const char* start = m_p;
    bool negative = *m_p == '-';
    if (negative) {
        ++m_p;
        if (atEnd() || !isDigit(*m_p)) {
            error(2, "No digits after initial minus");
            return nullptr;
        }
    }
    const char* digits = m_p;
    // A 0 must stand alone before the point or exponent: 0.5 passes and 01 fails.
    if (*m_p == '0') {
        ++m_p;
        if (!atEnd() && isDigit(*m_p)) {
            error(2, "Leading 0 disallowed in number");
            return nullptr;
        }
    } else {
        while (!atEnd() && isDigit(*m_p)) {
            ++m_p;
        }
    }
    const char* digitsEnd = m_p;
    bool integer = true;
    if (!atEnd() && *m_p == '.') {
        integer = false;
        ++m_p;
        if (atEnd() || !isDigit(*m_p)) {
            error(2, "No digits after decimal point");
            return nullptr;
        }
        while (!atEnd() && isDigit(*m_p)) {
            ++m_p;
        }
    }
    if (!atEnd() && (*m_p == 'e' || *m_p == 'E')) {
        integer = false;
        ++m_p;
        if (!atEnd() && (*m_p == '+' || *m_p == '-')) {
            ++m_p;
        }
        if (atEnd() || !isDigit(*m_p)) {
            error(2, "No digits after exponent");
            return nullptr;
        }
        while (!atEnd() && isDigit(*m_p)) {
            ++m_p;
        }
    }
    // Eighteen digits stay below 2^63, so the sum cannot overflow; the minus is not counted. 42
    // becomes an int, 2147483648 is past INT_MAX and stays a long long, and a number of 19 digits
    // takes the text route below.
    if (integer && digitsEnd - digits <= 18) {
        // Exact in 64 bits: the same number the text rule gives, without making the text.
        long long value = 0;
        for (const char* d = digits; d < digitsEnd; ++d) {
            value = value * 10 + (*d - '0');
        }
        if (negative) {
            value = -value;
        }
        if (value >= INT_MIN && value <= INT_MAX) {
            return QXNumber::create(static_cast<int>(value));
        }
        return QXNumber::create(value);
    }
    QXNumber* number =
        QXNumber::create(engine::String::createWithData(start, static_cast<std::size_t>(m_p - start)));
    if (!number) {
        error(2, "Failed creating decimal instance");
    }
    return number;
}

// After the opening quotation mark. The bytes are those of the text when it holds no
// escape, else those of the buffer.
bool QXJsonParser::Reader::readString(const char*& data, std::size_t& length) {
    const char* start = m_p;
    while (m_p < m_pEnd && !kChars.stop[static_cast<unsigned char>(*m_p)]) {
        ++m_p;
    }
    if (m_p < m_pEnd && *m_p == '"') {
        data = start;
        length = static_cast<std::size_t>(m_p - start);
        ++m_p;
        return true;
    }
    // The run stopped at something other than the closing quotation mark, so decoding moves to the
    // buffer. For a\nb it holds a, then gains the line feed from readEscape, then b, and the
    // quotation mark ends the loop.
    m_sBuffer.assign(start, m_p);
    for (;;) {
        if (atEnd()) {
            // Text that ends within a run of plain bytes is reported as a control character 0x0
            // with code 5; an end straight after an escape gives code 11 below.
            errorWithCode(5, "Unescaped control character '0x%x'", 0);
            return false;
        }
        char c = *m_p;
        if (c == '"') {
            ++m_p;
            data = m_sBuffer.data();
            length = m_sBuffer.size();
            return true;
        }
        if (c != '\\') {
            errorWithCode(5, "Unescaped control character '0x%x'", static_cast<unsigned char>(c));
            return false;
        }
        ++m_p;
        if (!readEscape()) {
            return false;
        }
        if (atEnd()) {
            error(11, "Unexpected EOF while parsing string");
            return false;
        }
        start = m_p;
        while (m_p < m_pEnd && !kChars.stop[static_cast<unsigned char>(*m_p)]) {
            ++m_p;
        }
        m_sBuffer.append(start, m_p);
    }
}

// After the backslash.
bool QXJsonParser::Reader::readEscape() {
    // At the end of the text c is 0, which falls to the default case and is reported as escape
    // 0x0.
    unsigned char c = atEnd() ? 0 : static_cast<unsigned char>(*m_p);
    char decoded;
    switch (c) {
    case '"':
    case '/':
    case '\\':
        decoded = static_cast<char>(c);
        break;
    case 'b':
        decoded = '\b';
        break;
    case 'f':
        decoded = '\f';
        break;
    case 'n':
        decoded = '\n';
        break;
    case 'r':
        decoded = '\r';
        break;
    case 't':
        decoded = '\t';
        break;
    case 'u':
        ++m_p;
        return readUnicodeEscape();
    default:
        errorWithCode(8, "Illegal escape sequence '0x%x'", c);
        return false;
    }
    m_sBuffer.push_back(decoded);
    ++m_p;
    return true;
}

// Each digit shifts the earlier ones up by four bits: 00e9 gives 0, 0, 14 and 233. On failure m_p
// stays on the offending byte.
bool QXJsonParser::Reader::readQuad(unsigned int& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = atEnd() ? -1 : hexValue(*m_p);
        if (digit < 0) {
            error(6, "Missing hex digit in quad");
            return false;
        }
        unit = unit * 16 + static_cast<unsigned int>(digit);
        ++m_p;
    }
    return true;
}

// After "\u".
bool QXJsonParser::Reader::readUnicodeEscape() {
    unsigned int unit = 0;
    if (!readQuad(unit)) {
        error(6, "Missing hex quad");
        error(6, "Broken unicode character");
        return false;
    }
    unsigned int code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        unsigned int low = 0;
        bool escaped = m_pEnd - m_p >= 2 && m_p[0] == '\\' && m_p[1] == 'u';
        if (escaped) {
            m_p += 2;
        }
        if (!escaped || !readQuad(low)) {
            error(6, "Missing low character in surrogate pair");
            error(6, "Broken unicode character");
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            error(6, "Invalid low surrogate char");
            error(6, "Broken unicode character");
            return false;
        }
        code = 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00);
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        error(6, "Invalid high character in surrogate pair");
        error(6, "Broken unicode character");
        return false;
    }
    engine::appendUtf8(m_sBuffer, code);
    return true;
}

QXJsonParser* QXJsonParser::create() {
    return engine::autoreleased(new QXJsonParser());
}

engine::Object* QXJsonParser::objectWithString(const char* text) {
    // strlen must not be given null; the other overload reports it with error 12.
    return objectWithString(text, text ? std::strlen(text) : 0);
}

engine::Object* QXJsonParser::objectWithString(const char* text, std::size_t length) {
    clearErrorTrace();
    if (!text) {
        addError(12, "Json string is NULL");
        return nullptr;
    }
    // A failed run leaves the depth where it stopped, so the count starts again here.
    m_nDepth = 0;
    Reader reader(*this, text, text + length);
    engine::Object* root = reader.readRoot();
    if (!root) {
        return nullptr;
    }
    // Tested before the kind of the root, so "1 2" reports garbage and a lone 1 reports a
    // fragment.
    if (!reader.atEndAfterSpace()) {
        addError(10, "Garbage after JSON");
        return nullptr;
    }
    if (!root->isKindOf<engine::Dictionary>() && !root->isKindOf<engine::Array>()) {
        addError(4, "Valid fragment, but not JSON");
        return nullptr;
    }
    return root;
}

} // namespace qorvex
