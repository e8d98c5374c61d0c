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

#include <vector>

using engine::cast;

namespace {

// The path cut into its parts, with the default separator rule applied.
std::vector<std::string> pathParts(const std::string& path, const char* separator) {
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
    engine::Object* result = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue;
        }
        result = current->objectForKey(parts[i]);
        if (!result) {
            return nullptr;
        }
        if (i + 1 == parts.size()) {
            break;
        }
        current = cast<engine::Dictionary>(result);
        if (!current) {
            return nullptr;
        }
    }
    return result;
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

bool boolAtPath(const engine::Dictionary* dictionary, const std::string& path, bool defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
    if (auto* value = cast<engine::Bool>(found)) {
        return value->getValue();
    }
    if (auto* value = cast<engine::Integer>(found)) {
        return value->getValue() != 0;
    }
    if (auto* value = cast<engine::Float>(found)) {
        return value->getValue() != 0.0f;
    }
    if (auto* value = cast<engine::Double>(found)) {
        return value->getValue() != 0.0;
    }
    if (auto* value = cast<engine::String>(found)) {
        return value->getString() == "1";
    }
    return defaultValue;
}

int intAtPath(const engine::Dictionary* dictionary, const std::string& path, int defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
    if (auto* value = cast<engine::Bool>(found)) {
        return value->getValue() ? 1 : 0;
    }
    if (auto* value = cast<engine::Integer>(found)) {
        return value->getValue();
    }
    if (auto* value = cast<engine::Float>(found)) {
        return engine::toInt(static_cast<double>(value->getValue()));
    }
    if (auto* value = cast<engine::Double>(found)) {
        return engine::toInt(value->getValue());
    }
    if (auto* value = cast<engine::String>(found)) {
        return value->intValue();
    }
    return defaultValue;
}

float floatAtPath(const engine::Dictionary* dictionary, const std::string& path, float defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
    if (auto* value = cast<engine::Bool>(found)) {
        return value->getValue() ? 1.0f : 0.0f;
    }
    if (auto* value = cast<engine::Integer>(found)) {
        return static_cast<float>(value->getValue());
    }
    if (auto* value = cast<engine::Float>(found)) {
        return value->getValue();
    }
    if (auto* value = cast<engine::Double>(found)) {
        return engine::toFloat(value->getValue());
    }
    if (auto* value = cast<engine::String>(found)) {
        return value->floatValue();
    }
    return defaultValue;
}

double doubleAtPath(const engine::Dictionary* dictionary, const std::string& path, double defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
    if (auto* value = cast<engine::Bool>(found)) {
        return value->getValue() ? 1.0 : 0.0;
    }
    if (auto* value = cast<engine::Integer>(found)) {
        return static_cast<double>(value->getValue());
    }
    if (auto* value = cast<engine::Float>(found)) {
        return static_cast<double>(value->getValue());
    }
    if (auto* value = cast<engine::Double>(found)) {
        return value->getValue();
    }
    if (auto* value = cast<engine::String>(found)) {
        return value->doubleValue();
    }
    return defaultValue;
}

engine::String* stringAtPath(const engine::Dictionary* dictionary, const std::string& path,
                             const char* defaultValue) {
    engine::Object* found = find(dictionary, path, nullptr);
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
        return engine::String::createWithFormat("%f", static_cast<double>(value->getValue()));
    }
    if (auto* value = cast<engine::Double>(found)) {
        return engine::String::createWithFormat("%f", value->getValue());
    }
    return engine::String::create(defaultValue);
}

engine::Point pointAtPath(const engine::Dictionary* dictionary, const std::string& path,
                          const engine::Point& defaultValue) {
    if (!find(dictionary, path, nullptr)) {
        return defaultValue;
    }
    return engine::pointFromString(stringAtPath(dictionary, path, "")->getString());
}

engine::Array* arrayAtPath(const engine::Dictionary* dictionary, const std::string& path,
                           engine::Array* defaultValue) {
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
    if (parts.empty()) {
        return dictionary->setObject(object, path);
    }
    engine::Dictionary* current = dictionary;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& key = parts[i];
        if (key.empty()) {
            continue;
        }
        if (i + 1 == parts.size()) {
            return current->setObject(object, key);
        }
        engine::Object* step = current->objectForKey(key);
        if (!step) {
            engine::Dictionary* made = engine::Dictionary::create();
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
    for (auto item = keysAndValues.begin(); item != keysAndValues.end(); item += 2) {
        auto* key = cast<engine::String>(*item);
        engine::Object* value = item + 1 != keysAndValues.end() ? item[1] : nullptr;
        if (!key || !value) {
            return true;
        }
        if (!setObjectAtPath(dictionary, value, key->getString(), nullptr)) {
            return false;
        }
    }
    return true;
}

} // namespace dictionarypath
