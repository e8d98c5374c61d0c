#include "kit/QXJsonWriter.h"

#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace qorvex {

namespace {

enum class Kind { Dictionary, Array, String, Number, Null, Other };

Kind kindOf(const engine::Object* object) {
    // The exact types of tree nodes first, by the identity of their type information; any
    // other object (a subclass, or type information of another copy) by its kind.
    const std::type_info* type = &typeid(*object);
    if (type == &typeid(engine::String)) {
        return Kind::String;
    }
    if (type == &typeid(QXNumber)) {
        return Kind::Number;
    }
    if (type == &typeid(engine::Dictionary)) {
        return Kind::Dictionary;
    }
    if (type == &typeid(engine::Array)) {
        return Kind::Array;
    }
    if (type == &typeid(QXNull)) {
        return Kind::Null;
    }
    if (object->isKindOf<engine::Dictionary>()) {
        return Kind::Dictionary;
    }
    if (object->isKindOf<engine::Array>()) {
        return Kind::Array;
    }
    if (object->isKindOf<engine::String>()) {
        return Kind::String;
    }
    if (object->isKindOf<QXNumber>()) {
        return Kind::Number;
    }
    if (object->isKindOf<QXNull>()) {
        return Kind::Null;
    }
    return Kind::Other;
}

struct EscapeTable {
    // 0: copied as it is; otherwise the letter of a short escape, or 'u' for \u00XX.
    char escape[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 32; ++c) {
            escape[c] = 'u';
        }
        escape[static_cast<unsigned char>('\b')] = 'b';
        escape[static_cast<unsigned char>('\t')] = 't';
        escape[static_cast<unsigned char>('\n')] = 'n';
        escape[static_cast<unsigned char>('\f')] = 'f';
        escape[static_cast<unsigned char>('\r')] = 'r';
        escape[static_cast<unsigned char>('"')] = '"';
        escape[static_cast<unsigned char>('\\')] = '\\';
    }
};

constexpr EscapeTable kEscapes;

// Room for the longest number text: a sign and "%f" of the largest double.
constexpr std::size_t kLongestReal = 400;

// The text being written: a buffer written through a cursor, grown by doubling, that becomes
// the result's text without a copy. It starts at the size of the last text written on the
// same thread, so that writing trees of one size again (the saves) allocates once.
class Output {
public:
    Output() { m_buffer.resize(std::max(lastLength() + lastLength() / 8, kLeastSize)); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Room for `count` more characters at the cursor.
    char* room(std::size_t count) {
        if (m_buffer.size() - m_nLength < count) {
            m_buffer.resize(std::max(m_buffer.size() * 2, m_nLength + count));
        }
        return &m_buffer[m_nLength];
    }
    void advance(std::size_t count) { m_nLength += count; }
    void put(char c) {
        *room(1) = c;
        ++m_nLength;
    }
    void put(const char* text, std::size_t count) {
        std::memcpy(room(count), text, count);
        m_nLength += count;
    }
    template <std::size_t N> void put(const char (&text)[N]) { put(text, N - 1); }

    // The text written, taken out of the buffer.
    std::string take() {
        lastLength() = m_nLength;
        m_buffer.resize(m_nLength);
        if (m_buffer.capacity() - m_nLength > m_nLength / 4 + kLeastSize) {
            m_buffer.shrink_to_fit(); // a text that outgrew its start keeps no large slack
        }
        return std::move(m_buffer);
    }

private:
    static constexpr std::size_t kLeastSize = 4096;
    static std::size_t& lastLength() {
        thread_local std::size_t length = 0;
        return length;
    }

    std::string m_buffer;
    std::size_t m_nLength = 0;
};

void appendString(Output& out, const std::string& text) {
    out.put('"');
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // A piece at a time, with room for every byte of it escaped (six characters).
        const char* pieceEnd = end - p > 4096 ? p + 4096 : end;
        char* cursor = out.room(6 * static_cast<std::size_t>(pieceEnd - p));
        char* start = cursor;
        while (p < pieceEnd) {
            const char* run = p;
            while (p < pieceEnd && kEscapes.escape[static_cast<unsigned char>(*p)] == 0) {
                ++p;
            }
            std::memcpy(cursor, run, static_cast<std::size_t>(p - run));
            cursor += p - run;
            if (p == pieceEnd) {
                break;
            }
            unsigned char c = static_cast<unsigned char>(*p++);
            char letter = kEscapes.escape[c];
            *cursor++ = '\\';
            if (letter == 'u') {
                static const char kHex[] = "0123456789abcdef";
                *cursor++ = 'u';
                *cursor++ = '0';
                *cursor++ = '0';
                *cursor++ = kHex[c >> 4];
                *cursor++ = kHex[c & 0xF];
            } else {
                *cursor++ = letter;
            }
        }
        out.advance(static_cast<std::size_t>(cursor - start));
    }
    out.put('"');
}

template <class T> void appendInteger(Output& out, T value) {
    char* cursor = out.room(24);
    std::to_chars_result result = std::to_chars(cursor, cursor + 24, value);
    out.advance(static_cast<std::size_t>(result.ptr - cursor));
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// "%f" of a finite value: six decimals, rounded to nearest with ties to even, a minus sign for
// every negative value (-0 and values that round to 0 included). Values below 9e9 whose
// millionths are not within a rounding error of a tie are rounded from their product with a
// million, which is then exact enough; the others are written by to_chars, which rounds the
// exact value as printf does. The cursor after the text.
char* writeFixed(char* cursor, double value) {
    const double magnitude = std::fabs(value);
    if (std::signbit(value)) {
        *cursor++ = '-';
    }
    constexpr double kFastLimit = 9.0e9; // millionths below 2^53, exact in a double
    if (magnitude < kFastLimit) {
        const double scaled = magnitude * 1.0e6;
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        // The product is within half a unit in its last place of the exact millionths.
        const double error = scaled * 0x1p-52;
        if (std::fabs(fraction - 0.5) > error + 0x1p-60) {
            unsigned long long millionths = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
            const unsigned long long integer = millionths / 1000000;
            unsigned int decimals = static_cast<unsigned int>(millionths % 1000000);
            cursor = std::to_chars(cursor, cursor + 24, integer).ptr;
            *cursor++ = '.';
            for (int pair = 2; pair >= 0; --pair) {
                const unsigned int two = decimals % 100;
                decimals /= 100;
                cursor[2 * pair] = kDigitPairs[2 * two];
                cursor[2 * pair + 1] = kDigitPairs[2 * two + 1];
            }
            return cursor + 6;
        }
    }
    // "%f" of the largest double is 316 characters.
    return std::to_chars(cursor, cursor + 400, magnitude, std::chars_format::fixed, 6).ptr;
}

void appendReal(Output& out, double value, bool isFloat) {
    if (std::isnan(value)) {
        out.put("null");
    } else if (std::isinf(value)) {
        if (value < 0) {
            out.put('-');
        }
        if (isFloat) {
            out.put("1.0e999");
        } else {
            out.put("1e999");
        }
    } else {
        char* cursor = out.room(kLongestReal);
        out.advance(static_cast<std::size_t>(writeFixed(cursor, value) - cursor));
    }
}

void appendNumber(Output& out, const QXNumber* number) {
    switch (number->valueType()) {
    case kQXNumberValueTypeBool:
        if (number->boolValue()) {
            out.put("true");
        } else {
            out.put("false");
        }
        break;
    case kQXNumberValueTypeInt:
        appendInteger(out, number->intValue());
        break;
    case kQXNumberValueTypeInt64:
        appendInteger(out, number->int64Value());
        break;
    case kQXNumberValueTypeFloat:
        appendReal(out, static_cast<double>(number->floatValue()), true);
        break;
    case kQXNumberValueTypeDouble:
        appendReal(out, number->doubleValue(), false);
        break;
    }
}

} // namespace

// One run of the writer over one tree. Containers being written are kept on a stack of
// frames instead of the call stack.
class QXJsonWriter::Writer {
public:
    Writer(QXJsonWriter& writer, Output& out) : m_writer(writer), m_out(out) {}

    bool writeRoot(const engine::Object* root);

private:
    struct Frame {
        const engine::Dictionary* dictionary; // the dictionary being written, or
        const engine::Array* array;           // the array being written
        std::size_t index;                    // of the next member or element
    };

    void error(int code, const char* message) { m_writer.addError(code, message); }
    bool writeValue(const engine::Object* object);
    void leaveContainer();
    void newLine() {
        if (m_writer.m_bHumanReadable) {
            std::size_t indent = 2 * static_cast<std::size_t>(m_writer.m_nDepth);
            char* cursor = m_out.room(1 + indent);
            *cursor = '\n';
            std::memset(cursor + 1, ' ', indent);
            m_out.advance(1 + indent);
        }
    }
    bool failValue();
    bool failContainer();

    QXJsonWriter& m_writer;
    Output& m_out;
    std::vector<Frame> m_frames;
};

void QXJsonWriter::Writer::leaveContainer() {
    Frame& frame = m_frames.back();
    --m_writer.m_nDepth;
    bool empty = frame.dictionary ? frame.dictionary->empty() : frame.array->empty();
    if (!empty) {
        newLine();
    }
    m_out.put(frame.dictionary ? '}' : ']');
    m_frames.pop_back();
}

bool QXJsonWriter::Writer::writeValue(const engine::Object* object) {
    switch (kindOf(object)) {
    case Kind::Dictionary:
        if (!m_writer.enterLevel()) {
            return false;
        }
        m_out.put('{');
        m_frames.push_back(Frame{static_cast<const engine::Dictionary*>(object), nullptr, 0});
        return true;
    case Kind::Array:
        if (!m_writer.enterLevel()) {
            return false;
        }
        m_out.put('[');
        m_frames.push_back(Frame{nullptr, static_cast<const engine::Array*>(object), 0});
        return true;
    case Kind::String:
        appendString(m_out, static_cast<const engine::String*>(object)->getString());
        return true;
    case Kind::Number:
        appendNumber(m_out, static_cast<const QXNumber*>(object));
        return true;
    case Kind::Null:
        m_out.put("null");
        return true;
    case Kind::Other:
        break;
    }
    error(1, "JSON serialisation not supported");
    return false;
}

// A value failed to write: every open container fails in turn, innermost first; a
// dictionary names the key being written.
bool QXJsonWriter::Writer::failValue() {
    while (!m_frames.empty()) {
        const Frame& frame = m_frames.back();
        if (frame.dictionary) {
            std::string message = "Unsupported value for key ";
            message.append(frame.dictionary->entries()[frame.index - 1].stringKey.c_str());
            message.append(" in object");
            error(1, message.c_str());
        }
        m_frames.pop_back();
    }
    return false;
}

bool QXJsonWriter::Writer::failContainer() {
    m_frames.pop_back();
    return failValue();
}

bool QXJsonWriter::Writer::writeRoot(const engine::Object* root) {
    if (!writeValue(root)) {
        return false;
    }
    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        const engine::Object* value = nullptr;
        if (frame.dictionary) {
            const std::vector<engine::Dictionary::Entry>& entries = frame.dictionary->entries();
            if (frame.index == entries.size()) {
                leaveContainer();
                continue;
            }
            if (frame.index > 0) {
                m_out.put(',');
            }
            newLine();
            if (frame.dictionary->keyType() != engine::Dictionary::KeyType::String) {
                error(1, "JSON object key must be string");
                return failContainer();
            }
            const engine::Dictionary::Entry& entry = entries[frame.index++];
            appendString(m_out, entry.stringKey);
            if (m_writer.m_bHumanReadable) {
                m_out.put(" : ");
            } else {
                m_out.put(':');
            }
            value = entry.object.get();
        } else {
            if (frame.index == frame.array->count()) {
                leaveContainer();
                continue;
            }
            if (frame.index > 0) {
                m_out.put(',');
            }
            newLine();
            value = frame.array->objectAtIndex(frame.index++);
        }
        if (!writeValue(value)) {
            return failValue();
        }
    }
    return true;
}

QXJsonWriter* QXJsonWriter::create() {
    return engine::autoreleased(new QXJsonWriter());
}

engine::String* QXJsonWriter::stringWithObject(const engine::Object* object) {
    clearErrorTrace();
    m_nDepth = 0;
    bool container = object && (object->isKindOf<engine::Dictionary>() || object->isKindOf<engine::Array>());
    Output out;
    if (!container || !Writer(*this, out).writeRoot(object)) {
        addError(4, "Not valid type for JSON");
        return nullptr;
    }
    return engine::String::create(out.take());
}

} // namespace qorvex
