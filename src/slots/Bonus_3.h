#pragma once

#include "slots/Bonus.h"

#include <cstdint>
#include <vector>

// A row of cards opened one by one: every coin card pays its coins, the second joker opened ends
// the game.
//
// File: "BoxesArray", one {"Type": int, "Count": coins} per card; type 2 is a joker, any other
// type a coin card. The model refuses a coin card of less than 1 coin (a value the content
// reads as a joker).
class Bonus_3 : public Bonus {
public:
    static constexpr int kCardTypeJoker = 2;

    struct Card {
        std::int32_t coins = 0;
        std::int32_t type = 0;
    };

    Bonus_3() = default;

    float getBonusExpectedReturn() override;
    // "TestReward", "TestEndCount", "ExpectedEndCount", "ExpectedReward" of 10,000 plays.
    engine::Dictionary* getBonusTestResult() override;
    // One value per card, in the order the cards are opened: > 0 a coin card's coins, -1 the
    // first joker, 0 the second (then -1 and 0 again). The same array on every call.
    engine::Array* createGiftBoxs() override;
    // A play of a new random card order; its end count is the place of the second joker, or
    // every card when there are fewer than two jokers.
    float getARandomResult() override;
    void setCfg(engine::Dictionary* cfg) override;

    // The fewest cards opened before the game may end (1).
    virtual int getNotEndBefore() const { return m_nNotEndBefore; }
    // The jokers among the cards.
    virtual int getEndCount() const { return m_nEndCount; }
    virtual int getCurrentEndCount() const { return m_nCurrentEndCount; }

    // A copy of the card list in random order.
    std::vector<Card> getRandomResultList() const;
    // The end count (cards opened) the last getBonusExpectedReturn expects of a play.
    float getExpectedEndCount() const { return m_fExpectedEndCount; }

private:
    // Fills `list` with the cards in random order.
    void shuffleCards(std::vector<Card>& list) const;

    int m_nNotEndBefore = 1;
    int m_nEndCount = 0;
    int m_nCurrentEndCount = 0;
    std::vector<Card> m_cards;
    // The order of the last simulated play, kept so that plays allocate nothing.
    std::vector<Card> m_playOrder;
    float m_fExpectedEndCount = 0.0f;
    double m_dTestEndCount = 0.0;
};
