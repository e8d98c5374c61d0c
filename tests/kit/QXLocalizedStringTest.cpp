/*
 * Checks how the kit settles on a language and how names, files and texts follow from it. Most
 * tests set a language through QXLanguageHelper, then look something up through the shared
 * QXLocalizedString and compare it with a literal or with the property list itself. The language,
 * the search paths, the clock and the loaded tables are shared by the whole process, so the
 * fixture sets up or restores the first three around each test. Order matters in the cache tests:
 * a lookup has to miss before its table is written, or there is no remembered miss to check.
 */
#include "kit/QXLocalizedString.h"
#include "kit/LocalizedNames.h"
#include "kit/QXLanguageHelper.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/runtime/Application.h"
#include "kit/BuildSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvex;

namespace {

// Paired by index with `suffixes` in ShippedTablesHoldEveryKey, so both must change together:
// index 2 is Traditional Chinese and "-zh-hant".
const QXLanguageType kLanguages[] = {kQXLanguageEnglish, kQXLanguageSimplifiedChinese,
                                     kQXLanguageTraditionalChinese, kQXLanguageRussian};

// The fixture does not call releaseCache, so a test that depends on a table being missing needs a
// table name no other test has looked up.
class QXLocalizedStringTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Application::setCurrentLanguage(engine::Language::English);
        QXLanguageHelper::setCurrentLanguage(kQXLanguageEnglish);
        // Saved before a test adds folders; otherwise its temporary folder would stay in the
        // search list for the tests that follow.
        searchPaths = engine::FileUtils::shared().searchPaths();
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(searchPaths);
        // Undoes Clock::setTime, which would otherwise leave later tests on a fixed time.
        engine::Clock::useSystemTime();
        engine::Application::setCurrentLanguage(engine::Language::English);
        // None, not English: it clears the decision, so the next getCurrentLanguage asks the
        // device again.
        QXLanguageHelper::setCurrentLanguage(kQXLanguageNone);
    }
    // Dereferences the lookup without a check, relying on a missing text being an empty string and
    // not null. It returns a copy, so a text can be kept across a language change. A null table
    // means QXLocalizedText.
    static std::string text(const char* key, const char* table = nullptr) {
        return QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, table)->getString();
    }

    std::vector<std::string> searchPaths;
};

TEST_F(QXLocalizedStringTest, LanguageFromTheDevice) {
    const struct {
        engine::Language device;
        QXLanguageType language;
    } cases[] = {
        {engine::Language::English, kQXLanguageEnglish},
        {engine::Language::Chinese, kQXLanguageSimplifiedChinese},
        {engine::Language::Russian, kQXLanguageRussian},
        {engine::Language::French, kQXLanguageEnglish},
        {engine::Language::Japanese, kQXLanguageEnglish},
        {engine::Language::Other, kQXLanguageEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // Without this reset the language decided for the previous case would stay and the device
        // would not be asked.
        QXLanguageHelper::setCurrentLanguage(kQXLanguageNone);
        engine::Application::setCurrentLanguage(c.device);
        // This first call makes the decision, so it has to come before the device language
        // changes.
        EXPECT_EQ(QXLanguageHelper::getCurrentLanguage(), c.language);
        // Decided once: the device changing afterwards changes nothing.
        engine::Application::setCurrentLanguage(
            engine::Language::Russian == c.device ? engine::Language::English : engine::Language::Russian);
        // The second device language maps to a different result in every case: Russian is swapped
        // for English, the rest for Russian. A decision made twice would therefore show here.
        EXPECT_EQ(QXLanguageHelper::getCurrentLanguage(), c.language);
    }
}

TEST_F(QXLocalizedStringTest, LocalizedNamesPerLanguage) {
    struct Row {
        QXLanguageType language;
        const char* name;     // getLocalizedString
        const char* font;     // getLocalizedFontName
        const char* fileName; // getLocalizedFileName
    };
    // Russian is the row where the three functions part: the plain name gets "-ru", the font name
    // gets no suffix and the file name falls back to "-en".
    const Row rows[] = {
        {kQXLanguageEnglish, "Font/Title-en", "Font/Title-en", "Font/Title-en"},
        {kQXLanguageSimplifiedChinese, "Font/Title-zh", "Font/Title-zh", "Font/Title-zh"},
        {kQXLanguageTraditionalChinese, "Font/Title-zh-hant", "Font/Title-zh-hant", "Font/Title-zh-hant"},
        {kQXLanguageRussian, "Font/Title-ru", "Font/Title", "Font/Title-en"},
    };
    QXLocalizedString* strings = QXLocalizedString::sharedInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QXLanguageHelper::setCurrentLanguage(row.language);
        EXPECT_EQ(strings->getLocalizedString("Font/Title")->getString(), row.name);
        EXPECT_EQ(getLocalizedFontName("Font/Title")->getString(), row.font);
        EXPECT_EQ(getLocalizedFileName("Font/Title")->getString(), row.fileName);
    }
    // This is the free function, not the member used in the loop: it gives null for "Rate", where
    // the member would add a suffix.
    EXPECT_EQ(getLocalizedString("Rate"), nullptr);

    QXLanguageHelper::setCurrentLanguage(kQXLanguageEnglish);
    // Types 1 to 5 add an extension after the language suffix, so 5 gives "Font/Title-en.pvr.ccz".
    // The values 0 and 9 add none and leave the bare localized name. Plain ints are cast so that
    // such values can be passed too.
    const struct {
        int type;
        const char* file;
    } files[] = {{1, "Font/Title-en.png"},   {2, "Font/Title-en.jpg"},     {3, "Font/Title-en.fnt"},
                 {4, "Font/Title-en.plist"}, {5, "Font/Title-en.pvr.ccz"}, {9, "Font/Title-en"},
                 {0, "Font/Title-en"}};
    for (const auto& f : files) {
        EXPECT_EQ(
            strings->getLocalizedFile("Font/Title", static_cast<LocalizedFileType>(f.type))->getString(),
            f.file);
    }
    EXPECT_EQ(strings->getLocalizedFile(nullptr, kLocalizedFileTypePng), nullptr);
    // getLocalizedFile keeps "-ru", unlike getLocalizedFileName, which gives "-en" for Russian.
    QXLanguageHelper::setCurrentLanguage(kQXLanguageRussian);
    EXPECT_EQ(strings->getLocalizedFile("Font/Title", kLocalizedFileTypeFnt)->getString(),
              "Font/Title-ru.fnt");
}

// Every key the game names is in the shipped tables of every language, and the lookup gives
// the file's own text.
TEST_F(QXLocalizedStringTest, ShippedTablesHoldEveryKey) {
    const char* defaultKeys[] = {"RateMessage",
                                 "Rate",
                                 "RateLater",
                                 "Support",
                                 "SupportMessage",
                                 "Send",
                                 "Congratulations",
                                 "PurchasedSuccessfully",
                                 "OK",
                                 "InvalidProduct",
                                 "EarnPointMessage",
                                 "QXPointWallSuffix"};
    // Each kind is joined with four parts, as in "AchievementLikeSpinTitle", which makes 40 keys
    // per language in AchievementText.
    const char* kinds[] = {"LikeSpin",   "LuckSpin",  "DoubleUp", "FreeSpin", "BonusGame",
                           "UseBooster", "SingleWin", "Rich",     "Level",    "BuyCoins"};
    const char* suffixes[] = {"-en", "-zh", "-zh-hant", "-ru"};
    for (int i = 0; i < 4; ++i) {
        QXLanguageHelper::setCurrentLanguage(kLanguages[i]);
        // Read directly from the property list, past QXLocalizedString, so that the comparison
        // below has an independent source.
        engine::Dictionary* file = engine::PropertyList::readDictionary(std::string("Text/QXLocalizedText") +
                                                                        suffixes[i] + ".plist");
        ASSERT_NE(file, nullptr) << suffixes[i];
        for (const char* key : defaultKeys) {
            SCOPED_TRACE(std::string(key) + suffixes[i]);
            EXPECT_FALSE(text(key).empty());
            EXPECT_EQ(text(key), engine::cast<engine::String>(file->objectForKey(key))->getString());
        }
        for (const char* kind : kinds) {
            for (const char* part : {"Title", "Description1", "Description2", "Umeng"}) {
                std::string key = std::string("Achievement") + kind + part;
                SCOPED_TRACE(key + suffixes[i]);
                EXPECT_FALSE(text(key.c_str(), "AchievementText").empty());
            }
        }
    }
    // The texts differ between languages, the analytics names do not.
    QXLanguageHelper::setCurrentLanguage(kQXLanguageEnglish);
    std::string english = text("Rate");
    std::string umeng = text("AchievementRichUmeng", "AchievementText");
    QXLanguageHelper::setCurrentLanguage(kQXLanguageRussian);
    EXPECT_NE(text("Rate"), english);
    EXPECT_EQ(text("AchievementRichUmeng", "AchievementText"), umeng);
}

TEST_F(QXLocalizedStringTest, TablesAreLoadedOncePerLanguage) {
    QXLocalizedString* strings = QXLocalizedString::sharedInstance();
    // Comparing pointers, not texts, shows that the second lookup reuses the loaded table. It also
    // shows that null and "QXLocalizedText" name the same table.
    engine::String* first = strings->getLocalizedStringFromFile("Rate", nullptr);
    EXPECT_EQ(strings->getLocalizedStringFromFile("Rate", "QXLocalizedText"), first);
    engine::Dictionary* table = strings->loadLocalziedStringFile("QXLocalizedText");
    EXPECT_EQ(strings->loadLocalziedStringFile("QXLocalizedText"), table);
    // Null is no default here, unlike in getLocalizedStringFromFile.
    EXPECT_EQ(strings->loadLocalziedStringFile(nullptr), nullptr);

    // No releaseCache comes before the switch: a table cached for one language must not answer for
    // another.
    QXLanguageHelper::setCurrentLanguage(kQXLanguageSimplifiedChinese);
    EXPECT_EQ(text("Rate"), "去评分");
    QXLanguageHelper::setCurrentLanguage(kQXLanguageTraditionalChinese);
    EXPECT_EQ(text("Rate"), "去評分");
    // Only non-null is asked afterwards, because the reloaded dictionary may be a different
    // object.
    QXLocalizedString::releaseCache();
    EXPECT_NE(strings->loadLocalziedStringFile("QXLocalizedText"), nullptr);
}

TEST_F(QXLocalizedStringTest, MissingTextsAreEmpty) {
    QXLocalizedString* strings = QXLocalizedString::sharedInstance();
    // The last two names would lead back to the shipped table if simply joined to the folder, as
    // in "Text/../Text/QXLocalizedText-en.plist". An empty text therefore means the name was
    // refused, not that the file is missing.
    const struct {
        const char* key;
        const char* table;
    } cases[] = {
        {"NoSuchKey", nullptr},  // a key the table lacks
        {"Rate", "NoSuchTable"}, // a table with no file
        {nullptr, nullptr},      // no key
        {nullptr, "NoSuchTable"},
        {"Rate", "../Text/QXLocalizedText"}, // names that leave the text folder
        {"Rate", "/Text/QXLocalizedText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key ? c.key : "(null)") + " in " + (c.table ? c.table : "(default)"));
        engine::String* result = strings->getLocalizedStringFromFile(c.key, c.table);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->empty());
    }
    // A table that has no file for the current language gives empty texts for every key.
    testsupport::TempFolder folder("english-only");
    engine::FileUtils::shared().addSearchPath(folder.path(), true);
    engine::FileUtils::shared().createDirectory(folder.file("Text"));
    engine::Dictionary* table = engine::Dictionary::create();
    table->setObject(engine::String::create("Rate it"), "Rate");
    ASSERT_TRUE(engine::PropertyList::writeDictionary(table, folder.file("Text/EnglishOnly-en.plist")));
    EXPECT_EQ(text("Rate", "EnglishOnly"), "Rate it");
    QXLanguageHelper::setCurrentLanguage(kQXLanguageRussian);
    // Shows that Russian lookups work at this point, so the empty text below comes from the
    // missing "-ru" file, with no fallback to English.
    EXPECT_FALSE(text("Rate").empty());
    EXPECT_TRUE(text("Rate", "EnglishOnly").empty());
}

// A table found missing is not looked for again on every lookup, but a table that appears
// later is found once the search folders change, the cache is dropped or the retry time passes.
TEST_F(QXLocalizedStringTest, MissingTableIsRememberedAndFoundLater) {
    testsupport::TempFolder folder("texts");
    engine::FileUtils::shared().addSearchPath(folder.path(), true);
    // With the time fixed, the retry period passes only through the advance calls below.
    engine::Clock::setTime(1700000000);
    const double retry = BuildSettings::current().missingTextTableRetrySeconds;
    // With a zero period the half steps would not move the clock, and the checks for a remembered
    // miss would mean nothing.
    ASSERT_GT(retry, 0.0);

    // Writes the "-en" file, which matches the English set in SetUp. A failed ASSERT_TRUE in here
    // leaves only the lambda, not the test.
    auto writeTable = [&](const char* table, const char* value) {
        engine::FileUtils::shared().createDirectory(folder.file("Text"));
        engine::Dictionary* dictionary = engine::Dictionary::create();
        dictionary->setObject(engine::String::create(value), "Greeting");
        ASSERT_TRUE(engine::PropertyList::writeDictionary(
            dictionary, folder.file(std::string("Text/") + table + "-en.plist")));
    };

    // This miss is what gets remembered; the file must be written after it.
    EXPECT_TRUE(text("Greeting", "LateTable").empty());
    writeTable("LateTable", "hello");
    EXPECT_TRUE(text("Greeting", "LateTable").empty());
    engine::Clock::advance(retry / 2);
    EXPECT_TRUE(text("Greeting", "LateTable").empty());
    // Two halves make exactly one period, so the table is found as soon as the full period has
    // passed. The lookup at the halfway point must not restart the wait.
    engine::Clock::advance(retry / 2);
    EXPECT_EQ(text("Greeting", "LateTable"), "hello");

    EXPECT_TRUE(text("Greeting", "MovedTable").empty());
    writeTable("MovedTable", "moved");
    EXPECT_TRUE(text("Greeting", "MovedTable").empty());
    // The added folder does not hold the table and the clock has not moved, so the change of
    // search paths alone drops the remembered miss.
    engine::FileUtils::shared().addSearchPath("Elsewhere");
    EXPECT_EQ(text("Greeting", "MovedTable"), "moved");

    EXPECT_TRUE(text("Greeting", "ReleasedTable").empty());
    writeTable("ReleasedTable", "released");
    QXLocalizedString::releaseCache();
    EXPECT_EQ(text("Greeting", "ReleasedTable"), "released");

    // A clock set back does not hide the table for longer.
    EXPECT_TRUE(text("Greeting", "BackTable").empty());
    writeTable("BackTable", "back");
    // The time since the miss is now -60 seconds. A plain check for less than the retry period
    // would hide the table for 60 seconds longer than usual; it has to be found at once.
    engine::Clock::advance(-60);
    EXPECT_EQ(text("Greeting", "BackTable"), "back");
}

} // namespace
