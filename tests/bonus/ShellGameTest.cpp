// Machine 2's shell game, climbed with taps over a table of contents: coins, the pearl that
// pays its row, the crab that ends the game, and the top row; the prize credited once.
#include "bonus/MiniGameAlert.h"
#include "bonus/MiniGameAlert_2.h"
#include "bonus/MiniGameResultAlert_2.h"
#include "bonus/ShellMenuItem.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "kit/QXResolutionHelper.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"

#include "kit/QXLanguageHelper.h"
#include "ui/QXLabelBMFont.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

using testsupport::InputDriver;

namespace {

// Rows from the bottom: a crab in column 6, the pearl in column 5, coins 1 + row + column.
std::vector<int> rows() {
    std::vector<int> values;
    // Values are laid row by row, so the shell in row r and column c has index r x kShellsPerRow +
    // c, the same order in which the tests tap.
    for (int r = 0; r < MiniGameAlert_2::kRowCount; ++r) {
        for (int c = 0; c < MiniGameAlert_2::kShellsPerRow; ++c) {
            // Here -1 stands for the crab and 0 for the pearl; other values are coins. Row 1,
            // column 2 holds 1 + 1 + 2 = 4.
            values.push_back(c == 6 ? -1 : c == 5 ? 0 : 1 + r + c);
        }
    }
    return values;
}

// The coins of row r: (1 + r) x 5 + 0 + 1 + 2 + 3 + 4.
int rowCoins(int r) {
    // The crab and the pearl add nothing themselves, so only columns 0 to 4 count: row 0 gives 15
    // and row 3 gives 30.
    return 5 * (1 + r) + 10;
}

// Builds a drawing view, a running scene and a user on machine 2 for every test, so that taps pass
// through a real node tree.
class ShellGameTest : public testing::Test {
protected:
    void SetUp() override {
        // The search path has to be in place before anything loads its pictures or fonts from it.
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        m_pView = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        // One frame is stepped after the scene is handed over, so that the director has taken it
        // up before a game is shown in it.
        director().stepFrame(InputDriver::kFrame);
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        m_pUser->unlockSlots(kSlotsType2);
        m_pUser->setCurrentSlotsType(kSlotsType2, true);
        ASSERT_GT(m_pUser->getTotalBetCount(), 0) << "a prize of 0 would prove nothing";
        // A fixed balance to start from; the tests compare differences, so the amount itself does
        // not matter.
        m_pUser->setCoinsCount(1000000);
    }
    void TearDown() override {
        director().reset();
        // The pool is drained after the director's reset, so objects that only the pool still
        // holds go now and do not reach the next test.
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    Slots* slots() const { return m_pUser->getCurrentSlots(); }

    // Puts the known rows into the slots' reward list before the game is shown, waits a second for
    // the intro and taps OK. The score table and the shell indexes in the tests rely on exactly
    // these rows.
    MiniGameAlert_2* open() {
        auto* game = static_cast<MiniGameAlert_2*>(MiniGameAlert::createWithSlotsType(kSlotsType2));
        EXPECT_NE(game, nullptr);
        engine::Array* boxes = slots()->getBoxBonusReward();
        boxes->removeAllObjects();
        for (int value : rows()) {
            boxes->addObject(engine::Integer::create(value));
        }
        game->showInNode(m_pScene, true);
        InputDriver::stepSeconds(1);
        EXPECT_TRUE(InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert_2::kOkButtonTag)));
        return game;
    }
    static MiniGameResultAlert_2* resultOf(MiniGameAlert* game) {
        // The result alert is a child of the game. The cast gives null when there is no such child
        // or it has another type, so callers can test for "no result yet".
        return dynamic_cast<MiniGameResultAlert_2*>(game->getChildByTag(AlertBase::kTag));
    }

    // Points to the user kept by the data source; the fixture does not own it.
    GameUser* m_pUser = nullptr;
    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

TEST_F(ShellGameTest, ClimbedToItsEndCreditsTheScoreOnce) {
    struct Case {
        const char* name;
        std::vector<int> columns; // one pick per row, from the bottom
        int score;
    };
    // Coins add up row by row: columns 0, 1, 2, 3 give 1 + 3 + 5 + 7 = 16. A pearl pays all the
    // coins of its row, so the last case is 18 + 30 = 48. A crab adds nothing but keeps what was
    // won, so the second case stays at 15.
    const Case cases[] = {
        {"crab on the bottom row", {6}, 0},
        {"pearl pays its row's coins", {5, 6}, rowCoins(0)},
        {"coins to the top", {0, 1, 2, 3}, 1 + 3 + 5 + 7},
        {"pearl on the top row", {4, 4, 4, 5}, 5 + 6 + 7 + rowCoins(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameAlert_2* game = open();
        const engine::Ref<MiniGameAlert_2> kept(game); // read after the back button removes it
        ASSERT_NE(game->shellAt(0), nullptr);
        // With seven shells a row, index 7 is the first shell of the second row.
        EXPECT_FALSE(game->shellAt(7)->isEnabled()) << "upper rows wait";
        EXPECT_EQ(game->shellAt(7)->getOpacity(), MiniGameAlert_2::kDimmedOpacity);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        for (std::size_t r = 0; r < c.columns.size(); ++r) {
            ASSERT_EQ(game->getCurrentRow(), static_cast<int>(r));
            ASSERT_TRUE(InputDriver::tapNode(game->shellAt(static_cast<int>(r) * 7 + c.columns[r])));
            // The neighbour in the same row must be closed as soon as one shell is picked. The
            // modulo wraps column 6 to column 0, so the index never runs into the next row.
            EXPECT_FALSE(game->shellAt(static_cast<int>(r) * 7 + (c.columns[r] + 1) % 7)->isEnabled());
            // Long enough for the row to be shown and the next one to open; the next pick would
            // otherwise hit a shell that is still disabled.
            InputDriver::stepSeconds(1.9f);
        }
        EXPECT_TRUE(game->isEnded());
        EXPECT_EQ(slots()->getScoreCount(), c.score);
        InputDriver::stepSeconds(1.1f);
        MiniGameResultAlert_2* result = resultOf(game);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getPrize().prize, bet * c.score);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score);
        // The formula is drawn with one sprite per character, so each character it contains needs
        // a frame of that name in the cache.
        for (char glyph : result->getPrize().formula) {
            EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(
                          std::string("MiniGameAlert/number_3/") + glyph + ".png"),
                      nullptr)
                << "no glyph " << glyph << " for " << result->getPrize().formula;
        }
        InputDriver::stepSeconds(1);
        ASSERT_TRUE(
            InputDriver::tapNode(result->getBoardMenu()->getChildByTag(MiniGameResultAlert::kBackButtonTag)));
        // Leaving by the result's button removes the game as well. This read is possible only
        // because of the Ref held above.
        EXPECT_EQ(game->getParent(), nullptr);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score) << "credited once";
    }
}

TEST_F(ShellGameTest, TheIntroHasItsMarqueeAndTexts) {
    MiniGameAlert* game = MiniGameAlert::createWithSlotsType(kSlotsType2);
    ASSERT_NE(game, nullptr);
    game->showInNode(m_pScene, true);
    InputDriver::stepSeconds(1);
    engine::Node* marquee = game->getBackgroundNode()->getChildByTag(MiniGameAlert::kMarqueeTag);
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->getChildren().size(), static_cast<std::size_t>(MiniGameAlert::kMarqueeLightCount));
    // The comma expression draws a fresh frame first and then reads its pixels. Its outer
    // parentheses make it a single argument, and the operator fixes the order.
    testsupport::saveShot(
        (director().stepFrame(InputDriver::kFrame), engine::Renderer::shared().readPixels()),
        "bonus_shell_intro.png");
}

TEST_F(ShellGameTest, OnlyTheActiveRowTakesTaps) {
    MiniGameAlert_2* game = open();
    // Shell 8 lies in the second row while the first is active, so the tap must leave the score at
    // 0.
    InputDriver::tapNode(game->shellAt(8));
    EXPECT_EQ(slots()->getScoreCount(), 0);
    // Row 0, column 2 holds 1 + 0 + 2 = 3 coins.
    InputDriver::tapNode(game->shellAt(2));
    EXPECT_EQ(slots()->getScoreCount(), 3);
    // The two waits bracket the moment the next row opens: still closed after 1.2 s, open after
    // 1.9 s.
    InputDriver::stepSeconds(1.2f);
    EXPECT_FALSE(game->shellAt(8)->isEnabled()) << "until the highlight arrives";
    InputDriver::stepSeconds(0.7f);
    EXPECT_TRUE(game->shellAt(8)->isEnabled());
    EXPECT_EQ(slots()->getScoreCount(), 3) << "the rest of a coin row is only shown";
    testsupport::saveShot(
        (director().stepFrame(InputDriver::kFrame), engine::Renderer::shared().readPixels()),
        "bonus_shell_game.png");
}

// In Russian the intro's lines are spaced wider and the board's hints hang from their top edges.
TEST_F(ShellGameTest, RussianSpacesTheTextsAndHangsTheHints) {
    struct Case {
        qorvex::QXLanguageType language;
        float lineSpacing;
        float hintAnchorY;
    };
    // The Russian spacing is 12 / 1.6 = 7.5 before the content scale. An anchor y of 1 is the top
    // edge of the text, 0.5 its middle.
    const Case cases[] = {{qorvex::kQXLanguageRussian, 12 / 1.6f, 1}, {qorvex::kQXLanguageEnglish, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        qorvex::QXLanguageHelper::setCurrentLanguage(c.language);
        auto* game = static_cast<MiniGameAlert_2*>(MiniGameAlert::createWithSlotsType(kSlotsType2));
        ASSERT_NE(game, nullptr);
        std::vector<QXLabelBMFont*> texts;
        // Walks the tree depth first. It is a std::function because the lambda has to call itself
        // by name.
        const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<QXLabelBMFont*>(node)) {
                texts.push_back(label);
                // A label is not searched further, so nodes inside it cannot add to the count of
                // two expected below.
                return;
            }
            for (engine::Node* child : node->getChildren()) {
                collect(child);
            }
        };
        collect(game->getIntroNode());
        ASSERT_EQ(texts.size(), 2u);
        for (QXLabelBMFont* text : texts) {
            EXPECT_NEAR(text->getLineKerning(),
                        c.lineSpacing * engine::Director::shared().getContentScaleFactor(), 1e-3f);
        }
        game->showInNode(m_pScene, true);
        InputDriver::stepSeconds(1);
        ASSERT_TRUE(InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert::kOkButtonTag)));
        engine::Node* board = game->getBackgroundNode();
        EXPECT_FLOAT_EQ(board->getChildByTag(MiniGameAlert::kLeftHintTag)->getAnchorPoint().y, c.hintAnchorY);
        EXPECT_FLOAT_EQ(board->getChildByTag(MiniGameAlert::kRightHintTag)->getAnchorPoint().y,
                        c.hintAnchorY);
        // An anchor x of 1 pins the right edge in both languages, so a longer text grows to the
        // left.
        EXPECT_FLOAT_EQ(board->getChildByTag(MiniGameAlert::kRightHintTag)->getAnchorPoint().x, 1);
        // The game is dismissed and given a moment to go, so the next language starts without the
        // old one in the scene.
        game->dismiss(false);
        InputDriver::stepSeconds(0.1f);
    }
}

} // namespace
