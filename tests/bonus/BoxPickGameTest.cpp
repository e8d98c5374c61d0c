// The bonus-game frame and machine 1's box pick, played with taps: the prize rule, the
// result popup that credits and saves once, and the back key that never leaves a game.
#include "bonus/MiniGameAlert.h"
#include "bonus/MiniGameAlert_1.h"
#include "bonus/MiniGameResultAlert.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "kit/MathUtil.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/SpinResult.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/QXResolutionHelper.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <vector>

using testsupport::InputDriver;

namespace {

// Plays machine 1's box pick with taps and compares score, coins, win and save file with values
// worked out by hand. The fixture opens a window and a scene, openBoxPick shows the game, and
// setBoxes puts known values into the model's array before OK is tapped. Prizes are checked
// through creditPrize directly and through the popup that opens after the last pick. saved() only
// sees whether the save file exists, so forgetSave has to run just before the step whose save is
// to be proved.
bool saved() {
    struct stat info {};
    return ::stat(DataSource::userDataPath().c_str(), &info) == 0;
}

// The backup goes too, so neither copy is carried into the next check. A file that is not there is
// no problem, as the result of remove is ignored.
void forgetSave() {
    std::remove(DataSource::userDataPath().c_str());
    std::remove((DataSource::userDataPath() + ".bk").c_str());
}

// A drawing 800 x 480 window (design fit 4) with a running scene, and the game's player on
// machine 1 with coins to spare.
class BonusGameTest : public testing::Test {
protected:
    void SetUp() override {
        m_pView = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(InputDriver::kFrame);
        // The generated art, so that boxes and buttons have their sizes and can be tapped.
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        // The player comes from the shared DataSource, so coins and win are set afresh instead of
        // relying on what an earlier test left.
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        m_pUser->setCurrentSlotsType(kSlotsType1, false);
        m_pUser->setCoinsCount(1000000);
        m_pUser->setWinCount(0);
        // Comes last, so that a save made during the setup cannot be taken for one made by the
        // test.
        forgetSave();
    }
    void TearDown() override {
        forgetSave();
        // The scene is let go before the pool is drained, so objects autoreleased on the way out
        // are released as well.
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    static void stepSeconds(float seconds) { InputDriver::stepSeconds(seconds); }
    static void shot(const char* fileName) {
        director().stepFrame(InputDriver::kFrame);
        testsupport::saveShot(engine::Renderer::shared().readPixels(), fileName);
    }
    Slots* slots() const { return m_pUser->getCurrentSlots(); }
    // The box-pick game opened over the scene, its intro slid in.
    MiniGameAlert_1* openBoxPick() {
        MiniGameAlert* game = MiniGameAlert::createWithSlotsType(kSlotsType1);
        EXPECT_NE(game, nullptr);
        game->showInNode(m_pScene, true);
        stepSeconds(1);
        // The static cast rests on type 1 giving a MiniGameAlert_1; another type here would need
        // another cast.
        return static_cast<MiniGameAlert_1*>(game);
    }
    // Puts the values under the boxes, row by row from the top left.
    void setBoxes(const std::vector<int>& values) {
        // Changes the model's own array in place. Both callers do this after the game has opened
        // and before OK is tapped, so the picks meet these values.
        engine::Array* boxes = slots()->getBoxBonusReward();
        boxes->removeAllObjects();
        for (int value : values) {
            boxes->addObject(engine::Integer::create(value));
        }
    }
    static engine::MenuItemSprite* item(MiniGameAlert* game, int tag) {
        return dynamic_cast<engine::MenuItemSprite*>(game->getBoardMenu()->getChildByTag(tag));
    }
    static MiniGameResultAlert* resultOf(MiniGameAlert* game) {
        // Null as long as no result popup hangs on the game, which the tests use to tell before
        // from after.
        return dynamic_cast<MiniGameResultAlert*>(game->getChildByTag(AlertBase::kTag));
    }
    GameUser* m_pUser = nullptr;
    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

TEST_F(BonusGameTest, OnlyTheBuiltMachinesHaveAGame) {
    // A type without a game gives null rather than some default game, so a caller has to test the
    // result.
    for (int type : {0, 6, 1002}) {
        EXPECT_EQ(MiniGameAlert::createWithSlotsType(type), nullptr) << type;
    }
    EXPECT_NE(MiniGameAlert::createWithSlotsType(kSlotsType1), nullptr);
}

// Prize = total bet x score x booster factor, added to the spin's win and credited as coins.
TEST_F(BonusGameTest, ThePrizeFollowsScoreBetAndBooster) {
    // One row holds the booster, the score, the factor expected from the booster and the end of
    // the formula. With x5 and score 7 the prize is 35 total bets, and the text starts with "7x"
    // and ends with "x5=" and the shortened prize.
    struct Case {
        int booster;
        int score;
        long long factor;
        const char* tail;
    };
    const Case cases[] = {
        {kBoostersTypeNone, 3, 1, "="}, {kBoostersTypeX2, 3, 2, "x2="},    {kBoostersTypeX3, 3, 3, "x3="},
        {kBoostersTypeX5, 7, 5, "x5="}, {kBoostersTypeX10, 7, 10, "x10="}, {kBoostersTypeNone, 0, 1, "="},
    };
    for (const Case& c : cases) {
        // One of each booster is in stock for every row, so the chosen one can be used whatever
        // the row before it consumed.
        m_pUser->setBoosterX2Count(1);
        m_pUser->setBoosterX3Count(1);
        m_pUser->setBoosterX5Count(1);
        m_pUser->setBoosterX10Count(1);
        m_pUser->setUseBoostersType(c.booster);
        // The booster is chosen before the spin because the spin's result carries it, as the next
        // check confirms.
        ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
        ASSERT_EQ(m_pUser->getSpinResult()->getUseBoostersType(), c.booster);
        // Score and win are set after the spin so that its own outcome cannot disturb the sums;
        // coins are read after it for the same reason.
        slots()->setScoreCount(c.score);
        m_pUser->setWinCount(40);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        // Clears any save made by the spin, so that saved() below speaks for creditPrize alone.
        forgetSave();

        const BonusPrize prize = MiniGameResultAlert::creditPrize(m_pUser);
        const long long expected = bet * c.score * c.factor;
        EXPECT_EQ(prize.prize, expected) << c.booster;
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + expected);
        EXPECT_EQ(m_pUser->getWinCount(), 40 + expected);
        EXPECT_TRUE(saved()) << "credited with a save, also for 0";
        const std::string end =
            std::string(c.tail) + MathUtil::getShortNumberStringWithDelimiter(expected, 5, 8);
        // Only the two ends of the formula are compared; how the bet in the middle is written is
        // left open.
        EXPECT_EQ(prize.formula.substr(prize.formula.size() - end.size()), end) << prize.formula;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(prize.formula.rfind(std::to_string(c.score) + "x", 0), 0u) << prize.formula;
    }
}

TEST_F(BonusGameTest, APlayerWithoutSpinIsPaidWithoutBooster) {
    // A player made here, not the shared one, has never spun. The prize must then be plain bet
    // times score, for instance 3 bets for score 3, with booster type 0.
    GameUser* fresh = GameUser::create();
    fresh->setCurrentSlotsType(kSlotsType1, false);
    fresh->getCurrentSlots()->setScoreCount(3);
    const long long bet = fresh->getTotalBetCount();
    const BonusPrize prize = MiniGameResultAlert::creditPrize(fresh);
    EXPECT_EQ(prize.prize, bet * 3);
    EXPECT_EQ(prize.boosterType, 0);
}

// Box pick over a table of contents: three picks, each box counting at least 1; the prize is
// credited once, when the result popup opens, and the back button only closes the game.
TEST_F(BonusGameTest, BoxPickPlayedToTheEndCreditsItsScoreOnce) {
    // Picks are box tags counted from 1, so tag 9 is the last value. Row two takes 1 + 1 + 5 = 7;
    // in row three 0, -4 and 0 each count as 1, which gives 3.
    struct Case {
        std::vector<int> values;
        std::vector<int> picks;
        int score;
    };
    const Case cases[] = {
        {{5, 10, 20, 1, 1, 1, 1, 1, 1}, {1, 2, 3}, 35},
        {{5, 10, 20, 1, 1, 1, 1, 1, 1}, {9, 5, 1}, 7},
        {{0, -4, 0, 2, 3, 4, 5, 6, 7}, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        MiniGameAlert_1* game = openBoxPick();
        const engine::Ref<MiniGameAlert_1> kept(game); // read after the back button removes it
        setBoxes(c.values);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        ASSERT_TRUE(InputDriver::tapNode(item(game, MiniGameAlert_1::kOkButtonTag)));
        ASSERT_TRUE(game->isBoardBuilt());
        std::vector<std::string> left;
        for (int tag : c.picks) {
            ASSERT_TRUE(InputDriver::tapNode(item(game, tag)));
            left.push_back(std::to_string(slots()->getChancesCount()));
        }
        // Each pick uses one chance at once: 2, 1, 0. At 0 the whole menu is disabled, so a
        // further box cannot be opened.
        EXPECT_EQ(left, (std::vector<std::string>{"2", "1", "0"}));
        EXPECT_EQ(slots()->getScoreCount(), c.score);
        EXPECT_FALSE(game->getBoardMenu()->isEnabled());

        // About 2 s after the last pick the other boxes are shown, and the popup comes within the
        // following second. The checks between the two waits need that gap.
        stepSeconds(2.1f);
        for (int tag = 1; tag <= MiniGameAlert_1::kBoxCount; ++tag) {
            EXPECT_FALSE(item(game, tag)->isEnabled()) << "revealed " << tag;
        }
        EXPECT_EQ(slots()->getScoreCount(), c.score) << "the reveal counts nothing";
        EXPECT_EQ(resultOf(game), nullptr);
        // Removed just before the popup opens, so the save found afterwards is the one that goes
        // with the credit.
        forgetSave();
        stepSeconds(1);
        MiniGameResultAlert* result = resultOf(game);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score) << "credited as the popup opens";
        EXPECT_TRUE(saved());
        // "3x4,500=13.5K": every character of the formula has its picture.
        for (char glyph : result->getPrize().formula) {
            EXPECT_NE(engine::SpriteFrameCache::shared().spriteFrameByName(
                          std::string("MiniGameResultAlert/number_4/") + glyph + ".png"),
                      nullptr)
                << "no glyph " << glyph << " for " << result->getPrize().formula;
        }
        // Gives the popup time to finish appearing before its button is tapped.
        stepSeconds(1);
        ASSERT_TRUE(
            InputDriver::tapNode(result->getBoardMenu()->getChildByTag(MiniGameResultAlert::kBackButtonTag)));
        stepSeconds(1);
        EXPECT_EQ(game->getParent(), nullptr) << "the back button closes the game";
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score) << "and credits nothing more";
    }
}

TEST_F(BonusGameTest, StartBoxStartsLikeOk) {
    MiniGameAlert_1* game = openBoxPick();
    ASSERT_TRUE(InputDriver::tapNode(item(game, MiniGameAlert_1::kStartBoxTag)));
    EXPECT_TRUE(game->isBoardBuilt());
    // Starting through the box must leave the same state as OK: the board is built, the OK button
    // is hidden and the boxes can be picked.
    EXPECT_FALSE(item(game, MiniGameAlert_1::kOkButtonTag)->isVisible());
    EXPECT_TRUE(item(game, 1)->isEnabled());
    InputDriver::tapNode(item(game, 5));
    stepSeconds(0.5f);
    shot("bonus_box_pick.png");
}

// Twenty fireworks behind the result popup once it has appeared, each gone 5 s later.
TEST_F(BonusGameTest, TheResultPopupLightsTwentyFireworks) {
    MiniGameAlert_1* game = openBoxPick();
    MiniGameResultAlert* result = MiniGameResultAlert::create();
    ASSERT_NE(result, nullptr);
    // The popup is put up directly, without playing the game, since only its fireworks matter
    // here.
    result->showInNode(game, true);
    const auto fireworks = [result] {
        int count = 0;
        // Fireworks are told from the other children of the background by their class, so any
        // other particle system placed there would be counted too.
        for (engine::Node* child : result->getBackgroundNode()->getChildren()) {
            count += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
        }
        return count;
    };
    // The waits add up from the opening: none at 0.4 s, all twenty at 2.4 s, none at 7.4 s. As
    // each lasts 5 s, those lit by 2.4 s are gone at the last check.
    stepSeconds(0.4f);
    EXPECT_EQ(fireworks(), 0) << "not before the popup has appeared";
    stepSeconds(2);
    EXPECT_EQ(fireworks(), MiniGameResultAlert::kFireworkCount);
    shot("bonus_result.png");
    stepSeconds(5);
    EXPECT_EQ(fireworks(), 0);
}

// The back key at every stage leaves the game where it is and credits exactly once.
TEST_F(BonusGameTest, BackKeyAtEveryStageCreditsExactlyOnce) {
    MiniGameAlert_1* game = openBoxPick();
    setBoxes({4, 4, 4, 1, 1, 1, 1, 1, 1});
    const long long coins = m_pUser->getCoinsCount();
    // The three boxes picked below hold 4 each, so the prize is 12 total bets.
    const long long prize = m_pUser->getTotalBetCount() * 12;
    game->setLastKeypadDelegate(nullptr);
    game->setKeypadEnabled(true);

    InputDriver::pressBack();
    stepSeconds(1);
    EXPECT_NE(game->getParent(), nullptr) << "intro";
    // Tapping OK after the back key also shows that the intro can still be used.
    InputDriver::tapNode(item(game, MiniGameAlert_1::kOkButtonTag));
    InputDriver::tapNode(item(game, 1));
    InputDriver::pressBack();
    EXPECT_NE(game->getParent(), nullptr) << "play";
    InputDriver::tapNode(item(game, 2));
    InputDriver::tapNode(item(game, 3));
    // The result of this tap is not tested on purpose: the menu may refuse it, and what counts is
    // that the score stays 12.
    InputDriver::tapNode(item(game, 4));
    EXPECT_EQ(slots()->getScoreCount(), 12) << "no fourth pick";
    // Pressed between the last pick and the popup, a moment when leaving would lose the prize.
    InputDriver::pressBack();
    stepSeconds(3.1f);
    ASSERT_NE(resultOf(game), nullptr);
    for (int i = 0; i < 3; ++i) {
        InputDriver::pressBack();
        stepSeconds(1);
    }
    EXPECT_NE(game->getParent(), nullptr) << "result";
    // Asks for the result a second time while it is already up; the coins below must show one
    // prize and not two.
    game->showResultAlert();
    EXPECT_EQ(m_pUser->getCoinsCount(), coins + prize);
}

} // namespace
