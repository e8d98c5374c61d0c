/*
 * Turns game events into mission progress and pays the rewards. An event method changes its
 * counter and calls updateAchievementData, which completes missions, opens their successors,
 * re-sorts the lists and saves. The dictionary holds the mission objects, while the three arrays
 * are only views of it that sortAchievementData rebuilds. Loading has a fixed order: the built-in
 * table, the archive laid over it, claims left pending, then a fresh evaluation. Claiming saves
 * the missions before it pays, so that an interrupted claim can be settled by the next load.
 */
#include "model/AchievementController.h"

#include "kit/SharedInstance.h"

#include "model/AchievementData.h"
#include "model/AchievementRewardDelegate.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/SaveFiles.h"

#include "platform/QXUmengHelper.h"

#include "kit/BuildSettings.h"
#include "kit/DictionaryPath.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/Numeric.h"
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>
#include <climits>
#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

const char* const kNotificationUpdateAchievement = "kNotificationUpdateAchievement";

namespace {

AchievementController::Toast* s_pToast = nullptr;

// Without a registered toast this gives an empty one whose isInView is false, so callers need no
// null check.
AchievementController::Toast* toast() {
    static AchievementController::Toast none;
    return s_pToast ? s_pToast : &none;
}

const char* const kRecordKey = "Achievement";
const char* const kMissionsKey = "AchievementDataDic";
// Missions claimed whose rewards may not have reached the player's save yet.
const char* const kPendingClaimsKey = "PendingClaims";

// One mission of the built-in table. Rows of a chain must stay next to each other, because
// initAchievementData finds the start of a chain by the change of type.
struct MissionRow {
    int id;
    int type;
    // Compared with the lifetime counter of the type, not with progress since the mission opened.
    int target;
    // -1 ends the chain: no mission is stored under "Achievement_-1", so the lookup finds no
    // successor.
    int nextID;
    int rewardType;
    int rewardCount;
};

// The eight chains; the first mission of each starts in progress, the others locked.
const MissionRow kMissionTable[] = {
    {1, kAchievementTypeCoins, 5000000, 2, kIAPProductTypeBoosterX2, 1},
    {2, kAchievementTypeCoins, 10000000, 3, kIAPProductTypeBoosterX3, 1},
    {3, kAchievementTypeCoins, 20000000, 4, kIAPProductTypeBoosterX5, 1},
    {4, kAchievementTypeCoins, 50000000, -1, kIAPProductTypeBoosterX10, 1},
    {21, kAchievementTypeLevel, 5, 22, kIAPProductTypeCoins, 500000},
    {22, kAchievementTypeLevel, 10, 23, kIAPProductTypeBoosterX2, 1},
    {23, kAchievementTypeLevel, 20, 24, kIAPProductTypeBoosterX3, 1},
    {24, kAchievementTypeLevel, 30, 25, kIAPProductTypeBoosterX5, 1},
    {25, kAchievementTypeLevel, 40, -1, kIAPProductTypeBoosterX10, 1},
    {31, kAchievementTypeDoubleUp, 5, 32, kIAPProductTypeCoins, 100000},
    {32, kAchievementTypeDoubleUp, 20, 33, kIAPProductTypeCoins, 1000000},
    {33, kAchievementTypeDoubleUp, 100, 34, kIAPProductTypeCoins, 5000000},
    {34, kAchievementTypeDoubleUp, 500, -1, kIAPProductTypeCoins, 10000000},
    {41, kAchievementTypeFreeSpin, 10, 42, kIAPProductTypeCoins, 100000},
    {42, kAchievementTypeFreeSpin, 50, 43, kIAPProductTypeCoins, 1000000},
    {43, kAchievementTypeFreeSpin, 100, 44, kIAPProductTypeCoins, 5000000},
    {44, kAchievementTypeFreeSpin, 200, -1, kIAPProductTypeCoins, 10000000},
    {51, kAchievementTypeBonusGame, 5, 52, kIAPProductTypeCoins, 100000},
    {52, kAchievementTypeBonusGame, 20, 53, kIAPProductTypeCoins, 1000000},
    {53, kAchievementTypeBonusGame, 50, 54, kIAPProductTypeCoins, 5000000},
    {54, kAchievementTypeBonusGame, 100, -1, kIAPProductTypeCoins, 10000000},
    {71, kAchievementTypeUseBooster, 10, 72, kIAPProductTypeCoins, 100000},
    {72, kAchievementTypeUseBooster, 20, 73, kIAPProductTypeCoins, 1000000},
    {73, kAchievementTypeUseBooster, 50, 74, kIAPProductTypeCoins, 5000000},
    {74, kAchievementTypeUseBooster, 100, -1, kIAPProductTypeCoins, 10000000},
    {81, kAchievementTypeSpin, 10, 82, kIAPProductTypeCoins, 100000},
    {82, kAchievementTypeSpin, 100, 83, kIAPProductTypeCoins, 500000},
    {83, kAchievementTypeSpin, 500, 84, kIAPProductTypeCoins, 1000000},
    {84, kAchievementTypeSpin, 1000, -1, kIAPProductTypeCoins, 5000000},
    {91, kAchievementTypeBuyCoins, 200000, 92, kIAPProductTypeCoins, 200000},
    {92, kAchievementTypeBuyCoins, 1000000, 93, kIAPProductTypeCoins, 500000},
    {93, kAchievementTypeBuyCoins, 10000000, 94, kIAPProductTypeCoins, 5000000},
    {94, kAchievementTypeBuyCoins, 100000000, -1, kIAPProductTypeCoins, 10000000},
};

// Kinds evaluated on load, in this order (coins bought waits for the next purchase).
const int kUpdateAllOrder[] = {kAchievementTypeNone,          kAchievementTypeBonusGame,
                               kAchievementTypeDoubleUp,      kAchievementTypeFreeSpin,
                               kAchievementTypeLevel,         kAchievementTypeSpin,
                               kAchievementTypeLuckySpin,     kAchievementTypeCoins,
                               kAchievementTypeSingleWinning, kAchievementTypeUseBooster};

// Used both to store and to look up missions, so the two agree; ID 21 gives "Achievement_21".
std::string missionKey(int id) {
    return "Achievement_" + std::to_string(id);
}

std::string archivePath() {
    return engine::FileUtils::shared().writablePath() + SaveFiles::kMissions;
}

// A finished mission is not evaluated again, but it still opens its successor.
bool isFinished(int status) {
    return status == kAchievementStatusCompleted || status == kAchievementStatusClaimed;
}

// Inserted before the first mission of a larger kind: by kind, then in arrival order.
void insertByKind(engine::Array* list, AchievementData* mission) {
    std::size_t at = 0;
    for (; at < list->count(); ++at) {
        auto* other = engine::cast<AchievementData>(list->objectAtIndex(at));
        // Strictly larger, so a mission goes behind those of its own kind. Adding kind 2 to a list
        // of kinds 2 and 5 stops at index 1 and gives 2, 2, 5.
        if (other && other->getAchievementType() > mission->getAchievementType()) {
            break;
        }
    }
    if (at == list->count()) {
        list->addObject(mission);
    } else {
        list->insertObject(mission, at);
    }
}

} // namespace

// The pointer is kept and used on later completions, so the toast must stay alive until another
// one or null is set.
void AchievementController::setToast(Toast* toast) {
    s_pToast = toast;
}

namespace {

qorvex::SharedInstance<AchievementController> s_controller;

} // namespace

AchievementController* AchievementController::sharedController() {
    // Held before loading, so that an observer of the first sort reaches this same instance.
    return s_controller.get([] { return new AchievementController(); },
                            [](AchievementController* controller) {
                                controller->load(DataSource::sharedDataSource()->getGameUser());
                            });
}

AchievementController* AchievementController::create(GameUser* player) {
    AchievementController* controller = new AchievementController();
    controller->load(player);
    return engine::autoreleased(controller);
}

AchievementController::AchievementController()
    : m_pCompletedArray(engine::Array::create()), m_pInProgressArray(engine::Array::create()),
      m_pDoneArray(engine::Array::create()), m_pAchievementDataDic(engine::Dictionary::create()) {}

AchievementController::~AchievementController() {
    // Records kept elsewhere (a toast in view) read the game's controller from now on.
    for (const engine::Dictionary::Entry& entry : *m_pAchievementDataDic) {
        if (auto* mission = engine::cast<AchievementData>(entry.object.get())) {
            // A mission that outlives this controller would otherwise keep pointing at freed
            // memory.
            mission->m_pController = nullptr;
        }
    }
}

// The table must be built first, since initWithCoder only restores missions that already exist.
// Pending claims come before the evaluation and the save, so both work on the settled state.
void AchievementController::load(GameUser* player) {
    // Keeps completedAchievement quiet: missions found complete while loading bring no toast and
    // no analytics event.
    m_bLoading = true;
    initAchievementData();
    const std::string path = archivePath();
    engine::Dictionary* root = qorvex::QXKeyedArchiver::unarchiveFromFile(
        qorvex::BuildSettings::current().achievementKey.c_str(), path.c_str());
    if (root) {
        if (auto* record = engine::cast<QXCoder>(root->objectForKey(std::string(kRecordKey)))) {
            initWithCoder(record);
        }
    } else if (player) {
        // Only these two counters can be taken from the player; the others start at 0.
        m_nLevel = player->getLevel();
        m_lCoinCount = player->getCoinsCount();
    }
    // Claims whose rewards did not reach the player's save before the game stopped.
    const std::vector<int> pending = m_vPendingClaims;
    // Emptied before paying, so that the saves further down no longer list these claims as
    // pending.
    m_vPendingClaims.clear();
    for (int id : pending) {
        AchievementData* mission = getAchievementData(id);
        // The player's own note decides. If it names the mission, the rewards arrived before the
        // stop and paying again would double them.
        if (player && mission && !player->didReceiveAchievementRewards(id)) {
            // The status record may have been missing or out of range, leaving the table status; a
            // mission paid here must not be open to a second claim.
            mission->setAchievementStatus(kAchievementStatusClaimed);
            payClaim(mission, player);
        }
    }
    // Counters may already be past a target. A level 7 player without an archive completes mission
    // 21 (target 5) and opens mission 22 (target 10).
    updateAllAchievementData();
    // Needed even after the evaluation, which saves only when a mission completed; settled claims
    // have to leave the archive too.
    save();
    m_bLoading = false;
}

void AchievementController::initAchievementData() {
    // Calling this again replaces the missions with fresh ones in their table status; the counters
    // stay as they are.
    m_pAchievementDataDic = engine::Dictionary::create();
    // Has to differ from the type of the first row, or mission 1 would start locked. Rows 2 to 4
    // repeat the type of row 1 and start locked; row 21 changes it and starts in progress.
    int previousType = 0;
    for (const MissionRow& row : kMissionTable) {
        const bool firstOfChain = row.type != previousType;
        previousType = row.type;
        addAchievement(row.id, row.type, row.target, row.nextID,
                       firstOfChain ? kAchievementStatusInProgress : kAchievementStatusLocked, row.rewardType,
                       row.rewardCount);
    }
}

void AchievementController::addAchievement(int id, int type, int target, int nextID, int status,
                                           int rewardType, int rewardCount) {
    AchievementData* mission = AchievementData::create();
    mission->m_pController = this;
    mission->setAchievementID(id);
    mission->setAchievementType(type);
    mission->setAchievementStatus(status);
    mission->setTargetCount(target);
    mission->setNextAchievementID(nextID);
    addReward(rewardType, rewardCount, mission);
    m_pAchievementDataDic->setObject(mission, missionKey(id));
}

void AchievementController::addReward(int rewardType, int count, AchievementData* mission) {
    if (!mission) {
        return;
    }
    engine::Dictionary* reward = engine::Dictionary::create();
    // payClaim reads the reward back under these same two keys.
    reward->setObject(engine::Integer::create(rewardType), "rewardType");
    reward->setObject(engine::Integer::create(count), "rewardCount");
    mission->getRewardArray()->addObject(reward);
}

AchievementData* AchievementController::getAchievementData(int achievementID) const {
    return engine::cast<AchievementData>(m_pAchievementDataDic->objectForKey(missionKey(achievementID)));
}

long long AchievementController::getCounterValue(int achievementType) const {
    switch (achievementType) {
    case kAchievementTypeSpin:
        return m_nSpinCount;
    case kAchievementTypeLuckySpin:
        return m_nLuckySpinCount;
    case kAchievementTypeDoubleUp:
        return m_nDoubleUpCount;
    case kAchievementTypeFreeSpin:
        return m_nFreeSpinCount;
    case kAchievementTypeBonusGame:
        return m_nBonusGameCount;
    case kAchievementTypeUseBooster:
        return m_nUseBoosterCount;
    case kAchievementTypeSingleWinning:
        return m_lSingleWinning;
    case kAchievementTypeCoins:
        return m_lCoinCount;
    case kAchievementTypeLevel:
        return m_nLevel;
    case kAchievementTypeBuyCoins:
        return m_lBuyCoinCount;
    // A kind without a case reads 0, so a mission of that kind with a positive target would never
    // complete.
    default:
        return 0;
    }
}

void AchievementController::spin() {
    // Plain addition at the largest int would overflow, which is undefined for signed values; a
    // counter that stops there stays above its targets.
    m_nSpinCount = engine::saturatingIncrement(m_nSpinCount);
    updateAchievementData(kAchievementTypeSpin);
}

void AchievementController::luckySpin() {
    m_nLuckySpinCount = engine::saturatingIncrement(m_nLuckySpinCount);
    updateAchievementData(kAchievementTypeLuckySpin);
}

void AchievementController::doubleUp() {
    m_nDoubleUpCount = engine::saturatingIncrement(m_nDoubleUpCount);
    updateAchievementData(kAchievementTypeDoubleUp);
}

void AchievementController::freeSpin() {
    m_nFreeSpinCount = engine::saturatingIncrement(m_nFreeSpinCount);
    updateAchievementData(kAchievementTypeFreeSpin);
}

void AchievementController::bonusGame() {
    m_nBonusGameCount = engine::saturatingIncrement(m_nBonusGameCount);
    updateAchievementData(kAchievementTypeBonusGame);
}

void AchievementController::useBooster() {
    m_nUseBoosterCount = engine::saturatingIncrement(m_nUseBoosterCount);
    updateAchievementData(kAchievementTypeUseBooster);
}

void AchievementController::singleWinning(long long win) {
    // A peak, not a sum: wins of 500, 300 and 800 leave 800 and evaluate twice. No row of the
    // table has this kind, so no mission completes from it.
    if (win > m_lSingleWinning) {
        m_lSingleWinning = win;
        updateAchievementData(kAchievementTypeSingleWinning);
    }
}

void AchievementController::coins(long long balance) {
    // Spending does not undo progress: after a balance of 6000000, a fall to 1000000 leaves the
    // counter alone, and mission 1 (target 5000000) stays reached.
    if (balance > m_lCoinCount) {
        m_lCoinCount = balance;
        updateAchievementData(kAchievementTypeCoins);
    }
}

void AchievementController::levelUp(int level) {
    // Set as given rather than counted up, so one call covers a jump of several levels.
    m_nLevel = level;
    updateAchievementData(kAchievementTypeLevel);
}

void AchievementController::buyCoins(long long coins) {
    // Purchases add up: 150000 and then 50000 coins reach the 200000 of mission 91.
    m_lBuyCoinCount = engine::saturatingAdd(m_lBuyCoinCount, coins);
    updateAchievementData(kAchievementTypeBuyCoins);
}

// Works in two passes: the first completes the missions of this kind, the second opens what
// follows finished ones. With levelUp(12), missions 21 (target 5) and 22 (target 10) both complete
// in the first pass, and the second opens 23 (target 20).
void AchievementController::updateAchievementData(int achievementType) {
    const double value = static_cast<double>(getCounterValue(achievementType));
    bool completed = false;
    for (const engine::Dictionary::Entry& entry : *m_pAchievementDataDic) {
        auto* mission = engine::cast<AchievementData>(entry.object.get());
        // Locked missions are not skipped, so one large step can complete several links of a chain
        // at once.
        if (!mission || mission->getAchievementType() != achievementType ||
            isFinished(mission->getAchievementStatus())) {
            continue;
        }
        // The table's targets are exact as doubles. A counter beyond 2^53 may be rounded, but it
        // is then far above them.
        if (value >= static_cast<double>(mission->getTargetCount())) {
            // Set before completedAchievement, so the toast receives a mission already marked
            // completed.
            mission->setAchievementStatus(kAchievementStatusCompleted);
            completed = true;
            completedAchievement(mission);
        }
    }
    // Without a completion nothing is sorted, posted or saved here; the changed counter stays in
    // memory until the next save().
    if (!completed) {
        return;
    }
    // Looks at every kind, not just the one evaluated, so a locked mission behind any finished one
    // opens as well. Only locked successors change, which protects those already completed or
    // claimed.
    for (const engine::Dictionary::Entry& entry : *m_pAchievementDataDic) {
        auto* mission = engine::cast<AchievementData>(entry.object.get());
        if (!mission || !isFinished(mission->getAchievementStatus())) {
            continue;
        }
        AchievementData* next = getAchievementData(mission->getNextAchievementID());
        if (next && next->getAchievementStatus() == kAchievementStatusLocked) {
            next->setAchievementStatus(kAchievementStatusInProgress);
        }
    }
    sortAchievementData();
    save();
}

void AchievementController::updateAllAchievementData() {
    for (int type : kUpdateAllOrder) {
        updateAchievementData(type);
    }
    // Evaluation sorts only on a completion; without this call the lists would stay empty after a
    // load that completes nothing.
    sortAchievementData();
}

// Empties and refills the same three arrays, so a pointer from a getter stays good but its
// contents change. Code walking one of the lists must not set off a sort midway.
void AchievementController::sortAchievementData() {
    m_pCompletedArray->removeAllObjects();
    m_pInProgressArray->removeAllObjects();
    m_pDoneArray->removeAllObjects();
    for (const engine::Dictionary::Entry& entry : *m_pAchievementDataDic) {
        auto* mission = engine::cast<AchievementData>(entry.object.get());
        if (!mission) {
            continue;
        }
        switch (mission->getAchievementStatus()) {
        case kAchievementStatusInProgress:
            insertByKind(m_pInProgressArray, mission);
            break;
        case kAchievementStatusCompleted:
            insertByKind(m_pCompletedArray, mission);
            break;
        case kAchievementStatusClaimed:
            insertByKind(m_pDoneArray, mission);
            break;
        // Locked missions appear in none of the lists.
        default:
            break;
        }
    }
    // Posted once the lists are complete, so observers can read them right away.
    engine::NotificationCenter::shared().postNotification(kNotificationUpdateAchievement);
}

void AchievementController::completedAchievement(AchievementData* mission) {
    if (!mission || m_bLoading) {
        return;
    }
    // The event goes with the toast: a mission that completes while another toast is in view gets
    // neither, though its status has changed.
    if (toast()->isInView()) {
        return;
    }
    qorvex::QXUmengHelper::event("Missions", mission->getUmengEventTitle()->getCString());
    toast()->show(mission);
}

bool AchievementController::save() {
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(QXCoder::getObjectDictionary(this), kRecordKey);
    const std::string path = archivePath();
    // Key and path must be the ones load() uses, or the archive cannot be read back.
    return qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, qorvex::BuildSettings::current().achievementKey.c_str(), path.c_str());
}

bool AchievementController::claimAchievement(AchievementData* mission, AchievementRewardDelegate* receiver) {
    // The last condition demands this controller's own object. A mission with the same ID from
    // another controller would be marked claimed there, while save() below writes the one held
    // here.
    if (!mission || !receiver || mission->getAchievementStatus() != kAchievementStatusCompleted ||
        getAchievementData(mission->getAchievementID()) != mission) {
        return false;
    }
    // The claim reaches the missions archive, with its rewards pending, before any reward
    // reaches the player's save; the player's save notes the mission with its rewards.
    mission->setAchievementStatus(kAchievementStatusClaimed);
    // Added before the save so that the archive names it. If the game stops before the player's
    // save has mission 21, the next load finds 21 pending and not received, and pays its 500000
    // coins; if it stops after that, the player's note prevents a second payment.
    m_vPendingClaims.push_back(mission->getAchievementID());
    // On failure both changes are undone, so the mission can be claimed again later.
    if (!save()) {
        m_vPendingClaims.pop_back();
        mission->setAchievementStatus(kAchievementStatusCompleted);
        return false;
    }
    // Observers run here while the claim is still listed, so a save they cause keeps it pending.
    sortAchievementData();
    // No longer pending in the missions' next save, which follows the player's.
    m_vPendingClaims.pop_back();
    payClaim(mission, receiver);
    return true;
}

// Only hands over the rewards; marking the mission claimed and keeping the pending list is up to
// the callers.
void AchievementController::payClaim(AchievementData* mission, AchievementRewardDelegate* receiver) {
    std::vector<std::pair<int, int>> rewards;
    for (engine::Object* item : *mission->getRewardArray()) {
        if (auto* reward = engine::cast<engine::Dictionary>(item)) {
            rewards.emplace_back(intAtPath(reward, "rewardType", 0), intAtPath(reward, "rewardCount", 0));
        }
    }
    // All rewards go in one call together with the mission ID, which lets the receiver record both
    // in the same save. Mission 21 arrives as one pair: the coin type and 500000.
    receiver->creditAchievementRewards(mission->getAchievementID(), rewards);
}

void AchievementController::encodeWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    // The key strings here and in initWithCoder must match. A renamed counter key would make
    // existing archives read as 0.
    coder->encodeDictionaryForKey(m_pAchievementDataDic, kMissionsKey);
    coder->encodeIntForKey(m_nBigWinCount, "BigWinCount");
    coder->encodeIntForKey(m_nBonusGameCount, "BonusGameCount");
    coder->encodeIntForKey(m_nDoubleUpCount, "DoubleUpCount");
    coder->encodeIntForKey(m_nFreeSpinCount, "FreeSpinCount");
    coder->encodeIntForKey(m_nLevel, "Level");
    coder->encodeIntForKey(m_nLuckySpinCount, "LuckySpinCount");
    coder->encodeIntForKey(m_nSpinCount, "SpinCount");
    coder->encodeIntForKey(m_nUseBoosterCount, "UseBoosterCount");
    coder->encodeInt64ForKey(m_lCoinCount, "CoinCount");
    coder->encodeInt64ForKey(m_lSingleWinning, "SingleWinning");
    coder->encodeInt64ForKey(m_lBuyCoinCount, "BuyCoinsCount");
    // Left out when empty; initWithCoder takes a missing list as no pending claims.
    if (!m_vPendingClaims.empty()) {
        engine::Array* pending = engine::Array::create();
        for (int id : m_vPendingClaims) {
            pending->addObject(QXNumber::create(id));
        }
        coder->encodeArrayForKey(pending, kPendingClaimsKey);
    }
}

// Needs the table in place, because pending IDs and status records are looked up among the
// existing missions.
void AchievementController::initWithCoder(QXCoder* coder) {
    if (!coder) {
        return;
    }
    m_nBigWinCount = coder->decodeIntForKey("BigWinCount", 0);
    m_nBonusGameCount = coder->decodeIntForKey("BonusGameCount", 0);
    m_nDoubleUpCount = coder->decodeIntForKey("DoubleUpCount", 0);
    m_nFreeSpinCount = coder->decodeIntForKey("FreeSpinCount", 0);
    m_nLevel = coder->decodeIntForKey("Level", 0);
    m_nLuckySpinCount = coder->decodeIntForKey("LuckySpinCount", 0);
    m_nSpinCount = coder->decodeIntForKey("SpinCount", 0);
    m_nUseBoosterCount = coder->decodeIntForKey("UseBoosterCount", 0);
    m_lCoinCount = coder->decodeInt64ForKey("CoinCount", 0);
    m_lSingleWinning = coder->decodeInt64ForKey("SingleWinning", 0);
    m_lBuyCoinCount = coder->decodeInt64ForKey("BuyCoinsCount", 0);
    // Entries that match no mission and repeated IDs are dropped, so load() settles a claim once:
    // a list of 21, 21, 999 leaves only 21.
    m_vPendingClaims.clear();
    if (engine::Array* pending = coder->decodeArrayForKey(kPendingClaimsKey)) {
        for (engine::Object* item : *pending) {
            auto* id = engine::cast<QXNumber>(item);
            AchievementData* mission = id ? getAchievementData(id->intValue()) : nullptr;
            if (mission && std::find(m_vPendingClaims.begin(), m_vPendingClaims.end(), id->intValue()) ==
                               m_vPendingClaims.end()) {
                m_vPendingClaims.push_back(id->intValue());
            }
        }
    }
    engine::Dictionary* saved = coder->decodeDictionaryForKey(kMissionsKey);
    // Leaves the missions in their table status, while the counters and pending claims read above
    // stay in force.
    if (!saved || saved->keyType() != engine::Dictionary::KeyType::String) {
        return;
    }
    for (const engine::Dictionary::Entry& entry : *saved) {
        auto* record = engine::cast<QXCoder>(entry.object.get());
        if (!record) {
            continue;
        }
        // Matched by the ID inside the record, not by the dictionary key. A record without an ID
        // reads 0, which no row uses, and is passed over.
        AchievementData* mission = getAchievementData(record->decodeIntForKey("AchievementID", 0));
        const int status = record->decodeIntForKey("AchievementStatus", 0);
        // A status outside the four is damage: the mission keeps its table status.
        if (mission && status >= kAchievementStatusLocked && status <= kAchievementStatusClaimed) {
            mission->initWithCoder(record);
        }
    }
}
