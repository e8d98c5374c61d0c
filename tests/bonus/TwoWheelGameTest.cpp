// Machine 1001's two wheels: the disk comes to rest on the drawn sector (read back from its
// rotation), the machine's first two games pay sector 0, weights short of 100 stay on the
// wheel, and the result pays coins x multiplier x booster once.
#include "BonusGameFixture.h"

#include "bonus/MiniGameAlert_1001.h"
#include "bonus/MiniGameResultAlert_1001.h"

#include "kit/RandomUtil.h"
#include "model/GameStatistics.h"
#include "model/GameUserDefine.h"
#include "slots/LuckySpinReward.h"
#include "slots/SlotsDefine.h"
#include "slots/SpinResult.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Array.h"
#include "engine/runtime/Sprite.h"

#include <cmath>
#include <vector>

namespace {

// The seconds a spin can take at most, and the switch to the second wheel.
const float kSpinSeconds = 10;
const float kSwitchSeconds = 2.6f;

// The sector is the index into the array, so it must lie within 0 to 9. The array holds plain
// engine objects, hence the unchecked cast to the reward type.
LuckySpinReward* prize(engine::Array* prizes, int sector) {
    return static_cast<LuckySpinReward*>(prizes->objectAtIndex(static_cast<std::size_t>(sector)));
}

// Changes the rewards in place, so the game that owns the array draws from the new weights.
// `weights` needs one entry for every sector, as the index is not checked.
void setWeights(engine::Array* prizes, const std::vector<int>& weights) {
    for (int sector = 0; sector < MiniGameAlert_1001::kSectorCount; ++sector) {
        prize(prizes, sector)->setProbability(weights[static_cast<std::size_t>(sector)]);
    }
}

// How far the rotation stands from the centre of the sector, in degrees (-180 to 180).
float offCentre(float rotation, int sector) {
    // Sector centres stand 36 degrees apart. `fmod` keeps the sign of its first argument, so the
    // result may be anywhere between -360 and 360 and is folded below: rotation 350 against sector
    // 0 gives 350, then -10.
    float off = std::fmod(rotation - 36.0f * static_cast<float>(sector), 360.0f);
    if (off > 180) {
        off -= 360;
    }
    if (off < -180) {
        off += 360;
    }
    return off;
}

class TwoWheelGameTest : public BonusGameFixture {
protected:
    TwoWheelGameTest() : BonusGameFixture(kSlotsType1001) {}

    // Makes the game on screen the machine's `count`-th.
    static void setGameCount(int count) {
        // The call takes a difference, so the wanted count less the present one is passed; it is
        // negative when earlier games left a higher count.
        GameStatistics* statistics = GameStatistics::getInstance();
        statistics->statisticsMiniGameCount(kSlotsType1001,
                                            count - statistics->getMiniGameCount(kSlotsType1001));
    }
    // The sector a spin seeded with `seed` draws from the weights.
    static int drawnSector(engine::Array* prizes, int seed) {
        // Repeats the game's draw outside the game: the same seed and the same range give the same
        // number, provided the sector is the first thing drawn after seeding. The weights must be
        // set beforehand. The range ends at the smaller of the total and 100, so weights adding up
        // to 7 are drawn from 1 to 7.
        const int total = MiniGameAlert_1001::totalWeight(prizes);
        RandomUtil::setRandomSeed(seed);
        return MiniGameAlert_1001::sectorOfDraw(prizes, RandomUtil::randomRangeInt(1, std::min(total, 100)));
    }
    // Spins with the draw seeded; the disk's rest sector.
    static int spin(MiniGameAlert_1001* game, int seed) {
        // Seeded right before the tap, because `drawnSector` has used up numbers of the same
        // generator and the spin has to start from the seed again.
        RandomUtil::setRandomSeed(seed);
        EXPECT_TRUE(
            InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert_1001::kSpinButtonTag)));
        EXPECT_TRUE(game->isSpinning());
        InputDriver::stepSeconds(kSpinSeconds);
        EXPECT_FALSE(game->isSpinning());
        const float rotation = game->getDisk()->getRotation();
        EXPECT_GE(rotation, 0.0f);
        EXPECT_LT(rotation, 360.0f);
        // A sector reaches 18 degrees to either side of its centre. A rest within 17 keeps a
        // degree clear of the border, and the extra 0.01 allows for float rounding.
        EXPECT_LE(std::fabs(offCentre(rotation, game->getChosenSector())), 17.01f) << rotation;
        return MiniGameAlert_1001::sectorAtRotation(rotation);
    }
};

// Plays whole games from the first spin to the credited result. The expected sector comes from
// repeating the seeded draw, except where the game count forces sector 0.
TEST_F(TwoWheelGameTest, BothWheelsRestOnTheDrawnSectorsAndPayTheirProduct) {
    struct Case {
        const char* name;
        int gameCount;
        std::vector<int> coinWeights;
        std::vector<int> multiplierWeights;
        int coinSeed;
        int multiplierSeed;
        bool firstCoinSector;
        bool firstMultiplierSector;
    };
    const std::vector<int> even(10, 10);
    // Adds up to 100 with draws 10 to 100 on sector 9, so the weights give sector 0 for draw 1
    // alone. A rest on sector 0 therefore shows that the game count decided, not the draw.
    const std::vector<int> lastHeavy = {1, 1, 1, 1, 1, 1, 1, 1, 1, 91};
    const std::vector<int> short50(10, 5);
    // Adds up to 7: draws 1 to 3 fall on sector 7 and 4 to 7 on sector 8. A draw from the full 1
    // to 100 would mostly lie beyond the sum.
    const std::vector<int> short7 = {0, 0, 0, 0, 0, 0, 0, 3, 4, 0};
    const Case cases[] = {
        {"first game: coin sector 0", 1, lastHeavy, even, 7, 8, true, false},
        {"second game: multiplier sector 0", 2, even, lastHeavy, 9, 10, false, true},
        {"later games follow the weights", 5, even, even, 11, 12, false, false},
        {"weights short of 100 stay on the wheel", 5, short50, short7, 13, 14, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGameCount(c.gameCount);
        auto* game = static_cast<MiniGameAlert_1001*>(show());
        ASSERT_NE(game, nullptr);
        // Leaving by the result takes the game out of the scene, and `leaveByResult` still reads
        // its parent afterwards; this reference keeps it alive until then.
        const engine::Ref<MiniGameAlert_1001> kept(game);
        setWeights(game->getCoinPrizes(), c.coinWeights);
        setWeights(game->getMultiplierPrizes(), c.multiplierWeights);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();

        const int coinSector = c.firstCoinSector ? 0 : drawnSector(game->getCoinPrizes(), c.coinSeed);
        EXPECT_EQ(spin(game, c.coinSeed), coinSector);
        EXPECT_EQ(game->getChosenSector(), coinSector);
        EXPECT_EQ(game->getStage(), 2);
        // The first wheel's prize is a multiple of the total bet, so the bet is read before the
        // spin.
        const long long bonus = bet * prize(game->getCoinPrizes(), coinSector)->getRewardCount();
        EXPECT_EQ(game->getBonus(), bonus);
        EXPECT_FALSE(game->getBoardMenu()->isEnabled()) << "switching wheels";
        InputDriver::stepSeconds(kSwitchSeconds);
        EXPECT_TRUE(game->getBoardMenu()->isEnabled());
        // Both sets of labels exist throughout; the switch shows one and hides the other by scale.
        // The first label stands for its set.
        auto* shown = static_cast<engine::Node*>(game->getMultiplierLabels()->objectAtIndex(0));
        auto* gone = static_cast<engine::Node*>(game->getCoinLabels()->objectAtIndex(0));
        EXPECT_FLOAT_EQ(shown->getScale(), 1);
        EXPECT_FLOAT_EQ(gone->getScale(), 0);

        const int multiplierSector =
            c.firstMultiplierSector ? 0 : drawnSector(game->getMultiplierPrizes(), c.multiplierSeed);
        EXPECT_EQ(spin(game, c.multiplierSeed), multiplierSector);
        const int multiplier = prize(game->getMultiplierPrizes(), multiplierSector)->getRewardCount();
        EXPECT_EQ(game->getMultiplier(), multiplier);
        EXPECT_EQ(resultOf(game), nullptr);
        InputDriver::stepSeconds(kSwitchSeconds);
        auto* result = dynamic_cast<MiniGameResultAlert_1001*>(resultOf(game));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getPrizeAmount(), bonus * multiplier);
        // Checked while the result is still open, and again after leaving, so a second credit on
        // the way out would show.
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bonus * multiplier);
        leaveByResult(game);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bonus * multiplier) << "credited once";
    }
}

// Drives `spinAction` by hand with a short or very long first frame, to show that the rest
// position depends on the draw and not on the frame times.
TEST_F(TwoWheelGameTest, TheTurnEndsWhereTheDrawSaysWhateverTheFrames) {
    EXPECT_FLOAT_EQ(MiniGameAlert_1001::totalAngle(0, 0, 0), 2160);
    // Start 10, sector 3, offset 5: seven turns (2520), plus 108 for the sector's centre, plus 5,
    // less the start, make 2623. From 10 the disk ends at 2633, which is 113 after whole turns, 5
    // past the centre of sector 3.
    EXPECT_FLOAT_EQ(MiniGameAlert_1001::totalAngle(10, 3, 5), 2520 + 108 + 5 - 10);
    setGameCount(5);
    for (float firstFrame : {1.0f / 60, 0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(firstFrame);
        auto* game = static_cast<MiniGameAlert_1001*>(show());
        const engine::Ref<MiniGameAlert_1001> kept(game);
        game->getDisk()->setRotation(10);
        RandomUtil::setRandomSeed(21);
        game->spinMenuItemAction(nullptr);
        ASSERT_TRUE(game->isSpinning());
        // Six turns less the largest offset backwards: 2160 - 17.
        EXPECT_GE(game->getTotalAngle(), 2143);
        const float expected = 10 + game->getTotalAngle();
        game->spinAction(firstFrame);
        float turned = 10;
        // The rotation is read before each step, so `turned` ends as the last value seen while
        // still spinning. It counts whole turns, whereas the rest position read after the loop is
        // reduced to below 360.
        while (game->isSpinning()) {
            turned = game->getDisk()->getRotation();
            game->spinAction(1.0f / 60);
        }
        EXPECT_NEAR(turned, expected, 0.05f) << "the steps add up to the total angle";
        const float rest = game->getDisk()->getRotation();
        EXPECT_NEAR(rest, std::fmod(expected, 360.0f), 0.05f) << "rests where it stands";
        EXPECT_EQ(MiniGameAlert_1001::sectorAtRotation(rest), game->getChosenSector());
        game->dismiss(false);
    }
}

// Pins the borders of the draw and of the rotation, the two mappings the other tests rely on.
TEST_F(TwoWheelGameTest, ADrawAlwaysPaysASectorOfTheWheel) {
    auto* game = static_cast<MiniGameAlert_1001*>(show());
    engine::Array* prizes = game->getCoinPrizes();
    setWeights(prizes, std::vector<int>(10, 10));
    EXPECT_EQ(MiniGameAlert_1001::sectorOfDraw(prizes, 1), 0);
    EXPECT_EQ(MiniGameAlert_1001::sectorOfDraw(prizes, 10), 0);
    EXPECT_EQ(MiniGameAlert_1001::sectorOfDraw(prizes, 11), 1);
    EXPECT_EQ(MiniGameAlert_1001::sectorOfDraw(prizes, 100), 9);
    // The weights now add up to 30, so a draw of 100 lies past them all and has to end on the last
    // sector.
    setWeights(prizes, std::vector<int>(10, 3));
    EXPECT_EQ(MiniGameAlert_1001::sectorOfDraw(prizes, 100), 9) << "never past sector 9";
    for (int seed = 1; seed < 50; ++seed) {
        EXPECT_LT(drawnSector(prizes, seed), 10);
    }
    // Sector 0 spans the zero mark, from 342 up to 18, so 359 belongs to it. The last check, 341,
    // is just inside sector 9.
    EXPECT_EQ(MiniGameAlert_1001::sectorAtRotation(359), 0);
    EXPECT_EQ(MiniGameAlert_1001::sectorAtRotation(17.9f), 0);
    EXPECT_EQ(MiniGameAlert_1001::sectorAtRotation(18.1f), 1);
    EXPECT_EQ(MiniGameAlert_1001::sectorAtRotation(36 * 9 + 17), 9);
}

TEST_F(TwoWheelGameTest, TheResultShowsBonusMultiplierAndBooster) {
    struct Case {
        int booster;
        long long factor;
        const char* text;
    };
    const Case cases[] = {
        {kBoostersTypeNone, 1, "1"}, {kBoostersTypeX5, 5, "5"}, {kBoostersTypeX10, 10, "10"}};
    m_pUser->setCurrentSlotsType(kSlotsType1, false);
    for (const Case& c : cases) {
        m_pUser->setBoosterX5Count(1);
        m_pUser->setBoosterX10Count(1);
        m_pUser->setUseBoostersType(c.booster);
        ASSERT_EQ(m_pUser->spin(), kGameUserResultTypeDone);
        // A win count other than 0 shows that the prize is added to it rather than replacing it.
        m_pUser->setWinCount(100);
        // Read after the spin, so that its bet and any win stay out of the difference. The prize
        // is then 50000 x 3 = 150000 times the booster, 750000 for the fivefold one.
        const long long coins = m_pUser->getCoinsCount();
        MiniGameResultAlert_1001* result = MiniGameResultAlert_1001::createWithBonus(50000, 3);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getPrizeAmount(), 150000 * c.factor);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + 150000 * c.factor) << "credited as it is made";
        EXPECT_EQ(m_pUser->getWinCount(), 100 + 150000 * c.factor);
        auto* booster = dynamic_cast<QXLabelSpriteFrame*>(
            result->getBackgroundNode()->getChildByTag(MiniGameResultAlert_1001::kBoosterLabelTag));
        ASSERT_NE(booster, nullptr);
        EXPECT_STREQ(booster->getString(), c.text);
    }
    EXPECT_EQ(MiniGameResultAlert_1001::boosterText(1), "");
}

// Quits before any tap, after one or two rounds of tapping, and finally with the result open. Back
// key presses are mixed in while the wheel may be turning or switching.
TEST_F(TwoWheelGameTest, LeftAtEveryStageCreditsAtMostOnce) {
    setGameCount(5);
    for (int quitAt = 0; quitAt < 4; ++quitAt) {
        SCOPED_TRACE(quitAt);
        const long long coins = m_pUser->getCoinsCount();
        auto* game = static_cast<MiniGameAlert_1001*>(show());
        const engine::Ref<MiniGameAlert_1001> kept(game);
        takeBackKey(game);
        engine::Node* spinButton = game->getBoardMenu()->getChildByTag(MiniGameAlert_1001::kSpinButtonTag);
        for (int stage = 0; stage < quitAt; ++stage) {
            InputDriver::pressBack();
            InputDriver::tapNode(spinButton);
            // The first round waits 3 seconds instead of 10, so the back key and the next tap can
            // come while the first wheel is still turning.
            InputDriver::stepSeconds(stage == 0 ? 3 : kSpinSeconds);
            InputDriver::pressBack();
            InputDriver::stepSeconds(kSwitchSeconds);
        }
        if (quitAt < 3) {
            EXPECT_NE(game->getParent(), nullptr) << "the back key never leaves";
            game->dismiss(false);
            // Time enough for a spin that was under way to finish, so a credit arriving after the
            // dismissal would be noticed.
            InputDriver::stepSeconds(kSpinSeconds);
            EXPECT_EQ(m_pUser->getCoinsCount(), coins) << "nothing before the result";
            continue;
        }
        InputDriver::tapNode(spinButton);
        InputDriver::stepSeconds(kSpinSeconds + kSwitchSeconds);
        auto* result = dynamic_cast<MiniGameResultAlert_1001*>(resultOf(game));
        ASSERT_NE(result, nullptr);
        const long long prize = result->getPrizeAmount();
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + prize);
        // The back key, a repeated request for the result and the dismissal come after the credit,
        // and none of them may pay again.
        InputDriver::pressBack();
        game->showResultAlert();
        game->dismiss(false);
        InputDriver::stepSeconds(1);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + prize);
    }
}

TEST_F(TwoWheelGameTest, MidSpinShot) {
    setGameCount(5);
    auto* game = static_cast<MiniGameAlert_1001*>(show());
    InputDriver::tapNode(game->getBoardMenu()->getChildByTag(MiniGameAlert_1001::kSpinButtonTag));
    // Waits out the first spin and the switch, so the picture shows the second wheel and the bonus
    // is already set.
    InputDriver::stepSeconds(kSpinSeconds + kSwitchSeconds);
    shot("bonus_two_wheel.png");
    // The bonus is a product with the bet, so the message prints the load error, lines and bet to
    // tell why it might be 0.
    EXPECT_GT(game->getBonus(), 0) << slots()->getLoadError() << " lines " << m_pUser->getLineCount()
                                   << " bet " << m_pUser->getBetCount();
    const engine::Rect view = game->getViewRect();
    EXPECT_FLOAT_EQ(view.size.width, 800);
    EXPECT_FLOAT_EQ(view.size.height, 480);
}

} // namespace
