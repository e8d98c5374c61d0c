#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Array;
class Dictionary;
class Object;

// Apple XML property lists (PLIST 1.0), read with libxml2.
//
// Reading, element to value object:
//   <dict>            Dictionary with text keys, in file order. A repeated key makes the file malformed.
//   <array>           Array
//   <string>          String (UTF-8)
//   <integer>         Integer when the decimal text fits 32 bits; a larger one becomes a Double
//                     (exact up to 2^53). Optional sign, surrounding blanks allowed.
//   <real>            Double ("nan", "inf" and "infinity" are read too)
//   <true/> <false/>  Bool
//   <date>            String of the ISO 8601 text as written, e.g. "2024-05-01T12:00:00Z"
//   <data>            String of the Base64-decoded bytes (blanks between the characters allowed)
// The root must be a <plist> element holding one value. A file is malformed, and reads as null,
// when it is not well-formed XML, has an unknown element, a <key> without a value or a value
// without a <key> in a <dict>, text outside <key> and the value elements, invalid Base64 or an
// invalid number, more than kMaxDepth nested containers, entity declarations or references
// other than the predefined ones, or more than kMaxBytes bytes. Nothing is loaded from outside:
// no DTD, no external entity, no network.
//
// Writing, value object to element:
//   Dictionary -> <dict> (keys in the dictionary's order; integer keys as decimal texts)
//   Array -> <array>, String -> <string>, Integer -> <integer>, Bool -> <true/> or <false/>
//   Float, Double -> <real> with the shortest text that reads back as the same double (a float
//                    is written as its exact double value, so it reads back as the same float)
// A String that XML 1.0 cannot carry (invalid UTF-8, NUL or another control character than
// tab, line feed and carriage return) and any other object kind make the write fail. The
// output reads back with these functions and with other standard readers (Python's plistlib).
class PropertyList {
public:
    static constexpr int kMaxDepth = 128;
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

    // The root dictionary (array) of a file found through FileUtils' search paths, or at an
    // absolute path. Null, autoreleased otherwise, when the file is missing, unreadable,
    // malformed or has the other kind of root.
    static Dictionary* readDictionary(const std::string& nameOrPath);
    static Array* readArray(const std::string& nameOrPath);

    // The root of an in-memory property list, a Dictionary or an Array, autoreleased; null for
    // anything else.
    static Object* parse(const char* bytes, std::size_t length);

    // Writes the dictionary as a property list at the full path, replacing the file. False
    // (the file may then be incomplete, and never reads as a property list) when the
    // dictionary cannot be written or the file cannot be written whole.
    static bool writeDictionary(const Dictionary* dictionary, const std::string& fullPath);
    // The XML text of a Dictionary or Array root; false (xml untouched) when it cannot be written.
    static bool serialize(const Object* root, std::string& xml);
    // What serialize writes before and after the root, for writers that spell a fixed list.
    static const char* xmlHead();
    static const char* xmlTail();
};

} // namespace engine
