// Machine 3's card pick, played with taps over a table of contents: the second joker ends the
// game, a board short of jokers ends with its last card, and the prize is credited once.
#include "bonus/CardMenuItem.h"
#include "bonus/MiniGameAlert.h"
#include "bonus/MiniGameAlert_3.h"
#include "bonus/MiniGameResultAlert.h"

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
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::InputDriver;

namespace {

// Plays machine 3's card pick on boards with known cards and checks when a game ends and what it
// pays. openWith writes the cards into the model's array, shows the game and taps OK, so a test
// starts on a laid-out board. Cards are tapped by tag, with tags counting from 0 like the indexes
// of the array. A game ends on the second joker or on the last card, then shows the remaining
// cards and opens the result, which credits the coins. The tests step the clock between these
// moments, so their waits follow the game's timing.
class CardPickGameTest : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().addSearchPath(
            testsupport::environment("BRIMVALE_BINARY_DIR") + "/resources/480x800", true);
        m_pView = testsupport::startDrawing(800, 480);
        ASSERT_NE(m_pView, nullptr);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(qorvex::kQXResolution_480x800);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(InputDriver::kFrame);
        m_pUser = DataSource::sharedDataSource()->getGameUser();
        // The machine is unlocked before it is made the current one, so the player can stand on it
        // and has a bet there.
        m_pUser->unlockSlots(kSlotsType3);
        m_pUser->setCurrentSlotsType(kSlotsType3, true);
        ASSERT_GT(m_pUser->getTotalBetCount(), 0) << "a prize of 0 would prove nothing";
        m_pUser->setCoinsCount(1000000);
    }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    Slots* slots() const { return m_pUser->getCurrentSlots(); }

    // The game with the given cards (card 0 at the top left), its board laid out.
    MiniGameAlert_3* openWith(const std::vector<int>& values) {
        auto* game = static_cast<MiniGameAlert_3*>(MiniGameAlert::createWithSlotsType(kSlotsType3));
        EXPECT_NE(game, nullptr);
        // The cards go in after the game is created and before it is shown, so the board laid out
        // on OK uses exactly these values.
        engine::Array* boxes = slots()->getBoxBonusReward();
        boxes->removeAllObjects();
        for (int value : values) {
            boxes->addObject(engine::Integer::create(value));
        }
        game->showInNode(m_pScene, true);
        InputDriver::stepSeconds(1);
        EXPECT_TRUE(InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert_3::kOkButtonTag)));
        return game;
    }
    static CardMenuItem* card(MiniGameAlert_3* game, int tag) {
        // Null if the tag has no card; with tags from 0, tag n is the card with values[n].
        return dynamic_cast<CardMenuItem*>(game->getBoardMenu()->getChildByTag(tag));
    }
    static MiniGameResultAlert* resultOf(MiniGameAlert* game) {
        return dynamic_cast<MiniGameResultAlert*>(game->getChildByTag(AlertBase::kTag));
    }

    GameUser* m_pUser = nullptr;
    engine::Ref<engine::GLView> m_pView;
    engine::Scene* m_pScene = nullptr;
};

TEST_F(CardPickGameTest, ArtIsThere) {
    ASSERT_NE(MiniGameAlert::createWithSlotsType(kSlotsType3), nullptr);
    // Fails early with a clear message when the art is not found, instead of leaving the other
    // tests to fail on taps that miss.
    ASSERT_NE(engine::SpriteFrameCache::shared().spriteFrameByName("MiniGameAlert/card_1.png"), nullptr)
        << "run through ctest: the generated art is needed";
}

TEST_F(CardPickGameTest, PlayedToTheEndCreditsTheModelScoreOnce) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<int> turns;
        int score;
    };
    // Both -1 and 0 are jokers and add nothing to the score; any other number here adds its own
    // value.
    const std::vector<int> twoJokers = {-1, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<int> oneJoker = {3, 3, 3, 3, 3, 3, 3, -1, 3, 3, 3, 3, 3, 3, 3};
    const std::vector<int> noJoker = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::vector<int> all;
    for (int i = 0; i < MiniGameAlert_3::kCardCount; ++i) {
        all.push_back(i);
    }
    // Row two turns 5, 6, a joker and 7 before the second joker: 5 + 6 + 7 = 18. With one joker,
    // fourteen cards of 3 give 42; with none, 1 to 15 add up to 120.
    const Case cases[] = {
        {"two jokers first", twoJokers, {0, 1}, 0},
        {"numbers then the second joker", twoJokers, {2, 3, 0, 4, 1}, 18},
        {"one joker: ends with the last card", oneJoker, all, 42},
        {"no joker: ends with the last card", noJoker, all, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameAlert_3* game = openWith(c.values);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        for (int tag : c.turns) {
            ASSERT_TRUE(InputDriver::tapNode(card(game, tag)));
            // Lets the card turn before the next tap.
            InputDriver::stepSeconds(0.4f);
        }
        // The game has ended by now, but the popup is not up yet. The waits below pass first the
        // reveal of the other cards and then the opening of the result.
        EXPECT_TRUE(game->isEnded());
        EXPECT_EQ(slots()->getScoreCount(), c.score);
        EXPECT_FALSE(game->getBoardMenu()->isEnabled()) << "no further turn";
        InputDriver::stepSeconds(1.1f);
        for (int tag = 0; tag < MiniGameAlert_3::kCardCount; ++tag) {
            // Holds for every card, turned by the player or not, so none can be played after the
            // end.
            EXPECT_FALSE(card(game, tag)->isEnabled()) << "revealed " << tag;
        }
        EXPECT_EQ(slots()->getScoreCount(), c.score) << "the reveal counts nothing";
        InputDriver::stepSeconds(1);
        ASSERT_NE(resultOf(game), nullptr);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score);
        // The back key and a second call for the result are both tried, as either could pay the
        // prize again.
        InputDriver::pressBack();
        InputDriver::stepSeconds(1);
        game->showResultAlert();
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score) << "credited once";
        // Removed without animation so that the next row opens its game on a free scene.
        game->dismiss(false);
    }
}

TEST_F(CardPickGameTest, JokersLookApartAndCountAlike) {
    // Card 0 holds 0 and card 2 holds -1, the two kinds of joker; the rest are plain 4s.
    MiniGameAlert_3* game = openWith({0, 4, -1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    EXPECT_TRUE(card(game, 0)->isJoker());
    EXPECT_TRUE(card(game, 2)->isJoker());
    EXPECT_FALSE(card(game, 1)->isJoker());
    InputDriver::tapNode(card(game, 0));
    InputDriver::tapNode(card(game, 1));
    EXPECT_EQ(game->getJokersFound(), 1);
    EXPECT_FALSE(game->isEnded());
    // After 0.2 s the turning card has passed its middle, so the face has taken the place of the
    // back.
    InputDriver::stepSeconds(0.2f);
    EXPECT_TRUE(card(game, 0)->getFace()->isVisible());
    EXPECT_FALSE(card(game, 0)->getBack()->isVisible());
    InputDriver::stepSeconds(0.5f);
    testsupport::saveShot(engine::Renderer::shared().readPixels(), "bonus_card_pick.png");
    InputDriver::tapNode(card(game, 2));
    EXPECT_EQ(game->getJokersFound(), 2);
    EXPECT_TRUE(game->isEnded());
    // Only card 1 counts: the two jokers add nothing to its 4.
    EXPECT_EQ(slots()->getScoreCount(), 4);
}

} // namespace
