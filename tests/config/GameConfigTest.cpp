#include "config/GameConfig.h"
#include "config/PayLineUICfg.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "kit/DictionaryPath.h"
#include "kit/QXResPoint.h"
#include "kit/QXResolutionHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

using engine::Point;
using namespace qorvex;

namespace {

// A dictionary plist with one text under "Marker".
std::string markedDictionary(const std::string& marker) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>Marker</key><string>" +
           marker + "</string></dict></plist>\n";
}

std::string markedArray(const std::string& marker) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><string>" + marker +
           "</string></array></plist>\n";
}

std::string marker(engine::Dictionary* dictionary) {
    return dictionary ? stringAtPath(dictionary, "Marker", "")->getString() : "(null)";
}

std::string marker(engine::Array* array) {
    engine::String* text = array ? engine::cast<engine::String>(array->objectAtIndex(0)) : nullptr;
    return text ? text->getString() : "(null)";
}

// Puts the screen in landscape at a resolution type, with the window of its design size.
void useScreen(QXResolutionType type) {
    engine::Director::shared().setOpenGLView(&engine::GLView::shared());
    engine::Size art = QXResolution::getSizeFromType(type);
    engine::GLView::shared().setFrameSize(std::max(art.width, art.height), std::min(art.width, art.height));
    QXResolutionHelper* helper = QXResolutionHelper::sharedResolutionHelper();
    helper->fitResolution(type);
    engine::Size design = helper->getDesignResolution();
    engine::GLView::shared().setDesignResolutionSize(design.width, design.height,
                                                     engine::ResolutionPolicy::ShowAll);
}

class GameConfigTest : public testing::Test {
protected:
    void SetUp() override {
        config = GameConfig::sharedGameConfig();
        engine::GLView::shared().setFrameSize(1280, 768);
        config->setEditorMode(false);
        searchPaths = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().addSearchPath(bundle.path(), true);
    }
    void TearDown() override {
        config->setEditorMode(false);
        engine::FileUtils::shared().setSearchPaths(searchPaths);
    }
    // A file of the test bundle (in front of the shipped data).
    void writeBundled(const std::string& name, const std::string& contents) {
        write(bundle.path() + name, contents);
    }
    void writeEdited(const std::string& name, const std::string& contents) {
        write(engine::FileUtils::shared().writablePath() + name, contents);
    }
    void removeBundled(const std::string& name) {
        engine::FileUtils::shared().removeFile(bundle.path() + name);
    }
    static void write(const std::string& path, const std::string& contents) {
        engine::FileUtils::shared().createDirectory(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(engine::FileUtils::shared().writeFile(path, contents)) << path;
    }

    GameConfig* config = nullptr;
    testsupport::TempFolder bundle{"bundle"};
    std::vector<std::string> searchPaths;
};

TEST_F(GameConfigTest, LevelFormulasIn64Bits) {
    const struct {
        int level;
        long long exp, oldExp, bonus;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 3000, 300, 10000},
        {2, 6960, 1020, 20000},
        {7, 74760, 22620, 70000},
        // Past the 32-bit range.
        {1000, 61000541400LL, 60000299940LL, 10000000},
        {100000, 60010000054001400LL, 60000000029999940LL, 1000000000},
        {INT_MAX, LLONG_MAX, LLONG_MAX, 21474836470000LL},
        {-3, 0, 0, -30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(config->getLevelExp(c.level), c.exp);
        EXPECT_EQ(config->getOldLevelExp(c.level), c.oldExp);
        EXPECT_EQ(config->getLevelBonus(c.level), c.bonus);
    }
    EXPECT_EQ(config->getLuckySpinCoins(), 500);
}

TEST_F(GameConfigTest, StoreErrorKeys) {
    const struct {
        int code;
        const char* key;
    } cases[] = {
        {0, "ErrorCodeUserCancel"},
        {1, "ErrorCodeIAPDisable"},
        {2, "ErrorCodeInvalidProduct"},
        {3, "ErrorCodeRequestFailed"},
        {4, "Unknow"},
        {5, "Unknow"},
        {6, "ErrorCodeIAPServiceIniting"},
        {7, "ErrorCodeIAPServiceInitFailed"},
        {8, "ErrorCodeBillingUnavailable"},
        {9, "ErrorCodeDeveloperError"},
        {10, "ErrorCodePurchaseError"},
        {11, "ErrorCodeProductOwned"},
        {12, "ErrorCodeProductNotOwned"},
        {13, "ErrorCodeUnknow"},
        {14, "Unknow"},
        {-1, "Unknow"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(config->getIAPErrorCodeMessage(c.code)->getCString(), c.key) << c.code;
    }
}

// The files read once: the first read is kept even when the file goes away.
TEST_F(GameConfigTest, FilesAreReadOnceAndKept) {
    struct Case {
        const char* file;
        std::function<std::string()> read;
    };
    const Case dictionaries[] = {
        {"GameCfg/IAPProductCfg.plist", [this] { return marker(config->getIAPProductCfg()); }},
        {"GameCfg/MiniSlotsCfg.plist", [this] { return marker(config->getMiniSlotsCfg()); }},
        {"GameCfg/TurnTable.plist", [this] { return marker(config->getTurnTableCfg()); }},
        {"GameCfg/LevelAdditionCfg.plist", [this] { return marker(config->getLevelAdditionCfg()); }},
        {"GameCfg/Slots_9001/Slots_9001.plist", [this] { return marker(config->getSlotsCfg(9001)); }},
        {"GameCfg/Slots_9001/Symbol_9001.plist", [this] { return marker(config->getSymbolCfg(9001)); }},
        {"GameCfg/Slots_9001/Reel_9001.plist", [this] { return marker(config->getReelCfg(9001)); }},
        {"GameCfg/Slots_9001/Reward_9001.plist", [this] { return marker(config->getRewardCfg(9001)); }},
        {"GameCfg/Slots_9001/Bonus_9001.plist", [this] { return marker(config->getBonusGameCfg(9001)); }},
    };
    for (const Case& c : dictionaries) {
        SCOPED_TRACE(c.file);
        writeBundled(c.file, markedDictionary(std::string("first ") + c.file));
        EXPECT_EQ(c.read(), std::string("first ") + c.file);
        writeBundled(c.file, markedDictionary("second"));
        EXPECT_EQ(c.read(), std::string("first ") + c.file);
        removeBundled(c.file);
        EXPECT_EQ(c.read(), std::string("first ") + c.file);
    }
    writeBundled("GameCfg/Bet.plist", markedArray("bets"));
    EXPECT_EQ(marker(config->getBetCfg()), "bets");
    removeBundled("GameCfg/Bet.plist");
    EXPECT_EQ(marker(config->getBetCfg()), "bets");
}

// A missing or unreadable file gives null and is read again on the next call.
TEST_F(GameConfigTest, MissingFilesAreReadAgain) {
    struct Case {
        const char* file;
        std::function<std::string()> read;
    };
    const Case cases[] = {
        {"GameCfg/Slots_9002/Slots_9002.plist", [this] { return marker(config->getSlotsCfg(9002)); }},
        {"GameCfg/Slots_9002/Symbol_9002.plist", [this] { return marker(config->getSymbolCfg(9002)); }},
        {"GameCfg/Slots_9002/Reel_9002.plist", [this] { return marker(config->getReelCfg(9002)); }},
        {"GameCfg/Slots_9002/Reward_9002.plist", [this] { return marker(config->getRewardCfg(9002)); }},
        {"GameCfg/Slots_9002/Bonus_9002.plist", [this] { return marker(config->getBonusGameCfg(9002)); }},
        {"GameCfg/Slots_9002/PayLine_9002.plist", [this] { return marker(config->getPayLineCfg(9002)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.read(), "(null)");
        writeBundled(c.file, "<plist version=\"1.0\"><dict><key>broken</key></dict></plist>");
        EXPECT_EQ(c.read(), "(null)");
        bool array = std::string(c.file).find("PayLine_") != std::string::npos;
        writeBundled(c.file, array ? markedArray("late") : markedDictionary("late"));
        EXPECT_EQ(c.read(), "late");
    }
    // An array file is not a dictionary, and the other way round.
    writeBundled("GameCfg/Slots_9003/Slots_9003.plist", markedArray("array"));
    EXPECT_EQ(config->getSlotsCfg(9003), nullptr);
    writeBundled("GameCfg/Slots_9003/PayLine_9003.plist", markedDictionary("dictionary"));
    EXPECT_EQ(config->getPayLineCfg(9003), nullptr);
}

TEST_F(GameConfigTest, PayLinesPerMachine) {
    writeBundled("GameCfg/Slots_9011/PayLine_9011.plist", markedArray("lines of 9011"));
    writeBundled("GameCfg/Slots_9012/PayLine_9012.plist", markedArray("lines of 9012"));
    EXPECT_EQ(marker(config->getPayLineCfg(9012)), "lines of 9012");
    EXPECT_EQ(marker(config->getPayLineCfg(9011)), "lines of 9011");
    EXPECT_EQ(marker(config->getPayLineCfg(9012)), "lines of 9012");
    EXPECT_NE(config->getPayLineCfg(), nullptr);
    // The first pay lines read stay those of the argument-free getter.
    engine::Array* first = config->getPayLineCfg();
    writeBundled("GameCfg/Slots_9013/PayLine_9013.plist", markedArray("lines of 9013"));
    config->getPayLineCfg(9013);
    EXPECT_EQ(config->getPayLineCfg(), first);
}

// The reel, reward and bonus files: an edited copy in the writable folder wins only in the
// editor mode, and is read again on every call there.
TEST_F(GameConfigTest, EditorModeReadsEditedCopies) {
    struct Case {
        const char* prefix;
        std::function<engine::Dictionary*(int)> read;
    };
    const Case cases[] = {
        {"Reel_", [this](int id) { return config->getReelCfg(id); }},
        {"Reward_", [this](int id) { return config->getRewardCfg(id); }},
        {"Bonus_", [this](int id) { return config->getBonusGameCfg(id); }},
    };
    int id = 9020;
    for (const Case& c : cases) {
        ++id;
        SCOPED_TRACE(c.prefix);
        const std::string file =
            "Slots_" + std::to_string(id) + "/" + c.prefix + std::to_string(id) + ".plist";
        writeBundled("GameCfg/" + file, markedDictionary("bundled"));
        writeEdited(file, markedDictionary("edited 1"));

        config->setEditorMode(false);
        engine::Dictionary* bundled = c.read(id);
        EXPECT_EQ(marker(bundled), "bundled");
        EXPECT_EQ(c.read(id), bundled);

        config->setEditorMode(true);
        EXPECT_EQ(marker(c.read(id)), "edited 1");
        writeEdited(file, markedDictionary("edited 2"));
        EXPECT_EQ(marker(c.read(id)), "edited 2");

        // Without an edited copy the bundled file is read again, not taken from the cache.
        engine::FileUtils::shared().removeFile(engine::FileUtils::shared().writablePath() + file);
        writeBundled("GameCfg/" + file, markedDictionary("bundled again"));
        EXPECT_EQ(marker(c.read(id)), "bundled again");

        config->setEditorMode(false);
        writeEdited(file, markedDictionary("edited 3"));
        EXPECT_EQ(marker(c.read(id)), "bundled again");
    }
}

TEST_F(GameConfigTest, LayoutNumbersPerScreen) {
    struct Case {
        QXResolutionType type;
        float cellWidth, cellHeight, symbolWidth, symbolHeight, offset;
        Point reels[5];
    };
    // Fit 9 on a 1024-point-wide window: centres at 512 -330, -165, 0, 165, 330.
    const Case cases[] = {
        {kQXResolution_320x480, 170, 205, 84, 67, 4, {{72, 77}, {156, 77}, {240, 77}, {324, 77}, {408, 77}}},
        {kQXResolution_640x1136,
         170,
         205,
         92,
         67,
         4,
         {{98.5f, 77}, {190.5f, 77}, {282.5f, 77}, {374.5f, 77}, {466.5f, 77}}},
        {kQXResolution_768x1280,
         240,
         290,
         135,
         102,
         6,
         {{130, 105}, {265, 105}, {400, 105}, {535, 105}, {670, 105}}},
        {kQXResolution_480x800,
         240,
         290,
         135,
         102,
         6,
         {{130, 105}, {265, 105}, {400, 105}, {535, 105}, {670, 105}}},
        {kQXResolution_768x1366,
         260,
         290,
         135,
         102,
         6,
         {{156.875f, 105}, {291.875f, 105}, {426.875f, 105}, {561.875f, 105}, {696.875f, 105}}},
        {kQXResolution_768x1024,
         370,
         450,
         160,
         164,
         10,
         {{182, 167}, {347, 167}, {512, 167}, {677, 167}, {842, 167}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        useScreen(c.type);
        config->initGameConfig();
        EXPECT_EQ(config->getSlotsTableViewCellWidth(), c.cellWidth);
        EXPECT_EQ(config->getSlotsTableViewCellHeight(), c.cellHeight);
        EXPECT_EQ(config->getSymbolSpriteWidth(), c.symbolWidth);
        EXPECT_EQ(config->getSymbolSpriteHeight(), c.symbolHeight);
        EXPECT_EQ(config->getPayLinePointOffset(), c.offset);
        EXPECT_EQ(config->getCornerRadius(), 20.0f);
        const Point reels[] = {config->getReelSpritePosition_A(), config->getReelSpritePosition_B(),
                               config->getReelSpritePosition_C(), config->getReelSpritePosition_D(),
                               config->getReelSpritePosition_E()};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(reels[i], c.reels[i]) << "reel " << i;
        }
    }
}

// The shipped button layouts: the 30-line layout names every line once, odd lines on the
// left; the others hold the buttons the lines of their set start and end at, in pairs of
// one height (a line whose number has no button on a side uses another line's button).
TEST_F(GameConfigTest, ShippedPayLineLayouts) {
    useScreen(kQXResolution_768x1280);
    struct Layout {
        int lines;
        std::set<int> left;
        std::set<int> right;
    };
    std::set<int> odd;
    std::set<int> even;
    for (int line = 1; line <= 30; ++line) {
        (line % 2 == 1 ? odd : even).insert(line);
    }
    const Layout layouts[] = {
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {15, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 8, 9, 10, 11, 12, 13, 14, 15}},
        {20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {25,
         {1, 2, 3, 4, 5, 10, 11, 13, 16, 17, 20, 21, 24},
         {1, 6, 7, 8, 9, 12, 14, 15, 18, 19, 22, 23, 25}},
        {30, odd, even},
    };
    for (const Layout& expected : layouts) {
        const int lines = expected.lines;
        SCOPED_TRACE(std::to_string(lines) + " lines");
        engine::Array* pairs = config->getPayLineUICfg(lines);
        ASSERT_EQ(pairs->count(), expected.left.size());
        EXPECT_EQ(config->getPayLineUICfg(lines), pairs);
        std::set<int> left;
        std::set<int> right;
        for (engine::Object* item : *pairs) {
            PayLineUICfg* layout = engine::cast<PayLineUICfg>(item);
            ASSERT_NE(layout, nullptr);
            left.insert(layout->getPayLineType_left());
            right.insert(layout->getPayLineType_right());
            EXPECT_LT(layout->getLeftPosition().x, 400.0f);
            EXPECT_GT(layout->getRightPosition().x, 400.0f);
            EXPECT_EQ(layout->getLeftPosition().y, layout->getRightPosition().y);
        }
        EXPECT_EQ(left, expected.left);
        EXPECT_EQ(right, expected.right);
        for (int line = 1; line <= lines; ++line) {
            EXPECT_EQ(config->getPayLineMenuItemPotion(lines, line, true) != Point(),
                      expected.left.count(line) == 1)
                << "line " << line;
            EXPECT_EQ(config->getPayLineMenuItemPotion(lines, line, false) != Point(),
                      expected.right.count(line) == 1)
                << "line " << line;
        }
        EXPECT_EQ(config->getPayLineMenuItemPotion(lines, lines + 1, true), Point());
    }
}

TEST_F(GameConfigTest, PayLineButtonPositionsPerScreen) {
    writeBundled(
        "UICfg/PayLineMenuItem_3.plist",
        "<plist version=\"1.0\"><array>"
        "<dict><key>Position_768x1024</key><string>{60,620}</string>"
        "<key>Position_320x480</key><string>{15,265}</string>"
        "<key>Position_320x568</key><string>{26,250}</string>"
        "<key>Position_768x1280</key><string>{50,640}</string>"
        "<key>PayLineType_left</key><integer>2</integer><key>PayLineType_right</key><string>3</string>"
        "</dict>"
        "<string>not a layout</string>"
        "<dict><key>PayLineType_right</key><integer>1</integer></dict>"
        "</array></plist>");
    const struct {
        QXResolutionType type;
        Point left, right;
    } cases[] = {
        {kQXResolution_768x1024, {60, 620}, {964, 620}},
        {kQXResolution_320x480, {15, 265}, {465, 265}},
        {kQXResolution_320x568, {26, 250}, {542, 250}},
        {kQXResolution_768x1280, {31.25f, 400}, {768.75f, 400}},
        {kQXResolution_480x800, {31.25f, 400}, {768.75f, 400}},
        {kQXResolution_768x1366, {58.125f, 400}, {795.875f, 400}},
        {kQXResolution_720x1280, {58.125f, 400}, {795.875f, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        useScreen(c.type);
        engine::Array* layouts = config->getPayLineUICfg(3);
        ASSERT_EQ(layouts->count(), 2u);
        PayLineUICfg* layout = engine::cast<PayLineUICfg>(layouts->objectAtIndex(0));
        engine::Dictionary* cfg = engine::Dictionary::create();
        cfg->setObject(engine::String::create("{60,620}"), "Position_768x1024");
        cfg->setObject(engine::String::create("{15,265}"), "Position_320x480");
        cfg->setObject(engine::String::create("{26,250}"), "Position_320x568");
        cfg->setObject(engine::String::create("{50,640}"), "Position_768x1280");
        PayLineUICfg* made = PayLineUICfg::createWithCfg(cfg);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getLeftPosition(), c.left);
        EXPECT_EQ(made->getRightPosition(), c.right);
        EXPECT_EQ(made->getPayLineType_left(), 0);
        EXPECT_EQ(made->getPayLineType_right(), 0);
        EXPECT_EQ(layout->getPayLineType_left(), 2);
        EXPECT_EQ(layout->getPayLineType_right(), 3);
    }
    EXPECT_EQ(PayLineUICfg::createWithCfg(nullptr), nullptr);

    useScreen(kQXResolution_768x1024);
    EXPECT_EQ(config->getPayLineMenuItemPotion(3, 2, true), Point(60, 620));
    EXPECT_EQ(config->getPayLineMenuItemPotion(3, 3, false), Point(964, 620));
    // The second layout has no left line (0) and no positions.
    EXPECT_EQ(config->getPayLineMenuItemPotion(3, 1, false), Point(1024, 0));
    EXPECT_EQ(config->getPayLineMenuItemPotion(3, 4, true), Point());
}

TEST_F(GameConfigTest, MissingButtonLayoutIsEmptyAndNotKept) {
    EXPECT_EQ(config->getPayLineUICfg(7)->count(), 0u);
    EXPECT_EQ(config->getPayLineMenuItemPotion(7, 1, true), Point());
    writeBundled("UICfg/PayLineMenuItem_7.plist",
                 "<plist version=\"1.0\"><array><dict><key>PayLineType_left</key><integer>1</integer></dict>"
                 "</array></plist>");
    EXPECT_EQ(config->getPayLineUICfg(7)->count(), 1u);
}

TEST_F(GameConfigTest, WideLayoutOfMachine1001) {
    useScreen(kQXResolution_768x1280); // window 800 wide
    engine::Dictionary* leftCfg = engine::Dictionary::create();
    leftCfg->setObject(engine::String::create("{50,640}"), "Position_768x1280");
    engine::Dictionary* rightCfg = engine::Dictionary::create();
    rightCfg->setObject(engine::String::create("{1200,640}"), "Position_768x1280");
    const struct {
        int slotsType, lines;
        float leftX, rightX;
    } cases[] = {
        {1001, 9, 23.125f, 776.875f},  {1001, 15, 23.125f, 776.875f}, {1001, 20, 23.125f, 776.875f},
        {1001, 25, 15.625f, 765.625f}, {1001, 30, 31.25f, 750.0f},    {1, 9, 31.25f, 750.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slotsType) + " with " + std::to_string(c.lines));
        EXPECT_EQ(config->parsePayLineCfg(leftCfg, c.slotsType, c.lines)->getPoint(), Point(c.leftX, 400));
        EXPECT_EQ(config->parsePayLineCfg(rightCfg, c.slotsType, c.lines)->getPoint(), Point(c.rightX, 400));
    }
    EXPECT_EQ(config->parsePayLineCfg(leftCfg)->getPoint(), Point(31.25f, 400));
}

} // namespace
