// The launch event's attributes and the resource search folders of each resolution.
#include "app/GameApplication.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXResolution.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares two static functions of GameApplication with tables of expected results, one for the
// attributes of the launch event and one for the resource folders. Both tests loop over their
// table, call the function with a row's inputs and label a failure with them. The attributes come
// back as a dictionary, which attribute() reads by key. It turns a missing key, or a value that is
// no string, into "(none)", so a row can state an absence as plain text.
std::string attribute(engine::Dictionary* attributes, const char* key) {
    auto* text = engine::cast<engine::String>(attributes->objectForKey(key));
    return text ? text->getString() : "(none)";
}

TEST(GameApplicationTest, LaunchEventAttributes) {
    struct Case {
        long long seconds;
        int level;
        long long coins;
        int language;
        const char* loading;
        const char* levelText;
        const char* coinsText;
        const char* languageText;
    };
    // The rows sit on the edges of the ranges: 19 seconds is written as it is and 20 becomes
    // "20More", while -3 is raised to "0". For coins, 999 falls below the middle range, 1000 and
    // 1199 are inside it and 1200 is above. Russian and no language are both reported as English.
    const Case cases[] = {
        {20, 1, 999, qorvex::kQXLanguageEnglish, "20More", "Level_1", "Less than 1000", "English"},
        {19, 999, 1000, qorvex::kQXLanguageSimplifiedChinese, "19", "Level_999", "1000-1200",
         "Simplified Chinese"},
        {-3, 1000, 1199, qorvex::kQXLanguageTraditionalChinese, "0", "(none)", "1000-1200",
         "Traditional Chinese"},
        {0, 12, 1200, qorvex::kQXLanguageRussian, "0", "Level_12", "Large than 1200", "English"},
        {7, 5, 5000000000LL, qorvex::kQXLanguageNone, "7", "Level_5", "Large than 1200", "English"},
    };
    for (const Case& c : cases) {
        engine::Dictionary* attributes =
            GameApplication::launchAttributes(c.seconds, c.level, c.coins, c.language);
        SCOPED_TRACE(testing::Message() << c.seconds << "s level " << c.level << " coins " << c.coins);
        EXPECT_EQ(attribute(attributes, "LoadingTime"), c.loading);
        EXPECT_EQ(attribute(attributes, "Level"), c.levelText);
        EXPECT_EQ(attribute(attributes, "CoinsCount"), c.coinsText);
        EXPECT_EQ(attribute(attributes, "Language"), c.languageText);
        // Level 1000 must leave its key out altogether, not store an empty value, so that row has
        // three entries instead of four.
        EXPECT_EQ(attributes->count(), c.level > 999 ? 3u : 4u);
    }
}

TEST(GameApplicationTest, SearchFoldersByResolution) {
    using Paths = std::vector<std::string>;
    struct Case {
        int fit;
        int type;
        Paths expected;
    };
    // The vectors are compared in order, so a folder in the wrong place fails as well as a missing
    // one. The unknown type 42 gets the three common folders and no platform folder.
    const Case cases[] = {
        {4, qorvex::kQXResolution_480x800, {"R", "Sound", "Font", "Android"}},
        {5, qorvex::kQXResolution_480x854, {"R", "Sound", "Font", "Android", "480x800"}},
        {4, qorvex::kQXResolution_768x1280, {"R", "Sound", "Font", "Android", "480x800"}},
        {5,
         qorvex::kQXResolution_768x1366,
         {"R", "Sound", "Font", "Android", "768x1280", "480x854", "480x800"}},
        {4, qorvex::kQXResolution_720x1280, {"R", "Sound", "Font", "Android", "480x800", "480x854"}},
        {0, qorvex::kQXResolution_640x960, {"R", "Sound", "Font", "iPhone"}},
        {1, qorvex::kQXResolution_640x1136, {"R", "Sound", "Font", "iPhone", "640x960"}},
        {9, qorvex::kQXResolution_1536x2048, {"R", "Sound", "Font", "iPad", "768x1024"}},
        {3, 42, {"R", "Sound", "Font"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameApplication::searchPathsFor("R", c.fit, c.type), c.expected)
            << "fit " << c.fit << " type " << c.type;
    }
}

} // namespace
