#include "slots/Bonus_3.h"

#include "slots/BonusTestFigures.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/RandomSource.h"
#include "kit/RandomUtil.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void Bonus_3::setCfg(engine::Dictionary* cfg) {
    m_nEndCount = 0;
    m_fExpectedEndCount = 0.0f;
    m_dTestEndCount = 0.0;
    storeCfg(cfg);
    m_cards.clear();
    engine::Array* cards = arrayAtPath(cfg, "BoxesArray", nullptr);
    for (std::size_t i = 0; cards && i < cards->count(); ++i) {
        engine::Dictionary* cardCfg = dictionaryAtArray(cards, static_cast<int>(i), nullptr);
        if (!cardCfg) {
            continue;
        }
        Card card;
        card.coins = intAtPath(cardCfg, "Count", 0);
        card.type = intAtPath(cardCfg, "Type", 0);
        if (card.type == kCardTypeJoker) {
            ++m_nEndCount;
        } else if (card.coins < 1) {
            engine::log("Error: Bonus_3: card %d pays %d coins, less than 1", static_cast<int>(i) + 1,
                        card.coins);
            refuseCfg();
        }
        m_cards.push_back(card);
    }
    m_nNotEndBefore = 1;
}

std::vector<Bonus_3::Card> Bonus_3::getRandomResultList() const {
    std::vector<Card> list;
    shuffleCards(list);
    return list;
}

void Bonus_3::shuffleCards(std::vector<Card>& list) const {
    RandomUtil::lazyInitialize();
    list.assign(m_cards.begin(), m_cards.end());
    for (std::size_t i = 1; i < list.size(); ++i) {
        std::swap(list[i], list[static_cast<std::size_t>(RandomSource::draw()) % (i + 1)]);
    }
}

engine::Array* Bonus_3::createGiftBoxs() {
    engine::Array* boxes = emptiedGiftBoxs();
    // The cards keep the places of the random order, jokers too, so that every order of the
    // content is equally likely, as the expected return assumes.
    int jokers = 0;
    for (const Card& card : getRandomResultList()) {
        int value = card.coins;
        if (card.type == kCardTypeJoker) {
            value = jokers % 2 == 0 ? -1 : 0;
            ++jokers;
        }
        boxes->addObject(engine::Integer::create(value));
    }
    return boxes;
}

float Bonus_3::getARandomResult() {
    shuffleCards(m_playOrder);
    const std::vector<Card>& list = m_playOrder;
    double coins = 0.0;
    int jokers = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].type != kCardTypeJoker) {
            coins += list[i].coins;
        } else if (++jokers == 2) {
            m_dTestEndCount += static_cast<double>(i + 1);
            return static_cast<float>(coins);
        }
    }
    // Without a second joker every card is opened and no end is counted.
    return static_cast<float>(coins);
}

float Bonus_3::getBonusExpectedReturn() {
    const int cardCount = static_cast<int>(m_cards.size());
    const int jokers = m_nEndCount;
    const int coinCards = cardCount - jokers;
    double coinSum = 0.0;
    for (const Card& card : m_cards) {
        if (card.type != kCardTypeJoker) {
            coinSum += card.coins;
        }
    }
    if (jokers < 2) {
        m_fExpectedEndCount = static_cast<float>(cardCount);
        return static_cast<float>(coinSum);
    }
    // odds[k]: the probability that k cards are opened before the second joker, which is card
    // k + 1: one joker and k - 1 coin cards first. Built from odds[1] by the ratio of neighbours,
    // which keeps every figure far from overflow whatever the number of cards.
    std::vector<double> odds(static_cast<std::size_t>(coinCards) + 2, 0.0);
    odds[1] = static_cast<double>(jokers) * (jokers - 1) / (static_cast<double>(cardCount) * (cardCount - 1));
    for (int k = 1; k <= coinCards; ++k) {
        odds[static_cast<std::size_t>(k) + 1] = odds[static_cast<std::size_t>(k)] *
                                                (static_cast<double>(coinCards - k + 1) / k) *
                                                (static_cast<double>(k + 1) / (cardCount - k - 1));
    }
    const int first = std::max(m_nNotEndBefore, 1);
    double total = 0.0;
    double endCount = 0.0;
    double paidCards = 0.0;
    for (int k = first; k <= coinCards + 1; ++k) {
        const double p = odds[static_cast<std::size_t>(k)];
        total += p;
        endCount += (k + 1) * p;
        paidCards += (k - 1) * p;
    }
    if (total <= 0.0) {
        m_fExpectedEndCount = 0.0f;
        return 0.0f;
    }
    m_fExpectedEndCount = static_cast<float>(endCount / total);
    // Every coin card is as likely as any other to be among those paid: the mean of a paid card
    // is the mean of the coin cards.
    const double meanCoins = coinCards > 0 ? coinSum / coinCards : 0.0;
    return static_cast<float>(paidCards / total * meanCoins);
}

engine::Dictionary* Bonus_3::getBonusTestResult() {
    m_dTestEndCount = 0.0;
    const float expected = getBonusExpectedReturn();
    const double reward = bonusfigures::meanTestPrize(*this);
    return bonusfigures::endCountFigures(reward, m_dTestEndCount / bonusfigures::kTestPlayCount,
                                         m_fExpectedEndCount, expected);
}
