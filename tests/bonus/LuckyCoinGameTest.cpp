// Machine 4's lucky coins, played with taps over a table of boards: a prize pair pays its
// value, a level-up pair lays the next board, and boards that cannot be decided still end.
#include "BonusGameFixture.h"

#include "bonus/LuckyCoinMenuItem.h"
#include "bonus/MiniGameAlert_4.h"

#include "kit/QXLanguageHelper.h"
#include "slots/SlotsDefine.h"
#include "ui/QXLabelBMFont.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Sprite.h"

#include <string>
#include <vector>

namespace {

using Board = std::vector<int>;

// A board of n coins: the given values first, then distinct prizes 100, 101, ...
Board board(int n, Board first) {
    // The size is read again on every pass, so filling stops at exactly n: two given values and n
    // = 12 add 100 to 109. A list that already has n or more values comes back unchanged. Given
    // values of 100 and up could pair with a filler, so the tables stay below that.
    for (int v = 100; static_cast<int>(first.size()) < n; ++v) {
        first.push_back(v);
    }
    return first;
}

// Plays the coin boards by index. Since each test supplies its own boards, it knows which value
// lies under every coin before tapping it.
class LuckyCoinGameTest : public BonusGameFixture {
protected:
    LuckyCoinGameTest() : BonusGameFixture(kSlotsType4) {}

    // The game with the boards, level 1 laid out.
    MiniGameAlert_4* open(const std::vector<Board>& boards) {
        auto* game = static_cast<MiniGameAlert_4*>(show());
        // The order matters here: the game is shown first, then the reward list is refilled in
        // place, and only then does the OK tap lay level 1 from it. Filling the list after the tap
        // would leave the first board with other values.
        engine::Array* content = slots()->getBoxBonusReward();
        content->removeAllObjects();
        for (const Board& values : boards) {
            engine::Array* level = engine::Array::create();
            for (int value : values) {
                level->addObject(engine::Integer::create(value));
            }
            content->addObject(level);
        }
        EXPECT_TRUE(tapOk(game));
        return game;
    }
    // The ASSERTs return from this helper only, not from the test that called it. The 0.2 s after
    // a tap gives the coin time to react before the next one.
    static void turn(MiniGameAlert_4* game, const std::vector<int>& coins) {
        for (int index : coins) {
            ASSERT_NE(game->coinAt(index), nullptr) << index;
            ASSERT_TRUE(InputDriver::tapNode(game->coinAt(index))) << index;
            InputDriver::stepSeconds(0.2f);
        }
    }
};

TEST_F(LuckyCoinGameTest, PlayedToTheEndPaysTheMatchedPrizeOnce) {
    struct Case {
        const char* name;
        std::vector<Board> boards;
        // The turns of each board laid, in order.
        std::vector<std::vector<int>> turns;
        int score;
        int lastLevel;
    };
    // The boards grow from 12 to 15 to 18 coins. Each starts with a pair of -1 for the level-up
    // and holds at least one prize pair after it.
    const std::vector<Board> levels = {board(12, {-1, -1, 5, 5, 7, 7}), board(15, {-1, -1, 20, 20}),
                                       board(18, {-1, -1, 60, 60})};
    const Case cases[] = {
        {"first pair", levels, {{2, 3}}, 5, 1},
        {"a pair after misses", levels, {{2, 4, 0, 5}}, 7, 1},
        {"a prize pair, not a sum", {board(12, {9, 3, 9, 3})}, {{0, 1, 2}}, 9, 1},
        {"level up, then a prize", levels, {{0, 1}, {2, 3}}, 20, 2},
        {"level up past the last board pays nothing", levels, {{0, 1}, {0, 1}, {0, 1}}, 0, 4},
        {"level up with no board left pays nothing", {board(12, {-1, -1})}, {{0, 1}}, 0, 2},
        {"a board without a repeat ends with its last coin",
         {board(12, {})},
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
         0,
         1},
        {"a pair of 0 lays the board again", {board(12, {0, 0, 8, 8})}, {{0, 1}, {2, 3}}, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameAlert_4* game = open(c.boards);
        const engine::Ref<MiniGameAlert_4> kept(game);
        const long long coins = m_pUser->getCoinsCount();
        const long long bet = m_pUser->getTotalBetCount();
        for (std::size_t b = 0; b < c.turns.size(); ++b) {
            EXPECT_TRUE(game->getBoardMenu()->isEnabled()) << "board " << b;
            // A case can play more turns than it has boards, because a pair of 0 lays the same one
            // again. The index then stays on the last board: with one board and b = 1, min(1, 0)
            // gives 0.
            EXPECT_EQ(game->getCoins()->count(), c.boards[std::min(b, c.boards.size() - 1)].size());
            turn(game, c.turns[b]);
            EXPECT_FALSE(game->getBoardMenu()->isEnabled()) << "decided";
            // The result must not appear at once. It is due only after the board's own time, which
            // the next line lets pass.
            EXPECT_EQ(resultOf(game), nullptr);
            InputDriver::stepSeconds(MiniGameAlert_4::kBoardSeconds);
        }
        EXPECT_TRUE(game->isEnded());
        // The level counts up even when no board is left for it, so three level-ups from level 1
        // end at 4 with a score of 0.
        EXPECT_EQ(game->getLevel(), c.lastLevel);
        EXPECT_EQ(slots()->getScoreCount(), c.score);
        ASSERT_NE(resultOf(game), nullptr) << "the result follows";
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score);
        leaveByResult(game);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * c.score) << "credited once";
    }
}

TEST_F(LuckyCoinGameTest, AMatchRevealsTheBoardDimmedAndTakesNoTaps) {
    MiniGameAlert_4* game = open({board(12, {4, 6, 4})});
    // Coin 1 holds 6 and coin 0 holds 4, so nothing pairs until coin 2 brings the second 4.
    turn(game, {1, 0});
    EXPECT_TRUE(game->getBoardMenu()->isEnabled()) << "no match yet";
    turn(game, {2});
    EXPECT_EQ(game->getLastPick(), 4);
    // Coin 5 holds the filler 102. Had the tap been taken, the last pick would no longer read 4.
    InputDriver::tapNode(game->coinAt(5));
    EXPECT_EQ(game->getLastPick(), 4) << "no taps while decided";
    InputDriver::stepSeconds(1);
    EXPECT_EQ(game->coinAt(1)->getOpacity(), MiniGameAlert_4::kDimmedOpacity) << "a miss dims";
    EXPECT_EQ(game->coinAt(0)->getOpacity(), 255) << "the pair stays bright";
    // Coins 3 to 11 were never tapped, so the reveal alone must have turned them over.
    for (int i = 3; i < 12; ++i) {
        EXPECT_TRUE(game->coinAt(i)->isOverturned()) << i;
        EXPECT_TRUE(game->coinAt(i)->getFace()->isVisible()) << i;
        EXPECT_EQ(game->coinAt(i)->getOpacity(), MiniGameAlert_4::kDimmedOpacity) << i;
    }
    // The pair of 4 pays 4, its value once and not the sum of 8.
    EXPECT_EQ(slots()->getScoreCount(), 4);
}

TEST_F(LuckyCoinGameTest, LevelTwoHasFiveColumnsAndItsRange) {
    MiniGameAlert_4* game = open({board(12, {-1, -1}), board(15, {}), board(18, {})});
    const std::string level1 = game->getLevelInfoLabel()->getString();
    EXPECT_NE(level1.find("10"), std::string::npos) << level1;
    EXPECT_NE(level1.find("30"), std::string::npos) << level1;
    // Coin 3 is a miss with 101, then coins 0 and 1 make the level-up pair. The picture thus shows
    // a pair and a miss together.
    turn(game, {3, 0, 1});
    InputDriver::stepSeconds(0.5f);
    shot("bonus_lucky_coin.png");
    InputDriver::stepSeconds(MiniGameAlert_4::kBoardSeconds);
    ASSERT_EQ(game->getLevel(), 2);
    ASSERT_EQ(game->getCoins()->count(), 15u);
    const std::string level2 = game->getLevelInfoLabel()->getString();
    EXPECT_NE(level2.find("40"), std::string::npos) << level2;
    EXPECT_NE(level2.find("100"), std::string::npos) << level2;
    // Five coins a row, the second row starting under the first.
    EXPECT_FLOAT_EQ(game->coinAt(5)->getPositionX(), game->coinAt(0)->getPositionX());
    // The y axis points up, so a smaller y means the second row lies below the first.
    EXPECT_LT(game->coinAt(5)->getPositionY(), game->coinAt(4)->getPositionY());
    EXPECT_FLOAT_EQ(game->coinAt(4)->getPositionY(), game->coinAt(0)->getPositionY());
    // Both start at -1 so that a call which writes nothing fails the check: the sum would be -2,
    // not 0.
    int low = -1;
    int high = -1;
    MiniGameAlert_4::levelRange(4, low, high);
    EXPECT_EQ(low + high, 0) << "past the last level";
}

// Back key at every stage changes nothing; a game removed before its result pays nothing, also
// later; the result pays once however it is left.
TEST_F(LuckyCoinGameTest, LeftAtEveryStageCreditsAtMostOnce) {
    const std::vector<Board> boards = {board(12, {-1, -1, 5, 5})};
    const long long bet = m_pUser->getTotalBetCount();
    for (int quitAt = 0; quitAt < 4; ++quitAt) {
        SCOPED_TRACE(quitAt);
        const long long coins = m_pUser->getCoinsCount();
        MiniGameAlert_4* game = quitAt == 0 ? static_cast<MiniGameAlert_4*>(show()) : open(boards);
        const engine::Ref<MiniGameAlert_4> kept(game);
        takeBackKey(game);
        InputDriver::pressBack();
        InputDriver::stepSeconds(0.5f);
        EXPECT_NE(game->getParent(), nullptr);
        // Round 0 quits at the intro, 1 after a single coin, 2 right after the pair of 5, and 3
        // goes on to the result. The flag lets each later round repeat the steps of the ones
        // before it.
        bool quit = quitAt == 0;
        if (!quit) {
            turn(game, {2});
            quit = quitAt == 1;
        }
        if (!quit) {
            turn(game, {3});
            InputDriver::pressBack();
            quit = quitAt == 2;
        }
        if (quit) {
            game->dismiss(false);
            // Waits longer than a decided board needs. In round 2 the pair is already made, so
            // this shows that the dismissed game does not pay it later.
            InputDriver::stepSeconds(MiniGameAlert_4::kBoardSeconds + 1);
            EXPECT_EQ(m_pUser->getCoinsCount(), coins) << "nothing before the result";
            continue;
        }
        InputDriver::stepSeconds(MiniGameAlert_4::kBoardSeconds);
        ASSERT_NE(resultOf(game), nullptr);
        InputDriver::pressBack();
        InputDriver::stepSeconds(1);
        EXPECT_NE(game->getParent(), nullptr) << "the back key never leaves";
        // A repeated request for the result and a dismissal must leave the credit at one prize, 5
        // times the bet.
        game->showResultAlert();
        game->dismiss(false);
        InputDriver::stepSeconds(1);
        EXPECT_EQ(m_pUser->getCoinsCount(), coins + bet * 5);
    }
}

TEST_F(LuckyCoinGameTest, RussianTightensTheLevelInfo) {
    // English comes second, which checks that the kerning goes back to 0 and leaves the language
    // on English when the loop ends.
    for (qorvex::QXLanguageType language : {qorvex::kQXLanguageRussian, qorvex::kQXLanguageEnglish}) {
        SCOPED_TRACE(language);
        qorvex::QXLanguageHelper::setCurrentLanguage(language);
        MiniGameAlert_4* game = open({board(12, {})});
        // Russian expects -0.5 / 1.6 = -0.3125 before the content scale is applied. The result is
        // a float product, hence the comparison with a tolerance.
        const float expected = language == qorvex::kQXLanguageRussian ? -0.5f / 1.6f : 0.0f;
        EXPECT_NEAR(game->getLevelInfoLabel()->getLetterKerning(),
                    expected * engine::Director::shared().getContentScaleFactor(), 1e-4f);
        game->dismiss(false);
        InputDriver::stepSeconds(0.1f);
    }
}

} // namespace
