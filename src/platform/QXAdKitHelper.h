#pragma once

#include "platform/QXAdDate.h"
#include "platform/QXAdRequestManager.h"
#include "platform/QXAdRequestManagerDelegate.h"
#include "platform/QXAdUnit.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Node;
}

namespace qorvex {

class QXFeatureAlert;

// The house-ad kit: the featured games, refreshed from the house-ad server at most once a
// day; the next one to show in the feature alert, at the build's display rate; the games the
// player chose to install; and their points, paid as coins once each when they turn up
// installed. Its lists live in "qxadkitdata.bin" in the writable folder between runs.
//
// A clock set back, or a stamp in the file from the future, makes the stamp count as long
// past: the daily refresh and the display rate never stop for good.
class QXAdKitHelper : public engine::Object, public QXAdRequestManagerDelegate {
public:
    // The one instance, made on first use (reading the file); GameStart::resetGame frees it
    // without saving.
    static QXAdKitHelper* sharedAdKitHelper();
    // save() and check() of the instance, when it exists.
    static void saveAdKitData();
    static void checkReward();
    // 3, this build's platform (Android).
    static int getPlatform() { return 3; }
    // Whether installs are rewarded (on unless the build's switch is "0").
    static bool getShouldReward();
    // The file's path: the writable folder and "qxadkitdata.bin".
    static std::string dataFilePath();

    // Downloads the featured list unless one arrived less than a day ago.
    void prepareFeatureGames();
    // Shows the next featured game that is not this game, not installed and not rewarded
    // (with points, when onlyRewarded) in the alert inside the node; true when one is shown.
    bool showFeatureAlert(QXFeatureAlert* alert, engine::Node* node, bool onlyRewarded = false);
    // Records that the player chose to install the unit (a unit without app id is not kept).
    void clickedToInstallAdUnit(QXAdType type, QXAdUnit* unit);
    // The feature alert's own copy of the unit it shows: every field but the descriptions,
    // with points and price 0 while installs are not rewarded (so the alert shows no reward).
    static QXAdUnit* copyForAlert(const QXAdUnit* unit);
    // The feature alert's install action: records the click, then opens the game's page.
    void installAdUnit(QXAdUnit* unit);
    // Opens the unit's "AppUrl" when it is http(s) or of the store's scheme, else the store
    // page of its app id (when that is safe). False when nothing was opened.
    static bool openAdUnit(const QXAdUnit* unit);
    bool isGetReward(const QXAdUnit* unit) const;
    bool hasRewardFeatureAds() const;
    // Pays the points of the clicked games now installed. The games are recorded as paid and
    // the file saved before the coins are credited; when the save fails, or no one credits
    // coins yet (QXPointWallHandler::setDelegate), nothing is paid and the games wait.
    void check();
    // Writes the file; false when it could not be written.
    bool save();
    int getFeatureAlertDisplayRate() const { return m_nDisplayRate; }

    engine::Dictionary* getClickedUnits() const { return m_pClickedUnits; }
    engine::Array* getRewardedUnitIDs() const { return m_pRewardedUnitIDs; }
    engine::Array* getFeatureUnitList() const { return m_pFeatureUnitList; }
    engine::Array* getWallUnitList() const { return m_pWallUnitList; }
    QXAdDate* getUpdateFeatureListDate() const { return m_pUpdateFeatureListDate; }
    QXAdDate* getShowFeatureAlertDate() const { return m_pShowFeatureAlertDate; }
    int getFeatureGameIndex() const { return m_nFeatureGameIndex; }
    QXAdRequestManager* getRequestManager() const { return m_pRequestManager; }

    void didLoadFeatureListFailed(const char* message) override;
    void didLoadFeatureList(engine::Array* list) override;
    void didLoadWallListFailed(const char* message) override;
    void didLoadWallList(engine::Array* list) override;

private:
    QXAdKitHelper();
    ~QXAdKitHelper() override;

    void load();
    // Whether the seconds since the stamp are below the period (a stamp ahead of now is not).
    static bool isRecent(const QXAdDate* stamp, long long period);

    int m_nDisplayRate = 1;
    engine::Ref<engine::Dictionary> m_pClickedUnits;
    engine::Ref<engine::Array> m_pRewardedUnitIDs;
    engine::Ref<engine::Array> m_pFeatureUnitList;
    engine::Ref<engine::Array> m_pWallUnitList;
    engine::Ref<QXAdDate> m_pUpdateFeatureListDate;
    engine::Ref<QXAdDate> m_pShowFeatureAlertDate;
    int m_nFeatureGameIndex = 0;
    engine::Ref<QXAdRequestManager> m_pRequestManager;
};

} // namespace qorvex
