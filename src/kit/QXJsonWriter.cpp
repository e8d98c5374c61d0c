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

// The text being written: a buffer written through a cursor, grown by doubling. The buffer
// is kept from one run to the next on the same thread unless it grew large.
class Output {
public:
    Output() : m_buffer(kept()) {
        if (m_buffer.size() < 4096) {
            m_buffer.resize(4096);
        }
    }
    ~Output() {
        if (m_buffer.size() > kKeptSize) {
            std::string().swap(m_buffer);
        }
    }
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

    const char* data() const { return m_buffer.data(); }
    std::size_t length() const { return m_nLength; }

private:
    static constexpr std::size_t kKeptSize = 1 << 20;
    static std::string& kept() {
        thread_local std::string buffer;
        return buffer;
    }

    std::string& m_buffer;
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
        char digits[400]; // "%f" of the largest double is 317 characters
        int length = std::snprintf(digits, sizeof digits, "%f", value);
        if (length > 0) {
            out.put(digits, std::min(static_cast<std::size_t>(length), sizeof digits - 1));
        }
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
    return engine::String::createWithData(out.data(), out.length());
}

} // namespace qorvex
