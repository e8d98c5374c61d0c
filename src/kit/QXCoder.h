#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <string>

namespace qorvex {

class QXCoding;

// Writes and reads the fields of saved objects by key in one dictionary.
//
// Encoded, a dictionary holds QXNumber for every scalar, strings, QXNull, arrays and
// dictionaries of the same, and saved objects as records
// {"CodingClass": "QXCoder", "CodingValue": {...}}. Decoded (getDecodeDictionary), every
// record has become a QXCoder over its decoded value. The conversions recurse once per
// nesting level; trees read by the JSON reader are at most its depth limit deep.
class QXCoder : public engine::Object {
public:
    QXCoder();
    // A null dictionary gives a new empty one.
    explicit QXCoder(engine::Dictionary* dictionary);
    static QXCoder* create();
    static QXCoder* create(engine::Dictionary* dictionary);

    engine::Dictionary* getEncodeDic() const { return m_pDictionary; }

    // Each replaces what the key held; the object kinds store nothing for null.
    void encodeFloatForKey(float value, const std::string& key);
    void encodeDoubleForKey(double value, const std::string& key);
    void encodeIntForKey(int value, const std::string& key);
    void encodeInt64ForKey(long long value, const std::string& key);
    void encodeBoolForKey(bool value, const std::string& key);
    void encodeStringForKey(engine::String* value, const std::string& key);
    void encodeObjectForKey(QXCoding* object, const std::string& key);
    void encodeDictionaryForKey(const engine::Dictionary* dictionary, const std::string& key);
    void encodeArrayForKey(const engine::Array* array, const std::string& key);

    // The default when the key is missing or holds another kind. A number reads in the
    // representation asked for, whatever kind it was stored as.
    float decodeFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double decodeDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    int decodeIntForKey(const std::string& key, int defaultValue = 0) const;
    long long decodeInt64ForKey(const std::string& key, long long defaultValue = 0) const;
    bool decodeBoolForKey(const std::string& key, bool defaultValue = false) const;
    engine::String* decodeStringForKey(const std::string& key, engine::String* defaultValue = nullptr) const;
    engine::Dictionary* decodeDictionaryForKey(const std::string& key,
                                               engine::Dictionary* defaultValue = nullptr) const;
    engine::Array* decodeArrayForKey(const std::string& key, engine::Array* defaultValue = nullptr) const;
    // The coder of a saved object, or null.
    QXCoder* decodeObjectForKey(const std::string& key) const;

    // The record of a saved object; null for null.
    static engine::Dictionary* getObjectDictionary(QXCoding* object);
    // Copies fit for JSON (null for null): integer keys become their decimal text, engine
    // Integer, Float, Double and Bool objects become QXNumbers, saved objects records; other
    // kinds are left out.
    static engine::Dictionary* getEncodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getEncodeArray(const engine::Array* array);
    // Store or append the converted copy; nothing when an argument is null.
    static void encodeDictionaryForKeyTo(const engine::Dictionary* dictionary, const std::string& key,
                                         engine::Dictionary* target);
    static void encodeArrayForKeyTo(const engine::Array* array, const std::string& key,
                                    engine::Dictionary* target);
    static void encodeDictionaryToArray(const engine::Dictionary* dictionary, engine::Array* target);
    static void encodeArrayToArray(const engine::Array* array, engine::Array* target);

    // Copies in which every record is a QXCoder over its decoded value (null for null);
    // integer keys are left out.
    static engine::Dictionary* getDecodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getDecodeArray(const engine::Array* array);
    // A new coder over the decoded dictionary; null for null.
    static QXCoder* getDecodeObject(const engine::Dictionary* dictionary);

private:
    template <class T> T* objectForKey(const std::string& key) const {
        return engine::cast<T>(m_pDictionary->objectForKey(key));
    }

    engine::Ref<engine::Dictionary> m_pDictionary;
};

} // namespace qorvex
