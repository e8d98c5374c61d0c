// Double up played with taps over a table of rounds: colour and suit picks won and lost, the
// paid retry, the back key at each moment, the automatic cash-out after five wins, with the
// player's coins, gems and win after each; and the machine's link that makes no scene when
// there is nothing to stake.
#include "bonus/CardNode.h"
#include "bonus/DoubleUpFailAlert.h"
#include "bonus/DoubleUpLayer.h"

#include "game/GameSceneLinks.h"

#include "model/AchievementController.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"

#include "kit/QXResolutionHelper.h"
#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"
#include "support/Environment.h"
#include "support/InputDriver.h"
#include "support/ShotFile.h"

#include "store/OnScreen.h"
#include "store/StoreScreenFixture.h"

#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::InputDriver;

namespace {

// Plays double up with taps and compares coins, gems and win with sums worked out from these
// starting amounts. Each test opens the layer through the machine's link, as a scene pushed over
// the machine, so leaving shows as the machine running again. nextCard seeds the random stream and
// foretells the card; play uses that to tap a pick sure to win or lose, then lets the round run. A
// win credits coins and offers a bigger stake, while a loss brings up an alert where gems buy the
// stake back.
constexpr long long kCoins = 100000;
constexpr long long kWin = 20000;
constexpr int kGems = 50;
// Flight, turn and the look at the card, then the row's move.
constexpr float kRoundSeconds = 2.0f;

int colourOf(int card) {
    // Anything that is not heart or diamond is treated as black, so callers should pass one of the
    // four suits.
    return card == kCardTypeHeart || card == kCardTypeDiamond ? kCardTypeRed : kCardTypeBlack;
}

int otherColour(int card) {
    return colourOf(card) == kCardTypeRed ? kCardTypeBlack : kCardTypeRed;
}

class DoubleUpTest : public testing::Test {
protected:
    void SetUp() override {
        m_screen.start();
        ASSERT_TRUE(m_screen.drawing());
        m_pMachine = m_screen.scene();
        m_pUser = m_screen.player();
        // The balance is set after the screen has started, because the player comes from it.
        m_pUser->setCoinsCount(kCoins);
        m_pUser->setGemsCount(kGems);
        m_pUser->setWinCount(kWin);
        // Past the guided first double up: cards are drawn.
        AchievementController::sharedController()->setDoubleUpCount(1);
    }
    void TearDown() override {
        // The binding was made on the stream and refers to it, so it has to go first.
        m_pBinding.reset();
        m_pStream.reset();
        m_screen.stop();
    }
    static engine::Director& director() { return engine::Director::shared(); }

    // The machine pushes double up as it does after a won spin.
    DoubleUpLayer* open() {
        // The link gives null when the win is 0 or larger than the coins; open then returns null
        // and leaves the machine's scene running.
        engine::Scene* scene = GameSceneLinks::current().createDoubleUpScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return nullptr;
        }
        director().pushScene(scene);
        // A short step lets the director change to the pushed scene before anything is tapped.
        InputDriver::stepSeconds(0.1f);
        return dynamic_cast<DoubleUpLayer*>(scene->getChildren().at(0).get());
    }
    // The card the next draw gives, with the draws of this test made from a known stream.
    int nextCard() {
        // The counter is raised before it is used, so the first seed is 7919 and not 0, the next
        // 15838, and so on. Each draw differs, yet a test sees the same cards on every run.
        const unsigned int seed = ++m_nSeed * 7919u;
        {
            // A throwaway stream with the same seed makes the draw first. The inner block ends its
            // binding before the real one is made, so the two never overlap.
            RandomStream probe(seed);
            RandomStream::Binding binding(probe);
            m_nPredicted = RandomUtil::randomRangeInt(kCardTypeClub, kCardTypeDiamond);
        }
        // The old binding is dropped before its stream is replaced; the other way round it would
        // refer to a stream that no longer exists.
        m_pBinding.reset();
        m_pStream = std::make_unique<RandomStream>(seed);
        m_pBinding = std::make_unique<RandomStream::Binding>(*m_pStream);
        return m_nPredicted;
    }
    // Taps the pick that wins (2x or 4x) or loses the next card, then lets the round play.
    void play(DoubleUpLayer* layer, const std::string& pick) {
        // Called right before the tap, since the forecast holds only if the layer's draw is the
        // first one from the new stream.
        const int card = nextCard();
        int tag = 0;
        if (pick == "colour") {
            // Colour picks carry the colour's value as their tag and suit picks the suit's, so the
            // predicted card leads straight to the right button.
            tag = colourOf(card);
        } else if (pick == "suit") {
            tag = card;
        } else {
            tag = otherColour(card);
        }
        ASSERT_TRUE(InputDriver::tapNode(layer->getPickButton(tag))) << pick;
        InputDriver::stepSeconds(kRoundSeconds);
    }
    static DoubleUpFailAlert* lossAlert(DoubleUpLayer* layer) {
        // Null when no loss alert is up, which several steps use to check that it has not come yet
        // or has gone.
        return dynamic_cast<DoubleUpFailAlert*>(layer->getChildByTag(AlertBase::kTag));
    }
    // Compares the scene itself, so being on some other scene does not count as being back.
    bool backOnMachine() const { return director().getRunningScene() == m_pMachine; }

    GameUser* m_pUser = nullptr;
    storetest::StoreScreen m_screen;
    engine::Scene* m_pMachine = nullptr;
    unsigned int m_nSeed = 0;
    int m_nPredicted = 0;
    std::unique_ptr<RandomStream> m_pStream;
    std::unique_ptr<RandomStream::Binding> m_pBinding;
};

TEST_F(DoubleUpTest, RoundsMoveTheBalanceAsTheModelPays) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        long long coins;
        long long win;
        int gems;
        bool left;
    };
    // The win was credited with the spin; each pick stakes it and credits what it pays.
    const int price = DoubleUpFailAlert::retryPriceFor(kWin, m_pUser->getCoinsMultiply());
    // A pick takes the stake from the coins and a win pays 2 or 4 times as much. From 100000 with
    // 20000 staked, a colour gives 120000 and a suit 160000. Two colours give 120000 - 40000 +
    // 80000 = 160000. A loss leaves 80000, and a paid retry puts the 20000 back.
    const Case cases[] = {
        {"colour won", {"colour"}, kCoins + kWin, 2 * kWin, kGems, false},
        {"suit won", {"suit"}, kCoins + 3 * kWin, 4 * kWin, kGems, false},
        {"two colours won, then cash",
         {"colour", "colour", "cash"},
         kCoins + 3 * kWin,
         4 * kWin,
         kGems,
         true},
        {"lost, then close on the alert", {"lose", "alert close"}, kCoins - kWin, 0, kGems, true},
        {"lost, then back on the alert", {"lose", "alert back"}, kCoins - kWin, 0, kGems, true},
        {"lost, retried and won", {"lose", "retry", "colour"}, kCoins + kWin, 2 * kWin, kGems - price, false},
        {"lost, back key before the alert", {"lose early", "back"}, kCoins - kWin, 0, kGems, true},
        {"lost, retried, back key while the alert goes",
         {"lose", "retry then back"},
         kCoins,
         kWin,
         kGems - price,
         false},
        {"close before any pick", {"close"}, kCoins, kWin, kGems, true},
        {"won, then back", {"colour", "back"}, kCoins + kWin, 2 * kWin, kGems, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setup and teardown are called by hand so that every row starts from the same balance.
        // The test framework runs them around the loop as well, so both must stand being repeated.
        SetUp();
        DoubleUpLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        for (const std::string& step : c.steps) {
            if (step == "colour" || step == "suit") {
                play(layer, step);
                // After a win the cash button takes the place of close, so exactly one of the two
                // is on show.
                EXPECT_TRUE(layer->getCashButton()->isVisible());
                EXPECT_FALSE(layer->getCloseButton()->isVisible());
            } else if (step == "lose" || step == "lose early") {
                const int card = nextCard();
                ASSERT_TRUE(InputDriver::tapNode(layer->getPickButton(otherColour(card))));
                // The long wait lasts until the alert is up. The short one stops inside the round,
                // so the back key of the next step comes before the alert exists, and the loss
                // must stand all the same.
                InputDriver::stepSeconds(step == "lose" ? kRoundSeconds + 1.0f : 0.5f);
                EXPECT_EQ(lossAlert(layer) != nullptr, step == "lose");
            } else if (step == "alert close") {
                ASSERT_TRUE(InputDriver::tapNode(
                    lossAlert(layer)->getBoardMenu()->getChildByTag(DoubleUpFailAlert::kCloseButtonTag)));
                InputDriver::stepSeconds(2);
            } else if (step == "alert back") {
                InputDriver::pressBack();
                InputDriver::stepSeconds(2);
            } else if (step == "retry" || step == "retry then back") {
                ASSERT_TRUE(InputDriver::tapNode(
                    lossAlert(layer)->getBoardMenu()->getChildByTag(DoubleUpFailAlert::kRetryButtonTag)));
                if (step == "retry then back") {
                    // After two frames the alert is still on its way out. The back key pressed now
                    // must neither leave the table nor undo the retry, as this row expects to stay
                    // with the stake restored.
                    InputDriver::stepFrames(2);
                    InputDriver::pressBack();
                }
                InputDriver::stepSeconds(1);
                EXPECT_EQ(lossAlert(layer), nullptr);
                // Reads the number the label is counting towards, so the check does not depend on
                // how far the count has got.
                EXPECT_EQ(layer->getWinLabel()->getTo(), static_cast<double>(kWin));
            } else if (step == "back") {
                InputDriver::pressBack();
                InputDriver::stepSeconds(1);
            } else if (step == "cash") {
                ASSERT_TRUE(InputDriver::tapNode(layer->getCashButton()));
                InputDriver::stepSeconds(1);
            } else if (step == "close") {
                ASSERT_TRUE(InputDriver::tapNode(layer->getCloseButton()));
                InputDriver::stepSeconds(1);
            }
        }
        EXPECT_EQ(m_pUser->getCoinsCount(), c.coins);
        EXPECT_EQ(m_pUser->getWinCount(), c.win);
        EXPECT_EQ(m_pUser->getGemsCount(), c.gems);
        // Tells rows that end on the machine from those still at the table.
        EXPECT_EQ(backOnMachine(), c.left);
        TearDown();
    }
}

TEST_F(DoubleUpTest, OnlyWonPicksUseChancesAndTheFifthWinCashesOut) {
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    play(layer, "lose");
    InputDriver::stepSeconds(1);
    ASSERT_NE(lossAlert(layer), nullptr);
    ASSERT_TRUE(InputDriver::tapNode(
        lossAlert(layer)->getBoardMenu()->getChildByTag(DoubleUpFailAlert::kRetryButtonTag)));
    InputDriver::stepSeconds(1);
    // Losing and retrying first shows that the chances are still complete before the five wins
    // begin.
    EXPECT_EQ(layer->getChancesLeft(), DoubleUpLayer::kChances) << "a loss uses no chance";
    for (int k = 1; k <= DoubleUpLayer::kChances; ++k) {
        play(layer, "colour");
        EXPECT_EQ(layer->getChancesLeft(), DoubleUpLayer::kChances - k);
    }
    // Five colour wins double the stake each time: 2, 4, 8, 16, 32, so 20000 becomes 640000.
    EXPECT_EQ(m_pUser->getWinCount(), 32 * kWin);
    // Runs over the four suits and the two colours, which relies on their values following one
    // another from club to black.
    for (int tag = kCardTypeClub; tag <= kCardTypeBlack; ++tag) {
        EXPECT_FALSE(layer->getPickButton(tag)->isEnabled()) << "no pick after the fifth win";
    }
    EXPECT_FALSE(backOnMachine());
    // The player taps nothing here; the table has to cash out by itself within this wait.
    InputDriver::stepSeconds(4.5f);
    EXPECT_TRUE(backOnMachine()) << "cashed out 2 s after the last count";
    EXPECT_EQ(m_pUser->getWinCount(), 32 * kWin);
}

TEST_F(DoubleUpTest, TheRowKeepsFiveCardsNewestAtTheLeft) {
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getHistory()->count(), 5u);
    // Kept only to compare addresses after the round; it is not used as a card again.
    auto* oldestBefore = layer->getHistory()->lastObject();
    play(layer, "suit");
    engine::Array* row = layer->getHistory();
    ASSERT_EQ(row->count(), 5u);
    auto* newest = dynamic_cast<CardNode*>(row->objectAtIndex(0));
    ASSERT_NE(newest, nullptr);
    // m_nPredicted was set by the nextCard call inside play, so it is the card just drawn.
    EXPECT_EQ(newest->getCardType(), m_nPredicted);
    EXPECT_TRUE(newest->isFaceUp());
    EXPECT_FLOAT_EQ(newest->getScale(), 1.0f);
    EXPECT_NE(row->lastObject(), oldestBefore) << "the oldest left the row";
    for (std::size_t i = 1; i < row->count(); ++i) {
        auto* left = static_cast<engine::Node*>(row->objectAtIndex(i - 1));
        auto* right = static_cast<engine::Node*>(row->objectAtIndex(i));
        // Strictly rising positions show that the order in the array is also the order on the
        // screen, with no two cards on one spot.
        EXPECT_LT(left->getPositionX(), right->getPositionX());
    }
    engine::Array* record = m_pUser->getCardRecord();
    ASSERT_NE(record, nullptr);
    // The player's own record is held to five as well, and does not grow with each round.
    EXPECT_EQ(record->count(), 5u);
}

TEST_F(DoubleUpTest, TooFewGemsForTheRetryOpensTheGemsStoreOverTheAlert) {
    // Set before the table opens, so the retry cannot be paid when the loss comes.
    m_pUser->setGemsCount(0);
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    play(layer, "lose");
    InputDriver::stepSeconds(1.2f);
    DoubleUpFailAlert* alert = lossAlert(layer);
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(
        InputDriver::tapNode(alert->getBoardMenu()->getChildByTag(DoubleUpFailAlert::kRetryButtonTag)));
    InputDriver::stepSeconds(1);
    // The store hangs on the alert and not on the layer. Both use the same tag, so lossAlert on
    // the layer still finds the alert beneath it.
    EXPECT_NE(alert->getChildByTag(AlertBase::kTag), nullptr) << "the store, over the alert";
    EXPECT_EQ(lossAlert(layer), alert) << "the alert stays";
    EXPECT_EQ(m_pUser->getCoinsCount(), kCoins - kWin);
    // The coins are already gone, but the win stays while the alert is open; it drops to 0 only
    // when the player turns the retry down.
    EXPECT_EQ(m_pUser->getWinCount(), kWin) << "the stake is still on offer";
}

TEST_F(DoubleUpTest, WithoutAStakeThereIsNoDoubleUp) {
    const long long doubleUps = AchievementController::sharedController()->getDoubleUpCount();
    m_pUser->setWinCount(0);
    EXPECT_EQ(GameSceneLinks::current().createDoubleUpScene(), nullptr) << "no empty scene is pushed";
    // One more than the coins, the smallest win they cannot cover.
    m_pUser->setWinCount(kCoins + 1);
    EXPECT_EQ(GameSceneLinks::current().createDoubleUpScene(), nullptr) << "the coins do not cover the win";

    // A layer whose win went to 0 stakes nothing and counts nothing.
    m_pUser->setWinCount(kWin);
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Taken away after the layer has opened, because the link would refuse to make a scene for a
    // win of 0.
    m_pUser->setWinCount(0);
    ASSERT_TRUE(InputDriver::tapNode(layer->getPickButton(kCardTypeRed)));
    InputDriver::stepSeconds(kRoundSeconds);
    EXPECT_EQ(m_pUser->getCoinsCount(), kCoins);
    EXPECT_EQ(AchievementController::sharedController()->getDoubleUpCount(), doubleUps);
    // The pick stays usable, which shows that no round was started.
    EXPECT_TRUE(layer->getPickButton(kCardTypeRed)->isEnabled());
    EXPECT_EQ(lossAlert(layer), nullptr);
}

TEST_F(DoubleUpTest, HiddenButtonsNeverAct) {
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->getCashButton()->isVisible());
    // Calls the action directly, as the menu would not pass a tap on to a hidden button; the
    // action itself has to check that the button is visible.
    layer->cashMenuItemAction(layer->getCashButton());
    EXPECT_FALSE(layer->isLeaving()) << "cash is hidden before the first win";
    play(layer, "colour");
    ASSERT_FALSE(layer->getCloseButton()->isVisible());
    layer->closeMenuItemAction(layer->getCloseButton());
    EXPECT_FALSE(layer->isLeaving()) << "close is hidden after it";
    // The corner they share now takes the win.
    ASSERT_TRUE(InputDriver::tapNode(layer->getCloseButton()));
    EXPECT_TRUE(layer->isLeaving());
    InputDriver::stepSeconds(1);
    EXPECT_TRUE(backOnMachine());
    EXPECT_EQ(m_pUser->getWinCount(), 2 * kWin);
}

TEST_F(DoubleUpTest, RetryPriceIsTheWinInTenThousandsRoundedUp) {
    struct Case {
        long long win;
        float multiply;
        int price;
    };
    // The win is counted in steps of 10000, divided by the multiplier and rounded up, with at
    // least 1 gem. So 10000 costs 1, 10001 costs 2 and 95000 costs 10, while 20001 with multiplier
    // 2 costs 2.
    const Case cases[] = {{0, 1, 1},     {1, 1, 1},     {10000, 1, 1}, {10001, 1, 2},
                          {20000, 1, 2}, {20001, 2, 2}, {95000, 1, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleUpFailAlert::retryPriceFor(c.win, c.multiply), c.price)
            << c.win << " x" << c.multiply;
    }
}

TEST_F(DoubleUpTest, TheTableAndTheLossAlertFitTheWindow) {
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    InputDriver::stepSeconds(0.6f);
    // offScreen reports what lies outside as text, so an empty string means that everything fits.
    EXPECT_EQ(storetest::offScreen(layer), "") << "gems, close and the six picks";
    play(layer, "lose");
    // Comes on top of the round time in play, so the alert has come to rest before its buttons are
    // measured.
    InputDriver::stepSeconds(1.5f);
    DoubleUpFailAlert* alert = lossAlert(layer);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(storetest::offScreen(alert), "") << "close and retry";
    director().stepFrame(InputDriver::kFrame);
    // saveShot gives back an empty value when no picture was written, which would otherwise go
    // unnoticed.
    EXPECT_FALSE(
        testsupport::saveShot(engine::Renderer::shared().readPixels(), "double_up_lost.png").empty());
}

TEST_F(DoubleUpTest, ShotMidGame) {
    DoubleUpLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    InputDriver::stepSeconds(0.6f);
    play(layer, "colour");
    const int card = nextCard();
    // The second pick names the predicted suit, so the picture shows a round that is being won.
    ASSERT_TRUE(InputDriver::tapNode(layer->getPickButton(card)));
    // Well short of kRoundSeconds, so the shot catches the round under way and not its end.
    InputDriver::stepSeconds(0.7f);
    director().stepFrame(InputDriver::kFrame);
    EXPECT_FALSE(testsupport::saveShot(engine::Renderer::shared().readPixels(), "double_up.png").empty());
}

} // namespace
