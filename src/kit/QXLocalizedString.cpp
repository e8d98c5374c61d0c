/*
 * Builds file names that carry the current language and looks up texts in property list tables. A
 * lookup goes from the table name to the cache, then to the record of tables that failed to load,
 * and only then to the disk; the outcome of a disk read lands in one of those two maps. Both are
 * keyed by the bare table name, without the language, so they serve one language at a time and
 * must be emptied when it changes, which QXLanguageHelper does through releaseCache.
 */
#include "kit/QXLocalizedString.h"

#include "kit/SharedInstance.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "kit/BuildSettings.h"
#include "kit/LogUtil.h"
#include "kit/QXLanguageHelper.h"

namespace qorvex {

namespace {

const char* kDefaultTable = "QXLocalizedText";

const char* languageSuffix(QXLanguageType language) {
    switch (language) {
    case kQXLanguageSimplifiedChinese:
        return "-zh";
    case kQXLanguageTraditionalChinese:
        return "-zh-hant";
    case kQXLanguageRussian:
        return "-ru";
    // Covers kQXLanguageNone as well as English, so a name always gets a suffix.
    default:
        return "-en";
    }
}

const char* fileExtension(LocalizedFileType type) {
    switch (type) {
    case kLocalizedFileTypePng:
        return ".png";
    case kLocalizedFileTypeJpg:
        return ".jpg";
    case kLocalizedFileTypeFnt:
        return ".fnt";
    case kLocalizedFileTypePlist:
        return ".plist";
    case kLocalizedFileTypePvrCcz:
        return ".pvr.ccz";
    default:
        return "";
    }
}

// Table names are plain names under "Text/": nothing absolute and no way up out of it.
bool isPlainTableName(const std::string& table) {
    if (table.empty() || table[0] == '/') {
        return false;
    }
    std::size_t start = 0;
    // Runs up to and including size(), so the part after the last slash is checked too. Only a
    // whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
    while (start <= table.size()) {
        std::size_t end = table.find('/', start);
        if (end == std::string::npos) {
            end = table.size();
        }
        if (table.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

qorvex::SharedInstance<QXLocalizedString> s_strings;

} // namespace

QXLocalizedString* QXLocalizedString::sharedInstance() {
    return s_strings.get([] { return new QXLocalizedString(); });
}

QXLocalizedString::QXLocalizedString() : m_pTableCache(engine::Dictionary::create()) {}

engine::String* QXLocalizedString::getLocalizedString(const char* base) const {
    if (!base) {
        return nullptr;
    }
    return engine::String::createWithFormat("%s%s", base,
                                            languageSuffix(QXLanguageHelper::getCurrentLanguage()));
}

std::string QXLocalizedString::tablePath(const char* table) const {
    return std::string("Text/") + getLocalizedFile(table, kLocalizedFileTypePlist)->getString();
}

engine::String* QXLocalizedString::getLocalizedFile(const char* name, LocalizedFileType type) const {
    if (!name) {
        return nullptr;
    }
    // The language comes before the extension: "title" as a PNG in Russian becomes "title-ru",
    // then "title-ru.png".
    return engine::String::createWithFormat("%s%s", getLocalizedString(name)->getCString(),
                                            fileExtension(type));
}

bool QXLocalizedString::isKnownMissing(const std::string& table) const {
    auto found = m_missedTables.find(table);
    if (found == m_missedTables.end()) {
        return false;
    }
    const MissedTable& missed = found->second;
    const engine::FileUtils& files = engine::FileUtils::shared();
    // A failure counts only for the folders it was seen in; once either differs, the table may be
    // found, so the disk is tried again.
    if (missed.searchPaths != files.searchPaths() || missed.resourceRoot != files.resourceRoot()) {
        return false;
    }
    const double elapsed = engine::Clock::preciseSeconds() - missed.checkedAt;
    // A negative elapsed time, from a clock reading earlier than the stored one, counts as
    // expired, so it cannot prolong the wait.
    return elapsed >= 0.0 && elapsed < BuildSettings::current().missingTextTableRetrySeconds;
}

void QXLocalizedString::rememberMissing(const std::string& table) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    MissedTable& missed = m_missedTables[table];
    missed.searchPaths = files.searchPaths();
    missed.resourceRoot = files.resourceRoot();
    missed.checkedAt = engine::Clock::preciseSeconds();
}

engine::Dictionary* QXLocalizedString::loadLocalziedStringFile(const char* table) {
    if (!table) {
        return nullptr;
    }
    const std::string name(table);
    // Only names that passed the check below are ever stored, so a hit needs no second check.
    if (engine::Dictionary* cached = engine::cast<engine::Dictionary>(m_pTableCache->objectForKey(name))) {
        return cached;
    }
    // A refused name is not recorded as missing; it is simply refused again on the next call.
    if (!isPlainTableName(name) || isKnownMissing(name)) {
        return nullptr;
    }
    engine::Dictionary* dictionary = engine::PropertyList::readDictionary(tablePath(table));
    if (!dictionary) {
        rememberMissing(name);
        return nullptr;
    }
    // An earlier failure may still be on record here if its retry time ran out or the folders
    // changed.
    m_missedTables.erase(name);
    m_pTableCache->setObject(dictionary, name);
    return dictionary;
}

engine::String* QXLocalizedString::getLocalizedStringFromFile(const char* key, const char* table) {
    if (!table) {
        table = kDefaultTable;
    }
    if (!key) {
        return engine::String::create("");
    }
    engine::Dictionary* dictionary = loadLocalziedStringFile(table);
    if (!dictionary) {
        LogUtil::info("plist file is not exit:%s", tablePath(table).c_str());
        return engine::String::create("");
    }
    // A value that is not a string fails the cast and is treated like a missing key.
    if (engine::String* text = engine::cast<engine::String>(dictionary->objectForKey(key))) {
        return text;
    }
    LogUtil::info("%s Did not find text for key: %s", tablePath(table).c_str(), key);
    return engine::String::create("");
}

void QXLocalizedString::releaseCacheData() {
    m_pTableCache = engine::Dictionary::create();
    // The failures were recorded for file names with the former language's suffix, so they say
    // nothing about the new one.
    m_missedTables.clear();
}

void QXLocalizedString::releaseCache() {
    // Uses peek and accepts null, so with no instance there is nothing to release.
    if (QXLocalizedString* strings = s_strings.peek()) {
        strings->releaseCacheData();
    }
}

} // namespace qorvex
