#pragma once

#include "engine/base/Geometry.h"

#include <initializer_list>
#include <string>

namespace engine {
class Array;
class Dictionary;
class Object;
class String;
} // namespace engine

// Typed readers of nested dictionaries by a key path ("Reel/Symbols", "Bonus.Prize").
//
// Without a separator (null) every "." of the path is read as "/" and the path is cut at "/";
// empty parts are skipped, so "a//b" is "a/b". A missing key, a step through something that
// is not a dictionary, an empty path or a null dictionary gives the default.
//
// The typed readers convert what they find:
//   reader      Bool      Integer   Float          Double         String                other / none
//   bool        itself    != 0      != 0           != 0           text is exactly "1"   default
//   int         1 or 0    itself    toward zero    toward zero    atoi (clamped)        default
//   float       1 or 0    converted itself         converted      atof                  default
//   double      1 or 0    converted converted      itself         atof                  default
//   string      "1"/"0"   "%d"      "%f"           "%f"           itself                new text of default
// Numbers out of the target's range saturate (see engine/base/Numeric.h).

// A value object as the reader of its type reads it (the table above): true with the number
// set, false with the number left alone for null and other objects. The one conversion of a
// value to a number; list entries and the keys' values of the machine files read through it.
bool valueAsNumber(const engine::Object* value, bool& number);
bool valueAsNumber(const engine::Object* value, int& number);
bool valueAsNumber(const engine::Object* value, float& number);
bool valueAsNumber(const engine::Object* value, double& number);

engine::Object* objectAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             const char* separator, engine::Object* defaultValue);
engine::Object* objectAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             engine::Object* defaultValue);

bool boolAtPath(const engine::Dictionary* dictionary, const std::string& path, bool defaultValue);
int intAtPath(const engine::Dictionary* dictionary, const std::string& path, int defaultValue);
float floatAtPath(const engine::Dictionary* dictionary, const std::string& path, float defaultValue);
double doubleAtPath(const engine::Dictionary* dictionary, const std::string& path, double defaultValue);
// True, with the value, when what the path holds is a whole number from `lowest` to `highest`:
// an integer, a real without fraction, or a text that is such a number in full. False for
// anything else (a missing value, a fraction, a number past the bounds, which the int reader
// would cut), leaving the value as it was.
bool boundedIntAtPath(const engine::Dictionary* dictionary, const std::string& path, int lowest, int highest,
                      int* value);
// Never null: the string found, the text of a number found, or a new string of the default
// text (null reads as the empty text).
engine::String* stringAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             const char* defaultValue);
// The text at the path (as stringAtPath reads it) as "{x,y}"; the default when nothing is there.
engine::Point pointAtPath(const engine::Dictionary* dictionary, const std::string& path,
                          const engine::Point& defaultValue);
// The array (dictionary) at the path, else the default, which may be null.
engine::Array* arrayAtPath(const engine::Dictionary* dictionary, const std::string& path,
                           engine::Array* defaultValue);
engine::Dictionary* dictionaryAtPath(const engine::Dictionary* dictionary, const std::string& path,
                                     engine::Dictionary* defaultValue);

// Stores the object at the path, making the missing dictionaries on the way, and replacing
// what the last key held. False, with nothing stored at the path, when the dictionary, the
// object or the path is missing, or a step of the path holds something other than a dictionary
// (dictionaries made before that step stay). An empty separator text stores under the whole path.
bool setObjectAtPath(engine::Dictionary* dictionary, engine::Object* object, const std::string& path,
                     const char* separator = nullptr);

namespace dictionarypath {
bool setKeyValueList(engine::Dictionary* dictionary, std::initializer_list<engine::Object*> keysAndValues);
}

// Stores key, value, key, value, ... (keys are String objects holding paths) until a null key
// or a null value; false as soon as one of them cannot be stored:
//   setKeyValues(dictionary, String::create("Coins"), Integer::create(5), nullptr);
template <class... Objects> bool setKeyValues(engine::Dictionary* dictionary, Objects... keysAndValues) {
    return dictionarypath::setKeyValueList(dictionary, {static_cast<engine::Object*>(keysAndValues)...});
}
