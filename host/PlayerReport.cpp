/*
 * Writes the player's whole saved state as readable text, one topic a line, for balances,
 * machines, missions, bonuses, purchases, settings and first-run flags. The values are read from
 * the shared data source, the statistics, the machine factory and the mission controller, and
 * small helpers turn times and flags into words. The order of lines is fixed, and the settings
 * line is left out when there are no settings.
 */
#include "PlayerReport.h"

#include "GameClock.h"

#include "kit/QXDate.h"
#include "model/AchievementController.h"
#include "model/AchievementData.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "model/IAPInfo.h"
#include "model/SlotsData.h"
#include "slots/SlotsFactory.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

namespace {

// Mission IDs looked up in the missions' table.
const int kLastMissionID = 1000;

// A negative time means the event has not happened. Zero is a real time and is formatted like the
// others.
std::string moment(long long seconds) {
    return seconds < 0 ? "never" : GameClock::format(seconds);
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

// Copies the factory's list into plain ints in the same order, which sets the order of machines in
// the report. The cast is unchecked, so the entries must be Integer objects.
std::vector<int> machineTypes() {
    std::vector<int> types;
    for (const engine::Ref<engine::Object>& type : *SlotsFactory::sharedSlotsFactory()->getAllSlotsType()) {
        types.push_back(static_cast<const engine::Integer*>(type.get())->getValue());
    }
    return types;
}

} // namespace

std::vector<std::string> PlayerReport::lines() {
    DataSource* source = DataSource::sharedDataSource();
    GameUser* user = source->getGameUser();
    std::vector<std::string> lines;
    // Takes the line by value, so the temporary strings built below are moved into the list rather
    // than copied.
    const auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

    // Boosters are written in the order x2/x3/x5/x10, so "1/0/2/0" means one x2 and two x5.
    add("coins " + std::to_string(user->getCoinsCount()) + " gems " + std::to_string(user->getGemsCount()) +
        " boosters " + std::to_string(user->getBoosterX2Count()) + "/" +
        std::to_string(user->getBoosterX3Count()) + "/" + std::to_string(user->getBoosterX5Count()) + "/" +
        std::to_string(user->getBoosterX10Count()) + " level " + std::to_string(user->getLevel()) + " exp " +
        std::to_string(user->getCurrentLevelExp()) + " max bet " + std::to_string(user->getMaxBetIndex()));

    const std::vector<int> types = machineTypes();
    std::string machines;
    std::string statistics;
    GameStatistics* counts = GameStatistics::getInstance();
    for (int type : types) {
        // A machine without data for this user is left out of the machines line but still appears
        // in the statistics line. An entry reads like " 3 (bet 2 free 0)"; its leading blank
        // separates it from the text before.
        if (SlotsData* data = user->getSlotsDataWithType(type)) {
            machines += " " + std::to_string(type) + " (bet " + std::to_string(data->getBetIndex()) +
                        " free " + std::to_string(data->getFreeSpinCount()) + ")";
        }
        statistics += " Slots_" + std::to_string(type) + " spins " +
                      std::to_string(counts->getSpinCount(type)) + " free " +
                      std::to_string(counts->getFreeSpinCount(type)) + " bonus " +
                      std::to_string(counts->getMiniGameCount(type));
    }
    // The unlocked count is the user's own number, not the count of the machines listed after it,
    // so the two can be compared.
    add("machines unlocked " + std::to_string(user->getUnlockSlotsCount()) + ":" + machines + " last " +
        std::to_string(user->getLastSlotsType()));
    add("statistics" + statistics);

    AchievementController* missions = AchievementController::sharedController();
    std::string statuses;
    std::string received;
    // IDs are tried one by one, both ends included, and those without a mission are skipped, so
    // gaps in the numbering do no harm. A mission with a higher ID would not be reported until the
    // limit is raised.
    for (int id = 0; id <= kLastMissionID; ++id) {
        if (AchievementData* mission = missions->getAchievementData(id)) {
            statuses += " " + std::to_string(id) + "=" + std::to_string(mission->getAchievementStatus());
            // Asked only for missions that were found, so a reward recorded under an unknown ID
            // does not show.
            if (user->didReceiveAchievementRewards(id)) {
                received += " " + std::to_string(id);
            }
        }
    }
    add("missions" + statuses);
    add("mission rewards received" + (received.empty() ? std::string(" none") : received));
    // These counters come from the mission controller and are kept apart from the statistics line
    // above, which reads its counts machine by machine.
    add("mission counters spins " + std::to_string(missions->getSpinCount()) + " lucky " +
        std::to_string(missions->getLuckySpinCount()) + " doubleup " +
        std::to_string(missions->getDoubleUpCount()) + " free " +
        std::to_string(missions->getFreeSpinCount()) + " bonus " +
        std::to_string(missions->getBonusGameCount()) + " boosters " +
        std::to_string(missions->getUseBoosterCount()) + " bigwin " +
        std::to_string(missions->getBigWinCount()) + " single " +
        std::to_string(missions->getSingleWinning()) + " level " + std::to_string(missions->getLevel()) +
        " coins " + std::to_string(missions->getCoinCount()) + " bought " +
        std::to_string(missions->getBuyCoinCount()));

    // The claimed and next times both pass through moment(), so a negative one reads "never"
    // instead of a date.
    add("daily wheel streak " + std::to_string(user->getDailyBonusIndex()) + " claimed " +
        moment(user->getDailyBonusTime()) + " next " + moment(user->getDailyBonusNextTime()));
    add("video bonus count " + std::to_string(user->getVideoAdsBonusCount()) + " claimed " +
        moment(user->getVideoAdsBonusTime()) + " shown " + moment(user->getShowVideoBonusTime()) +
        " cool-down until " + moment(user->getVideoAdsCDTime()));
    add("first purchase bought " + yesNo(user->isDidFirstPurchase()) + " window " +
        moment(user->getFirstPurchaseTime()));
    add("mini slots on gems " + yesNo(user->isMiniSlotsUseGems()) + " free spin " +
        moment(user->getMiniSlotsFreeSpinTime()) + " cool-down ended " +
        moment(user->getMiniSlotsCleanCDTime()) + " times " +
        std::to_string(user->getMiniSlotsCleanCDCount()));

    // The purchase record itself must exist, but its parts may be null: no product table counts as
    // 0 purchases, and no paid date reads "never".
    IAPInfo* purchases = source->getIAPInfo();
    engine::Dictionary* products = purchases->getPurchasedProducts();
    qorvex::QXDate* paid = purchases->getLastPaidDate();
    // The cast drops any fraction of a second, since moment() works on whole seconds.
    add("purchases " + std::to_string(products ? products->count() : 0) + " last paid " +
        (paid ? moment(static_cast<long long>(paid->getSecondsSince1970())) : std::string("never")) +
        " paid coins " + std::to_string(user->getPayCoinsCount()) + " gems " +
        std::to_string(user->getPayGemsCount()) + " boosters " + std::to_string(user->getPayBoostersCount()));
    // Without settings the line is skipped, so a reader should find lines by their first words,
    // not by position.
    if (AppSetting* settings = source->getAppSetting()) {
        add("settings music " + yesNo(settings->getIsBackgroundSoundOn()) + " sounds " +
            yesNo(settings->getIsEffectSoundOn()) + " notifications " +
            yesNo(settings->getIsNotificationOn()));
    }
    // The flags are printed as stored, one yes or no for each, with no conclusion drawn from them.
    add("first run FTUE " + yesNo(user->isFTUE()) + " first in lobby " + yesNo(user->isFirstInLobbyLayer()) +
        " first out of coins " + yesNo(user->isFirstOutOfCoins()) + " out-of-coins spin " +
        yesNo(user->isOutOfCoinsSpin()));
    return lines;
}
