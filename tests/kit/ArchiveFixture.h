#pragma once

// Files for the tests of the keyed archives: a small saved object, archive contents that tell
// which write they came from, and files of every broken kind.
#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXCoding.h"
#include "kit/QXEncryptRC4.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <fstream>
#include <iterator>
#include <string>

namespace archivetest {

using qorvex::QXCoder;
using qorvex::QXKeyedArchiver;
using qorvex::QXNumber;

const char* const kKey = "kQuietTestArchiveKey";

// A saved object with a name and a level.
class Saved : public qorvex::QXCoding {
public:
    static Saved* create(const std::string& name, int level) {
        Saved* saved = new Saved();
        saved->m_sName = name;
        saved->m_nLevel = level;
        return engine::autoreleased(saved);
    }
    void encodeWithCoder(QXCoder* coder) override {
        coder->encodeStringForKey(engine::String::create(m_sName), "name");
        coder->encodeIntForKey(m_nLevel, "level");
    }
    void initWithCoder(QXCoder* coder) override {
        m_sName = coder->decodeStringForKey("name", engine::String::create(""))->getString();
        m_nLevel = coder->decodeIntForKey("level");
    }

    std::string m_sName;
    int m_nLevel = 0;
};

// The contents of write number `version`: a saved object, an int64, a bool and a text, with
// `padding` bytes of text to make the file as large as a real save.
inline engine::Dictionary* contents(int version, std::size_t padding = 0) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(QXNumber::create(version), "version");
    dictionary->setObject(Saved::create("player " + std::to_string(version), version % 100), "player");
    dictionary->setObject(QXNumber::create(5000000000LL + version), "coins");
    dictionary->setObject(QXNumber::create(version % 2 == 0), "sound");
    dictionary->setObject(engine::String::create(std::string(padding, 'p')), "padding");
    return dictionary;
}

// The version of read contents; -1 when the dictionary is not contents() of any version.
inline int versionOf(const engine::Dictionary* dictionary) {
    if (!dictionary) {
        return -1;
    }
    auto* version = engine::cast<QXNumber>(dictionary->objectForKey(std::string("version")));
    auto* player = engine::cast<QXCoder>(dictionary->objectForKey(std::string("player")));
    auto* coins = engine::cast<QXNumber>(dictionary->objectForKey(std::string("coins")));
    if (!version || !player || !coins) {
        return -1;
    }
    int number = version->intValue();
    Saved loaded;
    loaded.initWithCoder(player);
    bool matches = loaded.m_sName == "player " + std::to_string(number) && loaded.m_nLevel == number % 100 &&
                   coins->int64Value() == 5000000000LL + number;
    return matches ? number : -1;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The bytes of an archive of the contents, written through a scratch file.
inline std::string archiveBytes(const std::string& scratchPath, int version, const char* key = kKey,
                                std::size_t padding = 0) {
    if (!QXKeyedArchiver::archiveDictionarytoFile(contents(version, padding), key, scratchPath.c_str())) {
        return std::string();
    }
    return readFile(scratchPath);
}

// A property list whose archive entry holds the value (none for null).
inline std::string propertyListWith(engine::Object* value) {
    engine::Dictionary* file = engine::Dictionary::create();
    if (value) {
        file->setObject(value, "kQXKeyedArchiverKey");
    }
    std::string xml;
    engine::PropertyList::serialize(file, xml);
    return xml;
}

// A property list holding the text enciphered under the key.
inline std::string enciphered(const std::string& text, const char* key = kKey) {
    return propertyListWith(qorvex::QXEncryptRC4::encrypt(engine::String::create(text), key));
}

} // namespace archivetest
