/*
 * Pays three distinct prizes out of nine by working out the odds of each possible set beforehand
 * and then drawing a whole set with one random number. setCfg comes first: it fills the prize
 * list, from which buildPrizeSets derives the sets and their odds, two vectors that share an
 * index. Box creation and simulation both draw through drawPrizeSet, while the expected return
 * sums the same odds exactly. Empty odds mean that nothing can be played, and the methods then
 * answer with an empty array or 0.
 */
#include "slots/Bonus_1.h"

#include "slots/BonusPrize.h"
#include "slots/BonusTestFigures.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/LogUtil.h"
#include "kit/MathUtil.h"
#include "kit/RandomUtil.h"

#include <algorithm>
#include <string>

// The reward comes first here but second in BonusPrize::create. A prize added after setCfg does
// not enter the sets or their odds.
void Bonus_1::createBonusPrize(int reward, int weight) {
    m_pPrizeList->addObject(BonusPrize::create(weight, reward));
}

void Bonus_1::setCfg(engine::Dictionary* cfg) {
    m_pPrizeList = engine::Array::create();
    m_nChanceCount = kChanceCount;
    // Old sets and odds go before the new file is read, so a refused file leaves none that could
    // still be drawn.
    m_prizeSets.clear();
    m_setOdds.clear();
    bool complete = true;
    for (int key = 1; key <= kPrizeCount; ++key) {
        engine::Dictionary* prize = dictionaryAtPath(cfg, std::to_string(key), nullptr);
        if (!prize) {
            LogUtil::error("配置表中，key为%d项不能正常解析", key);
            complete = false;
            // Reading goes on, so that one load logs each missing key; the short list then fails
            // the count check in buildPrizeSets.
            continue;
        }
        createBonusPrize(intAtPath(prize, "Reward", 0), intAtPath(prize, "Weight", 0));
    }
    engine::Dictionary* table = engine::Dictionary::create();
    table->setObject(m_pPrizeList, "Table");
    storeCfg(table);
    if (!buildPrizeSets() || !complete) {
        refuseCfg();
    }
}

int Bonus_1::prizeAt(int index) const {
    return static_cast<BonusPrize*>(m_pPrizeList->objectAtIndex(static_cast<std::size_t>(index)))->getPrize();
}

int Bonus_1::weightAt(int index) const {
    return static_cast<BonusPrize*>(m_pPrizeList->objectAtIndex(static_cast<std::size_t>(index)))
        ->getWeight();
}

bool Bonus_1::buildPrizeSets() {
    // The sets below hold indexes 0 to 8, so a shorter list would be read past its end.
    if (m_pPrizeList->count() != static_cast<std::size_t>(kPrizeCount)) {
        engine::log("Error: Bonus_1: %d prizes, the game needs %d", static_cast<int>(m_pPrizeList->count()),
                    kPrizeCount);
        return false;
    }
    double total = 0.0;
    int drawable = 0;
    for (int i = 0; i < kPrizeCount; ++i) {
        if (weightAt(i) < 0) {
            engine::log("Error: Bonus_1: prize %d has the negative weight %d", i + 1, weightAt(i));
            return false;
        }
        total += weightAt(i);
        drawable += weightAt(i) > 0;
    }
    // With fewer than three drawable prizes, each set would get odds of 0.
    if (drawable < kChanceCount) {
        engine::log("Error: Bonus_1: %d prizes with a weight above 0, a play draws %d", drawable,
                    kChanceCount);
        return false;
    }
    for (const std::vector<int>& set : MathUtil::Cmn(kPrizeCount, kChanceCount)) {
        std::array<int, kChanceCount> indexes = {set[0], set[1], set[2]};
        // The six orders in which three draws without replacement can pay the set.
        std::array<int, kChanceCount> order = indexes;
        // next_permutation reaches all six orders only when it starts from the sorted one.
        std::sort(order.begin(), order.end());
        double odds = 0.0;
        do {
            const double x = weightAt(order[0]);
            const double y = weightAt(order[1]);
            const double z = weightAt(order[2]);
            if (x > 0.0 && y > 0.0 && z > 0.0) {
                // Each draw divides by the weight still left. If the only weights above 0 are 5, 3
                // and 2, the order 5, 3, 2 has odds 5/10 * 3/5 * 2/2 = 0.3, and the six orders add
                // up to 1. The check above keeps the divisors above 0, since z is still part of
                // what is left.
                odds += x / total * (y / (total - x)) * (z / (total - x - y));
            }
        } while (std::next_permutation(order.begin(), order.end()));
        m_prizeSets.push_back(indexes);
        m_setOdds.push_back(odds);
    }
    return true;
}

std::size_t Bonus_1::drawPrizeSet() const {
    if (m_setOdds.empty()) {
        // Not a usable index when there are no sets, so callers test m_setOdds before they draw.
        return 0;
    }
    const double u = RandomUtil::randomFloat(1.0f);
    double sum = 0.0;
    for (std::size_t i = 0; i < m_setOdds.size(); ++i) {
        sum += m_setOdds[i];
        // The strict comparison passes over sets with odds of 0. With odds 0.25, 0, 0.75 and u =
        // 0.25, the sums 0.25 and 0.25 are not above u, and 1.0 picks index 2.
        if (sum > u) {
            return i;
        }
    }
    // Rounding left the running sum just below u: the last set that can be paid.
    std::size_t last = m_setOdds.size() - 1;
    while (last > 0 && m_setOdds[last] <= 0.0) {
        --last;
    }
    return last;
}

engine::Array* Bonus_1::createGiftBoxs() {
    engine::Array* boxes = engine::Array::create();
    if (m_setOdds.empty()) {
        return boxes;
    }
    const std::array<int, kChanceCount>& paid = m_prizeSets[drawPrizeSet()];
    engine::Array* paidValues = engine::Array::create();
    engine::Array* otherValues = engine::Array::create();
    for (int i = 0; i < kPrizeCount; ++i) {
        // Compares positions and not values, so two prizes with the same reward stay separate
        // boxes.
        const bool isPaid = std::find(paid.begin(), paid.end(), i) != paid.end();
        (isPaid ? paidValues : otherValues)->addObject(engine::Integer::create(prizeAt(i)));
    }
    // Two separate shuffles keep the paid values in the first three places, where one shuffle of
    // all nine would mix them with the rest.
    boxes->addObjectsFromArray(shuffleArray_Fisher_Yates(paidValues));
    boxes->addObjectsFromArray(shuffleArray_Fisher_Yates(otherValues));
    return boxes;
}

// The three prizes of a play, without the content around them: the order of the boxes does not
// change what they add up to, and 10,000 plays of the developer test then make no objects.
float Bonus_1::getARandomResult() {
    if (m_setOdds.empty()) {
        return 0.0f;
    }
    double prize = 0.0;
    for (int index : m_prizeSets[drawPrizeSet()]) {
        prize += prizeAt(index);
    }
    return static_cast<float>(prize);
}

float Bonus_1::getBonusExpectedReturn() {
    double expected = 0.0;
    for (std::size_t i = 0; i < m_prizeSets.size(); ++i) {
        double prize = 0.0;
        for (int index : m_prizeSets[i]) {
            prize += prizeAt(index);
        }
        // Each set adds its sum times its odds: a set worth 60 with odds 0.1 adds 6.
        expected += m_setOdds[i] * prize;
    }
    return static_cast<float>(expected);
}

engine::Dictionary* Bonus_1::getBonusTestResult() {
    engine::Dictionary* figures = engine::Dictionary::create();
    // Goes through getARandomResult, so the mean should come close to getBonusExpectedReturn.
    bonusfigures::setFigure(figures, "TestResult", bonusfigures::meanTestPrize(*this));
    return figures;
}

// Built from the prize list, because the stored configuration holds the prizes under "Table" and
// not in the form of the file.
engine::Dictionary* Bonus_1::getCfgForFile() {
    engine::Dictionary* file = engine::Dictionary::create();
    if (!m_pPrizeList) {
        return file;
    }
    for (std::size_t i = 0; i < m_pPrizeList->count(); ++i) {
        auto* prize = static_cast<BonusPrize*>(m_pPrizeList->objectAtIndex(i));
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::createWithFormat("%d", prize->getPrize()), "Reward");
        entry->setObject(engine::String::createWithFormat("%d", prize->getWeight()), "Weight");
        // The list counts from 0 and the file from 1, so the first prize goes back under "1".
        file->setObject(entry, std::to_string(i + 1));
    }
    return file;
}
