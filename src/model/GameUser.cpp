/*
 * Holds the player's balances, level, machines and bets, and applies the rules that change them.
 * setCurrentSlotsType() selects the machine first; spin() then takes a free spin or the stake,
 * adds experience and draws a result, which updateSpinResult() credits once, and doubleUp() may
 * stake that win. Other gains and costs pass through credit() and costProduct(), which post the
 * changed balance. Loading decodes the record and then repairs it in a fixed order: machines, bet
 * indices, experience, bounds.
 */
#include "model/GameUser.h"

#include "config/GameConfig.h"
#include "model/AchievementController.h"
#include "model/AppInfo.h"
#include "model/Bet.h"
#include "model/BetFactory.h"
#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUserDefine.h"
#include "model/LevelAdditionHandler.h"
#include "model/SlotsData.h"

#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXCoder.h"
#include "kit/QXDate.h"
#include "kit/QXNumber.h"
#include "kit/RandomUtil.h"

#include "platform/QXGameCenter.h"
#include "platform/QXGameCommon.h"
#include "platform/QXUmengHelper.h"

#include "slots/Reel.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "slots/SpinResult.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/Numeric.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

// The coin, gem and booster updates are posted from here after the balance has changed, so an
// observer that reads the player sees the new value. spin() takes its stake and its booster
// without posting these updates.
const char* const kNotificationUpdateCoins = "kNotificationUpdateCoins";
const char* const kNotificationUpdateGems = "kNotificationUpdateGems";
const char* const kNotificationUpdateBoosters = "kNotificationUpdateBoosters";
const char* const kNotificationUseBoosters = "kNotificationUseBoosters";
const char* const kNotificationClaimVideoAdsBonus = "kNotificationClaimVideoAdsBonus";

namespace {

constexpr int kCardRecordLength = 5;
constexpr int kLowestCard = 1;
constexpr int kHighestCard = 4;

// Fills the card record at construction and again when the saved one is unsound, so doubleUp()
// starts from a full record.
engine::Array* randomCardRecord() {
    engine::Array* record = engine::Array::createWithCapacity(kCardRecordLength);
    for (int i = 0; i < kCardRecordLength; ++i) {
        record->addObject(QXNumber::create(RandomUtil::randomRangeInt(kLowestCard, kHighestCard)));
    }
    return record;
}

// A copy of a saved card record of exactly five cards 1 to 4; null for anything else.
engine::Array* soundCardRecord(const engine::Array* saved) {
    if (!saved || saved->count() != static_cast<std::size_t>(kCardRecordLength)) {
        return nullptr;
    }
    engine::Array* record = engine::Array::createWithCapacity(kCardRecordLength);
    for (engine::Object* item : *saved) {
        const QXNumber* number = engine::cast<QXNumber>(item);
        if (!number || number->intValue() < kLowestCard || number->intValue() > kHighestCard) {
            // One bad card rejects the whole record; the caller then deals five new ones instead
            // of mending single entries.
            return nullptr;
        }
        record->addObject(QXNumber::create(number->intValue()));
    }
    return record;
}

// The integer value of a parameter text; false for an empty text.
bool parameterValue(const std::string& text, int* value) {
    if (text.empty()) {
        return false;
    }
    *value = engine::clampToInt(std::strtol(text.c_str(), nullptr, 10));
    // Only an empty text selects the caller's default. A text without leading digits counts as
    // given and yields 0, and "12s" yields 12.
    return true;
}

template <class T> T notNegative(T value) {
    return value < 0 ? 0 : value;
}

// The one machine whose line limit is the fixed count below; the others give their own in
// getMaxLineCount().
constexpr int kAllLinesSlotsType = 1001;
const char* const kReceivedAchievementRewardsKey = "ReceivedAchievementRewards";
constexpr int kAllLinesCount = 30;
// A win above this, or any double up counted before, draws the double-up card at random.
constexpr long long kDoubleUpGuidedWinLimit = 5000;

void post(const char* name) {
    engine::NotificationCenter::shared().postNotification(name);
}

const char* boosterLabel(int boostersType) {
    switch (boostersType) {
    case kBoostersTypeX2:
        return "X2";
    case kBoostersTypeX3:
        return "X3";
    case kBoostersTypeX5:
        return "X5";
    case kBoostersTypeX10:
        return "X10";
    default:
        return "";
    }
}

// Whether a double-up card wins for the pick, and the factor it pays.
bool doubleUpWins(int pick, int card, int* factor) {
    if (pick == kCardTypeRed || pick == kCardTypeBlack) {
        *factor = 2;
        // Heart and diamond are red and everything else counts as black, so the card must be one
        // of the four suits.
        const bool red = card == kCardTypeHeart || card == kCardTypeDiamond;
        return pick == kCardTypeRed ? red : !red;
    }
    *factor = 4;
    // The factor is set even when the pick loses; doubleUp() uses it only after a win.
    return card == pick;
}

} // namespace

GameUser* GameUser::create() {
    return engine::autoreleased(new GameUser());
}

GameUser::GameUser() : m_pSlotsDataDic(engine::Dictionary::create()) {
    // The limit comes before the unlocking, because unlockSlots() gives each new machine
    // m_nMaxBetIndex as its bet index.
    m_nMaxBetIndex = BetFactory::sharedBetFactory()->getMaxBetIndex(m_nLevel);
    unlockSlotsOpenAtLevel();
    m_pCardRecord = randomCardRecord();
}

GameUser::~GameUser() = default;

// Adds the machines that the present level opens. It can be repeated after each change of level,
// since unlockSlots() passes over machines already held. When several open at once,
// m_nUnlockSlotsType names the last of them.
void GameUser::unlockSlotsOpenAtLevel() {
    SlotsFactory* factory = SlotsFactory::sharedSlotsFactory();
    for (engine::Object* item : *factory->getAllSlotsType()) {
        const int slotsType = engine::cast<engine::Integer>(item)->getValue();
        Slots* slots = factory->getSlotsWithType(slotsType);
        if (!slots) {
            continue;
        }
        const int unlockType = slots->getUnlockType();
        // Machines of any other unlock type stay closed here however high the level is.
        const bool opensByLevel =
            unlockType == kSlotsUnlockTypeLevelOrGems || unlockType == kSlotsUnlockTypeLevelOrCoins;
        if (opensByLevel && m_nLevel >= slots->getUnlockLevel()) {
            unlockSlots(slotsType);
        }
    }
}

void GameUser::unlockSlots(int slotsType) {
    const std::string key = slotsKey(slotsType);
    // A machine already held keeps its bet and free spins, and m_nUnlockSlotsType is not changed
    // for it.
    if (m_pSlotsDataDic->objectForKey(key)) {
        return;
    }
    m_nUnlockSlotsType = slotsType;
    SlotsData* data = SlotsData::create();
    data->setSlotsType(slotsType);
    data->setBetIndex(m_nMaxBetIndex);
    m_pSlotsDataDic->setObject(data, key);
}

// Null for a machine the player does not hold, which is how isSlotsLocked() tells a locked one.
SlotsData* GameUser::getSlotsDataWithType(int slotsType) const {
    return engine::cast<SlotsData>(m_pSlotsDataDic->objectForKey(slotsKey(slotsType)));
}

int GameUser::getUnlockSlotsCount() const {
    return static_cast<int>(m_pSlotsDataDic->count());
}

long long GameUser::getLevelProgress() const {
    if (m_lNextLevelMaxExp <= 0) {
        return 0;
    }
    // Whole percent, rounded down: 250 of 1000 gives 25 and 2 of 3 gives 66. The product is made
    // in 128 bits because experience times 100 may not fit in 64.
    const __int128 percent = static_cast<__int128>(m_lCurrentLevelExp) * 100 / m_lNextLevelMaxExp;
    return engine::clampToInt64(percent);
}

int GameUser::getVideoCoinsFactor() const {
    const std::string& text = qorvex::BuildSettings::current().videoCoinsFactorText;
    // Only these three exact texts are taken. Any other, such as "3" or an empty one, gives the
    // default, which is stricter than the other video parameters below.
    if (text == "0" || text == "1" || text == "2") {
        return text[0] - '0';
    }
    return m_nDefaultVideoCoinsFactor;
}

// Any non-empty text replaces the default, even one that reads as 0; the daily count and the
// waiting time follow the same rule.
int GameUser::getVideoAdsPerBonus() const {
    int value = 0;
    return parameterValue(qorvex::BuildSettings::current().videoAdsPerBonusText, &value)
               ? value
               : m_nDefaultVideoAdsPerBonus;
}

int GameUser::getVideoAdsDailyCount() const {
    int value = 0;
    return parameterValue(qorvex::BuildSettings::current().videoAdsDailyCountText, &value)
               ? value
               : m_nDefaultVideoAdsDailyCount;
}

int GameUser::getVideoAdsCD() const {
    int value = 0;
    return parameterValue(qorvex::BuildSettings::current().videoAdsCDText, &value) ? value
                                                                                   : m_nDefaultVideoAdsCD;
}

// The keys must match those in initWithCoder(). The bet limit is not written because it follows
// from the level. The drawn result, the last win and the booster switched on are not written
// either, so a win that has not been credited is gone after a reload.
void GameUser::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeDoubleForKey(m_dExp, "Exp");
    coder->encodeIntForKey(m_nLevel, "Level");
    coder->encodeInt64ForKey(m_lCoinsCount, "CoinsCount");
    coder->encodeDictionaryForKey(m_pSlotsDataDic, "SlotsDataDic");
    coder->encodeIntForKey(m_nBoosterX2Count, "BoosterX2Count");
    coder->encodeIntForKey(m_nBoosterX3Count, "BoosterX3Count");
    coder->encodeIntForKey(m_nBoosterX5Count, "BoosterX5Count");
    coder->encodeIntForKey(m_nBoosterX10Count, "BoosterX10Count");
    coder->encodeIntForKey(m_nDailyBonusIndex, "DailyBonusIndex");
    coder->encodeInt64ForKey(m_lDailyBonusTime, "DailyBonusTime");
    coder->encodeIntForKey(m_nLastSlotsType, "LastSlotsType");
    coder->encodeIntForKey(m_nGemsCount, "GemsCount");
    coder->encodeArrayForKey(m_pCardRecord, "CardRecord");
    coder->encodeBoolForKey(m_bOutOfCoinsSpin, "OutOfCoinsSpin");
    coder->encodeIntForKey(m_nPayCoinsCount, "PayCoinsCount");
    coder->encodeIntForKey(m_nPayGemsCount, "PayGemsCount");
    coder->encodeIntForKey(m_nPayBoostersCount, "PayBoostersCount");
    coder->encodeBoolForKey(m_bMiniSlotsUseGems, "MiniSlotsUseGems");
    coder->encodeInt64ForKey(m_lMiniSlotsFreeSpinTime, "MiniSlotsFreeSpinTime");
    coder->encodeInt64ForKey(m_lMiniSlotsCleanCDTime, "MiniSlotsCleanCDTime");
    coder->encodeIntForKey(m_nMiniSlotsCleanCDCount, "MiniSlotsCleanCDCount");
    coder->encodeBoolForKey(m_bDidFirstPurchase, "DidFirstPurchase");
    coder->encodeIntForKey(m_nVideoAdsBonusCount, "VideoAdsBonusCount");
    coder->encodeInt64ForKey(m_lVideoAdsBonusTime, "VideoAdsBonusTime");
    coder->encodeInt64ForKey(m_lShowVideoBonusTime, "ShowVideoBonusTime");
    coder->encodeInt64ForKey(m_lVideoAdsCDTime, "VideoAdsCDTime");
    coder->encodeInt64ForKey(m_lFirstPurchaseTime, "FirstPurchaseTime");
    coder->encodeBoolForKey(m_bFirstOutOfCoins, "FirstOutOfCoins");
    coder->encodeInt64ForKey(m_lCurrentLevelExp, "CurrentLevelExp");
    coder->encodeInt64ForKey(m_lNextLevelMaxExp, "NextLevelMaxExp");
    // The key is left out while no rewards have been received; initWithCoder() clears its list
    // first, so a save without the key reads as none received.
    if (!m_vReceivedAchievementRewards.empty()) {
        engine::Array* received = engine::Array::create();
        for (int id : m_vReceivedAchievementRewards) {
            received->addObject(QXNumber::create(id));
        }
        coder->encodeArrayForKey(received, kReceivedAchievementRewardsKey);
    }
}

// A saved record is outside input: balances, counts and experience below 0 read as 0, a
// card record that is not five cards 1 to 4 is dealt anew, and a level-experience divisor
// of 0 or below drops the progress within the level instead of dividing by it.
void GameUser::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    // The level is read first because the default of the experience target below depends on it.
    m_nLevel = notNegative(coder->decodeIntForKey("Level", 0));
    const double exp = coder->decodeDoubleForKey("Exp", 0.0);
    // Infinity would pass the test for above 0, so finiteness is checked as well; NaN also ends as
    // 0.
    m_dExp = std::isfinite(exp) && exp > 0.0 ? exp : 0.0;
    m_lCurrentLevelExp = notNegative(coder->decodeInt64ForKey("CurrentLevelExp", 1));
    // The target is kept as saved, because rescaleLevelExp() compares it with the level table to
    // notice a change. A save without a target takes the table's present value, and then nothing
    // is rescaled.
    m_lNextLevelMaxExp =
        coder->decodeInt64ForKey("NextLevelMaxExp", GameConfig::sharedGameConfig()->getLevelExp(m_nLevel));
    m_lCoinsCount = notNegative(coder->decodeInt64ForKey("CoinsCount", 0));
    m_nBoosterX2Count = notNegative(coder->decodeIntForKey("BoosterX2Count", 0));
    m_nBoosterX3Count = notNegative(coder->decodeIntForKey("BoosterX3Count", 0));
    m_nBoosterX5Count = notNegative(coder->decodeIntForKey("BoosterX5Count", 0));
    m_nBoosterX10Count = notNegative(coder->decodeIntForKey("BoosterX10Count", 0));
    m_nLastSlotsType = coder->decodeIntForKey("LastSlotsType", 1);
    m_nDailyBonusIndex = coder->decodeIntForKey("DailyBonusIndex", 0);
    m_lDailyBonusTime = coder->decodeInt64ForKey("DailyBonusTime", 0);
    m_nGemsCount = notNegative(coder->decodeIntForKey("GemsCount", 10));
    readCardRecord(coder);
    m_bOutOfCoinsSpin = coder->decodeBoolForKey("OutOfCoinsSpin", false);
    m_nPayCoinsCount = coder->decodeIntForKey("PayCoinsCount", 0);
    m_nPayGemsCount = coder->decodeIntForKey("PayGemsCount", 0);
    m_nPayBoostersCount = coder->decodeIntForKey("PayBoostersCount", 0);
    m_bMiniSlotsUseGems = coder->decodeBoolForKey("MiniSlotsUseGems", false);
    // In the time stamps -1 stands for "none", the same mark that boundedTime() gives.
    m_lMiniSlotsFreeSpinTime = coder->decodeInt64ForKey("MiniSlotsFreeSpinTime", -1);
    m_lMiniSlotsCleanCDTime = coder->decodeInt64ForKey("MiniSlotsCleanCDTime", -1);
    m_nMiniSlotsCleanCDCount = notNegative(coder->decodeIntForKey("MiniSlotsCleanCDCount", 0));
    m_bDidFirstPurchase = coder->decodeBoolForKey("DidFirstPurchase", false);
    m_lFirstPurchaseTime = coder->decodeInt64ForKey("FirstPurchaseTime", -1);
    m_lVideoAdsBonusTime = coder->decodeInt64ForKey("VideoAdsBonusTime", -1);
    m_nVideoAdsBonusCount = notNegative(coder->decodeIntForKey("VideoAdsBonusCount", 0));
    m_lShowVideoBonusTime = coder->decodeInt64ForKey("ShowVideoBonusTime", -1);
    m_lVideoAdsCDTime = coder->decodeInt64ForKey("VideoAdsCDTime", -1);
    m_bFirstOutOfCoins = coder->decodeBoolForKey("FirstOutOfCoins", false);

    // This replaces the whole dictionary, so it has to run before the unlocking below, which adds
    // what the save lacks.
    readSlotsDataDic(coder);
    m_vReceivedAchievementRewards.clear();
    if (engine::Array* received = coder->decodeArrayForKey(kReceivedAchievementRewardsKey)) {
        for (engine::Object* item : *received) {
            if (auto* id = engine::cast<QXNumber>(item)) {
                m_vReceivedAchievementRewards.push_back(id->intValue());
            }
        }
    }
    // Machines the level opens that the save lacks; they take the bet index of level 1 still
    // held from construction.
    unlockSlotsOpenAtLevel();
    // Only here does the limit follow the loaded level; the clamp then pulls down saved bet
    // indices that lie above it.
    m_nMaxBetIndex = BetFactory::sharedBetFactory()->getMaxBetIndex(m_nLevel);
    clampBetIndices();

    // The first-run funnel runs only for a player created in this run.
    m_bFTUE = false;
    m_nNextFTUEStep = 0;
    m_bDidFirstClickInLobby = true;

    // The order matters: rescaling needs the target as it was saved, and the bounds are checked
    // against the target that replaces it.
    rescaleLevelExp();
    boundSavedValues();
    // Comes after the bounding, which may have set m_lDailyBonusTime to -1.
    updateDailyBonusNextTime();
}

namespace {

// A saved time stamp that is none (below 0) or lies past the limit gives way to "none" (-1).
long long boundedTime(long long time, double now) {
    // A stamp of exactly now plus kMaxTimeAhead is kept, and so is 0, since only values below 0
    // mean "none".
    return time < 0 || static_cast<double>(time) > now + static_cast<double>(GameUser::kMaxTimeAhead) ? -1
                                                                                                      : time;
}

} // namespace

// Values no game writes (a damaged or edited save) are brought back within their bounds, so
// that none of them can pay out, overflow or keep a feature closed for good.
void GameUser::boundSavedValues() {
    // The level changes here after initWithCoder() has derived values from the higher one, so the
    // target, the bet limit and the bet indices must all be taken again.
    if (m_nLevel > kMaxLevel) {
        m_nLevel = kMaxLevel;
        m_lNextLevelMaxExp = GameConfig::sharedGameConfig()->getLevelExp(m_nLevel);
        m_nMaxBetIndex = BetFactory::sharedBetFactory()->getMaxBetIndex(m_nLevel);
        clampBetIndices();
    }
    // Within a level the experience stays below its target; more would level up at once (at
    // level 0, without a target, below the target of level 1).
    const long long target = m_lNextLevelMaxExp > 0
                                 ? m_lNextLevelMaxExp
                                 : GameConfig::sharedGameConfig()->getLevelExp(m_nLevel + 1);
    // Progress at or above the target is dropped, not capped: with a target of 500, a saved 499
    // stays and a saved 500 becomes 0.
    if (m_lCurrentLevelExp >= target) {
        m_lCurrentLevelExp = 0;
    }
    // Free spins get the same range, 0 to kMaxFreeSpinCount, that freeSpin() keeps while playing.
    for (const engine::Dictionary::Entry& entry : *m_pSlotsDataDic) {
        if (auto* data = engine::cast<SlotsData>(entry.object.get())) {
            const int count = data->getFreeSpinCount();
            data->setFreeSpinCount(count < 0 ? 0 : (count > kMaxFreeSpinCount ? kMaxFreeSpinCount : count));
        }
    }
    const double device = static_cast<double>(DateUtil::sharedDateUtil()->getCurrentTimeStamp());
    // For stamps in server time the later of the two clocks sets the limit, so a stamp is not
    // rejected only because one clock runs behind the other.
    const double server = DateUtil::sharedDateUtil()->getCurrentServeTime();
    // Server time: the daily wheel and the mini slots; device time: the rest.
    m_lDailyBonusTime = boundedTime(m_lDailyBonusTime, server > device ? server : device);
    m_lMiniSlotsFreeSpinTime = boundedTime(m_lMiniSlotsFreeSpinTime, server > device ? server : device);
    m_lMiniSlotsCleanCDTime = boundedTime(m_lMiniSlotsCleanCDTime, server > device ? server : device);
    m_lFirstPurchaseTime = boundedTime(m_lFirstPurchaseTime, device);
    m_lVideoAdsBonusTime = boundedTime(m_lVideoAdsBonusTime, device);
    m_lShowVideoBonusTime = boundedTime(m_lShowVideoBonusTime, device);
    m_lVideoAdsCDTime = boundedTime(m_lVideoAdsCDTime, device);
}

void GameUser::readCardRecord(QXCoder* coder) {
    engine::Array* record = soundCardRecord(coder->decodeArrayForKey("CardRecord"));
    m_pCardRecord = record ? record : randomCardRecord();
}

void GameUser::readSlotsDataDic(QXCoder* coder) {
    // The pointer belongs to the dictionary that is about to be replaced. m_nCurrentSlotsType
    // keeps its value, so selecting the same machine again takes setCurrentSlotsType() with force.
    m_pCurrentSlotsData = nullptr;
    m_pSlotsDataDic = engine::Dictionary::create();
    engine::Dictionary* saved = coder->decodeDictionaryForKey("SlotsDataDic");
    // Without a table keyed by text no machine is read, and the player is left with those that
    // unlockSlotsOpenAtLevel() adds afterwards.
    if (!saved || saved->keyType() != engine::Dictionary::KeyType::String) {
        return;
    }
    for (const engine::Dictionary::Entry& entry : *saved) {
        QXCoder* record = engine::cast<QXCoder>(entry.object.get());
        if (!record) {
            continue;
        }
        SlotsData* data = SlotsData::create();
        data->initWithCoder(record);
        // Filed under the type inside the record, not under the saved key, so that lookups by type
        // agree with the data. Of two records with the same type the later one replaces the
        // earlier.
        m_pSlotsDataDic->setObject(data, slotsKey(data->getSlotsType()));
    }
}

void GameUser::clampBetIndices() {
    for (const engine::Dictionary::Entry& entry : *m_pSlotsDataDic) {
        SlotsData* data = engine::cast<SlotsData>(entry.object.get());
        if (!data) {
            continue;
        }
        // With a limit of 4, a saved index of 7 becomes 4 and one of -2 becomes 0.
        int index = data->getBetIndex() < m_nMaxBetIndex ? data->getBetIndex() : m_nMaxBetIndex;
        data->setBetIndex(index < 0 ? 0 : index);
    }
}

// A changed level table keeps the share of the level done.
void GameUser::rescaleLevelExp() {
    const long long levelExp = GameConfig::sharedGameConfig()->getLevelExp(m_nLevel);
    if (levelExp == m_lNextLevelMaxExp) {
        return;
    }
    // Without a usable old target there is no share to carry over, and the division below would
    // fail.
    if (m_lNextLevelMaxExp <= 0) {
        m_lCurrentLevelExp = 0;
    } else {
        // With 250 of 1000 done and a new target of 2000, the progress becomes 500. The arithmetic
        // is in float, so very large values are carried over only approximately.
        const float scaled = static_cast<float>(m_lCurrentLevelExp) * static_cast<float>(levelExp) /
                             static_cast<float>(m_lNextLevelMaxExp);
        m_lCurrentLevelExp = engine::toInt64(scaled);
    }
    // Set last, since the scaling above divides by the old target.
    m_lNextLevelMaxExp = levelExp;
}

bool GameUser::isSlotsLocked(int slotsType) const {
    if (!SlotsFactory::sharedSlotsFactory()->getSlotsWithType(slotsType)) {
        engine::log("did not found slots with type:%d", slotsType);
        // An unknown type is reported as not locked, so false alone does not promise that
        // getSlotsDataWithType() returns data.
        return false;
    }
    return getSlotsDataWithType(slotsType) == nullptr;
}

int GameUser::getMaxLineCount() const {
    if (!m_pCurrentSlots) {
        return 0;
    }
    return m_nCurrentSlotsType == kAllLinesSlotsType ? kAllLinesCount : m_pCurrentSlots->getLineCount();
}

int GameUser::getBetIndex() const {
    return m_pCurrentSlotsData ? m_pCurrentSlotsData->getBetIndex() : 0;
}

int GameUser::getBetCount() const {
    if (!m_pCurrentSlotsData) {
        return 0;
    }
    const Bet* bet = BetFactory::sharedBetFactory()->getBetWithIndex(m_pCurrentSlotsData->getBetIndex());
    // An index without a bet gives 0; the total stake is then 0 as well, and spin() refuses it.
    return bet ? bet->getBetValue() : 0;
}

long long GameUser::getTotalBetCount() const {
    // Widened before the product, so that lines times bet cannot overflow an int.
    return static_cast<long long>(getLineCount()) * getBetCount();
}

bool GameUser::isMaxBet() const {
    // Both the lines and the bet index must be at their limit; maxBet() sets only the index.
    return getLineCount() == getMaxLineCount() && getBetIndex() == m_nMaxBetIndex;
}

void GameUser::maxBet() {
    if (m_pCurrentSlotsData && m_pCurrentSlots) {
        m_pCurrentSlotsData->setBetIndex(m_nMaxBetIndex);
    }
}

// The index moves in a ring from 0 to m_nMaxBetIndex: with a limit of 4, addBet() goes 3, 4, 0 and
// reduceBet() goes 1, 0, 4. An index above the limit also returns to 0 here.
void GameUser::addBet() {
    if (m_pCurrentSlotsData && m_pCurrentSlots) {
        const int index = m_pCurrentSlotsData->getBetIndex();
        m_pCurrentSlotsData->setBetIndex(index >= m_nMaxBetIndex ? 0 : index + 1);
    }
}

void GameUser::reduceBet() {
    if (m_pCurrentSlotsData && m_pCurrentSlots) {
        const int index = m_pCurrentSlotsData->getBetIndex();
        m_pCurrentSlotsData->setBetIndex(index <= 0 ? m_nMaxBetIndex : index - 1);
    }
}

bool GameUser::isAutoSpin() const {
    return m_pCurrentSlotsData && m_pCurrentSlotsData->getAutoSpin();
}

int GameUser::getFreeSpinCount() const {
    return m_pCurrentSlotsData ? m_pCurrentSlotsData->getFreeSpinCount() : 0;
}

bool GameUser::isAutoOrFreeSpin() const {
    return isAutoSpin() || getFreeSpinCount() > 0;
}

int GameUser::autoSpin(bool on) {
    if (!m_pCurrentSlotsData) {
        return kGameUserResultTypeRefused;
    }
    m_pCurrentSlotsData->setAutoSpin(on);
    return kGameUserResultTypeDone;
}

// Adds to the free spins of the current machine; a negative count takes some away. The result is
// held between 0 and kMaxFreeSpinCount.
int GameUser::freeSpin(int count) {
    if (!m_pCurrentSlotsData) {
        return kGameUserResultTypeRefused;
    }
    // The sum is made in 64 bits, so a large count reaches the limit below instead of wrapping.
    const long long total = static_cast<long long>(m_pCurrentSlotsData->getFreeSpinCount()) + count;
    m_pCurrentSlotsData->setFreeSpinCount(
        static_cast<int>(total > kMaxFreeSpinCount ? kMaxFreeSpinCount : notNegative(total)));
    return kGameUserResultTypeDone;
}

void GameUser::setCurrentSlotsType(int slotsType, bool force) {
    // The last win is given up even when the machine stays the same, so doubleUp() has nothing to
    // stake afterwards.
    m_lWinCount = 0;
    if (slotsType == m_nCurrentSlotsType && !force) {
        return;
    }
    m_nCurrentSlotsType = slotsType;
    // Null for a locked machine: it can be selected, but its bets cannot be changed and spin()
    // refuses it.
    m_pCurrentSlotsData = getSlotsDataWithType(slotsType);
    m_pCurrentSlots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(slotsType);
    if (m_pCurrentSlots) {
        m_pCurrentSlots->initSlots();
    }
}

Symbol* GameUser::getSpinTopSymbol(int reelType) const {
    // The result is null when no machine is selected or the machine has no such reel; the middle
    // and bottom symbols follow the same rule.
    Reel* reel = m_pCurrentSlots ? m_pCurrentSlots->getReel(reelType) : nullptr;
    return reel ? reel->getSpinTopSymbol() : nullptr;
}

Symbol* GameUser::getSpinMiddleSymbol(int reelType) const {
    Reel* reel = m_pCurrentSlots ? m_pCurrentSlots->getReel(reelType) : nullptr;
    return reel ? reel->getSpinMiddleSymbol() : nullptr;
}

Symbol* GameUser::getSpinBottomSymbol(int reelType) const {
    Reel* reel = m_pCurrentSlots ? m_pCurrentSlots->getReel(reelType) : nullptr;
    return reel ? reel->getSpinBottomSymbol() : nullptr;
}

// The refusals and the shortage of coins return before anything has changed. After the stake is
// taken the spin runs to its end, but the win only waits in m_pSpinResult until updateSpinResult()
// credits it.
int GameUser::spin() {
    if (!m_pCurrentSlotsData || !m_pCurrentSlots) {
        return kGameUserResultTypeRefused;
    }
    const long long bet = getTotalBetCount();
    // A stake of 0 or below would spin for nothing or pay the player to spin; a machine or a
    // bet table with a fault is not played at all.
    if (bet <= 0 || !m_pCurrentSlots->getLoadError().empty() ||
        !BetFactory::sharedBetFactory()->getLoadError().empty()) {
        return kGameUserResultTypeRefused;
    }
    // A free spin is used up before any coins and costs none, yet the full stake still counts for
    // the experience and the line bet for the win.
    if (m_pCurrentSlotsData->getFreeSpinCount() > 0) {
        m_pCurrentSlotsData->setFreeSpinCount(m_pCurrentSlotsData->getFreeSpinCount() - 1);
        AchievementController::sharedController()->freeSpin();
        GameStatistics::getInstance()->statisticsFreeSpinCount(m_nCurrentSlotsType, 1);
    } else if (bet > m_lCoinsCount) {
        return kGameUserResultTypeNotEnough;
    } else {
        m_lCoinsCount -= bet;
    }
    m_lCoinsCount = notNegative(m_lCoinsCount);

    // A tenth of the stake, in whole points.
    addExp(bet / 10);
    m_lWinCount = 0;
    GameStatistics::getInstance()->statisticsSpinCount(m_nCurrentSlotsType, 1);
    // The mark is taken back as soon as the remaining coins no longer cover another spin at this
    // bet.
    if (bet > m_lCoinsCount && m_bOutOfCoinsSpin) {
        m_bOutOfCoinsSpin = false;
    }

    checkUseBoosters();
    m_pSpinResult = m_pCurrentSlots->spin(getLineCount(), -1, -1, -1, -1, -1);
    // The line bet is fixed at the draw: changing the bet before updateSpinResult() does not
    // change what this spin pays.
    m_lSpinLineBet = getBetCount();
    m_bSpinResultCredited = false;
    // The result keeps its booster, because useBoosterOfSpin() switches the booster off when the
    // last one is used while its factor is still owed to this win.
    m_pSpinResult->setUseBoostersType(m_nUseBoostersType);
    if (m_nUseBoostersType != kBoostersTypeNone) {
        useBoosterOfSpin();
    }
    return kGameUserResultTypeDone;
}

// A booster switched on that is none of the four, or of which none is left, would multiply
// the win for nothing: it is switched off before the draw.
void GameUser::checkUseBoosters() {
    if (m_nUseBoostersType == kBoostersTypeNone) {
        return;
    }
    // The pointer is null for a type that is none of the four boosters, so it is tested before the
    // count.
    const int* count = boosterCountOf(m_nUseBoostersType);
    if (count && *count > 0) {
        return;
    }
    m_nUseBoostersType = kBoostersTypeNone;
    engine::NotificationCenter::shared().postNotification(kNotificationUseBoosters,
                                                          engine::Integer::create(0));
}

void GameUser::useBoosterOfSpin() {
    AchievementController::sharedController()->useBooster();
    // Not null here: checkUseBoosters() ran earlier in the same spin and leaves a booster switched
    // on only when its count is above 0.
    int* count = boosterCountOf(m_nUseBoostersType);
    *count -= 1;
    // Sent before the switch-off below, which would lose the type that the label is made from.
    qorvex::QXUmengHelper::event("UseBooster", boosterLabel(m_nUseBoostersType));
    if (*count == 0) {
        m_nUseBoostersType = kBoostersTypeNone;
        engine::NotificationCenter::shared().postNotification(kNotificationUseBoosters,
                                                              engine::Integer::create(0));
    }
}

// The counter behind a booster product, or null for another product, which is how credit() and
// costProduct() tell boosters from coins and gems. The spin code passes m_nUseBoostersType to it,
// so the booster types and the booster product types must have equal values.
int* GameUser::boosterCountOf(int productType) {
    switch (productType) {
    case kIAPProductTypeBoosterX2:
        return &m_nBoosterX2Count;
    case kIAPProductTypeBoosterX3:
        return &m_nBoosterX3Count;
    case kIAPProductTypeBoosterX5:
        return &m_nBoosterX5Count;
    case kIAPProductTypeBoosterX10:
        return &m_nBoosterX10Count;
    default:
        return nullptr;
    }
}

// Adds experience and carries what is left over into the next levels. Only spin() calls it here,
// with a tenth of the stake, so a stake of 95 adds 9.
void GameUser::addExp(long long exp) {
    m_lCurrentLevelExp = engine::saturatingAdd(m_lCurrentLevelExp, exp);
    BetFactory* bets = BetFactory::sharedBetFactory();
    GameConfig* config = GameConfig::sharedGameConfig();
    // One gain may pass several levels. With 90 of 100 done, a gain of 150 makes 240; the first
    // level takes 100, and if the next asks for 120, the player ends two levels up with 20.
    while (m_lCurrentLevelExp >= m_lNextLevelMaxExp && m_nLevel < kMaxLevel) {
        m_lCurrentLevelExp -= m_lNextLevelMaxExp;
        m_bLevelUp = true;
        ++m_nLevel;
        m_lNextLevelMaxExp = config->getLevelExp(m_nLevel);
        const int maxBetIndex = bets->getMaxBetIndex(m_nLevel);
        // The limit is taken over only when the new level allows more than the level before. The
        // bet indices already chosen on the machines stay as they are.
        if (bets->getMaxBetIndex(m_nLevel - 1) < maxBetIndex) {
            m_nMaxBetIndex = maxBetIndex;
        }
    }
    // At the highest level the progress stops one below the target, so a target of 500 holds it at
    // 499. This keeps the rule that experience stays below its target, which loading also checks.
    if (m_nLevel >= kMaxLevel && m_lCurrentLevelExp >= m_lNextLevelMaxExp) {
        m_lCurrentLevelExp = m_lNextLevelMaxExp > 0 ? m_lNextLevelMaxExp - 1 : 0;
    }
    if (m_bLevelUp) {
        levelUpFollowUps();
    }
}

void GameUser::levelUpFollowUps() {
    // Cleared before the unlocking, so that a value other than 0 afterwards names a machine opened
    // by this call.
    m_nUnlockSlotsType = 0;
    unlockSlotsOpenAtLevel();
    AchievementController::sharedController()->levelUp(m_nLevel);
    qorvex::QXGameCenter::reportScore(m_nLevel, qorvex::BuildSettings::current().levelLeaderboardId.c_str());
    const std::string level = std::to_string(m_nLevel);
    qorvex::QXUmengHelper::event("LevelUp", level.c_str());
    qorvex::QXUmengHelper::event("Level", ("Level_" + level).c_str());
}

// Pays out the result of the last spin(): coins first, then the missions and the notification,
// then the free spins of the scatter. With save false the caller must see to the save.
void GameUser::updateSpinResult(bool save) {
    if (!m_pSpinResult) {
        m_lWinCount = 0;
        return;
    }
    // A second call for the same spin neither pays nor saves, and m_lWinCount keeps its value,
    // which doubleUp() may have raised in the meantime.
    if (m_bSpinResultCredited) {
        return;
    }
    m_bSpinResultCredited = true;
    const int factor = getBoostersFactor(m_pSpinResult->getUseBoostersType());
    // A line bet of 50, a win count of 20 and a factor of 3 pay 3000. A negative win count pays 0,
    // and a product too large stops at the limit instead of wrapping.
    m_lWinCount = engine::saturatingMultiply(
        engine::saturatingMultiply(m_lSpinLineBet, notNegative(m_pSpinResult->getWinCount())), factor);
    m_lCoinsCount = engine::saturatingAdd(m_lCoinsCount, m_lWinCount);
    AchievementController* missions = AchievementController::sharedController();
    // The missions are told after the credit, so they see the balance with the win in it.
    missions->coins(m_lCoinsCount);
    missions->singleWinning(m_lWinCount);
    post(kNotificationUpdateCoins);
    if (ScatterResult* scatter = m_pSpinResult->getScatterResult()) {
        // The booster raises free spins as well: 10 with a factor of 2 become 20. The number is
        // written back into the result and not added to the player here; the once-only check above
        // keeps it from being multiplied twice.
        scatter->setFreeSpinCount(
            engine::clampToInt(engine::saturatingMultiply(notNegative(scatter->getFreeSpinCount()), factor)));
    }
    if (save) {
        DataSource::saveDataSource();
    }
}

// Turns the running total m_dExp of the old level table into progress within the level of the
// present one. If the old level ran from 1000 to 2000, a total of 1250 is 25 percent, and a new
// target of 600 then gives 150.
void GameUser::correctExp() {
    GameConfig* config = GameConfig::sharedGameConfig();
    const long long oldStart = config->getOldLevelExp(m_nLevel - 1);
    const long long oldEnd = config->getOldLevelExp(m_nLevel);
    const long long levelExp = config->getLevelExp(m_nLevel);
    // Whole percent of the level done, 0 to 100 (a level of no span counts as just begun).
    long long share = 0;
    const double done = m_dExp - static_cast<double>(oldStart);
    if (done > 0.0 && oldEnd > oldStart) {
        share = engine::toInt64(done / static_cast<double>(oldEnd - oldStart) * 100.0);
        // A total beyond the old level counts as 100 percent. The progress then equals the target,
        // so below the highest level the next addExp() raises the level.
        share = share > 100 ? 100 : share;
    }
    m_lNextLevelMaxExp = levelExp;
    m_lCurrentLevelExp = static_cast<long long>(static_cast<__int128>(levelExp) * share / 100);
}

// Adds to a balance and saves; costProduct() is the one that takes. A negative amount is ignored,
// without a save.
void GameUser::chargeProduct(long long amount, int productType) {
    if (amount < 0) {
        return;
    }
    credit(amount, productType);
    DataSource::saveDataSource();
}

// Changes the balance without saving, so that a caller can gather several credits in one save.
// Sums stop at the limit of their type, and a product type it does not know changes nothing and
// posts nothing.
void GameUser::credit(long long amount, int productType) {
    if (amount < 0) {
        return;
    }
    if (productType == kIAPProductTypeCoins) {
        m_lCoinsCount = engine::saturatingAdd(m_lCoinsCount, amount);
        // Coins are the only product reported to the missions here, with the new balance and not
        // the amount added.
        AchievementController::sharedController()->coins(m_lCoinsCount);
        post(kNotificationUpdateCoins);
    } else if (int* count = boosterCountOf(productType)) {
        *count = engine::clampToInt(engine::saturatingAdd(*count, amount));
        post(kNotificationUpdateBoosters);
    } else if (productType == kIAPProductTypeGems) {
        m_nGemsCount = engine::clampToInt(engine::saturatingAdd(m_nGemsCount, amount));
        post(kNotificationUpdateGems);
    }
}

// Takes the whole amount or nothing. A negative amount, which would add to the balance, and an
// unknown product are refused. Only a cost that was met is saved.
int GameUser::costProduct(long long amount, int productType) {
    if (amount < 0) {
        return kGameUserResultTypeRefused;
    }
    if (productType == kIAPProductTypeCoins) {
        if (amount > m_lCoinsCount) {
            return kGameUserResultTypeNotEnough;
        }
        m_lCoinsCount = notNegative(m_lCoinsCount - amount);
        post(kNotificationUpdateCoins);
    } else if (int* count = boosterCountOf(productType)) {
        // Compared before the subtraction: once the amount is known to be no larger than the
        // count, the cast to int below loses nothing. Gems are handled the same way.
        if (*count < amount) {
            return kGameUserResultTypeNotEnough;
        }
        *count -= static_cast<int>(amount);
        post(kNotificationUpdateBoosters);
    } else if (productType == kIAPProductTypeGems) {
        if (m_nGemsCount < amount) {
            return kGameUserResultTypeNotEnough;
        }
        m_nGemsCount -= static_cast<int>(amount);
        post(kNotificationUpdateGems);
    } else {
        return kGameUserResultTypeRefused;
    }
    // Reached only when a balance was changed; every other outcome has returned above.
    DataSource::saveDataSource();
    return kGameUserResultTypeDone;
}

// The addition for the level as a factor: 15 percent gives 1.15. A float is only approximate, so
// getCoinsWithLevelAddition() works out amounts in whole numbers instead; the same holds for gems.
float GameUser::getCoinsMultiply() const {
    return static_cast<float>(
        (LevelAdditionHandler::getInstance()->getLevelAdditionIntergerIAPCoins(m_nLevel) + 100) * 0.01);
}

float GameUser::getGemsMultiply() const {
    return static_cast<float>(
        (LevelAdditionHandler::getInstance()->getLevelAdditionIntergerIAPGems(m_nLevel) + 100) * 0.01);
}

long long GameUser::getCoinsWithLevelAddition(long long amount) const {
    return withAddition(amount,
                        LevelAdditionHandler::getInstance()->getLevelAdditionIntergerIAPCoins(m_nLevel));
}

long long GameUser::getGemsWithLevelAddition(long long amount) const {
    return withAddition(amount,
                        LevelAdditionHandler::getInstance()->getLevelAdditionIntergerIAPGems(m_nLevel));
}

long long GameUser::withAddition(long long amount, int percent) const {
    // Rounded down to whole units: 1000 with 15 percent gives 1150, and 99 with 10 percent gives
    // 108. The 128 bits hold the product before it is divided and clamped.
    const __int128 raised = static_cast<__int128>(amount) * (100 + static_cast<__int128>(percent)) / 100;
    return engine::clampToInt64(raised);
}

// Stakes the whole last win on a colour or a suit and returns the card drawn, or 0 when nothing
// was played. For a win of 300, a right colour makes m_lWinCount 600 and a right suit 1200, and
// that whole sum is paid because the 300 were taken first.
int GameUser::doubleUp(int pick) {
    // Nothing won is nothing to stake: no card, no double up counted.
    if (pick < kCardTypeClub || pick > kCardTypeBlack || m_lWinCount <= 0) {
        return 0;
    }
    // The stake is taken and saved before a card is drawn, so a run that ends in between has
    // already paid. If the coins no longer cover the win, no card is drawn.
    if (costProduct(m_lWinCount, kIAPProductTypeCoins) != kGameUserResultTypeDone) {
        return 0;
    }
    AchievementController* missions = AchievementController::sharedController();
    int card = 0;
    // In the other cases the card is picked to win: a colour gets one of its two suits, and a suit
    // gets itself. This holds only for a first double up with a win of at most 5000.
    if (missions->getDoubleUpCount() > 0 || m_lWinCount > kDoubleUpGuidedWinLimit) {
        card = RandomUtil::randomRangeInt(kCardTypeClub, kCardTypeDiamond);
    } else if (pick == kCardTypeRed) {
        card = RandomUtil::alternative() ? kCardTypeHeart : kCardTypeDiamond;
    } else if (pick == kCardTypeBlack) {
        card = RandomUtil::alternative() ? kCardTypeClub : kCardTypeSpade;
    } else {
        card = pick;
    }
    if (!m_pCardRecord) {
        m_pCardRecord = engine::Array::create();
    }
    // The record moves on like a queue: the oldest card leaves at the front and the new one joins
    // at the end, so five cards stay five, the length that loading asks for.
    if (m_pCardRecord->count() > 0) {
        m_pCardRecord->removeObjectAtIndex(0);
    }
    m_pCardRecord->addObject(QXNumber::create(card));

    int factor = 1;
    const bool won = doubleUpWins(pick, card, &factor);
    // Counted only after the draw, which asks how many double ups came before this one.
    missions->doubleUp();
    if (won) {
        m_lWinCount = engine::saturatingMultiply(m_lWinCount, factor);
        // The raised win becomes the stake of a further doubleUp(), and chargeProduct() saves it
        // together with the balance.
        chargeProduct(m_lWinCount, kIAPProductTypeCoins);
    }
    return card;
}

void GameUser::creditAchievementReward(int rewardType, int rewardCount) {
    // A reward type is used directly as a product type, so the two must share their values. The
    // amount comes first in this call, unlike in the method's own parameters.
    chargeProduct(rewardCount, rewardType);
}

void GameUser::creditAchievementRewards(int achievementID, const std::vector<std::pair<int, int>>& rewards) {
    // A repeated ID is not listed twice, but the rewards are credited on each call; whether they
    // are due is for the caller to settle with didReceiveAchievementRewards().
    if (!didReceiveAchievementRewards(achievementID)) {
        m_vReceivedAchievementRewards.push_back(achievementID);
    }
    // Credited without a save of their own: the one save below holds the rewards and the ID.
    for (const std::pair<int, int>& reward : rewards) {
        // Each pair holds the type first and the amount second, while credit() takes them the
        // other way round.
        credit(reward.second, reward.first);
    }
    DataSource::saveDataSource();
}

bool GameUser::didReceiveAchievementRewards(int achievementID) const {
    return std::find(m_vReceivedAchievementRewards.begin(), m_vReceivedAchievementRewards.end(),
                     achievementID) != m_vReceivedAchievementRewards.end();
}

namespace {

void rateAlertEvent(const char* answer, int level) {
    engine::Dictionary* attributes = engine::Dictionary::create();
    // The answer is the key and the level the value, so a rating at level 12 is sent as
    // {"DidRate": "Level_12"}.
    attributes->setObject(engine::String::create("Level_" + std::to_string(level)), answer);
    qorvex::QXUmengHelper::event("RateAlert", attributes);
}

} // namespace

void GameUser::showRateAlert() {
    qorvex::QXGameCommon::showRateAlert();
    rateAlertEvent("DidShow", m_nLevel);
}

void GameUser::rateAlertDidRate() {
    rateAlertEvent("DidRate", m_nLevel);
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    // The event goes out for each such answer, but the flag is set and saved only the first time.
    if (!app->getDidRate()) {
        app->setDidRate(true);
        DataSource::saveDataSource();
    }
}

void GameUser::rateAlertDidCancel() {
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    // Each cancel adds 5 to the stored play times and starts the count of games again from 0, so
    // 10 would become 15 and then 20. Nothing is saved here; the change goes out with the next
    // save.
    app->setShowRatePlayTimes(app->getShowRatePlayTimes() + 5);
    app->setPlayGameTimes(0);
}

// Reports the steps of the first run strictly in order and once each: after step 0 only step 1
// counts, and a repeated or skipped step is ignored.
void GameUser::updateFTUE_Step(int step) {
    if (!m_bFTUE || step != m_nNextFTUEStep) {
        return;
    }
    // A step without a name sends nothing and does not move on, so the sequence ends with the last
    // named step.
    if (const char* name = getFTUEStepName(step)) {
        qorvex::QXUmengHelper::event("FTUE", name);
        ++m_nNextFTUEStep;
    }
}

void GameUser::firstClickInLobby(int tag) {
    if (!m_bFTUE || m_bDidFirstClickInLobby) {
        return;
    }
    // A tag without a name does not use up the first click; the next click on a named item is
    // still reported.
    if (const char* name = getLobbyItemTagName(tag)) {
        qorvex::QXUmengHelper::event("FirstClickInLobby", name);
        m_bDidFirstClickInLobby = true;
    }
}
