// The house-ad kit with the Java stand-ins answering: installed games, the kit's folder, the
// pages opened, the reward alert and the analytics events; install rewards paid to the saved
// player once, across restarts and failed saves; icons downloaded and kept in the folder.
#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXKeyedArchiver.h"
#include "platform/QXAdKitHelper.h"
#include "platform/QXAdKitRequest.h"
#include "platform/QXAdUnit.h"
#include "platform/QXFeatureAlert.h"
#include "platform/QXPointWallHandler.h"
#include "platform/QXThirdPartyLib.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/base/FileUtils.h"
#include "engine/runtime/Node.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"
#include "platform/AdKitWorld.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using adkittest::AdKitWorld;
using qorvex::QXAdKitHelper;
using qorvex::QXAdUnit;
using testsupport::JavaRecorder;

namespace {

// The lobby's feature alert as far as the kit is concerned: it keeps its own copy of the
// unit and, when the player taps install, hands that copy back to the kit.
class InstallingAlert : public qorvex::QXFeatureAlert {
public:
    void reload(QXAdUnit* unit) override { m_pUnit = QXAdKitHelper::copyForAlert(unit); }
    void showInNode(engine::Node*) override {}
    // Needs a reload() before it, since that is what fills m_pUnit. The kit gets back a copy and
    // not the unit in its list, so it has to know the game by its app id and not by the object.
    void tapInstall() { QXAdKitHelper::sharedAdKitHelper()->installAdUnit(m_pUnit); }

    engine::Ref<QXAdUnit> m_pUnit;
};

// Receives one icon download.
class IconReceiver : public engine::Object {
public:
    static IconReceiver* create() { return engine::autoreleased(new IconReceiver()); }
    // The same reply is offered twice: for the unit on show and for a fresh copy with equal
    // fields. Only the first may be kept, so the match is by object and not by app id.
    void didLoadIcon(engine::HttpClient*, engine::HttpResponse* response) {
        m_sBody = response->getBody();
        m_bKeptForShown = qorvex::QXAdKitRequest::saveIconReply(response, m_pShown);
        m_bKeptForOther = qorvex::QXAdKitRequest::saveIconReply(response, QXAdUnit::create(m_pShown));
    }

    engine::Ref<QXAdUnit> m_pShown;
    std::string m_sBody;
    bool m_bKeptForShown = false;
    bool m_bKeptForOther = false;
};

long long coins() {
    return DataSource::sharedDataSource()->getGameUser()->getCoinsCount();
}

// Made without a list entry, so the points are set directly and do not come from price x 100. This
// lets a test give a unit values that the list's rules would not produce.
QXAdUnit* unitWith(const char* appID, float points) {
    QXAdUnit* unit = QXAdUnit::create();
    unit->setAppID(engine::String::create(appID));
    unit->setAppNameEn(engine::String::create(appID));
    unit->setPoints(points);
    return unit;
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class QXAdKitJvmTest : public testsupport::EnglishJvmTest {
protected:
    static void SetUpTestSuite() { AdKitWorld::startServers(); }
    static void TearDownTestSuite() { AdKitWorld::stopServers(); }
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        ASSERT_TRUE(AdKitWorld::serversRunning())
            << "python3 or openssl could not start the house-ad servers";
        m_world.setUp();
        m_sIcons = m_world.folder() + "icons";
        JavaRecorder::answerText("getQXAdKitFolderPath", m_sIcons);
    }
    void TearDown() override {
        m_world.tearDown();
        testsupport::EnglishJvmTest::TearDown();
    }
    // The game stops and starts again on the same folder: player and kit read back.
    static QXAdKitHelper* restartGame() { return AdKitWorld::restart(); }

    AdKitWorld m_world;
    std::string m_sIcons;
    testsupport::LogCapture m_log;
};

} // namespace

TEST_F(QXAdKitJvmTest, AnInstallIsRecordedThenFoundInstalledAndPaidOnceAcrossRestarts) {
    JavaRecorder::answerBooleanFor("isInstalledApp", "com.example.charlie", true);
    qorvex::QXThirdPartyLib::initQXAdKit(); // reads the file, fetches the list, checks
    AdKitWorld::run();
    QXAdKitHelper* kit = AdKitWorld::kit();
    ASSERT_EQ(kit->getFeatureUnitList()->count(), 2u); // Charlie is installed already
    EXPECT_EQ(JavaRecorder::joinedCalls("isInstalledApp"),
              (std::vector<std::string>{"com.example.alpha", "com.example.bravo", "com.example.charlie"}));

    InstallingAlert alert;
    engine::Ref<engine::Node> lobby = engine::Node::create();
    ASSERT_TRUE(kit->showFeatureAlert(&alert, lobby));
    alert.tapInstall();
    // Alpha is opened by its id through the store call and no address is opened. The same tap
    // records the click, which the save below must write before the restart can find it.
    EXPECT_EQ(JavaRecorder::joinedCalls("openAppStore"), (std::vector<std::string>{"com.example.alpha"}));
    EXPECT_TRUE(JavaRecorder::calls("openUrl").empty());
    kit->save();

    // Not installed yet: nothing paid, the click waits in the file.
    const long long start = coins();
    kit = restartGame();
    QXAdKitHelper::checkReward();
    EXPECT_EQ(coins(), start);
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);

    JavaRecorder::clear();
    JavaRecorder::answerText("getQXAdKitFolderPath", m_sIcons);
    JavaRecorder::answerBooleanFor("isInstalledApp", "com.example.alpha", true);
    // The check finds Alpha installed, adds the coins, shows one alert, sends the events, moves
    // the id to the rewarded ones and removes the click. 498.99997 points become 498 whole coins,
    // since the fraction is cut off and not rounded.
    QXAdKitHelper::checkReward();
    EXPECT_EQ(coins(), start + 498); // 4.99 x 100 = 498.99997 points in 32-bit floats
    EXPECT_EQ(JavaRecorder::joinedCalls("showAlert"),
              (std::vector<std::string>{"Congratulations! You earned 498 coins OK"}));
    EXPECT_EQ(JavaRecorder::joinedCalls("event"),
              (std::vector<std::string>{"QXAdKitFeatured Alpha_Install", "PointWall Qorvex"}));
    EXPECT_TRUE(kit->getClickedUnits()->empty());
    EXPECT_TRUE(kit->isGetReward(engine::cast<QXAdUnit>(kit->getFeatureUnitList()->objectAtIndex(0))));

    // Never again: not in this run, not after a restart, not after another click.
    QXAdKitHelper::checkReward();
    // The test has not called save() since the payment, so the coins and the paid id survive this
    // restart only because the check wrote them itself.
    kit = restartGame();
    EXPECT_EQ(coins(), start + 498);
    // A click on a game already paid for is accepted, but the next check removes it without adding
    // coins. The rewarded ids are what prevents a second payment, so they must outlive the click.
    kit->clickedToInstallAdUnit(0, alert.m_pUnit);
    QXAdKitHelper::checkReward();
    EXPECT_EQ(coins(), start + 498);
    EXPECT_TRUE(kit->getClickedUnits()->empty());
    EXPECT_EQ(JavaRecorder::calls("showAlert").size(), 1u);
}

TEST_F(QXAdKitJvmTest, AFailedSaveOrNoCreditorLeavesTheRewardUnpaidForTheNextCheck) {
    JavaRecorder::answerBoolean("isInstalledApp", true);
    QXAdKitHelper* kit = AdKitWorld::kit();
    kit->clickedToInstallAdUnit(0, unitWith("com.example.alpha", 100.0f));
    const long long start = coins();
    // While nothing credits coins, nothing is recorded as paid.
    qorvex::QXPointWallDelegate* rewards = qorvex::QXPointWallHandler::getDelegate();
    ASSERT_NE(rewards, nullptr); // registered by the library's load entry
    // The delegate is what credits coins. Without one the check has to leave the click and the
    // rewarded ids as they are, or the player would lose the reward for good. The pointer is
    // shared by the whole process, so it is put back right after the check.
    qorvex::QXPointWallHandler::setDelegate(nullptr);
    kit->check();
    qorvex::QXPointWallHandler::setDelegate(rewards);
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    EXPECT_TRUE(kit->getRewardedUnitIDs()->empty());
    // The backup the save writes first cannot be written.
    const std::string blocker = QXAdKitHelper::dataFilePath() + ".bk";
    // A directory standing at the backup's path cannot be opened as a file for writing, so the
    // save fails. The coins, the click, the rewarded ids and the alert must then all look as if no
    // check had run. Removing the directory lets the next check pay the 100 in full.
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
    kit->check();
    EXPECT_EQ(coins(), start);
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    EXPECT_TRUE(kit->getRewardedUnitIDs()->empty());
    EXPECT_TRUE(JavaRecorder::calls("showAlert").empty());

    ASSERT_EQ(rmdir(blocker.c_str()), 0);
    kit->check();
    EXPECT_EQ(coins(), start + 100);
    kit = restartGame();
    kit->check();
    EXPECT_EQ(coins(), start + 100);
}

TEST_F(QXAdKitJvmTest, GamesFoundInOneCheckArePaidTogetherAndNoRecordPaysMoreThanAGameIsWorth) {
    JavaRecorder::answerBoolean("isInstalledApp", true);
    QXAdKitHelper* kit = AdKitWorld::kit();
    // Records as a damaged or hostile file could hold them.
    const float points[] = {100.0f, 99.0f, 1e30f, -5000.0f, std::nanf(""), INFINITY};
    int n = 0;
    for (float each : points) {
        // Clicks are keyed by app id, so each record needs an id of its own, g0 to g5; with one
        // shared id they would merge into a single click.
        kit->clickedToInstallAdUnit(0, unitWith(("com.example.g" + std::to_string(n++)).c_str(), each));
    }
    ASSERT_TRUE(kit->save());
    kit = restartGame();
    const long long start = coins();
    kit->check();
    // Each record is limited to 0 to 1000 before adding: 100 + 99 + 1000 for 1e30 + 0 for -5000 +
    // 0 for not-a-number + 1000 for infinity = 2199. All six ids are recorded as rewarded,
    // including the two that paid nothing, and the player sees one alert for the whole check.
    EXPECT_EQ(coins(), start + 100 + 99 + 1000 + 1000);
    EXPECT_EQ(JavaRecorder::calls("showAlert").size(), 1u);
    EXPECT_EQ(kit->getRewardedUnitIDs()->count(), 6u);
}

TEST_F(QXAdKitJvmTest, OpensOnlyWebAndStorePagesAndOtherwiseTheStorePageOfASafeId) {
    struct Case {
        const char* appID;
        const char* appUrl;
        const char* opened; // "openUrl <url>", "openAppStore <id>" or ""
    };
    // The unit's address is used if it is an openable one; otherwise the store page of its id,
    // provided the id is safe. In the last case both are refused, so nothing is opened and
    // openAdUnit returns false, which is what an empty third column stands for.
    const Case cases[] = {
        {"com.example.a", "https://store.example/a", "openUrl https://store.example/a"},
        {"com.example.a", "market://details?id=com.example.a", "openUrl market://details?id=com.example.a"},
        {"com.example.a", "", "openAppStore com.example.a"},
        {"com.example.a", "intent://scan/#Intent;scheme=zxing;end", "openAppStore com.example.a"},
        {"com.example.a", "javascript:alert(1)", "openAppStore com.example.a"},
        {"com.example.a", "file:///sdcard/evil.apk", "openAppStore com.example.a"},
        {"../escape", "content://contacts", ""},
    };
    for (const Case& page : cases) {
        SCOPED_TRACE(page.appUrl);
        JavaRecorder::clear();
        QXAdUnit* unit = unitWith(page.appID, 0.0f);
        unit->setAppUrl(engine::String::create(page.appUrl));
        EXPECT_EQ(QXAdKitHelper::openAdUnit(unit), page.opened[0] != '\0');
        std::vector<std::string> opened;
        for (const testsupport::JavaCall& call : JavaRecorder::calls()) {
            if (call.name == "openUrl" || call.name == "openAppStore") {
                opened.push_back(call.name + " " + call.joined());
            }
        }
        EXPECT_EQ(opened,
                  page.opened[0] ? std::vector<std::string>{page.opened} : std::vector<std::string>{});
    }
}

TEST_F(QXAdKitJvmTest, TheIconFileStaysInsideTheKitsFolder) {
    QXAdUnit* unit = unitWith("com.example.alpha", 0.0f);
    unit->setIconVersion(3);
    EXPECT_EQ(unit->getIconFile()->getString(), m_sIcons + "/com.example.alpha_3.png");
    // The folder is asked for on each call and not remembered, so a new answer takes effect at
    // once. Trailing slashes are removed before the file name is added, which keeps the path the
    // same for both forms. A unit without an id and version gives the name "_1.png".
    JavaRecorder::answerText("getQXAdKitFolderPath", m_sIcons + "///");
    EXPECT_EQ(unit->getIconFile()->getString(), m_sIcons + "/com.example.alpha_3.png");
    EXPECT_EQ(QXAdUnit::create()->getIconFile()->getString(), m_sIcons + "/_1.png");

    // Only an absolute folder below the root is accepted. For anything else, and for a null answer
    // from Java, there is no icon path at all, so callers have to handle null.
    for (const char* folder : {"", "/", "relative/icons"}) {
        JavaRecorder::answerText("getQXAdKitFolderPath", folder);
        EXPECT_EQ(unit->getIconFile(), nullptr) << folder;
    }
    JavaRecorder::answerNull("getQXAdKitFolderPath");
    EXPECT_EQ(unit->getIconFile(), nullptr);

    JavaRecorder::answerText("getQXAdKitFolderPath", m_sIcons);
    for (const char* appID : {"../escape", "a/b", "/etc/passwd", ".."}) {
        // The id is set directly, past the check made on list entries, so the path has to refuse
        // it by itself. Saving depends on that path and returns false when there is none.
        unit->setAppID(engine::String::create(appID));
        EXPECT_EQ(unit->getIconFile(), nullptr) << appID;
        EXPECT_FALSE(unit->saveIconData("\x89PNG")) << appID;
    }
}

TEST_F(QXAdKitJvmTest, AnIconIsKeptOnlyWhenItDecodesWholeWithinItsLimits) {
    struct Case {
        const char* icon;
        bool kept;
    };
    const Case cases[] = {{"good", true},       {"heavy", false},  {"wide", false},
                          {"truncated", false}, {"badcrc", false}, {"text", false}};
    for (const Case& icon : cases) {
        SCOPED_TRACE(icon.icon);
        // Each case has its own id and therefore its own file, so the good icon kept in the first
        // round cannot be mistaken for a result of a later one.
        QXAdUnit* unit = unitWith((std::string("com.example.") + icon.icon).c_str(), 0.0f);
        unit->setIconUrl(
            engine::String::create(AdKitWorld::tls().url(std::string("/icon/") + icon.icon + ".png")));
        IconReceiver* receiver = IconReceiver::create();
        receiver->m_pShown = unit;
        qorvex::QXAdKitRequest* request = qorvex::QXAdKitRequest::createIconRequest(
            unit, receiver, engine::httpSelector(&IconReceiver::didLoadIcon));
        ASSERT_NE(request, nullptr);
        engine::HttpClient::shared().send(request);
        AdKitWorld::run();
        EXPECT_EQ(receiver->m_bKeptForShown, icon.kept);
        EXPECT_FALSE(receiver->m_bKeptForOther); // a reply for a unit no longer shown is dropped
        const std::string file = unit->getIconFile()->getString();
        EXPECT_EQ(exists(file), icon.kept);
        if (icon.kept) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            // The file holds the reply's bytes exactly. Decoding serves only to decide whether the
            // icon is kept; the picture is not encoded anew.
            EXPECT_EQ(bytes.str(), receiver->m_sBody);
        }
    }
    // Only the good icon reached the folder, and nothing reached the writable folder's parent.
    std::set<std::string> files = m_world.files();
    EXPECT_EQ(files, (std::set<std::string>{"icons"}));

    QXAdUnit* local = unitWith("com.example.local", 0.0f);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "content://x", ""}) {
        local->setIconUrl(engine::String::create(url));
        // The address is checked before anything is sent: one that is not a web address yields no
        // request object. Callers must therefore test the result for null before passing it to
        // send().
        EXPECT_EQ(qorvex::QXAdKitRequest::createIconRequest(local, nullptr, nullptr), nullptr) << url;
    }
}
