/*
 * Models a bonus of two weighted wheels, one for coins and one for a multiplier, whose product is
 * the prize. setCfg has to run first: it fills the value and weight tables and leaves each wheel's
 * total at 100, or at 0 for a refused wheel. Those totals decide whether a play draws at all and
 * are the divisors of the odds and means. Random plays add to two running sums, which the test
 * figures set beside the calculated means.
 */
#include "slots/Bonus_1001.h"

#include "slots/BonusTestFigures.h"
#include "slots/LuckySpinReward.h"

#include "engine/base/Log.h"
#include "kit/ArrayUtil.h"
#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"

namespace {

constexpr int kCoinRewardType = 1;
constexpr int kMultiplierRewardType = 6;

} // namespace

// Values and weights are written even for a refused wheel, so callers judge it by the result or by
// total, which is then 0.
bool Bonus_1001::readWheel(engine::Dictionary* cfg, const char* key, int values[], int weights[],
                           int& total) {
    engine::Array* sectors = arrayAtPath(cfg, key, nullptr);
    bool usable = true;
    if (!sectors || sectors->count() != static_cast<std::size_t>(kSectorCount)) {
        engine::log("Error: Bonus_1001: \"%s\" holds %d sectors, the wheel has %d", key,
                    sectors ? static_cast<int>(sectors->count()) : 0, kSectorCount);
        usable = false;
    }
    // Ten int weights cannot overflow this wider sum, so huge weights still fail the comparison
    // with 100.
    long long sum = 0;
    for (int i = 0; i < kSectorCount; ++i) {
        engine::Dictionary* sector = dictionaryAtArray(sectors, i, nullptr);
        values[i] = intAtPath(sector, "Value", 0);
        weights[i] = intAtPath(sector, "Weight", 0);
        if (weights[i] < 0) {
            engine::log("Error: Bonus_1001: sector %d of \"%s\" has the negative weight %d", i, key,
                        weights[i]);
            usable = false;
        }
        sum += weights[i];
    }
    // Skipped once a rule is broken, so that one fault does not also log a wrong total.
    if (usable && sum != kWheelWeightTotal) {
        engine::log("Error: Bonus_1001: the weights of \"%s\" total %lld, not %d", key, sum,
                    kWheelWeightTotal);
        usable = false;
    }
    total = usable ? static_cast<int>(sum) : 0;
    return usable;
}

void Bonus_1001::setCfg(engine::Dictionary* cfg) {
    storeCfg(cfg);
    // Both wheels are read before either result is tested, so that one load logs the errors of
    // both.
    const bool coinsUsable = readWheel(cfg, "BonusArray", m_aCoinValues, m_aCoinWeights, m_nCoinTotal);
    const bool multipliersUsable =
        readWheel(cfg, "MultiplierArray", m_aMultipliers, m_aMultiplierWeights, m_nMultiplierTotal);
    if (!coinsUsable || !multipliersUsable) {
        refuseCfg();
    }
    for (int i = 0; i < kSectorCount; ++i) {
        // A weight of 25 becomes 0.25; a refused wheel gets 0 instead of a division by zero.
        m_aCoinOdds[i] = m_nCoinTotal > 0
                             ? static_cast<float>(static_cast<double>(m_aCoinWeights[i]) / m_nCoinTotal)
                             : 0.0f;
        m_aMultiplierOdds[i] =
            m_nMultiplierTotal > 0
                ? static_cast<float>(static_cast<double>(m_aMultiplierWeights[i]) / m_nMultiplierTotal)
                : 0.0f;
    }
}

engine::Array* Bonus_1001::createGiftBoxs() {
    engine::Array* coins = engine::Array::createWithCapacity(kSectorCount);
    engine::Array* multipliers = engine::Array::createWithCapacity(kSectorCount);
    for (int i = 0; i < kSectorCount; ++i) {
        coins->addObject(
            LuckySpinReward::createWithRewardType(kCoinRewardType, m_aCoinValues[i], m_aCoinWeights[i]));
        multipliers->addObject(LuckySpinReward::createWithRewardType(kMultiplierRewardType, m_aMultipliers[i],
                                                                     m_aMultiplierWeights[i]));
    }
    engine::Array* wheels = engine::Array::createWithCapacity(2);
    wheels->addObject(coins);
    wheels->addObject(multipliers);
    return wheels;
}

int Bonus_1001::sectorOfDraw(const int weights[kSectorCount], int draw) {
    long long sum = 0;
    for (int i = 0; i < kSectorCount; ++i) {
        // With the weights 30, 0, 70, a draw of 30 stops at sector 0, while 31 passes the running
        // sums 30 and 30 and stops at sector 2.
        sum += weights[i];
        if (sum >= draw) {
            return i;
        }
    }
    return kSectorCount - 1;
}

float Bonus_1001::getARandomResult() {
    if (m_nCoinTotal <= 0 || m_nMultiplierTotal <= 0) {
        return 0.0f;
    }
    // Draws start at 1, because a draw of 0 would stop at sector 0 even if its weight were 0.
    const int coinDraw = RandomUtil::randomRangeInt(1, m_nCoinTotal);
    const int multiplierDraw = RandomUtil::randomRangeInt(1, m_nMultiplierTotal);
    const int coins = m_aCoinValues[sectorOfDraw(m_aCoinWeights, coinDraw)];
    const int multiplier = m_aMultipliers[sectorOfDraw(m_aMultiplierWeights, multiplierDraw)];
    m_dTestCoinSum += coins;
    m_dTestMultiplierSum += multiplier;
    return static_cast<float>(static_cast<double>(coins) * multiplier);
}

float Bonus_1001::getBonusExpectedReturn() {
    double coins = 0.0;
    double multiplier = 0.0;
    for (int i = 0; i < kSectorCount; ++i) {
        if (m_nCoinTotal > 0) {
            coins += static_cast<double>(m_aCoinValues[i]) * m_aCoinWeights[i] / m_nCoinTotal;
        }
        if (m_nMultiplierTotal > 0) {
            multiplier +=
                static_cast<double>(m_aMultipliers[i]) * m_aMultiplierWeights[i] / m_nMultiplierTotal;
        }
    }
    m_fExpectedCoin = static_cast<float>(coins);
    m_fExpectedMultiplier = static_cast<float>(multiplier);
    // The wheels are drawn independently, so the mean product is the product of the means: 150
    // coins and a multiplier of 2 on average give 300.
    return static_cast<float>(coins * multiplier);
}

engine::Dictionary* Bonus_1001::getBonusTestResult() {
    // Plays outside the test add to the same sums, so they restart at 0 here.
    m_dTestCoinSum = 0.0;
    m_fExpectedCoin = 0.0f;
    m_dTestMultiplierSum = 0.0;
    m_fExpectedMultiplier = 0.0f;
    const float expected = getBonusExpectedReturn();
    const double reward = bonusfigures::meanTestPrize(*this);
    engine::Dictionary* figures = engine::Dictionary::create();
    bonusfigures::setFigure(figures, "TestReward", reward);
    bonusfigures::setFigure(figures, "TestMult", m_dTestMultiplierSum / bonusfigures::kTestPlayCount);
    bonusfigures::setFigure(figures, "TestBonus", m_dTestCoinSum / bonusfigures::kTestPlayCount);
    bonusfigures::setFigure(figures, "ExpectedReward", expected);
    bonusfigures::setFigure(figures, "ExpectedBonus", m_fExpectedCoin);
    bonusfigures::setFigure(figures, "ExpectedMult", m_fExpectedMultiplier);
    return figures;
}
