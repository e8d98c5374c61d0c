#include "kit/TextKeys.h"
#include "kit/QXLanguageHelper.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qorvex;

namespace {

struct Language {
    QXLanguageType type;
    const char* suffix;
};
const Language kLanguages[] = {{kQXLanguageEnglish, "-en"},
                               {kQXLanguageSimplifiedChinese, "-zh"},
                               {kQXLanguageTraditionalChinese, "-zh-hant"},
                               {kQXLanguageRussian, "-ru"}};

const char* const kTables[] = {kDefaultTextTable, kGameTextTable, kUITextTable, kTestTextTable,
                               kAchievementTextTable};

// The conversions of a printf format in order ("%d", "%lld", ...); "%%" is none. False for a
// lone '%' at the end, an unknown conversion, "%n", and an argument index or a width taken from
// the arguments ("%1$d", "%*d"), which take arguments the caller does not pass in order.
bool readConversions(const std::string& text, std::vector<std::string>* conversions) {
    conversions->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        const std::size_t start = i++;
        if (i < text.size() && text[i] == '%') {
            continue;
        }
        while (i < text.size() &&
               std::string("-+ #0123456789.'hlLqjzt*$").find(text[i]) != std::string::npos) {
            ++i;
        }
        if (i == text.size() || std::string("diouxXeEfFgGaAcsp").find(text[i]) == std::string::npos) {
            return false;
        }
        const std::string conversion = text.substr(start, i - start + 1);
        if (conversion.find_first_of("*$") != std::string::npos) {
            return false;
        }
        conversions->push_back(conversion);
    }
    return true;
}

// Empty when the text fits the declared conversions, else what is wrong.
std::string formatFault(const std::string& text, const char* declared) {
    std::vector<std::string> expected;
    std::vector<std::string> found;
    if (!readConversions(declared, &expected)) {
        return "the declared conversions do not read";
    }
    if (!readConversions(text, &found)) {
        return "a broken or unsafe conversion";
    }
    if (expected.empty() && text.find('%') != std::string::npos) {
        return "a '%' in a text shown as it is";
    }
    if (found != expected) {
        std::string list;
        for (const std::string& conversion : found) {
            list += conversion;
        }
        return "conversions \"" + list + "\" where \"" + declared + "\" are passed";
    }
    return "";
}

// Letters, digits and '_' only.
bool isPlainName(const std::string& text) {
    const char* const kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    return !text.empty() && text.find_first_not_of(kNameCharacters) == std::string::npos;
}

std::string describe(const TextKey& text, const Language& language) {
    return std::string(text.table) + language.suffix + " " + text.key;
}

TEST(TextFormatCheckTest, ConversionsMustMatchInOrderAndType) {
    const struct {
        const char* text;
        const char* declared;
        bool fits;
    } cases[] = {
        {"Chances left: %d", "%d", true},
        {"%d%% off", "%d", true}, // a percent sign written as "%%"
        {"Level %d: %d to %d", "%d%d%d", true},
        {"%lld coins", "%lld", true},
        {"Plain text", "", true},
        {"No %d here", "", false},     // a conversion in a text shown as it is
        {"100%% sure", "", false},     // shown as it is, "%%" would show twice
        {"Chances left", "%d", false}, // the argument is never shown
        {"%d and %d", "%d", false},    // one argument more than passed
        {"Hi %s", "%d", false},        // wrong type
        {"%d coins", "%lld", false},   // wrong width of the integer
        {"%s got %d", "%d%s", false},  // wrong order
        {"%2$d %1$d", "%d%d", false},  // argument indices
        {"%*d", "%d", false},          // a width taken from the arguments
        {"%5d", "%d", false},          // not the declared conversion
        {"Ends in %", "", false},      // lone percent sign
        {"%n", "", false},
        {"%y", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.declared);
        EXPECT_EQ(formatFault(c.text, c.declared).empty(), c.fits) << formatFault(c.text, c.declared);
    }
}

class TextKeysTest : public testing::Test {
protected:
    void SetUp() override { engine::Application::setCurrentLanguage(engine::Language::English); }
    void TearDown() override { QXLanguageHelper::setCurrentLanguage(kQXLanguageNone); }

    // The table as the game loads it, in the given language.
    static engine::Dictionary* loadTable(const Language& language, const char* table) {
        QXLanguageHelper::setCurrentLanguage(language.type);
        return QXLocalizedString::sharedInstance()->loadLocalziedStringFile(table);
    }
    static std::string textOf(const engine::Dictionary* table, const char* key) {
        engine::String* text = engine::cast<engine::String>(table->objectForKey(key));
        return text ? text->getString() : std::string();
    }
};

// Every text the code names is in its table in every language, and a text used as a format
// takes exactly the conversions the code fills.
TEST_F(TextKeysTest, EveryTextInEveryLanguage) {
    for (const Language& language : kLanguages) {
        for (const TextKey& text : kAllTextKeys) {
            SCOPED_TRACE(describe(text, language));
            engine::Dictionary* table = loadTable(language, text.table);
            ASSERT_NE(table, nullptr);
            const std::string value = textOf(table, text.key);
            EXPECT_FALSE(value.empty());
            EXPECT_EQ(formatFault(value, text.conversions), "") << value;
            EXPECT_EQ(localizedText(text)->getString(), value);
        }
    }
}

// Analytics names are plain names, the same whatever the player's language; shown texts are
// translated (the language names of the test screen are shown in their own language).
TEST_F(TextKeysTest, AnalyticsNamesStayDisplayTextsAreTranslated) {
    const std::set<std::string> ownLanguageNames = {
        TestText::kChooseEnglish.key, TestText::kChooseChinese.key, TestText::kChooseChineseTraditional.key,
        TestText::kChooseRussian.key};
    for (const TextKey& text : kAllTextKeys) {
        const std::string english = textOf(loadTable(kLanguages[0], text.table), text.key);
        if (text.analytics) {
            EXPECT_TRUE(isPlainName(english)) << text.key << ": " << english;
        }
        for (const Language& language : kLanguages) {
            if (language.type == kQXLanguageEnglish) {
                continue;
            }
            SCOPED_TRACE(describe(text, language));
            const std::string value = textOf(loadTable(language, text.table), text.key);
            if (text.analytics || ownLanguageNames.count(text.key)) {
                EXPECT_EQ(value, english);
            } else {
                EXPECT_NE(value, english);
            }
        }
    }
}

// The four files of a table hold the same keys, and the screens' tables hold no key the code
// does not name (a key spelled differently on one side shows as a stray key here).
TEST_F(TextKeysTest, TablesHoldTheSameKeysInEveryLanguage) {
    std::map<std::string, std::set<std::string>> declared;
    for (const TextKey& text : kAllTextKeys) {
        declared[text.table].insert(text.key);
    }
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        std::set<std::string> englishKeys;
        for (const Language& language : kLanguages) {
            engine::Dictionary* table = loadTable(language, name);
            ASSERT_NE(table, nullptr) << language.suffix;
            std::set<std::string> keys;
            for (const engine::Dictionary::Entry& entry : *table) {
                keys.insert(entry.stringKey);
                EXPECT_NE(engine::cast<engine::String>(entry.object.get()), nullptr)
                    << language.suffix << " " << entry.stringKey << " is not a text";
            }
            if (language.type == kQXLanguageEnglish) {
                englishKeys = keys;
            } else {
                EXPECT_EQ(keys, englishKeys) << language.suffix;
            }
        }
        const std::string table(name);
        if (table == kGameTextTable || table == kUITextTable || table == kTestTextTable) {
            EXPECT_EQ(englishKeys, declared[table]);
        }
    }
}

// Each key is declared once, and every key written in the header is in the list the checks
// above walk through.
TEST(TextKeysListTest, EveryDeclaredKeyIsChecked) {
    std::set<std::string> listed;
    for (const TextKey& text : kAllTextKeys) {
        EXPECT_TRUE(listed.insert(std::string(text.table) + "/" + text.key).second) << text.key;
    }
    const char* source = std::getenv("BRIMVALE_SOURCE_DIR");
    if (!source) {
        GTEST_SKIP() << "BRIMVALE_SOURCE_DIR is not set";
    }
    std::ifstream file(std::string(source) + "/src/kit/TextKeys.h");
    ASSERT_TRUE(file.good());
    std::stringstream header;
    header << file.rdbuf();
    const std::string text = header.str();

    const std::map<std::string, std::string> tables = {{"kDefaultTextTable", kDefaultTextTable},
                                                       {"kGameTextTable", kGameTextTable},
                                                       {"kUITextTable", kUITextTable},
                                                       {"kTestTextTable", kTestTextTable},
                                                       {"kAchievementTextTable", kAchievementTextTable}};
    // Declarations read "{kGameTextTable, "key"".
    std::size_t written = 0;
    for (const auto& table : tables) {
        const std::string opening = "{" + table.first + ",";
        for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
            const std::size_t open = text.find_first_not_of(" \n", at + opening.size());
            ASSERT_EQ(text[open], '"') << table.first;
            const std::size_t close = text.find('"', open + 1);
            ASSERT_NE(close, std::string::npos);
            const std::string key = text.substr(open + 1, close - open - 1);
            ++written;
            EXPECT_EQ(listed.count(table.second + "/" + key), 1u) << key << " is not listed";
        }
    }
    EXPECT_EQ(written, listed.size());
}

} // namespace
