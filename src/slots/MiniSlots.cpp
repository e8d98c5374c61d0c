/*
 * Draws three weighted digits, joins them into a result and looks up what it pays. initWithCfg
 * takes the reward and reel tables from a dictionary and writes each reel's weight sum into it,
 * which both spin and expectedCoinsReward later read as their total. The one-reel spin reports
 * failure as -1, and the three-reel spin turns that into a uniform digit. The developer tools run
 * the same draw and reward lookup, once by trial and once over all 1000 results.
 */
#include "slots/MiniSlots.h"

#include "kit/SharedInstance.h"


#include "config/GameConfig.h"

#include "kit/DictionaryPath.h"
#include "kit/LogUtil.h"
#include "kit/RandomUtil.h"

#include "engine/base/Integer.h"

#include <climits>
#include <string>

namespace {

const char* const kTotalWeightKey = "TotalWeight";
const char* const kReelNames[] = {"Reel_A", "Reel_B", "Reel_C"};
const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr int kLowestResult = 0;
constexpr int kHighestResult = 999;
constexpr int kTestDraws = 10000;

// A weight of the file; what does not read as a number, and a negative weight, weighs 0.
long long weightOf(const engine::Object* value) {
    int weight = 0;
    return valueAsNumber(value, weight) && weight > 0 ? weight : 0;
}

long long digitWeight(const engine::Dictionary* reel, int digit) {
    return weightOf(reel->objectForKey(std::string(kDigits[digit])));
}

// The dictionary under the key, or a new empty one.
engine::Dictionary* tableOf(const engine::Dictionary* cfg, const char* key) {
    // The empty table is not put into cfg; it lets the readers work without a null check.
    engine::Dictionary* table = engine::cast<engine::Dictionary>(cfg->objectForKey(std::string(key)));
    return table ? table : engine::Dictionary::create();
}

// Stores the weight sum of every reel of the set under "TotalWeight".
void writeTotalWeights(engine::Dictionary* reels) {
    for (const engine::Dictionary::Entry& entry : *reels) {
        auto* reel = engine::cast<engine::Dictionary>(entry.object.get());
        if (!reel || reel->keyType() != engine::Dictionary::KeyType::String) {
            continue;
        }
        long long total = 0;
        for (const engine::Dictionary::Entry& weight : *reel) {
            // The sum lives beside the weights it adds up, so it is left out here. Otherwise
            // loading the same dictionary again would double it: weights 5, 3 and 2 give 10, then
            // 20.
            if (weight.stringKey != kTotalWeightKey) {
                total += weightOf(weight.object.get());
            }
        }
        // Stored only after the inner loop, so the reel does not change while it is walked. The
        // sum is built in 64 bits and capped, since it is kept as an int.
        reel->setObject(engine::Integer::create(total > INT_MAX ? INT_MAX : static_cast<int>(total)),
                        kTotalWeightKey);
    }
}

int rewardOf(const engine::Dictionary* rewards, int result, const char* error) {
    if (result < kLowestResult || result > kHighestResult) {
        LogUtil::error("%s", error);
        return 0;
    }
    // The key has no leading zeros: reels showing 0, 0, 7 look up "7". Without an entry the result
    // itself is the reward, here 7.
    return intAtPath(rewards, std::to_string(result), result);
}

qorvex::SharedInstance<MiniSlots> s_miniSlots;

} // namespace

MiniSlots* MiniSlots::sharedMiniSlots() {
    // The outcome of init is not checked: without the game's file the instance remains, with the
    // empty tables its members start with.
    return s_miniSlots.get([] { return new MiniSlots(); }, [](MiniSlots* slots) { slots->init(); });
}

MiniSlots* MiniSlots::createWithCfg(engine::Dictionary* cfg) {
    MiniSlots* slots = new MiniSlots();
    return engine::autoreleasedIf(slots, slots->initWithCfg(cfg));
}

bool MiniSlots::init() {
    return initWithCfg(GameConfig::sharedGameConfig()->getMiniSlotsCfg());
}

bool MiniSlots::initWithCfg(engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    m_pRewardCoins = tableOf(cfg, "Reward_Coins");
    m_pRewardGems = tableOf(cfg, "Reward_Gems");
    m_pReelFree = tableOf(cfg, "Reel_Free");
    m_pReelGems = tableOf(cfg, "Reel_Gems");
    // This changes the caller's dictionary, as the reels are held by reference and not copied.
    writeTotalWeights(m_pReelFree);
    writeTotalWeights(m_pReelGems);
    m_nFreeSpinTime = intAtPath(cfg, "FreeSpinTime", 0);
    return true;
}

const engine::Dictionary* MiniSlots::reelOf(int reel, bool useGems) const {
    if (reel < 1 || reel > 3) {
        return nullptr;
    }
    const engine::Dictionary* reels = useGems ? m_pReelGems : m_pReelFree;
    return engine::cast<engine::Dictionary>(reels->objectForKey(std::string(kReelNames[reel - 1])));
}

int MiniSlots::spin(int reel, bool useGems) {
    const engine::Dictionary* weights = reelOf(reel, useGems);
    if (!weights) {
        return -1;
    }
    const int total = intAtPath(weights, kTotalWeightKey, 0);
    if (total <= 0) {
        return -1;
    }
    // Picks r from 1 to the total and returns the first digit whose running sum reaches it. With
    // weights 5, 3 and 2 on digits 0 to 2, r = 6 passes 5 and stops at 8, giving digit 1. Since r
    // is at least 1, a digit of weight 0 is never drawn.
    const long long r = RandomUtil::randomRangeInt(1, total);
    long long sum = 0;
    for (int digit = 0; digit <= 9; ++digit) {
        sum += digitWeight(weights, digit);
        if (sum >= r) {
            return digit;
        }
    }
    // Reached when the total holds weight from keys other than the ten digits and r lies beyond
    // the digits' own sum.
    return -1;
}

int MiniSlots::spin(bool useGems) {
    const char* const errors[] = {"Reel_A spin error", "Reel_B spin error", "reel_C spin error"};
    int result = 0;
    for (int reel = 1; reel <= 3; ++reel) {
        int digit = spin(reel, useGems);
        if (digit < 0) {
            digit = RandomUtil::randomRangeInt(0, 9);
            LogUtil::error("%s", errors[reel - 1]);
        }
        // Appends the digit on the right: 0, 7, 3 becomes 73.
        result = result * 10 + digit;
    }
    return result;
}

int MiniSlots::getCoinsReward(int result) const {
    return rewardOf(m_pRewardCoins, result, "spinResult is error, can not find the coins reward.");
}

int MiniSlots::getGemsReward(int result) const {
    return rewardOf(m_pRewardGems, result, "spinResult is error, can not find the gems reward.");
}

float MiniSlots::doTest(bool useGems) {
    double sum = 0.0;
    for (int i = 0; i < kTestDraws; ++i) {
        sum += getCoinsReward(spin(useGems));
    }
    const float average = static_cast<float>(sum / kTestDraws);
    LogUtil::info("MiniSlotsRewardTest: %0.2f", average);
    return average;
}

double MiniSlots::expectedCoinsReward(bool useGems) const {
    // The share of each digit on each reel; a reel without weight shows no digit.
    double share[3][10] = {};
    for (int reel = 1; reel <= 3; ++reel) {
        const engine::Dictionary* weights = reelOf(reel, useGems);
        const int total = weights ? intAtPath(weights, kTotalWeightKey, 0) : 0;
        for (int digit = 0; digit <= 9 && total > 0; ++digit) {
            share[reel - 1][digit] = static_cast<double>(digitWeight(weights, digit)) / total;
        }
    }
    double expected = 0.0;
    for (int result = kLowestResult; result <= kHighestResult; ++result) {
        // The reels draw independently, so their shares multiply; result 472 takes digit 4 of reel
        // A, 7 of B and 2 of C.
        const double p = share[0][result / 100] * share[1][result % 100 / 10] * share[2][result % 10];
        if (p > 0.0) {
            expected += getCoinsReward(result) * p;
        }
    }
    return expected;
}

// The exact figure is only logged; the returned value is the mean of the random draws, so it
// varies between calls.
float MiniSlots::calculateExpect(bool useGems) {
    LogUtil::info("MiniSlotsRewardExpect: %0.2f", expectedCoinsReward(useGems));
    return doTest(useGems);
}
