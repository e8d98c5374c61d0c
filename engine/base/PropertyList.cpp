/*
 * Turns XML property lists into trees of engine value objects and back. Reading, from a file or
 * from memory, goes through `parseDocument`: libxml2 builds a document, `readValue` walks it
 * recursively, and a malformed part makes the whole result null. Writing goes through `serialize`,
 * whose `Writer` appends to one string and gives up on a value the format cannot hold. Both
 * directions obey the same depth limit, so nesting that can be written can also be read. Objects
 * that are read belong to the autorelease pool, so a caller that keeps one past the next drain
 * must hold a reference.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Descriptor.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlversion.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_set>

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

struct ParseGuard {
    // Set by the two entity handlers and read once parsing ends. A stopped parser otherwise looks
    // like one that met broken XML; the flag lets `parseDocument` name the real reason.
    bool refused = false;
};

// Entity declarations are refused outright, so no entity can expand or point outside.
void refuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    // libxml2 hands its parser context to the handlers. `parseDocument` must have stored its
    // `ParseGuard` in `_private` before parsing starts, or the pointer used below would be null.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    static_cast<ParseGuard*>(parser->_private)->refused = true;
    xmlStopParser(parser);
}

// libxml2 reports entities declared with NDATA through this separate callback, so
// `refuseEntityDeclaration` alone would not see them.
void refuseUnparsedEntity(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    static_cast<ParseGuard*>(parser->_private)->refused = true;
    xmlStopParser(parser);
}

#if LIBXML_VERSION >= 21200
void ignoreError(void*, const xmlError*) {}
#else
void ignoreError(void*, xmlErrorPtr) {}
#endif

// With this deleter and the next one, every early return of `parseDocument` frees the document and
// the parser.
struct DocumentDeleter {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
struct ParserDeleter {
    void operator()(xmlParserCtxtPtr parser) const { xmlFreeParserCtxt(parser); }
};

// Exactly the four white space characters of XML, whatever the locale; a no-break space, for
// instance, counts as content.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlankText(const xmlChar* text) {
    if (!text) {
        return true;
    }
    for (const xmlChar* c = text; *c; ++c) {
        if (!isBlank(static_cast<char>(*c))) {
            return false;
        }
    }
    return true;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// An element in a namespace never matches, even when its local name is right, so a prefixed or
// default-namespace `dict` is refused as unknown. Names are compared with case.
bool isName(xmlNodePtr node, const char* name) {
    return node->ns == nullptr && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool isIgnorable(xmlNodePtr node) {
    return node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE;
}

// The text of a leaf element (<key>, <string>, ...); false when it holds anything but text.
bool leafText(xmlNodePtr element, std::string& text) {
    text.clear();
    // The text may come in several nodes, since a comment splits it: "a", a comment and "b" give
    // "ab". An element without children gives the empty text and succeeds.
    for (xmlNodePtr child = element->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content) {
                text += reinterpret_cast<const char*>(child->content);
            }
        } else if (!isIgnorable(child)) {
            return false;
        }
    }
    return true;
}

// The next element among the children, skipping blank text and comments; false on anything else.
bool nextElement(xmlNodePtr& cursor, xmlNodePtr& element) {
    // There are three outcomes: true with an element, true with null at the end of the children,
    // and false at stray content. Callers have to test both the result and the element.
    element = nullptr;
    for (; cursor; cursor = cursor->next) {
        if (cursor->type == XML_ELEMENT_NODE) {
            element = cursor;
            // The cursor moves past the element found, so the next call goes on from its following
            // sibling.
            cursor = cursor->next;
            return true;
        }
        bool blankText = (cursor->type == XML_TEXT_NODE || cursor->type == XML_CDATA_SECTION_NODE) &&
                         isBlankText(cursor->content);
        if (!blankText && !isIgnorable(cursor)) {
            return false;
        }
    }
    return true;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Standard Base64 with "=" padding; blanks anywhere are skipped.
bool decodeBase64(const std::string& text, std::string& bytes) {
    std::string letters;
    letters.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) {
            letters += c;
        }
    }
    if (letters.size() % 4 != 0) {
        return false;
    }
    std::size_t padding = 0;
    // At most two padding signs are taken off. In "A===" the third one stays among the letters,
    // where `base64Value` gives -1 and the text is refused.
    while (padding < 2 && padding < letters.size() && letters[letters.size() - 1 - padding] == '=') {
        ++padding;
    }
    bytes.clear();
    bytes.reserve(letters.size() / 4 * 3);
    unsigned int group = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < letters.size() - padding; ++i) {
        int value = base64Value(letters[i]);
        if (value < 0) {
            return false;
        }
        // Each letter adds six bits, so four letters fill the 24 bits of three bytes, highest byte
        // first.
        group = (group << 6) | static_cast<unsigned int>(value);
        if (++count == 4) {
            bytes += static_cast<char>((group >> 16) & 0xFF);
            bytes += static_cast<char>((group >> 8) & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Three letters carry 18 bits, of which 16 are data; the shift lines them up as in a full
    // group. "TWE=" has the values 19, 22 and 4, which make 0x4D6100 after the shift: the bytes
    // 0x4D and 0x61, "Ma".
    if (count == 3) {
        group <<= 6;
        bytes += static_cast<char>((group >> 16) & 0xFF);
        bytes += static_cast<char>((group >> 8) & 0xFF);
    } else if (count == 2) {
        // Two letters carry 12 bits, of which 8 are data: "TQ==" becomes 0x4D0000 and gives the
        // single byte "M".
        group <<= 12;
        bytes += static_cast<char>((group >> 16) & 0xFF);
    } else if (count != 0) {
        return false;
    }
    return true;
}

// A decimal or floating text without a leading "+", as std::from_chars wants it.
std::string numberText(const std::string& raw) {
    std::string text = trimmed(raw);
    // Only one plus sign before something other than a sign is dropped: "+5" becomes "5", while
    // "+-5" stays as it is and is refused by the callers, not read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        text.erase(0, 1);
    }
    return text;
}

Object* readInteger(const std::string& raw) {
    std::string text = numberText(raw);
    std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Catches the empty text and a lone minus sign, which have no digits.
    if (first == text.size()) {
        return nullptr;
    }
    // Only digits may follow the sign. Without this check the floating conversion below would also
    // accept texts such as "1.5" or "1e3" as integers.
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return nullptr;
        }
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    long long value = 0;
    auto wide = std::from_chars(begin, end, value);
    // The value is parsed as 64 bits and then held against the int range, so that a number too
    // wide for `Integer` is noticed and not cut off.
    if (wide.ec == std::errc() && wide.ptr == end && value >= INT_MIN && value <= INT_MAX) {
        return Integer::create(static_cast<int>(value));
    }
    // An integer beyond int becomes a `Double`: 3000000000 is kept exactly, while very long
    // numbers are rounded to the nearest double. One beyond the range of double is refused.
    double approximate = 0.0;
    auto real = std::from_chars(begin, end, approximate);
    if (real.ec != std::errc() || real.ptr != end) {
        return nullptr;
    }
    return Double::create(approximate);
}

Object* readReal(const std::string& raw) {
    std::string text = numberText(raw);
    if (text.empty()) {
        return nullptr;
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "1.5x" is refused. `std::from_chars` ignores the locale
    // and also accepts "inf" and "nan", the forms `appendReal` writes for such values.
    if (result.ec != std::errc() || result.ptr != end) {
        return nullptr;
    }
    return Double::create(value);
}

Object* readValue(xmlNodePtr element, int depth);

Dictionary* readDict(xmlNodePtr element, int depth) {
    // On failure the half-filled dictionary is simply abandoned, as the autorelease pool holds its
    // reference.
    Dictionary* dictionary = Dictionary::create();
    xmlNodePtr cursor = element->children;
    std::string key;
    for (;;) {
        xmlNodePtr keyElement = nullptr;
        if (!nextElement(cursor, keyElement)) {
            return nullptr;
        }
        // Running out of children is a proper end only here, where a key would start; after a key
        // it is an error, because the value is missing.
        if (!keyElement) {
            return dictionary;
        }
        if (!isName(keyElement, "key") || !leafText(keyElement, key)) {
            return nullptr;
        }
        xmlNodePtr valueElement = nullptr;
        if (!nextElement(cursor, valueElement) || !valueElement) {
            return nullptr;
        }
        Object* value = readValue(valueElement, depth);
        // A repeated key makes the whole dictionary malformed. The lookup has to come before
        // `setObject`, which would replace the first value.
        if (!value || dictionary->objectForKey(key)) {
            return nullptr;
        }
        dictionary->setObject(value, key);
    }
}

Array* readArrayElement(xmlNodePtr element, int depth) {
    Array* array = Array::create();
    xmlNodePtr cursor = element->children;
    for (;;) {
        xmlNodePtr item = nullptr;
        if (!nextElement(cursor, item)) {
            return nullptr;
        }
        if (!item) {
            return array;
        }
        Object* value = readValue(item, depth);
        if (!value) {
            return nullptr;
        }
        array->addObject(value);
    }
}

// Blank text and comments still count as empty, so a `true` element may hold a line break but no
// word.
bool isEmptyElement(xmlNodePtr element) {
    xmlNodePtr cursor = element->children;
    xmlNodePtr inner = nullptr;
    return nextElement(cursor, inner) && !inner;
}

// The value of one element; null when it or anything in it is malformed.
Object* readValue(xmlNodePtr element, int depth) {
    if (isName(element, "dict") || isName(element, "array")) {
        // The root has depth 0 and each container passes depth + 1 to its children, so exactly
        // `kMaxDepth` containers may be nested. This bounds the recursion; leaves are not limited.
        if (depth >= PropertyList::kMaxDepth) {
            return nullptr;
        }
        if (isName(element, "dict")) {
            return readDict(element, depth + 1);
        }
        return readArrayElement(element, depth + 1);
    }
    if (isName(element, "true") || isName(element, "false")) {
        return isEmptyElement(element) ? Bool::create(isName(element, "true")) : nullptr;
    }
    std::string text;
    if (!leafText(element, text)) {
        return nullptr;
    }
    if (isName(element, "string")) {
        return String::create(text);
    }
    if (isName(element, "integer")) {
        return readInteger(text);
    }
    if (isName(element, "real")) {
        return readReal(text);
    }
    if (isName(element, "date")) {
        // A date is kept as its text without checking the form, so writing it back produces a
        // string element, not a date.
        return String::create(trimmed(text));
    }
    if (isName(element, "data")) {
        std::string bytes;
        // Decoded bytes also end up in a `String`. Writing them back gives a string element, and
        // fails when they are not text that XML can carry.
        return decodeBase64(text, bytes) ? String::createWithData(bytes.data(), bytes.size()) : nullptr;
    }
    return nullptr;
}

// The root value of a property list text, or null; `problem` says why it failed.
Object* parseDocument(const char* bytes, std::size_t length, const char*& problem) {
    problem = nullptr;
    if (!bytes || length == 0) {
        problem = "empty";
        return nullptr;
    }
    // The limit is checked before the length is narrowed to int for libxml2.
    if (length > PropertyList::kMaxBytes) {
        problem = "too large";
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(xmlNewParserCtxt());
    if (!parser) {
        problem = "no parser";
        return nullptr;
    }
    ParseGuard guard;
    parser->_private = &guard;
    // These handlers replace the defaults of this one parser context, so other users of libxml2 in
    // the process are unaffected. They must be in place before `xmlCtxtReadMemory` runs.
    parser->sax->entityDecl = refuseEntityDeclaration;
    parser->sax->unparsedEntityDecl = refuseUnparsedEntity;
    parser->sax->serror = ignoreError;
    // NONET forbids fetching anything over the network, such as the DTD that the DOCTYPE names.
    // NOCDATA turns CDATA sections into ordinary text nodes.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(parser.get(), bytes, static_cast<int>(length), nullptr, nullptr, options));
    if (!document || guard.refused || !parser->wellFormed) {
        // The entity case is tested first because stopping the parser also leaves the document
        // incomplete.
        problem = guard.refused ? "declares entities" : "not well-formed XML";
        return nullptr;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    if (!root || !isName(root, "plist")) {
        problem = "no <plist> root";
        return nullptr;
    }
    xmlNodePtr cursor = root->children;
    xmlNodePtr top = nullptr;
    xmlNodePtr extra = nullptr;
    // The first call must find a value and the second must find none, so an empty list and one
    // with two values are both refused.
    if (!nextElement(cursor, top) || !top || !nextElement(cursor, extra) || extra) {
        problem = "<plist> must hold one value";
        return nullptr;
    }
    // The value objects are built from copies of the text, so they outlive the document, which is
    // freed on return.
    Object* value = readValue(top, 0);
    if (!value) {
        problem = "malformed value";
        return nullptr;
    }
    // A lone string or number is a valid value inside a container but not as the root; `serialize`
    // applies the same rule when writing.
    if (!value->isKindOf<Dictionary>() && !value->isKindOf<Array>()) {
        problem = "root is neither a dictionary nor an array";
        return nullptr;
    }
    return value;
}

Object* readFile(const std::string& nameOrPath) {
    FileUtils& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(nameOrPath);
    if (path.empty()) {
        return nullptr;
    }
    struct stat info {};
    // Folders, pipes and devices are turned away before any read. Like a name that is not found,
    // they give null without a log line, whereas the failures further down are logged.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    // This saves loading a huge file; `parseDocument` checks again against the bytes actually
    // read.
    if (static_cast<unsigned long long>(info.st_size) > PropertyList::kMaxBytes) {
        log("property list %s is too large", path.c_str());
        return nullptr;
    }
    std::string contents;
    if (!files.readFile(path, contents)) {
        log("property list %s cannot be read", path.c_str());
        return nullptr;
    }
    const char* problem = nullptr;
    Object* root = parseDocument(contents.data(), contents.size(), problem);
    if (!root) {
        log("property list %s is unusable: %s", path.c_str(), problem ? problem : "unknown");
    }
    return root;
}

// ---------------------------------------------------------------------------------------------
// Writing

// How the writer treats each byte of a text: copied as it is, replaced by an entity,
// the lead of a UTF-8 sequence to check, or a byte XML 1.0 cannot carry.
enum ByteKind : unsigned char { kPlainByte, kEntityByte, kSequenceByte, kForbiddenByte };

// One lookup per byte replaces a chain of comparisons. Bytes from 0x80 up are all marked as
// sequence leads; a stray continuation byte among them is refused later by `xmlSequenceLength`.
struct ByteKinds {
    ByteKind kinds[256];
    ByteKinds() {
        for (int c = 0; c < 256; ++c) {
            kinds[c] = c < 0x20 ? kForbiddenByte : c < 0x80 ? kPlainByte : kSequenceByte;
        }
        kinds[static_cast<unsigned char>('\t')] = kPlainByte;
        kinds[static_cast<unsigned char>('\n')] = kPlainByte;
        // A raw carriage return would be read back as a line feed.
        kinds[static_cast<unsigned char>('\r')] = kEntityByte;
        kinds[static_cast<unsigned char>('&')] = kEntityByte;
        kinds[static_cast<unsigned char>('<')] = kEntityByte;
        kinds[static_cast<unsigned char>('>')] = kEntityByte;
    }
};

const char* entityFor(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    // Reached only for a carriage return, the one other byte that the table marks as an entity.
    default:
        return "&#13;";
    }
}

// The length of the UTF-8 sequence of an XML 1.0 character at c, or 0 when there is none.
std::size_t xmlSequenceLength(const unsigned char* c, const unsigned char* end) {
    // The lead byte tells how many bytes follow and holds the top bits of the code. For E2 82 AC
    // the lead leaves 2 with two bytes to come; adding six bits from each gives 0x82 and then
    // 0x20AC, and the result is 3.
    unsigned int code = *c;
    std::size_t extra = 0;
    if ((code & 0xE0) == 0xC0) {
        code &= 0x1F;
        extra = 1;
    } else if ((code & 0xF0) == 0xE0) {
        code &= 0x0F;
        extra = 2;
    } else if ((code & 0xF8) == 0xF0) {
        code &= 0x07;
        extra = 3;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (static_cast<std::size_t>(end - c) <= extra) {
        return 0;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((c[i] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (c[i] & 0x3F);
    }
    // The smallest code that needs each length, indexed by the count of extra bytes. It rejects
    // overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and the codes 0xFFFE and 0xFFFF
    // are not XML characters either.
    static const unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF) {
        return 0;
    }
    return extra + 1;
}

// Appends the text with its markup characters replaced; false (and nothing appended) when
// the text is not UTF-8 of characters that XML 1.0 allows. Plain runs are appended whole.
// True when none of the eight bytes needs a look: all in 0x20..0x7F and none of & < >. Long
// texts (a save's cipher) are then passed over eight bytes a step.
bool allPlain(const unsigned char* bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::uint64_t word;
    // Copying through `memcpy` avoids an unaligned or aliased read. Byte order does not matter,
    // since every test asks only whether some byte matches.
    std::memcpy(&word, bytes, sizeof word);
    // Subtracting one sets the high bit of a zero byte, and `~v` discards bytes whose high bit was
    // already set. The result is nonzero exactly when some byte of `v` is zero.
    const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
    // The first test finds bytes from 0x80 up, the second, by the same subtraction, bytes below
    // 0x20. Tabs and line feeds fail here too, but only lead to the byte-by-byte path, where the
    // table passes them.
    if ((word & kHighs) != 0 || ((word - 0x20 * kOnes) & ~word & kHighs) != 0) {
        return false;
    }
    // XOR with a repeated character turns each equal byte into zero: '&' is 0x26, and 0x26 ^ 0x26
    // is 0.
    return !hasZero(word ^ ('&' * kOnes)) && !hasZero(word ^ ('<' * kOnes)) && !hasZero(word ^ ('>' * kOnes));
}

bool appendEscaped(std::string& xml, const std::string& text) {
    static const ByteKinds table;
    // Earlier runs and entities may already be appended when a bad byte turns up, so failure cuts
    // the output back to this size.
    const std::size_t rollback = xml.size();
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = begin + text.size();
    // `run` marks the first byte not yet copied and `c` the byte being examined. For "a<b" the
    // entity step copies "a", adds the entity and sets `run` to "b", which the final append
    // copies.
    const unsigned char* run = begin;
    const unsigned char* c = begin;
    while (c < end) {
        if (end - c >= 8 && allPlain(c)) {
            c += 8;
            continue;
        }
        ByteKind kind = table.kinds[*c];
        if (kind == kPlainByte) {
            ++c;
        } else if (kind == kEntityByte) {
            xml.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(c - run));
            xml += entityFor(static_cast<char>(*c));
            run = ++c;
        } else if (kind == kSequenceByte) {
            std::size_t length = xmlSequenceLength(c, end);
            if (length == 0) {
                xml.resize(rollback);
                return false;
            }
            c += length;
        } else {
            xml.resize(rollback);
            return false;
        }
    }
    xml.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(end - run));
    return true;
}

void appendReal(std::string& xml, double value) {
    char buffer[64];
    // Without a format or precision, `std::to_chars` writes the shortest text that reads back as
    // the same double, such as 0.1. That is at most 24 characters, so the buffer suffices.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    xml.append(buffer, result.ptr);
}

// Appends one tree to the given string, with a tab per level. A failure leaves partial output and
// open containers behind, so the writer and its text must then be dropped, as `serialize` does.
class Writer {
public:
    explicit Writer(std::string& xml) : m_xml(xml) {}

    bool write(const Object* value, int depth) {
        if (const auto* dictionary = cast<Dictionary>(value)) {
            return writeDictionary(dictionary, depth);
        }
        if (const auto* array = cast<Array>(value)) {
            return writeArray(array, depth);
        }
        indent(depth);
        if (const auto* text = cast<String>(value)) {
            // Room for a long text and what follows it, growing by doubling: without it a text
            // of hundreds of kilobytes is copied once more by the next small append.
            const std::size_t needed = m_xml.size() + text->length() + 256;
            if (needed > m_xml.capacity()) {
                m_xml.reserve(std::max(needed, 2 * m_xml.capacity()));
            }
            m_xml += "<string>";
            if (!appendEscaped(m_xml, text->getString())) {
                return false;
            }
            m_xml += "</string>\n";
        } else if (const auto* integer = cast<Integer>(value)) {
            m_xml += "<integer>" + std::to_string(integer->getValue()) + "</integer>\n";
        } else if (const auto* real = cast<Double>(value)) {
            m_xml += "<real>";
            appendReal(m_xml, real->getValue());
            m_xml += "</real>\n";
        } else if (const auto* narrow = cast<Float>(value)) {
            m_xml += "<real>";
            // A float is widened first, so its exact value is written: 0.1f becomes
            // 0.10000000149011612. It is read back as a `Double`.
            appendReal(m_xml, static_cast<double>(narrow->getValue()));
            m_xml += "</real>\n";
        } else if (const auto* flag = cast<Bool>(value)) {
            m_xml += flag->getValue() ? "<true/>\n" : "<false/>\n";
        } else {
            // A null value or an object of another kind fails the whole write; no entry is left
            // out silently.
            return false;
        }
        return true;
    }

private:
    bool enter(const Object* container, int depth) {
        // A container inside itself would never end.
        return depth < PropertyList::kMaxDepth && m_open.insert(container).second;
    }

    bool writeDictionary(const Dictionary* dictionary, int depth) {
        if (!enter(dictionary, depth)) {
            return false;
        }
        indent(depth);
        if (dictionary->empty()) {
            m_xml += "<dict/>\n";
        } else {
            m_xml += "<dict>\n";
            bool integerKeys = dictionary->keyType() == Dictionary::KeyType::Integer;
            for (const Dictionary::Entry& entry : *dictionary) {
                indent(depth + 1);
                m_xml += "<key>";
                // Integer keys are written as decimal text, since the format has only text keys.
                // `readDict` stores them as text, so 7 comes back as "7".
                if (!appendEscaped(m_xml, integerKeys ? std::to_string(entry.intKey) : entry.stringKey)) {
                    return false;
                }
                m_xml += "</key>\n";
                if (!write(entry.object.get(), depth + 1)) {
                    return false;
                }
            }
            indent(depth);
            m_xml += "</dict>\n";
        }
        m_open.erase(dictionary);
        return true;
    }

    bool writeArray(const Array* array, int depth) {
        if (!enter(array, depth)) {
            return false;
        }
        indent(depth);
        if (array->empty()) {
            m_xml += "<array/>\n";
        } else {
            m_xml += "<array>\n";
            for (const Ref<Object>& item : *array) {
                if (!write(item.get(), depth + 1)) {
                    return false;
                }
            }
            indent(depth);
            m_xml += "</array>\n";
        }
        m_open.erase(array);
        return true;
    }

    void indent(int depth) { m_xml.append(static_cast<std::size_t>(depth), '\t'); }

    std::string& m_xml;
    std::unordered_set<const Object*> m_open;
};

} // namespace

Dictionary* PropertyList::readDictionary(const std::string& nameOrPath) {
    Object* root = readFile(nameOrPath);
    Dictionary* dictionary = cast<Dictionary>(root);
    // A null root needs no message here, because `readFile` has dealt with that case; only a root
    // of the wrong kind is reported.
    if (root && !dictionary) {
        log("property list %s holds an array, not a dictionary", nameOrPath.c_str());
    }
    return dictionary;
}

Array* PropertyList::readArray(const std::string& nameOrPath) {
    Object* root = readFile(nameOrPath);
    Array* array = cast<Array>(root);
    if (root && !array) {
        log("property list %s holds a dictionary, not an array", nameOrPath.c_str());
    }
    return array;
}

Object* PropertyList::parse(const char* bytes, std::size_t length) {
    const char* problem = nullptr;
    return parseDocument(bytes, length, problem);
}

// Opens the `plist` element that `xmlTail` closes, so the two must be used as a pair. The DOCTYPE
// only names a DTD and declares no entity, which is why `parseDocument` accepts it.
const char* PropertyList::xmlHead() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

const char* PropertyList::xmlTail() {
    return "</plist>\n";
}

bool PropertyList::serialize(const Object* root, std::string& xml) {
    if (!root || (!root->isKindOf<Dictionary>() && !root->isKindOf<Array>())) {
        return false;
    }
    // The text is built apart and swapped in at the end, so `xml` keeps its old contents when any
    // value is refused.
    std::string text = xmlHead();
    Writer writer(text);
    if (!writer.write(root, 0)) {
        return false;
    }
    text += xmlTail();
    xml.swap(text);
    return true;
}

bool PropertyList::writeDictionary(const Dictionary* dictionary, const std::string& fullPath) {
    std::string xml;
    // Serializing comes before opening, because O_TRUNC empties an existing file: a tree that
    // cannot be written leaves the old file untouched.
    if (fullPath.empty() || !serialize(dictionary, xml)) {
        return false;
    }
    int descriptor = ::open(fullPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        log("cannot write the property list %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool written = Descriptor::writeAll(descriptor, xml.data(), xml.size());
    // The reason is saved at once, as `close` may change errno.
    std::string reason = written ? std::string() : std::strerror(errno);
    // Some file systems report a failed write only on closing, so this result counts too. If the
    // write had already failed, its reason is kept.
    if (::close(descriptor) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (!written) {
        log("the property list %s was not written whole: %s", fullPath.c_str(), reason.c_str());
    }
    return written;
}

} // namespace engine
