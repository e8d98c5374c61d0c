#include "model/GameUser.h"

#include "model/BetFactory.h"
#include "model/GameConfig.h"
#include "model/SlotsData.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXNumber.h"
#include "kit/RandomUtil.h"

#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "slots/SpinResult.h"

#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

constexpr int kCardRecordLength = 5;
constexpr int kLowestCard = 1;
constexpr int kHighestCard = 4;
constexpr double kSecondsPerDay = 86400.0;

std::string slotsKey(int slotsType) {
    return "Slots_" + std::to_string(slotsType);
}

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
    long parsed = std::strtol(text.c_str(), nullptr, 10);
    *value = parsed > INT_MAX ? INT_MAX : (parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed));
    return true;
}

template <class T> T notNegative(T value) {
    return value < 0 ? 0 : value;
}

} // namespace

GameUser* GameUser::create() {
    return engine::autoreleased(new GameUser());
}

GameUser::GameUser() : m_pSlotsDataDic(engine::Dictionary::create()) {
    m_nMaxBetIndex = BetFactory::sharedBetFactory()->getMaxBetIndex(m_nLevel);
    unlockSlotsOpenAtLevel();
    m_pCardRecord = randomCardRecord();
}

GameUser::~GameUser() = default;

void GameUser::unlockSlotsOpenAtLevel() {
    SlotsFactory* factory = SlotsFactory::sharedSlotsFactory();
    for (engine::Object* item : *factory->getAllSlotsType()) {
        const int slotsType = engine::cast<engine::Integer>(item)->getValue();
        Slots* slots = factory->getSlotsWithType(slotsType);
        if (!slots) {
            continue;
        }
        const int unlockType = slots->getUnlockType();
        if ((unlockType == 1 || unlockType == 2) && m_nLevel >= slots->getUnlockLevel()) {
            unlockSlots(slotsType);
        }
    }
}

void GameUser::unlockSlots(int slotsType) {
    const std::string key = slotsKey(slotsType);
    if (m_pSlotsDataDic->objectForKey(key)) {
        return;
    }
    m_nUnlockSlotsType = slotsType;
    SlotsData* data = SlotsData::create();
    data->setSlotsType(slotsType);
    data->setBetIndex(m_nMaxBetIndex);
    m_pSlotsDataDic->setObject(data, key);
}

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
    const __int128 percent = static_cast<__int128>(m_lCurrentLevelExp) * 100 / m_lNextLevelMaxExp;
    return percent > LLONG_MAX ? LLONG_MAX
                               : (percent < LLONG_MIN ? LLONG_MIN : static_cast<long long>(percent));
}

int GameUser::getVideoCoinsFactor() const {
    const std::string& text = qorvex::BuildSettings::current().videoCoinsFactorText;
    if (text == "0" || text == "1" || text == "2") {
        return text[0] - '0';
    }
    return m_nDefaultVideoCoinsFactor;
}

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
}

// A saved record is outside input: balances, counts and experience below 0 read as 0, a
// card record that is not five cards 1 to 4 is dealt anew, and a level-experience divisor
// of 0 or below drops the progress within the level instead of dividing by it.
void GameUser::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_nLevel = notNegative(coder->decodeIntForKey("Level", 0));
    const double exp = coder->decodeDoubleForKey("Exp", 0.0);
    m_dExp = std::isfinite(exp) && exp > 0.0 ? exp : 0.0;
    m_lCurrentLevelExp = notNegative(coder->decodeInt64ForKey("CurrentLevelExp", 1));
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

    readSlotsDataDic(coder);
    // Machines the level opens that the save lacks; they take the bet index of level 1 still
    // held from construction.
    unlockSlotsOpenAtLevel();
    m_nMaxBetIndex = BetFactory::sharedBetFactory()->getMaxBetIndex(m_nLevel);
    clampBetIndices();

    // The first-run funnel runs only for a player created in this run.
    m_bFTUE = false;
    m_nNextFTUEStep = 0;
    m_bDidFirstClickInLobby = true;

    updateDailyBonusNextTime();
    rescaleLevelExp();
}

void GameUser::readCardRecord(QXCoder* coder) {
    engine::Array* record = soundCardRecord(coder->decodeArrayForKey("CardRecord"));
    m_pCardRecord = record ? record : randomCardRecord();
}

void GameUser::readSlotsDataDic(QXCoder* coder) {
    m_pCurrentSlotsData = nullptr;
    m_pSlotsDataDic = engine::Dictionary::create();
    engine::Dictionary* saved = coder->decodeDictionaryForKey("SlotsDataDic");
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
        m_pSlotsDataDic->setObject(data, slotsKey(data->getSlotsType()));
    }
}

void GameUser::clampBetIndices() {
    for (const engine::Dictionary::Entry& entry : *m_pSlotsDataDic) {
        SlotsData* data = engine::cast<SlotsData>(entry.object.get());
        if (!data) {
            continue;
        }
        int index = data->getBetIndex() < m_nMaxBetIndex ? data->getBetIndex() : m_nMaxBetIndex;
        data->setBetIndex(index < 0 ? 0 : index);
    }
}

// The first 16:00 UTC after the last claim.
void GameUser::updateDailyBonusNextTime() {
    if (m_lDailyBonusTime <= 0) {
        return;
    }
    const long long secondOfDay = m_lDailyBonusTime % 86400;
    const double h = static_cast<double>(secondOfDay / 3600);
    const double m = static_cast<double>(secondOfDay % 3600 / 60);
    const double s = static_cast<double>(secondOfDay % 60);
    const double time = static_cast<double>(m_lDailyBonusTime);
    const double next = h < 16 ? time + kSecondsPerDay - 3600.0 * h - 60.0 * m - s - 28800.0
                               : time + kSecondsPerDay - 3600.0 * (h - 16) - 60.0 * m - s;
    m_lDailyBonusNextTime = engine::toInt64(next);
}

// A changed level table keeps the share of the level done.
void GameUser::rescaleLevelExp() {
    const long long levelExp = GameConfig::sharedGameConfig()->getLevelExp(m_nLevel);
    if (levelExp == m_lNextLevelMaxExp) {
        return;
    }
    if (m_lNextLevelMaxExp <= 0) {
        m_lCurrentLevelExp = 0;
    } else {
        const float scaled = static_cast<float>(m_lCurrentLevelExp) * static_cast<float>(levelExp) /
                             static_cast<float>(m_lNextLevelMaxExp);
        m_lCurrentLevelExp = engine::toInt64(scaled);
    }
    m_lNextLevelMaxExp = levelExp;
}
