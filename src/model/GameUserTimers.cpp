// The player's timers: the daily wheel and its 16:00 UTC reset, the video bonus with its
// daily count and cool-down, the first-purchase window and the mini-slots cool-down.
#include "model/GameUser.h"

#include "model/DataSource.h"
#include "model/GameUserDefine.h"

#include "kit/DateUtil.h"
#include "kit/QXDate.h"

#include "engine/base/Numeric.h"
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>

namespace {

constexpr long long kDaySeconds = 86400;
constexpr double kSecondsPerDay = 86400.0;
constexpr long long kFirstPurchaseWindowSeconds = 3600;
constexpr int kMiniSlotsCleanCDCostStep = 2;
constexpr int kMiniSlotsCleanCDCostMax = 50;

// The device clock, in whole seconds.
long long deviceTime() {
    return DateUtil::sharedDateUtil()->getCurrentTimeStamp();
}

// The device clock moved by the time server's offset, in seconds.
double serverTime() {
    return DateUtil::sharedDateUtil()->getCurrentServeTime();
}

bool isServerTimeKnown() {
    return DateUtil::sharedDateUtil()->getRequestServerTimeStatus() == kRequestServerTimeStatusLoaded;
}

// 00:00:00 local time of the moment's day.
long long localMidnight(long long time) {
    qorvex::QXDate* day = qorvex::QXDate::createWithSecondsSince1970(static_cast<double>(time));
    day->setHour(0);
    day->setMinute(0);
    day->setSecond(0);
    return engine::toInt64(day->getSecondsSince1970());
}

} // namespace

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
    // Before 16:00 the result is 16:00 of the same UTC day, from then on 16:00 of the next. A
    // claim at 10:30:00 adds 86400 - 36000 - 1800 - 28800 = 19800 seconds, which is 5 h 30 min;
    // one at 17:15:00 adds 86400 - 3600 - 900 = 81900, or 22 h 45 min.
    const double next = h < 16 ? time + kSecondsPerDay - 3600.0 * h - 60.0 * m - s - 28800.0
                               : time + kSecondsPerDay - 3600.0 * (h - 16) - 60.0 * m - s;
    m_lDailyBonusNextTime = engine::toInt64(next);
}

// Seconds until the next claim by the server's clock, never negative; 0 also when no next time is
// set, which checkDailyBonus reads as ready.
double GameUser::getDiffTimeToRefreshFreeTable() const {
    if (m_lDailyBonusNextTime <= 0) {
        return 0.0;
    }
    const long long left = engine::toInt64(static_cast<double>(m_lDailyBonusNextTime) - serverTime());
    return left > 0 ? static_cast<double>(left) : 0.0;
}

bool GameUser::checkDailyBonus() {
    if (!isServerTimeKnown()) {
        return false;
    }
    // More than a whole day past the next time the streak is wiped, so claimDailyBonus starts
    // again at index 0. Asking alone is enough to do this, and nothing is saved here.
    if (m_lDailyBonusNextTime > 0 &&
        engine::toInt64(serverTime() - static_cast<double>(m_lDailyBonusNextTime)) > kDaySeconds) {
        m_lDailyBonusTime = -1;
        m_nDailyBonusIndex = -1;
        m_lDailyBonusNextTime = -1;
        return true;
    }
    return engine::toInt64(getDiffTimeToRefreshFreeTable()) <= 0;
}

bool GameUser::claimDailyBonus(int coins) {
    if (!checkDailyBonus()) {
        return false;
    }
    // A broken streak (or a damaged negative one) starts again at 0.
    m_nDailyBonusIndex = m_nDailyBonusIndex < 0 ? 0 : engine::saturatingIncrement(m_nDailyBonusIndex);
    // The claim time must be set before the next time is derived from it.
    m_lDailyBonusTime = engine::toInt64(serverTime());
    updateDailyBonusNextTime();
    chargeProduct(std::max(coins, 0), kIAPProductTypeCoins);
    return true;
}

// Tests the count as stored: on a new day it still holds the old one until resetVideoAdsBonusCount
// has run.
bool GameUser::isVideoAdsBonusAvailable() const {
    return m_nVideoAdsBonusCount < getVideoAdsDailyCount() && deviceTime() >= m_lVideoAdsCDTime;
}

void GameUser::resetVideoAdsBonusCount() {
    if (m_lVideoAdsBonusTime < 1) {
        return;
    }
    // Compares local calendar days, not 24 hours: a bonus taken at 23:50 stops counting at
    // midnight, and its cool-down goes too. A clock set back to an earlier day resets nothing.
    if (localMidnight(m_lVideoAdsBonusTime) < localMidnight(deviceTime())) {
        m_nVideoAdsBonusCount = 0;
        m_lVideoAdsBonusTime = -1;
        m_lVideoAdsCDTime = -1;
        DataSource::saveDataSource();
    }
}

bool GameUser::claimVideoAdsBonus() {
    resetVideoAdsBonusCount();
    if (!isVideoAdsBonusAvailable()) {
        return false;
    }
    const long long now = deviceTime();
    const int coins = engine::clampToInt(getCoinsWithLevelAddition(getVideoAdsPerBonus()));
    m_nVideoAdsBonusCount = engine::saturatingIncrement(m_nVideoAdsBonusCount);
    m_lVideoAdsBonusTime = now;
    m_lVideoAdsCDTime = engine::saturatingAdd(now, getVideoAdsCD());
    // Saves the count and the cool-down with the coins.
    chargeProduct(std::max(coins, 0), kIAPProductTypeCoins);
    engine::NotificationCenter::shared().postNotification(kNotificationClaimVideoAdsBonus);
    return true;
}

// The field holds the end of the window, not its start. A window opened at 1000 ends at 4600, and
// the next opens on the first call after 91000, a full day past that end; a negative value opens
// one at once.
void GameUser::updateFirstPurchaseTime() {
    const long long now = deviceTime();
    if (m_lFirstPurchaseTime < 0 || now - m_lFirstPurchaseTime > kDaySeconds) {
        m_lFirstPurchaseTime = now + kFirstPurchaseWindowSeconds;
        DataSource::saveDataSource();
    }
}

bool GameUser::isFirstPurchaseEnabled() {
    if (m_bDidFirstPurchase) {
        return false;
    }
    updateFirstPurchaseTime();
    return deviceTime() < m_lFirstPurchaseTime;
}

long long GameUser::getFirstPurchaseTimeInterval() {
    const long long now = deviceTime();
    const long long left = engine::saturatingAdd(m_lFirstPurchaseTime, -now);
    // An end more than an hour ahead can come from a device clock set back; it is pulled in to one
    // hour from now. Past the end the result is zero or negative.
    if (left > kFirstPurchaseWindowSeconds) {
        m_lFirstPurchaseTime = now + kFirstPurchaseWindowSeconds;
        return kFirstPurchaseWindowSeconds;
    }
    return left;
}

int GameUser::getMiniSlotsCleanCDCost() const {
    // 2 gems for the first clean, 4 for the second, 50 from the 25th on (count 24: 2 * 25). The
    // 64-bit sum keeps a count at the int limit from overflowing.
    const long long cost = kMiniSlotsCleanCDCostStep * (static_cast<long long>(m_nMiniSlotsCleanCDCount) + 1);
    return cost < kMiniSlotsCleanCDCostMax ? static_cast<int>(cost) : kMiniSlotsCleanCDCostMax;
}

int GameUser::cleanMiniSlotsCD(int shownCost) {
    (void)shownCost;
    // The shown price has no say: the charge comes from the stored count.
    return cleanMiniSlotsCD();
}

int GameUser::cleanMiniSlotsCD() {
    // Paid first, at the price before the count rises; when the payment is not done, its result
    // goes back and the fields below keep their values.
    const int result = costProduct(getMiniSlotsCleanCDCost(), kIAPProductTypeGems);
    if (result != kGameUserResultTypeDone) {
        return result;
    }
    m_bMiniSlotsUseGems = true;
    m_lMiniSlotsFreeSpinTime = -1;
    m_nMiniSlotsCleanCDCount = engine::saturatingIncrement(m_nMiniSlotsCleanCDCount);
    m_lMiniSlotsCleanCDTime = engine::toInt64(serverTime());
    DataSource::saveDataSource();
    return kGameUserResultTypeDone;
}
