/*
 * Reads and writes values in nested dictionaries, addressed by a path that is cut into keys. The
 * readers share find, which descends one dictionary per key and returns the object itself or null.
 * The number readers pass that object to valueAsNumber, where a rule struct for the target type
 * supplies the conversion; the others cast it or turn it into text. Writing cuts the path the same
 * way but creates the dictionaries that are missing.
 */
#include "kit/DictionaryPath.h"

#include "kit/StringUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

using engine::cast;

namespace {

// The path cut into its parts, with the default separator rule applied.
std::vector<std::string> pathParts(const std::string& path, const char* separator) {
    // A given separator replaces the default rule entirely, so other marks stay in the keys:
    // "a.b/c" cut at "/" gives "a.b" and "c", while a null separator gives "a", "b" and "c".
    if (separator) {
        return split(path, separator, "");
    }
    std::string slashed = path;
    replace_all(slashed, ".", "/");
    return split(slashed, "/", "");
}

// What the path holds, or null.
engine::Object* find(const engine::Dictionary* dictionary, const std::string& path, const char* separator) {
    if (!dictionary) {
        return nullptr;
    }
    std::vector<std::string> parts = pathParts(path, separator);
    const engine::Dictionary* current = dictionary;
    // Stays null when no part names a key, so an empty path finds nothing instead of the root
    // dictionary.
    engine::Object* result = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue;
        }
        result = current->objectForKey(parts[i]);
        if (!result) {
            return nullptr;
        }
        // The last value may be of any type, so the walk stops before the cast below, which would
        // reject a number or a text.
        if (i + 1 == parts.size()) {
            break;
        }
        // A path with a trailing separator also comes through here: "a/" gives what "a" holds if
        // that is a dictionary, and null if it is, say, a number.
        current = cast<engine::Dictionary>(result);
        if (!current) {
            return nullptr;
        }
    }
    return result;
}

// How each kind of value reads as one type of number.
struct BoolRule {
    using Number = bool;
    static bool of(bool value) { return value; }
    static bool of(int value) { return value != 0; }
    static bool of(float value) { return value != 0.0f; }
    static bool of(double value) { return value != 0.0; }
    // Any other text, such as "true" or "2", counts as a successful conversion to false, so the
    // caller's default is not used for it.
    static bool of(const engine::String& text) { return text.getString() == "1"; }
};

struct IntRule {
    using Number = int;
    static int of(bool value) { return value ? 1 : 0; }
    static int of(int value) { return value; }
    // Widened to double so that floats and doubles share the same saturating conversion; a plain
    // cast of an out-of-range value to int would be undefined.
    static int of(float value) { return engine::toInt(static_cast<double>(value)); }
    static int of(double value) { return engine::toInt(value); }
    static int of(const engine::String& text) { return text.intValue(); }
};

struct FloatRule {
    using Number = float;
    static float of(bool value) { return value ? 1.0f : 0.0f; }
    static float of(int value) { return static_cast<float>(value); }
    static float of(float value) { return value; }
    static float of(double value) { return engine::toFloat(value); }
    static float of(const engine::String& text) { return text.floatValue(); }
};

struct DoubleRule {
    using Number = double;
    static double of(bool value) { return value ? 1.0 : 0.0; }
    static double of(int value) { return static_cast<double>(value); }
    static double of(float value) { return static_cast<double>(value); }
    static double of(double value) { return value; }
    static double of(const engine::String& text) { return text.doubleValue(); }
};

// Finds the stored kind by trying one cast after another, then lets overload resolution pick the
// matching `of` in the rule. A new target type needs a rule with all five overloads. Null matches
// no cast and ends in false with `number` untouched, which the path readers rely on.
template <class Rule> bool convert(const engine::Object* value, typename Rule::Number& number) {
    if (auto* flag = cast<engine::Bool>(value)) {
        number = Rule::of(flag->getValue());
    } else if (auto* integer = cast<engine::Integer>(value)) {
        number = Rule::of(integer->getValue());
    } else if (auto* single = cast<engine::Float>(value)) {
        number = Rule::of(single->getValue());
    } else if (auto* real = cast<engine::Double>(value)) {
        number = Rule::of(real->getValue());
    } else if (auto* text = cast<engine::String>(value)) {
        number = Rule::of(*text);
    } else {
        return false;
    }
    return true;
}

} // namespace

engine::Object* objectAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             const char* separator, engine::Object* defaultValue) {
    engine::Object* found = find(dictionary, path, separator);
    return found ? found : defaultValue;
}

engine::Object* objectAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             engine::Object* defaultValue) {
    return objectAtPath(dictionary, path, nullptr, defaultValue);
}

bool valueAsNumber(const engine::Object* value, bool& number) {
    return convert<BoolRule>(value, number);
}

bool valueAsNumber(const engine::Object* value, int& number) {
    return convert<IntRule>(value, number);
}

bool valueAsNumber(const engine::Object* value, float& number) {
    return convert<FloatRule>(value, number);
}

bool valueAsNumber(const engine::Object* value, double& number) {
    return convert<DoubleRule>(value, number);
}

bool boolAtPath(const engine::Dictionary* dictionary, const std::string& path, bool defaultValue) {
    // Preloaded with the default, which valueAsNumber leaves in place when it fails; that is why
    // its result can be ignored. The variable's type selects the overload, and so the rule. The
    // int, float and double readers below work the same way.
    bool value = defaultValue;
    valueAsNumber(find(dictionary, path, nullptr), value);
    return value;
}

int intAtPath(const engine::Dictionary* dictionary, const std::string& path, int defaultValue) {
    int value = defaultValue;
    valueAsNumber(find(dictionary, path, nullptr), value);
    return value;
}

float floatAtPath(const engine::Dictionary* dictionary, const std::string& path, float defaultValue) {
    float value = defaultValue;
    valueAsNumber(find(dictionary, path, nullptr), value);
    return value;
}

double doubleAtPath(const engine::Dictionary* dictionary, const std::string& path, double defaultValue) {
    double value = defaultValue;
    valueAsNumber(find(dictionary, path, nullptr), value);
    return value;
}

bool boundedIntAtPath(const engine::Dictionary* dictionary, const std::string& path, int lowest, int highest,
                      int* value) {
    engine::Object* found = find(dictionary, path, nullptr);
    // A double holds each 32-bit int exactly, so one variable can carry all the accepted kinds to
    // the shared check at the end. A Bool is not among them and gives false.
    double number = 0.0;
    if (auto* integer = cast<engine::Integer>(found)) {
        number = integer->getValue();
    } else if (auto* single = cast<engine::Float>(found)) {
        number = single->getValue();
    } else if (auto* real = cast<engine::Double>(found)) {
        number = real->getValue();
    } else if (auto* text = cast<engine::String>(found)) {
        const std::string& digits = text->getString();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old error would
        // otherwise reject a good number.
        errno = 0;
        const long long parsed = std::strtoll(digits.c_str(), &end, 10);
        // The parse must reach the end of the text: "12a" and "7.0" are refused because it stops
        // early, although a Double of 7.0 is accepted. An empty text needs its own test, since
        // there the end equals the start.
        if (digits.empty() || errno != 0 || end != digits.c_str() + digits.size()) {
            return false;
        }
        number = static_cast<double>(parsed);
        // Compared as integers, because a very large parsed value may be rounded when it becomes a
        // double.
        if (parsed < lowest || parsed > highest) {
            return false;
        }
    } else {
        return false;
    }
    // Written as a negated range test so that NaN, which fails each comparison, is refused too.
    // With bounds 1 and 10, 7.0 passes, 7.5 fails on its fraction and 11 on the range.
    if (!(number >= lowest && number <= highest) || number != std::floor(number)) {
        return false;
    }
    // With a null `value` the call is a pure check.
    if (value) {
        *value = static_cast<int>(number);
    }
    return true;
}

engine::String* stringAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             const char* defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
    // A stored text is handed out as the object in the dictionary, not as a copy; the branches
    // below create new strings.
    if (auto* value = cast<engine::String>(found)) {
        return value;
    }
    if (auto* value = cast<engine::Bool>(found)) {
        return engine::String::create(value->getValue() ? "1" : "0");
    }
    if (auto* value = cast<engine::Integer>(found)) {
        return engine::String::createWithFormat("%d", value->getValue());
    }
    if (auto* value = cast<engine::Float>(found)) {
        // "%f" writes six decimals, so 0.5 becomes "0.500000".
        return engine::String::createWithFormat("%f", static_cast<double>(value->getValue()));
    }
    if (auto* value = cast<engine::Double>(found)) {
        return engine::String::createWithFormat("%f", value->getValue());
    }
    // Reached for a missing value and also for an array, a dictionary or another object that has
    // no text form here.
    return engine::String::create(defaultValue);
}

engine::Point pointAtPath(const engine::Dictionary* dictionary, const std::string& path,
                          const engine::Point& defaultValue) {
    // Presence is tested first because stringAtPath would turn a missing value into an empty text,
    // and the default point would be lost. A value that is present but not a point still goes to
    // the parser instead of giving the default.
    if (!find(dictionary, path, nullptr)) {
        return defaultValue;
    }
    return engine::pointFromString(stringAtPath(dictionary, path, "")->getString());
}

engine::Array* arrayAtPath(const engine::Dictionary* dictionary, const std::string& path,
                           engine::Array* defaultValue) {
    // A value of another type casts to null and so counts as missing; dictionaryAtPath does the
    // same.
    auto* found = cast<engine::Array>(find(dictionary, path, nullptr));
    return found ? found : defaultValue;
}

engine::Dictionary* dictionaryAtPath(const engine::Dictionary* dictionary, const std::string& path,
                                     engine::Dictionary* defaultValue) {
    auto* found = cast<engine::Dictionary>(find(dictionary, path, nullptr));
    return found ? found : defaultValue;
}

bool setObjectAtPath(engine::Dictionary* dictionary, engine::Object* object, const std::string& path,
                     const char* separator) {
    if (!dictionary || !object || path.empty()) {
        return false;
    }
    std::vector<std::string> parts = pathParts(path, separator);
    // Nothing to walk, as with an empty separator text: the whole path serves as one key of the
    // outer dictionary.
    if (parts.empty()) {
        return dictionary->setObject(object, path);
    }
    engine::Dictionary* current = dictionary;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& key = parts[i];
        if (key.empty()) {
            continue;
        }
        // Only the last part stores the object. For "a/b/c" in an empty dictionary, the rounds for
        // "a" and "b" each make a dictionary and the third stores under "c".
        if (i + 1 == parts.size()) {
            return current->setObject(object, key);
        }
        engine::Object* step = current->objectForKey(key);
        if (!step) {
            engine::Dictionary* made = engine::Dictionary::create();
            // The new dictionary is attached to its parent before the walk enters it, so what is
            // stored further down can be reached from the root.
            if (!current->setObject(made, key)) {
                return false;
            }
            current = made;
        } else if (auto* inner = cast<engine::Dictionary>(step)) {
            current = inner;
        } else {
            return false;
        }
    }
    // The path ended with an empty part ("a/").
    return current->setObject(object, "");
}

namespace dictionarypath {

bool setKeyValueList(engine::Dictionary* dictionary, std::initializer_list<engine::Object*> keysAndValues) {
    // The step of two cannot pass the end of the list: a key without a partner gets a null value
    // below, which returns before the increment. A list without a closing null simply ends at the
    // loop condition.
    for (auto item = keysAndValues.begin(); item != keysAndValues.end(); item += 2) {
        auto* key = cast<engine::String>(*item);
        engine::Object* value = item + 1 != keysAndValues.end() ? item[1] : nullptr;
        // The closing null ends the list as a success. A key that is not a String casts to null
        // and ends it the same way, with the later pairs not stored.
        if (!key || !value) {
            return true;
        }
        // Pairs stored before a failing one stay in the dictionary; nothing is rolled back.
        if (!setObjectAtPath(dictionary, value, key->getString(), nullptr)) {
            return false;
        }
    }
    return true;
}

} // namespace dictionarypath
