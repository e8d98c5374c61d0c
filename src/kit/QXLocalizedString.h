#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class String;
}

namespace qorvex {

// The extension a localised file name gets.
enum LocalizedFileType : int {
    kLocalizedFileTypePng = 1,
    kLocalizedFileTypeJpg = 2,
    kLocalizedFileTypeFnt = 3,
    kLocalizedFileTypePlist = 4,
    kLocalizedFileTypePvrCcz = 5,
};

// Localised file names and the texts of the string tables "Text/<table>-<language>.plist".
class QXLocalizedString : public engine::Object {
public:
    static QXLocalizedString* sharedInstance();

    // The base with the current language's suffix ("-en", "-zh", "-zh-hant", "-ru"); null for null.
    engine::String* getLocalizedString(const char* base) const;
    // The localised name with the type's extension; null for a null name.
    engine::String* getLocalizedFile(const char* name, LocalizedFileType type) const;
    // The table of the current language, loaded once; null when it cannot be read.
    engine::Dictionary* loadLocalziedStringFile(const char* table);
    // The text of a key in a table ("QXLocalizedText" when null); an empty text when the table
    // or the key is missing.
    engine::String* getLocalizedStringFromFile(const char* key, const char* table = nullptr);

    void releaseCacheData();
    static void releaseCache();

private:
    // A table that could not be read, and the search folders it was looked for in. It is
    // looked for again when the folders change or the retry time has passed.
    struct MissedTable {
        std::vector<std::string> searchPaths;
        std::string resourceRoot;
        double checkedAt = 0.0;
    };

    QXLocalizedString();
    // "Text/" and the table's localised file name.
    std::string tablePath(const char* table) const;
    bool isKnownMissing(const std::string& table) const;
    void rememberMissing(const std::string& table);

    engine::Ref<engine::Dictionary> m_pTableCache;
    std::map<std::string, MissedTable> m_missedTables;
};

} // namespace qorvex
