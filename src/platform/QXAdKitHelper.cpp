/*
 * Keeps the state of the house ads, chooses which game to feature and pays for clicked games once
 * they are installed. prepareFeatureGames() requests the list, didLoadFeatureList() stores it, and
 * showFeatureAlert() walks through it with an index that carries on between calls. An install from
 * the alert comes back through installAdUnit(), which records the unit as clicked; check() later
 * looks for clicked units that are now installed and hands them to the point wall. load() must run
 * before the other instance methods, because it creates the containers they use.
 */
#include "platform/QXAdKitHelper.h"

#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"
#include "kit/SharedInstance.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXFeatureAlert.h"
#include "platform/QXJniHelper.h"
#include "platform/QXPointWallHandler.h"
#include "platform/QXUmengHelper.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"

#include <vector>

namespace qorvex {

namespace {

const char* const kDataFileName = "qxadkitdata.bin";
const char* const kClickedUnitsKey = "clickedUnits";
const char* const kRewardedUnitIDsKey = "rewardedUnitIDs";
const char* const kFeatureUnitListKey = "featureUnitList";
const char* const kWallUnitListKey = "wallUnitList";
const char* const kUpdateFeatureListDateKey = "updateFeatureListDate";
const char* const kShowFeatureAlertDateKey = "showFeatureAlertDate";
const char* const kFeatureGameIndexKey = "featureGameIndex";

const long long kListRefreshSeconds = 86400;
const long long kHourlySeconds = 3600;
const long long kDailySeconds = 86400;

qorvex::SharedInstance<QXAdKitHelper> s_helper;
// True until the helper's constructor has read the build setting; the static readers don't create
// the helper themselves.
bool s_bShouldReward = true;

// The event of a unit's ad type, with the label "<name>_<moment>".
void sendUnitEvent(const QXAdUnit* unit, const char* moment) {
    const char* name = unit->getAdType() != kQXAdTypeFeatured ? "QXAdKitPointWall" : "QXAdKitFeatured";
    engine::String* label = engine::String::createWithFormat("%s_%s", unit->nameText(), moment);
    QXUmengHelper::event(name, label->getCString());
}

// A new saved object read from a coder record; null for anything else.
template <class T> T* decodeRecord(engine::Object* record) {
    auto* coder = engine::cast<QXCoder>(record);
    if (!coder) {
        return nullptr;
    }
    T* object = T::create();
    object->initWithCoder(coder);
    return object;
}

// Gives an empty array when the stored value is no array, so the unit lists are never null after
// load().
engine::Array* decodeUnits(engine::Object* stored) {
    engine::Array* units = engine::Array::create();
    if (auto* list = engine::cast<engine::Array>(stored)) {
        for (engine::Object* element : *list) {
            units->addObject(decodeRecord<QXAdUnit>(element));
        }
    }
    return units;
}

bool sameText(const engine::Object* element, const engine::String* text) {
    auto* other = engine::cast<engine::String>(element);
    return other && other->getString() == text->getString();
}

} // namespace

QXAdKitHelper* QXAdKitHelper::sharedAdKitHelper() {
    return s_helper.get([] { return new QXAdKitHelper(); }, [](QXAdKitHelper* kit) { kit->load(); });
}

void QXAdKitHelper::saveAdKitData() {
    // Without a helper there is no state to write, so none is created just for saving.
    if (QXAdKitHelper* kit = s_helper.peek()) {
        kit->save();
    }
}

void QXAdKitHelper::checkReward() {
    if (QXAdKitHelper* kit = s_helper.peek()) {
        kit->check();
    }
}

bool QXAdKitHelper::getShouldReward() {
    return s_bShouldReward;
}

std::string QXAdKitHelper::dataFilePath() {
    return engine::FileUtils::shared().writablePath() + kDataFileName;
}

QXAdKitHelper::QXAdKitHelper() {
    const BuildSettings& settings = BuildSettings::current();
    const std::string& rate = settings.featureAlertDisplayRateText;
    // Accepts exactly one digit from 0 to 3. "2" sets the rate 2, while "4" or "10" leaves the
    // member's initial value.
    if (rate.size() == 1 && rate[0] >= '0' && rate[0] <= '3') {
        m_nDisplayRate = rate[0] - '0';
    }
    // Only the exact text "0" turns rewards off; any other text leaves them on.
    s_bShouldReward = settings.adKitRewardSwitchText != "0";
}

QXAdKitHelper::~QXAdKitHelper() {
    if (m_pRequestManager) {
        // The manager holds this helper as its delegate and may outlive it, so the link is cut
        // here.
        m_pRequestManager->setDelegate(nullptr);
    }
}

void QXAdKitHelper::load() {
    const std::string path = dataFilePath();
    engine::Dictionary* root =
        QXKeyedArchiver::unarchiveFromFile(BuildSettings::current().adKitDataKey.c_str(), path.c_str());
    // Created before the early return, so that a missing or unreadable file still leaves every
    // container in place.
    m_pClickedUnits = engine::Dictionary::create();
    if (!root) {
        m_pRewardedUnitIDs = engine::Array::create();
        m_pFeatureUnitList = engine::Array::create();
        m_pWallUnitList = engine::Array::create();
        return;
    }
    if (auto* clicked = engine::cast<engine::Dictionary>(root->objectForKey(std::string(kClickedUnitsKey)))) {
        // The string keys of the entries mean something only in a dictionary keyed by strings.
        if (clicked->keyType() == engine::Dictionary::KeyType::String) {
            for (const engine::Dictionary::Entry& entry : clicked->entries()) {
                if (QXAdUnit* unit = decodeRecord<QXAdUnit>(entry.object)) {
                    m_pClickedUnits->setObject(unit, entry.stringKey);
                }
            }
        }
    }
    auto* rewarded = engine::cast<engine::Array>(root->objectForKey(std::string(kRewardedUnitIDsKey)));
    m_pRewardedUnitIDs = rewarded ? rewarded : engine::Array::create();
    m_pFeatureUnitList = decodeUnits(root->objectForKey(std::string(kFeatureUnitListKey)));
    m_pWallUnitList = decodeUnits(root->objectForKey(std::string(kWallUnitListKey)));
    m_pUpdateFeatureListDate =
        decodeRecord<QXAdDate>(root->objectForKey(std::string(kUpdateFeatureListDateKey)));
    m_pShowFeatureAlertDate =
        decodeRecord<QXAdDate>(root->objectForKey(std::string(kShowFeatureAlertDateKey)));
    auto* index = engine::cast<QXNumber>(root->objectForKey(std::string(kFeatureGameIndexKey)));
    // The index is taken as it was saved; showFeatureAlert() checks it against the list before
    // use.
    m_nFeatureGameIndex = index ? index->intValue() : 0;
}

// Writes the keys that load() reads, so a change to one needs the same change in the other. The
// result matters to check(), which pays only after a successful write.
bool QXAdKitHelper::save() {
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(m_pClickedUnits, kClickedUnitsKey);
    root->setObject(m_pRewardedUnitIDs, kRewardedUnitIDsKey);
    root->setObject(m_pFeatureUnitList, kFeatureUnitListKey);
    root->setObject(m_pWallUnitList, kWallUnitListKey);
    root->setObject(m_pUpdateFeatureListDate, kUpdateFeatureListDateKey);
    root->setObject(m_pShowFeatureAlertDate, kShowFeatureAlertDateKey);
    root->setObject(QXNumber::create(m_nFeatureGameIndex), kFeatureGameIndexKey);
    const std::string path = dataFilePath();
    return QXKeyedArchiver::archiveDictionarytoFile(root, BuildSettings::current().adKitDataKey.c_str(),
                                                    path.c_str());
}

bool QXAdKitHelper::isRecent(const QXAdDate* stamp, long long period) {
    if (!stamp) {
        return false;
    }
    long long elapsed = QXAdDate::create()->secondsSinceDate(stamp);
    // A stamp in the future, as after the clock was set back, counts as old and so can't block a
    // refresh or an alert for long. With a period of 3600, 3599 seconds are recent; 3600 and -5
    // are not.
    return elapsed >= 0 && elapsed < period;
}

void QXAdKitHelper::prepareFeatureGames() {
    // The date moves only when a list arrives, so after a failed request the next call asks again.
    if (isRecent(m_pUpdateFeatureListDate, kListRefreshSeconds)) {
        return;
    }
    if (!m_pRequestManager) {
        m_pRequestManager = QXAdRequestManager::create();
        m_pRequestManager->setDelegate(this);
    }
    m_pRequestManager->loadFeatureList();
}

bool QXAdKitHelper::showFeatureAlert(QXFeatureAlert* alert, engine::Node* node, bool onlyRewarded) {
    if (!alert || !node || (onlyRewarded && !s_bShouldReward)) {
        return false;
    }
    if (!m_pFeatureUnitList || m_pFeatureUnitList->empty()) {
        // The list arrives later through the delegate, so this call shows nothing either way.
        prepareFeatureGames();
        return false;
    }
    // Rate 0 never shows an alert, 2 at most one an hour, 3 at most one a day; rate 1 sets no
    // limit.
    if (m_nDisplayRate == 0 || (m_nDisplayRate == 2 && isRecent(m_pShowFeatureAlertDate, kHourlySeconds)) ||
        (m_nDisplayRate == 3 && isRecent(m_pShowFeatureAlertDate, kDailySeconds))) {
        return false;
    }
    engine::Array* list = m_pFeatureUnitList;
    // The index may lie past the end after the last unit was shown or the list has shrunk. With
    // three units, showing the one at 2 leaves 3, which starts over at 0.
    if (m_nFeatureGameIndex < 0 || static_cast<std::size_t>(m_nFeatureGameIndex) >= list->count()) {
        m_nFeatureGameIndex = 0;
    }
    // Collected first and removed after the loop, because removing during the walk would shift the
    // units still to be visited.
    std::vector<engine::Ref<engine::Object>> removed;
    QXAdUnit* shown = nullptr;
    for (std::size_t i = static_cast<std::size_t>(m_nFeatureGameIndex); i < list->count(); ++i) {
        auto* unit = engine::cast<QXAdUnit>(list->objectAtIndex(i));
        // Written as a negated comparison so that points that are not a number count as unrewarded
        // too.
        if (!unit || (onlyRewarded && !(unit->getPoints() > 0.0f))) {
            continue;
        }
        engine::String* appID = unit->getAppID();
        // The app itself, installed games and games already paid for leave the list for good,
        // until a new list is loaded.
        if ((appID && appID->getString() == BuildSettings::current().adKitAppId) || unit->isInstalled() ||
            isGetReward(unit)) {
            removed.emplace_back(unit);
            continue;
        }
        shown = unit;
        break;
    }
    engine::Ref<QXAdUnit> keep = shown;
    for (const engine::Ref<engine::Object>& unit : removed) {
        list->removeObject(unit.get());
    }
    if (!shown) {
        // The search runs from the index to the end without wrapping; the next call begins at the
        // first unit.
        m_nFeatureGameIndex = 0;
        return false;
    }
    // Looked up after the removals, which may have moved the unit. From A B C D with index 1, if B
    // is installed and C is shown, the list becomes A C D and the index 2, so D is next.
    m_nFeatureGameIndex = static_cast<int>(list->indexOfObject(shown) + 1);
    sendUnitEvent(shown, "Display");
    m_pShowFeatureAlertDate = QXAdDate::create();
    alert->reload(shown);
    alert->showInNode(node);
    return true;
}

void QXAdKitHelper::clickedToInstallAdUnit(QXAdType type, QXAdUnit* unit) {
    if (!unit) {
        return;
    }
    unit->setAdType(type);
    sendUnitEvent(unit, "Click");
    engine::String* appID = unit->getAppID();
    if (!appID) {
        return;
    }
    // A second click on the same app refreshes price and points on the record already kept, so
    // each app ID has one entry and can't be paid twice through repeated clicks.
    if (auto* known = engine::cast<QXAdUnit>(m_pClickedUnits->objectForKey(appID->getString()))) {
        known->setPrice(unit->getPrice());
        known->setPoints(unit->getPoints());
        return;
    }
    m_pClickedUnits->setObject(unit, appID->getString());
}

QXAdUnit* QXAdKitHelper::copyForAlert(const QXAdUnit* unit) {
    if (!unit) {
        return nullptr;
    }
    QXAdUnit* copy = QXAdUnit::create(unit);
    if (!s_bShouldReward) {
        copy->setPoints(0.0f);
        copy->setPrice(0.0f);
    }
    return copy;
}

void QXAdKitHelper::installAdUnit(QXAdUnit* unit) {
    if (!unit) {
        return;
    }
    // Recorded before the store opens, because check() pays only for games found among the clicked
    // units.
    clickedToInstallAdUnit(kQXAdTypeFeatured, unit);
    openAdUnit(unit);
}

// Prefers the unit's own URL and falls back to the store page of its app ID; false when neither
// passes its check.
bool QXAdKitHelper::openAdUnit(const QXAdUnit* unit) {
    if (!unit) {
        return false;
    }
    engine::String* url = unit->getAppUrl();
    if (url && QXAdKitInput::isOpenableAppUrl(url->getString())) {
        QXJniOpenUrl(url->getCString());
        return true;
    }
    engine::String* appID = unit->getAppID();
    if (appID && QXAdKitInput::isSafeAppID(appID->getString())) {
        QXJniOpenAppStore(appID->getCString());
        return true;
    }
    return false;
}

bool QXAdKitHelper::isGetReward(const QXAdUnit* unit) const {
    engine::String* appID = unit ? unit->getAppID() : nullptr;
    if (!appID) {
        return false;
    }
    for (engine::Object* element : *m_pRewardedUnitIDs) {
        if (sameText(element, appID)) {
            return true;
        }
    }
    return false;
}

bool QXAdKitHelper::hasRewardFeatureAds() const {
    if (!s_bShouldReward) {
        return false;
    }
    // Looks at points and past rewards only. showFeatureAlert() applies further conditions, so
    // true doesn't promise that an alert will appear.
    for (engine::Object* element : *m_pFeatureUnitList) {
        auto* unit = engine::cast<QXAdUnit>(element);
        if (unit && unit->getPoints() > 0.0f && !isGetReward(unit)) {
            return true;
        }
    }
    return false;
}

void QXAdKitHelper::check() {
    // Nothing is recorded as paid while nothing could credit the coins.
    if (m_pClickedUnits->empty() || !QXPointWallHandler::getDelegate()) {
        return;
    }
    // Keys are gathered first, since removing entries inside the loop would change the dictionary
    // being walked. With A installed, B already paid and C not installed, A and B are forgotten,
    // only A is rewarded and C stays for a later check.
    std::vector<std::string> forgotten;
    engine::Array* rewards = engine::Array::create();
    engine::Array* rewardedIDs = engine::Array::create();
    for (const engine::Dictionary::Entry& entry : m_pClickedUnits->entries()) {
        auto* unit = engine::cast<QXAdUnit>(entry.object.get());
        if (m_pClickedUnits->keyType() != engine::Dictionary::KeyType::String || !unit) {
            continue;
        }
        if (isGetReward(unit)) {
            forgotten.push_back(entry.stringKey);
        } else if (unit->isInstalled()) {
            forgotten.push_back(entry.stringKey);
            rewards->addObject(unit);
            if (unit->getAppID() && !unit->getAppID()->empty()) {
                rewardedIDs->addObject(unit->getAppID());
            }
        }
    }
    // Kept until the file says they were paid.
    engine::Ref<engine::Dictionary> before = engine::Dictionary::createWithDictionary(m_pClickedUnits);
    for (const std::string& key : forgotten) {
        m_pClickedUnits->removeObjectForKey(key);
    }
    if (rewards->empty()) {
        return;
    }
    std::size_t rewardedCount = m_pRewardedUnitIDs->count();
    m_pRewardedUnitIDs->addObjectsFromArray(rewardedIDs);
    // Saved before paying: if the app ends in between, the reward is lost, but it can't be paid
    // again at the next start.
    if (!save()) {
        // Not recorded, so not paid: the games wait for the next check.
        m_pClickedUnits = before;
        // Takes off just the IDs added above: with 5 before and 2 added, it stops at 5 again.
        while (m_pRewardedUnitIDs->count() > rewardedCount) {
            m_pRewardedUnitIDs->removeLastObject();
        }
        return;
    }
    for (engine::Object* unit : *rewards) {
        sendUnitEvent(engine::cast<QXAdUnit>(unit), "Install");
    }
    // Handed over in one call, after the file and the lists in memory agree that these games are
    // settled.
    QXPointWallHandler::didRecievePoint(rewards, kQXAdPlatformQorvex);
}

// Leaves the list, its date and the index alone, so the previous games can still be shown.
void QXAdKitHelper::didLoadFeatureListFailed(const char* message) {
    (void)message;
}

void QXAdKitHelper::didLoadFeatureList(engine::Array* list) {
    m_pUpdateFeatureListDate = QXAdDate::create();
    m_pFeatureUnitList = list ? list : engine::Array::create();
    // The old index belonged to the replaced list, so the walk starts at the new first game.
    m_nFeatureGameIndex = 0;
}

void QXAdKitHelper::didLoadWallListFailed(const char* message) {
    (void)message;
}

void QXAdKitHelper::didLoadWallList(engine::Array* list) {
    (void)list;
}

} // namespace qorvex
