#include "slots/Bonus_4.h"

#include "slots/BonusTestFigures.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/MathUtil.h"
#include "kit/RandomSource.h"
#include "kit/RandomUtil.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

const char* const kKindKeys[] = {"CardAReward", "CardBReward", "CardCReward",
                                 "CardDReward", "CardEReward", "CardFReward"};

// A turn's coins by what pairs them: the level-up coins, or one value.
struct Kind {
    int value = 0;
    int coins = 0;
    bool levelUp = false;
};

// For each kind, the probability that it is the first kind of which a second coin shows when
// all `coinCount` coins are turned over in a uniformly random order.
//
// Kind k completes the first pair at coin j + 1 when the first j coins are of j distinct kinds,
// one of them k, and coin j + 1 is another coin of k. Counting the orders:
// n(k) (n(k) - 1) e(j - 1) j! (C - j - 1)! of C!, with e(m) the sum over the m-sets of the other
// kinds of the product of their coins; that is n(k) (n(k) - 1) e(j - 1) / (C x C(C - 1, j)).
std::vector<double> firstPairOdds(const std::vector<Kind>& kinds, int coinCount) {
    std::vector<double> odds(kinds.size(), 0.0);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::vector<double> sums(kinds.size(), 0.0);
        sums[0] = 1.0;
        std::size_t others = 0;
        for (std::size_t other = 0; other < kinds.size(); ++other) {
            if (other == k) {
                continue;
            }
            ++others;
            for (std::size_t m = others; m > 0; --m) {
                sums[m] += sums[m - 1] * kinds[other].coins;
            }
        }
        const double pairs = static_cast<double>(kinds[k].coins) * (kinds[k].coins - 1);
        for (int j = 1; j <= static_cast<int>(kinds.size()) && j <= coinCount - 1; ++j) {
            const double orders = coinCount * MathUtil::ChooseCombination(coinCount - 1, j);
            odds[k] += pairs * sums[static_cast<std::size_t>(j - 1)] / orders;
        }
    }
    return odds;
}

} // namespace

void Bonus_4::setCfg(engine::Dictionary* cfg) {
    storeCfg(cfg);
    int presentTurns = 0;
    for (int turn = 1; turn <= kTurnCount; ++turn) {
        TurnPlan& plan = m_aTurnPlans[turn - 1];
        plan = readTurn(turn);
        const int places = m_aRowsPerTurn[turn - 1] * m_aColumnsPerTurn[turn - 1];
        const int askedLevelUps = intAtPath(cfg, std::to_string(turn) + "/LevelUpCount", 0);
        // A missing turn is played as a turn without coins.
        if (!plan.present) {
            continue;
        }
        ++presentTurns;
        if (askedLevelUps < 0) {
            engine::log("Error: Bonus_4: turn %d has the level-up count %d", turn, askedLevelUps);
            refuseCfg();
        } else if (plan.kindValues.empty() && plan.levelUps < places) {
            engine::log("Error: Bonus_4: turn %d has no card reward of 1 or more for its %d places", turn,
                        places - plan.levelUps);
            refuseCfg();
        }
    }
    if (presentTurns == 0) {
        engine::log("Error: Bonus_4: the file has none of the turns 1 to %d", kTurnCount);
        refuseCfg();
    }
    m_nCurrentTurn = 0;
    updateCurrentTurnCfg();
}

Bonus_4::TurnPlan Bonus_4::readTurn(int turn) {
    TurnPlan plan;
    engine::Dictionary* turnCfg = dictionaryAtPath(getBonusCfg(), std::to_string(turn), nullptr);
    if (!turnCfg) {
        return plan;
    }
    plan.present = true;
    const int places = m_aRowsPerTurn[turn - 1] * m_aColumnsPerTurn[turn - 1];
    plan.levelUps = std::clamp(intAtPath(turnCfg, "LevelUpCount", 0), 0, places);
    const int valued = places - plan.levelUps;
    for (int i = 0; i < kKindKeyCount && i < valued / 2; ++i) {
        const int value = intAtPath(turnCfg, kKindKeys[i], 0);
        if (value >= 1) {
            plan.kindValues.push_back(value);
        }
    }
    return plan;
}

void Bonus_4::updateCurrentTurnCfg() {
    if (!getBonusCfg()) {
        return;
    }
    m_kindValues.clear();
    m_copiesPerKind.clear();
    m_coins.clear();
    m_kinds.clear();
    ++m_nCurrentTurn;
    m_nLargestValue = 0;
    m_nSmallestValue = INT_MAX;
    m_choosenBlock = Block();
    m_nLevelUpCount = 0;
    m_nRewardCardCount = 0;
    m_nRowCount = 0;
    m_nLineCount = 0;
    m_bIsNextTurn = false;
    if (m_nCurrentTurn < 1 || m_nCurrentTurn > kTurnCount || !m_aTurnPlans[m_nCurrentTurn - 1].present) {
        return;
    }
    const int levelUps = m_aTurnPlans[m_nCurrentTurn - 1].levelUps;
    const std::vector<int>& kindValues = m_aTurnPlans[m_nCurrentTurn - 1].kindValues;
    m_nRowCount = m_aRowsPerTurn[m_nCurrentTurn - 1];
    m_nLineCount = m_aColumnsPerTurn[m_nCurrentTurn - 1];
    m_nLevelUpCount = levelUps;
    m_coins.assign(static_cast<std::size_t>(levelUps), Block{0, kBlockKindLevelUp});
    if (levelUps > 0) {
        m_kinds.push_back(Block{0, kBlockKindLevelUp});
    }
    for (int value : kindValues) {
        m_kindValues.push_back(value);
        m_kinds.push_back(Block{value, kBlockKindCoin});
        m_nSmallestValue = std::min(m_nSmallestValue, value);
        m_nLargestValue = std::max(m_nLargestValue, value);
    }
    const int kinds = static_cast<int>(m_kindValues.size());
    if (kinds > 0) {
        const int valued = m_nRowCount * m_nLineCount - levelUps;
        for (int i = 0; i < kinds; ++i) {
            const int copies = valued / kinds + (i < valued % kinds ? 1 : 0);
            m_copiesPerKind.push_back(copies);
            m_coins.insert(m_coins.end(), static_cast<std::size_t>(copies),
                           Block{m_kindValues[static_cast<std::size_t>(i)], kBlockKindCoin});
        }
    }
    m_nRewardCardCount = kinds;
    RandomUtil::lazyInitialize();
    for (std::size_t i = 1; i < m_coins.size(); ++i) {
        std::swap(m_coins[i], m_coins[static_cast<std::size_t>(RandomSource::draw()) % (i + 1)]);
    }
    m_bIsNextTurn = false;
}

int Bonus_4::getCardCount(const Block& block) const {
    return static_cast<int>(std::count_if(m_coins.begin(), m_coins.end(), [&block](const Block& coin) {
        return coin.value == block.value && coin.kind == block.kind;
    }));
}

engine::Array* Bonus_4::createGiftBoxs() {
    engine::Array* boxes = emptiedGiftBoxs();
    if (!getBonusCfg()) {
        return boxes;
    }
    m_nCurrentTurn = 0;
    for (int turn = 1; turn <= kTurnCount; ++turn) {
        updateCurrentTurnCfg();
        engine::Array* values = engine::Array::createWithCapacity(m_coins.size());
        for (const Block& coin : m_coins) {
            values->addObject(engine::Integer::create(coin.kind == kBlockKindLevelUp ? -1 : coin.value));
        }
        boxes->addObject(shuffleArray_Fisher_Yates(values));
    }
    return boxes;
}

// A play of a content drawn as createGiftBoxs draws it, kept in plain lists that are reused:
// 10,000 plays of the developer test, or the bonus games of simulated spins, make no objects.
float Bonus_4::getARandomResult() {
    if (!getBonusCfg()) {
        return 0.0f;
    }
    m_nCurrentTurn = 0;
    for (std::vector<int>& values : m_aPlayTurns) {
        values.clear();
        updateCurrentTurnCfg();
        for (const Block& coin : m_coins) {
            values.push_back(coin.kind == kBlockKindLevelUp ? -1 : coin.value);
        }
        const int count = static_cast<int>(values.size());
        for (int i = 0; i < count; ++i) {
            std::swap(values[static_cast<std::size_t>(i)],
                      values[static_cast<std::size_t>(RandomUtil::randomRangeInt(i, count - 1))]);
        }
    }
    std::vector<int>& seen = m_playSeen;
    for (int turn = 1; turn <= kTurnCount; ++turn) {
        seen.clear();
        bool levelUpSeen = false;
        for (int value : m_aPlayTurns[turn - 1]) {
            if (value < 0) {
                if (levelUpSeen) {
                    break;
                }
                levelUpSeen = true;
            } else if (std::find(seen.begin(), seen.end(), value) != seen.end()) {
                m_dTestEndCount += turn;
                return static_cast<float>(value);
            } else {
                seen.push_back(value);
            }
        }
    }
    return 0.0f;
}

float Bonus_4::getBonusExpectedReturn() {
    m_dTestEndCount = 0.0;
    std::fill(std::begin(m_aContinuation), std::end(m_aContinuation), 0.0f);
    std::fill(std::begin(m_aTurnExpectedPrize), std::end(m_aTurnExpectedPrize), 0.0f);
    m_nCurrentTurn = 0;
    double reach = 1.0;
    double expected = 0.0;
    double endCount = 0.0;
    for (int turn = 0; turn < kTurnCount; ++turn) {
        updateCurrentTurnCfg();
        // Coins pair by what the content shows: two kinds of the same value are one.
        std::vector<Kind> kinds;
        for (const Block& coin : m_coins) {
            const bool levelUp = coin.kind == kBlockKindLevelUp;
            auto same = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& kind) {
                return kind.levelUp == levelUp && (levelUp || kind.value == coin.value);
            });
            if (same == kinds.end()) {
                kinds.push_back(Kind{levelUp ? 0 : coin.value, 1, levelUp});
            } else {
                ++same->coins;
            }
        }
        const std::vector<double> odds = firstPairOdds(kinds, static_cast<int>(m_coins.size()));
        double turnPrize = 0.0;
        double won = 0.0;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (!kinds[k].levelUp) {
                turnPrize += odds[k] * kinds[k].value;
                won += odds[k];
            }
        }
        expected += reach * turnPrize;
        m_aTurnExpectedPrize[turn] = static_cast<float>(reach * turnPrize);
        endCount += reach * won * (turn + 1);
        // A play goes on to the next turn unless a valued pair ended it: after a level-up pair
        // and, in a turn that cannot pair, after its last coin.
        reach *= 1.0 - won;
        m_aContinuation[turn] = static_cast<float>(reach);
    }
    m_fExpectedEndCount = static_cast<float>(endCount);
    return static_cast<float>(expected);
}

engine::Dictionary* Bonus_4::getBonusTestResult() {
    const float expected = getBonusExpectedReturn();
    m_dTestEndCount = 0.0;
    const double reward = bonusfigures::meanTestPrize(*this);
    return bonusfigures::endCountFigures(reward, m_dTestEndCount / bonusfigures::kTestPlayCount,
                                         m_fExpectedEndCount, expected);
}
