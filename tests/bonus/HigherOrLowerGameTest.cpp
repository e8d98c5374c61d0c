// Machine 5's higher or lower, played with taps: the digits are steered by seeding the draw
// before each guess, so every guess is won, tied or lost as the table asks.
#include "BonusGameFixture.h"

#include "bonus/MiniGameAlert_5.h"

#include "kit/RandomUtil.h"
#include "slots/SlotsDefine.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/runtime/Sprite.h"

#include <functional>
#include <vector>

namespace {

// Seconds from a guess to its judgement: the old digit moves away (0.5 s), twelve flashes,
// then the settling digit.
float guessSeconds() {
    float seconds = 0.5f;
    for (int flash = 0; flash < MiniGameAlert_5::kFlashCount; ++flash) {
        // A flash lasts half a second divided by its speed, so a speed of 2 takes 0.25 s. Asking
        // the game for each speed keeps this total in step with its own pacing.
        seconds += 0.5f / MiniGameAlert_5::flashSpeed(flash);
    }
    // The settling digit takes the speed one index past the last flash. The extra 0.1 s carries
    // the clock beyond the judgement, so that a caller can read the new digit straight away.
    return seconds + 0.5f / MiniGameAlert_5::flashSpeed(MiniGameAlert_5::kFlashCount) + 0.1f;
}

// The digit that settles after a guess made right after seeding with `seed`.
int settlingDigit(int seed) {
    RandomUtil::setRandomSeed(seed);
    int digit = 0;
    // Draws kFlashCount + 1 digits, one for each flash and one to settle on, and keeps the last.
    // The prediction holds only while the game makes the same draws in the same order and range.
    for (int draw = 0; draw <= MiniGameAlert_5::kFlashCount; ++draw) {
        digit = RandomUtil::randomRangeInt(1, 9);
    }
    return digit;
}

enum class Outcome { Win, Tie, Lose };

// Plays the game through real taps on its two buttons. The outcome is never set directly: guess()
// looks for a seed whose predicted digit gives it, then taps.
class HigherOrLowerGameTest : public BonusGameFixture {
protected:
    HigherOrLowerGameTest() : BonusGameFixture(kSlotsType5) {}

    // The pointer is not an owning one, so a test that reads the game after it is removed must
    // hold a Ref of its own.
    MiniGameAlert_5* open() {
        auto* game = static_cast<MiniGameAlert_5*>(show());
        EXPECT_TRUE(tapOk(game));
        return game;
    }
    // One guess from the current digit, the draw seeded for the outcome; false when no seed
    // gives it. A won guess settles on 2 to 8, from where any outcome can follow.
    static bool guess(MiniGameAlert_5* game, Outcome outcome) {
        const int current = game->getCurrentDigit();
        // For a win or a tie this takes the side with more digits, for a loss the side with fewer.
        // From 4, a win guesses higher (5 to 9 are above) and a loss guesses lower, which those
        // same digits make wrong. From 7 the sides swap.
        const bool higher = outcome == Outcome::Lose ? current >= 5 : current < 5;
        for (int seed = 1; seed < 5000; ++seed) {
            const int next = settlingDigit(seed);
            const bool tie = next == current;
            // The game's own rule judges the predicted digit, so the search and the play agree on
            // what a wrong guess is. The tie is tested apart from it, so that Win means a digit
            // that really differs.
            const bool lost = MiniGameAlert_5::isWrongGuess(higher, current, next);
            const bool middle = next > 1 && next < 9;
            if ((outcome == Outcome::Tie && tie) || (outcome == Outcome::Win && !tie && !lost && middle) ||
                (outcome == Outcome::Lose && lost)) {
                // The search itself has used up draws from the shared generator, so the seed is
                // set again just before the tap. Any draw between this line and the guess would
                // shift the settling digit.
                RandomUtil::setRandomSeed(seed);
                if (!InputDriver::tapNode(higher ? game->getHigherButton() : game->getLowerButton())) {
                    return false;
                }
                InputDriver::stepSeconds(guessSeconds());
                EXPECT_EQ(game->getCurrentDigit(), next) << "from " << current;
                // The expectation only records a mismatch; the returned value lets the caller's
                // ASSERT_TRUE stop the test before later guesses start from a wrong digit.
                return game->getCurrentDigit() == next;
            }
        }
        return false;
    }
};

// Each case plays its guesses, then follows the step, the ladder labels, the result and the coins.
// The balance is compared both when the result is up and after leaving it, so a second credit
// would show.
TEST_F(HigherOrLowerGameTest, PlayedToTheEndPaysTheStepReached) {
    struct Case {
        const char* name;
        std::vector<Outcome> guesses;
        int step;
    };
    const Outcome W = Outcome::Win;
    const Case cases[] = {
        {"a wrong first guess pays the start", {Outcome::Lose}, 0},
        {"two right, then wrong", {W, W, Outcome::Lose}, 2},
        {"an equal digit climbs", {Outcome::Tie, Outcome::Lose}, 1},
        {"seven right reach the top", {W, W, W, W, W, W, W}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameAlert_5* game = open();
        const engine::Ref<MiniGameAlert_5> kept(game);
        EXPECT_EQ(slots()->getScoreCount(), game->ladderPrize(0)) << "the start prize is the score";
        // A start of 2 to 8 leaves digits on both sides, so the first guess can be won, tied or
        // lost.
        EXPECT_GE(game->getCurrentDigit(), 2);
        EXPECT_LE(game->getCurrentDigit(), 8);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        for (std::size_t g = 0; g < c.guesses.size(); ++g) {
            ASSERT_TRUE(guess(game, c.guesses[g])) << "guess " << g;
            // Before guess g there were g climbs, so a loss leaves the step at g and a win or tie
            // makes it g + 1. Two right and one wrong read 1, 2, 2.
            EXPECT_EQ(game->getStep(),
                      c.guesses[g] == Outcome::Lose ? static_cast<int>(g) : static_cast<int>(g) + 1);
        }
        EXPECT_TRUE(game->isEnded());
        EXPECT_EQ(game->getStep(), c.step);
        EXPECT_EQ(slots()->getScoreCount(), game->ladderPrize(c.step));
        InputDriver::stepSeconds(0.6f);
        EXPECT_TRUE(game->highlightedLabel(c.step)->isVisible());
        EXPECT_FALSE(game->normalLabel(c.step)->isVisible());
        // Another step's label must still be the normal one. Step 0 is the sample, except when the
        // game ended there; then step 1 is.
        EXPECT_TRUE(game->normalLabel(c.step == 0 ? 1 : 0)->isVisible());
        if (c.step == MiniGameAlert_5::kTopStep) {
            EXPECT_FALSE(game->getHigherButton()->isEnabled());
            EXPECT_FALSE(game->getLowerButton()->isEnabled());
        }
        InputDriver::stepSeconds(2);
        ASSERT_NE(resultOf(game), nullptr);
        // The prize is a multiple of the total bet: a bet of 10 and a ladder prize of 4 would add
        // 40. It is already credited while the result is still open.
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * game->ladderPrize(c.step));
        leaveByResult(game);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * game->ladderPrize(c.step)) << "credited once";
    }
}

TEST_F(HigherOrLowerGameTest, OnlyTheGuessesThatMakeSenseAreOpen) {
    MiniGameAlert_5* game = open();
    EXPECT_TRUE(game->getHigherButton()->isEnabled());
    EXPECT_TRUE(game->getLowerButton()->isEnabled());
    // Steer the settling digit to 9 (or 1) with a guess that wins.
    const int current = game->getCurrentDigit();
    int seed = 1;
    // The first digit lies between 2 and 8, so 9 is always above it and 1 always below. Either
    // target can therefore be won by the matching button.
    while (settlingDigit(seed) != 9 && settlingDigit(seed) != 1) {
        ++seed;
    }
    const int target = settlingDigit(seed);
    RandomUtil::setRandomSeed(seed);
    InputDriver::tapNode(target == 9 ? game->getHigherButton() : game->getLowerButton());
    // The old digit needs 0.5 s to move away, so 1.5 s after the tap falls among the flashes.
    InputDriver::stepSeconds(1.5f);
    EXPECT_FALSE(game->getBoardMenu()->isEnabled()) << "no taps during the flashes";
    EXPECT_GT(game->getFlashCount(), 0);
    // Neither tap may count as a guess. The checks below would catch one, since the digit must
    // still be the target and the step exactly 1.
    InputDriver::tapNode(game->getLowerButton());
    InputDriver::tapNode(game->getHigherButton());
    shot("bonus_higher_or_lower.png");
    InputDriver::stepSeconds(guessSeconds());
    ASSERT_EQ(game->getCurrentDigit(), target) << "from " << current;
    EXPECT_EQ(game->getStep(), 1);
    EXPECT_EQ(game->getHigherButton()->isEnabled(), target == 1);
    EXPECT_EQ(game->getLowerButton()->isEnabled(), target == 9);
    EXPECT_TRUE(guess(game, Outcome::Win)) << "the only guess left always climbs";
    EXPECT_EQ(game->getStep(), 2);
}

// The three rounds leave at the intro, during a guess and at the result. Only the last may change
// the balance.
TEST_F(HigherOrLowerGameTest, LeftAtEveryStageCreditsAtMostOnce) {
    const long long bet = m_pUser->getTotalBetCount();
    for (int quitAt = 0; quitAt < 3; ++quitAt) {
        SCOPED_TRACE(quitAt);
        const long long coins = m_pUser->getCoinsCount();
        MiniGameAlert_5* game = quitAt == 0 ? static_cast<MiniGameAlert_5*>(show()) : open();
        const engine::Ref<MiniGameAlert_5> kept(game);
        takeBackKey(game);
        InputDriver::pressBack();
        InputDriver::stepSeconds(0.5f);
        EXPECT_NE(game->getParent(), nullptr);
        if (quitAt == 1) {
            InputDriver::tapNode(game->getHigherButton());
            InputDriver::stepSeconds(2);
            InputDriver::pressBack();
        }
        if (quitAt < 2) {
            game->dismiss(false);
            // Runs the clock past the time the judgement and result would have needed, so a
            // leftover action of the dismissed game would show up as a credit.
            InputDriver::stepSeconds(guessSeconds() + 3);
            EXPECT_EQ(m_pUser->getCoinsCount(), coins) << "nothing before the result";
            continue;
        }
        // Losing the first guess ends the game at step 0, which is why the expected credit is
        // ladderPrize(0).
        ASSERT_TRUE(guess(game, Outcome::Lose));
        InputDriver::stepSeconds(1.1f);
        ASSERT_NE(resultOf(game), nullptr);
        InputDriver::pressBack();
        InputDriver::stepSeconds(1);
        EXPECT_NE(game->getParent(), nullptr) << "the back key never leaves";
        // Asks for the result a second time and then dismisses the game, to prove that neither
        // repeats the credit.
        game->showResultAlert();
        game->dismiss(false);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * game->ladderPrize(0));
    }
}

} // namespace
