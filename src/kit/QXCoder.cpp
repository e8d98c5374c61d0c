/*
 * Turns a tree of engine containers, numbers, texts and QXCoding objects into one of plain
 * dictionaries, arrays, strings, QXNull and QXNumber, and reads such a tree back. Encoding
 * recurses through encodedValue: containers are rebuilt, and an object writes its fields into a
 * fresh coder whose dictionary is wrapped in a marked record. Decoding recurses through
 * decodedValue, which turns each record into a QXCoder and not into the first object. The caller
 * then creates the object and reads its fields from that coder by key.
 */
#include "kit/QXCoder.h"

#include "kit/QXCoding.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Bool.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"

namespace qorvex {

namespace {

const char* const kCodingClassKey = "CodingClass";
const char* const kCodingValueKey = "CodingValue";
const char* const kCoderClassName = "QXCoder";

// The value as it is stored encoded, or null when it is left out.
engine::Object* encodedValue(engine::Object* value) {
    // These are stored as they are, not copied, so the encoded tree shares them with its source,
    // and a later change to one shows in both.
    if (value->isKindOf<QXNull>() || value->isKindOf<QXNumber>() || value->isKindOf<engine::String>()) {
        return value;
    }
    if (engine::Array* array = engine::cast<engine::Array>(value)) {
        return QXCoder::getEncodeArray(array);
    }
    if (engine::Dictionary* dictionary = engine::cast<engine::Dictionary>(value)) {
        return QXCoder::getEncodeDictionary(dictionary);
    }
    // The engine's own number classes all become QXNumber. Decoding does not turn them back, so
    // readers of a decoded tree must expect QXNumber where an Integer or Bool went in.
    if (engine::Integer* integer = engine::cast<engine::Integer>(value)) {
        return QXNumber::create(integer->getValue());
    }
    if (engine::Float* real = engine::cast<engine::Float>(value)) {
        return QXNumber::create(real->getValue());
    }
    if (engine::Bool* flag = engine::cast<engine::Bool>(value)) {
        return QXNumber::create(flag->getValue());
    }
    if (engine::Double* real = engine::cast<engine::Double>(value)) {
        return QXNumber::create(real->getValue());
    }
    if (QXCoding* object = engine::cast<QXCoding>(value)) {
        return QXCoder::getObjectDictionary(object);
    }
    return nullptr;
}

// A record is a dictionary whose class marker is the text "QXCoder" and whose value is a dictionary.
engine::Dictionary* recordValue(const engine::Dictionary* dictionary) {
    engine::String* marker =
        engine::cast<engine::String>(dictionary->objectForKey(std::string(kCodingClassKey)));
    // Null sends the dictionary down the plain path of decodedValue. That also happens when the
    // marker fits but the value beside it is not a dictionary.
    if (!marker || marker->getString() != kCoderClassName) {
        return nullptr;
    }
    return engine::cast<engine::Dictionary>(dictionary->objectForKey(std::string(kCodingValueKey)));
}

engine::Object* decodedValue(engine::Object* value) {
    if (engine::Dictionary* dictionary = engine::cast<engine::Dictionary>(value)) {
        // The record test has to come before the plain one, or an object would decode to a
        // dictionary holding just its marker and value. It also reserves the two keys: an ordinary
        // dictionary that uses them in the same way is read as an object, and its other entries
        // are lost.
        if (engine::Dictionary* record = recordValue(dictionary)) {
            return QXCoder::getDecodeObject(record);
        }
        return QXCoder::getDecodeDictionary(dictionary);
    }
    if (engine::Array* array = engine::cast<engine::Array>(value)) {
        return QXCoder::getDecodeArray(array);
    }
    return value;
}

} // namespace

QXCoder::QXCoder() : m_pDictionary(engine::Dictionary::create()) {}

// The coder works on the given dictionary itself, so later encode calls write into the caller's
// dictionary. With null it starts an empty one, which spares the other methods a check.
QXCoder::QXCoder(engine::Dictionary* dictionary)
    : m_pDictionary(dictionary ? dictionary : engine::Dictionary::create()) {}

QXCoder* QXCoder::create() {
    return engine::autoreleased(new QXCoder());
}

QXCoder* QXCoder::create(engine::Dictionary* dictionary) {
    return engine::autoreleased(new QXCoder(dictionary));
}

void QXCoder::encodeFloatForKey(float value, const std::string& key) {
    m_pDictionary->setObject(QXNumber::create(value), key);
}

void QXCoder::encodeDoubleForKey(double value, const std::string& key) {
    m_pDictionary->setObject(QXNumber::create(value), key);
}

void QXCoder::encodeIntForKey(int value, const std::string& key) {
    m_pDictionary->setObject(QXNumber::create(value), key);
}

void QXCoder::encodeInt64ForKey(long long value, const std::string& key) {
    m_pDictionary->setObject(QXNumber::create(value), key);
}

void QXCoder::encodeBoolForKey(bool value, const std::string& key) {
    m_pDictionary->setObject(QXNumber::create(value), key);
}

void QXCoder::encodeStringForKey(engine::String* value, const std::string& key) {
    m_pDictionary->setObject(value, key);
}

// Stores the marked record, not the object, so changes made to the object after this call are not
// saved.
void QXCoder::encodeObjectForKey(QXCoding* object, const std::string& key) {
    m_pDictionary->setObject(getObjectDictionary(object), key);
}

// A null dictionary stores nothing and leaves an entry already under the key in place.
// encodeArrayForKey behaves the same way.
void QXCoder::encodeDictionaryForKey(const engine::Dictionary* dictionary, const std::string& key) {
    encodeDictionaryForKeyTo(dictionary, key, m_pDictionary);
}

void QXCoder::encodeArrayForKey(const engine::Array* array, const std::string& key) {
    encodeArrayForKeyTo(array, key, m_pDictionary);
}

float QXCoder::decodeFloatForKey(const std::string& key, float defaultValue) const {
    // The numeric writers all store a QXNumber, so a value written as one type can be read as
    // another, such as an int as a double. The pointer is tested, not the number, so a stored 0 or
    // false is returned and does not give way to the default.
    QXNumber* number = objectForKey<QXNumber>(key);
    return number ? number->floatValue() : defaultValue;
}

double QXCoder::decodeDoubleForKey(const std::string& key, double defaultValue) const {
    QXNumber* number = objectForKey<QXNumber>(key);
    return number ? number->doubleValue() : defaultValue;
}

int QXCoder::decodeIntForKey(const std::string& key, int defaultValue) const {
    QXNumber* number = objectForKey<QXNumber>(key);
    return number ? number->intValue() : defaultValue;
}

long long QXCoder::decodeInt64ForKey(const std::string& key, long long defaultValue) const {
    QXNumber* number = objectForKey<QXNumber>(key);
    return number ? number->int64Value() : defaultValue;
}

bool QXCoder::decodeBoolForKey(const std::string& key, bool defaultValue) const {
    QXNumber* number = objectForKey<QXNumber>(key);
    return number ? number->boolValue() : defaultValue;
}

engine::String* QXCoder::decodeStringForKey(const std::string& key, engine::String* defaultValue) const {
    engine::String* text = objectForKey<engine::String>(key);
    return text ? text : defaultValue;
}

engine::Dictionary* QXCoder::decodeDictionaryForKey(const std::string& key,
                                                    engine::Dictionary* defaultValue) const {
    engine::Dictionary* dictionary = objectForKey<engine::Dictionary>(key);
    return dictionary ? dictionary : defaultValue;
}

engine::Array* QXCoder::decodeArrayForKey(const std::string& key, engine::Array* defaultValue) const {
    engine::Array* array = objectForKey<engine::Array>(key);
    return array ? array : defaultValue;
}

// Finds something only in a decoded dictionary, where decodedValue has put a QXCoder in place of
// the record. In a coder that was just used for encoding, the same key still holds a Dictionary.
QXCoder* QXCoder::decodeObjectForKey(const std::string& key) const {
    return objectForKey<QXCoder>(key);
}

// Every record gets the same marker whatever the object's class, so the reader must know from the
// key which class to create. Nested objects come back here through encodeObjectForKey or
// encodedValue. Visited objects are not tracked: the graph must have no cycles, and an object
// reached twice is written twice.
engine::Dictionary* QXCoder::getObjectDictionary(QXCoding* object) {
    if (!object) {
        return nullptr;
    }
    // A fresh coder for each object keeps its keys apart from those of the object around it, so
    // both may use the same key.
    QXCoder* coder = create();
    object->encodeWithCoder(coder);
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create(kCoderClassName), kCodingClassKey);
    record->setObject(coder->getEncodeDic(), kCodingValueKey);
    return record;
}

engine::Dictionary* QXCoder::getEncodeDictionary(const engine::Dictionary* dictionary) {
    if (!dictionary) {
        return nullptr;
    }
    engine::Dictionary* copy = engine::Dictionary::create();
    engine::Dictionary::KeyType keyType = dictionary->keyType();
    if (keyType == engine::Dictionary::KeyType::None) {
        return copy;
    }
    for (const engine::Dictionary::Entry& entry : *dictionary) {
        engine::Object* value = encodedValue(entry.object);
        // A value of a class that encodedValue does not handle is left out along with its key.
        if (!value) {
            continue;
        }
        if (keyType == engine::Dictionary::KeyType::String) {
            copy->setObject(value, entry.stringKey);
        } else {
            // Integer keys become text, 7 turning into "7", because getDecodeDictionary accepts
            // string keys alone. Decoding keeps them as text, so look-ups after loading must use
            // "7".
            copy->setObject(value, std::to_string(entry.intKey));
        }
    }
    return copy;
}

engine::Array* QXCoder::getEncodeArray(const engine::Array* array) {
    if (!array) {
        return nullptr;
    }
    engine::Array* copy = engine::Array::createWithCapacity(array->count());
    for (engine::Object* item : *array) {
        copy->addObject(encodedValue(item));
    }
    return copy;
}

void QXCoder::encodeDictionaryForKeyTo(const engine::Dictionary* dictionary, const std::string& key,
                                       engine::Dictionary* target) {
    // The target must not be part of the tree being encoded, except as the place for the finished
    // copy: the copy is built in full before it is stored.
    if (dictionary && target) {
        target->setObject(getEncodeDictionary(dictionary), key);
    }
}

void QXCoder::encodeArrayForKeyTo(const engine::Array* array, const std::string& key,
                                  engine::Dictionary* target) {
    if (array && target) {
        target->setObject(getEncodeArray(array), key);
    }
}

// Adds one element, the encoded copy as a whole; the entries are not spread over the target.
void QXCoder::encodeDictionaryToArray(const engine::Dictionary* dictionary, engine::Array* target) {
    if (dictionary && target) {
        target->addObject(getEncodeDictionary(dictionary));
    }
}

void QXCoder::encodeArrayToArray(const engine::Array* array, engine::Array* target) {
    if (array && target) {
        target->addObject(getEncodeArray(array));
    }
}

engine::Dictionary* QXCoder::getDecodeDictionary(const engine::Dictionary* dictionary) {
    if (!dictionary) {
        return nullptr;
    }
    engine::Dictionary* copy = engine::Dictionary::create();
    // Entries are read by stringKey below, so a dictionary with integer keys, like an empty one,
    // yields an empty copy.
    if (dictionary->keyType() != engine::Dictionary::KeyType::String) {
        return copy;
    }
    for (const engine::Dictionary::Entry& entry : *dictionary) {
        // Records nested at any depth are replaced here, while numbers and texts are shared with
        // the source dictionary.
        copy->setObject(decodedValue(entry.object), entry.stringKey);
    }
    return copy;
}

engine::Array* QXCoder::getDecodeArray(const engine::Array* array) {
    if (!array) {
        return nullptr;
    }
    engine::Array* copy = engine::Array::createWithCapacity(array->count());
    for (engine::Object* item : *array) {
        // A record among the items becomes a QXCoder, so a list of objects is read by taking a
        // coder from each such element.
        copy->addObject(decodedValue(item));
    }
    return copy;
}

QXCoder* QXCoder::getDecodeObject(const engine::Dictionary* dictionary) {
    // Expects the inner dictionary of a record, the one under "CodingValue", and not the record
    // with its marker. The new coder wraps a decoded copy, so encoding into it leaves the source
    // dictionary as it was.
    return dictionary ? create(getDecodeDictionary(dictionary)) : nullptr;
}

} // namespace qorvex
