/*
 * Loads the wheel's lists from a configuration dictionary, draws a sector by weight and works out
 * its bonus, which a later claim pays through the registered player. spin stores the amounts in
 * the members and marks the draw unclaimed; claimBonus pays that stored sum and calculates nothing
 * anew. A change of level or streak between draw and claim therefore does not alter the payment.
 * The coin list alone sets the number of sectors, and a sector without an entry in the weight list
 * weighs 0.
 */
#include "slots/TurnTable.h"

#include "kit/SharedInstance.h"

#include "config/GameConfig.h"

#include "kit/DictionaryPath.h"
#include "kit/LogUtil.h"
#include "kit/RandomUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"

#include <climits>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {

TurnTable::Player* s_pPlayer = nullptr;

// Falls back to a default player, so the callers need no null check before one is registered.
TurnTable::Player* player() {
    static TurnTable::Player none;
    return s_pPlayer ? s_pPlayer : &none;
}

// The entries of the list that are numbers (others are skipped), in order.
template <class T> std::vector<T> listAt(const engine::Dictionary* cfg, const char* path) {
    std::vector<T> list;
    const engine::Array* array = arrayAtPath(cfg, path, nullptr);
    if (!array) {
        return list;
    }
    list.reserve(array->count());
    for (engine::Object* item : *array) {
        double number = 0.0;
        // A skipped entry leaves no gap: the entries after it move down one index.
        if (valueAsNumber(item, number)) {
            list.push_back(std::is_same<T, int>::value ? static_cast<T>(engine::toInt(number))
                                                       : static_cast<T>(number));
        }
    }
    return list;
}

// The entry at the index limited to the list; -1 (and other negatives) read as the first.
template <class T> T limitedEntry(const std::vector<T>& list, long long index) {
    // The list must not be empty, or the lookup would read outside it; both callers check this
    // first. With 4 entries, index -1 reads entry 0 and index 9 reads entry 3.
    const long long last = static_cast<long long>(list.size()) - 1;
    return list[static_cast<std::size_t>(index < 0 ? 0 : (index > last ? last : index))];
}

// Coins x multiplier, cut toward zero.
int multiplied(int coins, float mult) {
    return engine::toInt(static_cast<float>(coins) * mult);
}

qorvex::SharedInstance<TurnTable> s_turnTable;

} // namespace

TurnTable* TurnTable::getInstance() {
    return s_turnTable.get([] { return new TurnTable(); }, [](TurnTable* table) { table->init(); });
}

void TurnTable::releaseInstance() {
    s_turnTable.reset();
}

void TurnTable::setPlayer(Player* player) {
    // Kept as a plain pointer, so the player must outlive its registration or be replaced first.
    s_pPlayer = player;
}

TurnTable* TurnTable::createWithCfg(engine::Dictionary* cfg) {
    TurnTable* table = new TurnTable();
    return engine::autoreleasedIf(table, table->initWithCfg(cfg));
}

bool TurnTable::init() {
    // The result is not used: without a configuration the wheel stays empty, with 0 sectors.
    initWithCfg(GameConfig::sharedGameConfig()->getTurnTableCfg());
    return true;
}

bool TurnTable::initWithCfg(engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    m_nVectorRewardCoins = listAt<int>(cfg, "Free/NumbersInSector");
    m_nSectorCount = static_cast<int>(m_nVectorRewardCoins.size());
    m_fVectorDistribution = listAt<float>(cfg, "Free/Distribution");
    m_nBonusLevelMax = intAtPath(cfg, "BonusLevelMax", 0);
    m_fVectorConsecutiveDayMult = listAt<float>(cfg, "MultBonus");
    m_fVectorLevelBonusMult = listAt<float>(cfg, "ExLevelBonus");
    // Needs the coin and weight lists, so it comes after they are filled.
    LogUtil::debug("普通turntable期望为%0.2f", expectedSectorCoins());
    return true;
}

int TurnTable::getRewordCoinsNumberByIndex(int index, bool) const {
    if (m_nVectorRewardCoins.empty()) {
        LogUtil::debug("---->WARNING: m_nVectorRewardCoins无效");
        return 0;
    }
    if (index < 0 || index >= static_cast<int>(m_nVectorRewardCoins.size())) {
        LogUtil::debug("---->WARNING: m_nVectorRewardCoins索引越界");
        return 0;
    }
    const int coins = m_nVectorRewardCoins[static_cast<std::size_t>(index)];
    if (coins < 0) {
        LogUtil::debug("---->WARNING: m_nVectorRewardCoins中%d数据无效", index);
        return 0;
    }
    return coins;
}

float TurnTable::getDistributionByIndex(int index) const {
    if (m_fVectorDistribution.empty()) {
        LogUtil::debug("---->WARNING: m_fVectorDistribution无效");
        return 0.0f;
    }
    if (index < 0 || index >= static_cast<int>(m_fVectorDistribution.size())) {
        LogUtil::debug("---->WARNING: m_fVectorDistribution索引越界");
        return 0.0f;
    }
    const float weight = m_fVectorDistribution[static_cast<std::size_t>(index)];
    // The negated test also catches NaN, which fails every comparison; one such weight would
    // otherwise spoil the total of the draw.
    if (!(weight >= 0.0f) || !std::isfinite(weight)) {
        LogUtil::debug("---->WARNING: m_fVectorDistribution中%d数据无效", index);
        return 0.0f;
    }
    return weight;
}

float TurnTable::getConsecutiveDaysMult() const {
    if (m_fVectorConsecutiveDayMult.empty()) {
        return 0.0f;
    }
    const int index = player()->getDailyBonusIndex();
    const float mult = limitedEntry(m_fVectorConsecutiveDayMult, index);
    if (!(mult >= 0.0f)) {
        LogUtil::debug("---->WARNING: m_fVectorConsecutiveDayMult中%d数据无效", index);
        return 0.0f;
    }
    return mult;
}

float TurnTable::getLevelBonusMult() const {
    if (m_fVectorLevelBonusMult.empty()) {
        return 0.0f;
    }
    const int level = player()->getLevel();
    // Integer division gives one step per ten levels: with a maximum of 100, level 37 reads entry
    // 3 and level 250 reads entry 10, or the last entry of a shorter list.
    const int index = (level < m_nBonusLevelMax ? level : m_nBonusLevelMax) / 10;
    const float mult = limitedEntry(m_fVectorLevelBonusMult, index);
    if (!(mult >= 0.0f)) {
        LogUtil::debug("---->WARNING: m_fVectorLevelBonusMult中%d数据无效", index);
        return 0.0f;
    }
    return mult;
}

int TurnTable::spin() {
    const int sector = getRandSectorIndex();
    calculateBonus(sector);
    return sector;
}

int TurnTable::getRandSectorIndex() {
    float total = 0.0f;
    for (int i = 0; i < m_nSectorCount; ++i) {
        total += getDistributionByIndex(i);
    }
    // Without a usable total there is no draw and the answer is sector 0, also for an empty wheel,
    // whose coins then read as 0.
    if (!(total > 0.0f) || !std::isfinite(total)) {
        return 0;
    }
    // Weights 1, 0 and 3 total 4: a draw of 0.5 stops at sector 0, and a draw of 2 passes the sum
    // 1 and stops at sector 2, where the sum reaches 4.
    const float r = RandomUtil::randomRangeFloat(0.0f, total);
    float sum = 0.0f;
    int lastWeighted = 0;
    for (int i = 0; i < m_nSectorCount; ++i) {
        const float weight = getDistributionByIndex(i);
        // Skipped before lastWeighted is set, so the fallback below cannot pick a sector without
        // weight either.
        if (weight <= 0.0f) {
            continue;
        }
        lastWeighted = i;
        sum += weight;
        if (sum > r) {
            return i;
        }
    }
    // Rounding of the sum may leave a draw just below the total unmatched.
    return lastWeighted;
}

void TurnTable::calculateBonus(int sector) {
    m_nSectorCoins = getRewordCoinsNumberByIndex(sector);
    m_nLevelBonus = multiplied(m_nSectorCoins, getLevelBonusMult());
    m_nConsDayBonus = multiplied(m_nSectorCoins, getConsecutiveDaysMult());
    // Added in 64 bits and then capped, since two int bonuses can together pass INT_MAX. With 1000
    // coins, a level multiplier of 0.25 and a streak multiplier of 1.5 the sum is 250 + 1500 =
    // 1750.
    const long long sum = static_cast<long long>(m_nLevelBonus) + m_nConsDayBonus;
    m_nSumBonus = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    m_bDrawUnclaimed = true;
}

bool TurnTable::claimBonus() {
    if (!m_bDrawUnclaimed) {
        return false;
    }
    // A refusal leaves the draw unclaimed, so the same sum can be claimed again later.
    if (!player()->claimDailyBonus(m_nSumBonus)) {
        return false;
    }
    m_bDrawUnclaimed = false;
    return true;
}

double TurnTable::expectedSectorCoins() const {
    double weights = 0.0;
    double coins = 0.0;
    for (int i = 0; i < m_nSectorCount; ++i) {
        const double weight = getDistributionByIndex(i);
        weights += weight;
        coins += weight * getRewordCoinsNumberByIndex(i);
    }
    // The weighted mean: coins 100 and 300 with weights 3 and 1 give 600 / 4 = 150. Dividing by
    // the sum means the weights need not add up to 1.
    return weights > 0.0 ? coins / weights : 0.0;
}
