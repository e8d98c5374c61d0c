/*
 * Drives the house-ad kit against loopback servers, a clock the tests set and build settings they
 * change, and checks what it keeps, shows, clicks and saves. A list travels from the request
 * manager, which parses, filters and sorts it, to a delegate, and the kit is such a delegate.
 * Tests either fetch through a server, call the parser, or hand a ready list to
 * didLoadFeatureList. Requests wait in the shared HttpClient until AdKitWorld::run(), so
 * pendingCount() read before it tells whether a download was started. State survives
 * AdKitWorld::restart() only through the data file, so tests save first.
 */
#include "platform/QXAdKitHelper.h"
#include "kit/BuildSettings.h"
#include "kit/QXCoder.h"
#include "kit/QXJSON.h"
#include "kit/QXKeyedArchiver.h"
#include "kit/QXNumber.h"
#include "platform/QXAdDate.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXAdRequestManager.h"
#include "platform/QXAdRequestManagerDelegate.h"
#include "platform/QXAdUnit.h"
#include "platform/QXFeatureAlert.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Node.h"
#include "platform/AdKitWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using adkittest::AdKitWorld;
using adkittest::kNow;
using engine::Clock;
using qorvex::BuildSettings;
using qorvex::QXAdDate;
using qorvex::QXAdKitHelper;
using qorvex::QXAdKitInput;
using qorvex::QXAdRequestManager;
using qorvex::QXAdUnit;

namespace {

// The feature alert as the kit sees it: it records what it was asked to show.
class RecordingAlert : public qorvex::QXFeatureAlert {
public:
    // Each show adds one name, so m_shown gives the order of the walk and its last element is the
    // latest game shown. The unit itself is not kept.
    void reload(QXAdUnit* unit) override { m_shown.push_back(unit->nameText()); }
    void showInNode(engine::Node* node) override { m_pNode = node; }

    std::vector<std::string> m_shown;
    // A plain pointer that owns nothing; the tests keep the node alive in a Ref of their own for
    // as long as the alert is used.
    engine::Node* m_pNode = nullptr;
};

// What a list download reported.
class RecordingDelegate : public qorvex::QXAdRequestManagerDelegate {
public:
    // The text is copied into a std::string, so it can be read after the reply that carried it is
    // gone.
    void didLoadFeatureListFailed(const char* message) override { m_failures.push_back(message); }
    void didLoadFeatureList(engine::Array* list) override { m_pList = list; }
    void didLoadWallListFailed(const char*) override {}
    void didLoadWallList(engine::Array*) override {}

    std::vector<std::string> m_failures;
    // Held through a Ref because fetch() returns this delegate after its request manager has gone.
    // It stays null when no list arrived, which is how the tests tell a refusal from an empty
    // list.
    engine::Ref<engine::Array> m_pList;
};

// An element of another kind becomes "?" instead of being left out, so the result has one entry
// per element and a stray object shows up in the comparison. The array must not be null, as it is
// dereferenced at once; callers rule that out first where a download may have failed.
std::vector<std::string> names(const engine::Array* units) {
    std::vector<std::string> result;
    for (engine::Object* element : *units) {
        auto* unit = engine::cast<QXAdUnit>(element);
        result.push_back(unit ? unit->nameText() : "?");
    }
    return result;
}

engine::Dictionary* entryOf(const std::string& json) {
    return engine::cast<engine::Dictionary>(qorvex::QXJSON::create()->objectWithString(json.c_str()));
}

// A featured game of the given id and name made as from the list.
QXAdUnit* game(const std::string& appID, const std::string& name, const std::string& price = "1") {
    // The price goes in as text because the list's rules read a number there as missing. The
    // default "1" makes 1 x 100 = 100 points, so a game made this way carries a reward unless the
    // price is "0". The arguments are pasted into the JSON unescaped and must hold no quotes or
    // backslashes.
    return QXAdUnit::create(
        entryOf("{\"AppID\":\"" + appID + "\",\"Name\":\"" + name + "\",\"Price\":\"" + price + "\"}"));
}

// Keeps the given order and filters nothing. Such a list skips parseFeatureList, so it can hold
// this game's own id, which the parser would have dropped.
engine::Array* listOf(std::initializer_list<QXAdUnit*> units) {
    engine::Array* list = engine::Array::create();
    for (QXAdUnit* unit : units) {
        list->addObject(unit);
    }
    return list;
}

engine::Dictionary* readFile() {
    bool ok = false;
    // Uses the same key and path as the kit, so it reads what save() wrote. A failed read is noted
    // but does not stop the test, and callers check the returned root before using it.
    engine::Dictionary* root = qorvex::QXKeyedArchiver::unarchiveFromFile(
        BuildSettings::current().adKitDataKey.c_str(), QXAdKitHelper::dataFilePath().c_str(), &ok);
    EXPECT_TRUE(ok);
    return root;
}

class QXAdKitHelperTest : public testing::Test {
protected:
    static void SetUpTestSuite() { AdKitWorld::startServers(); }
    static void TearDownTestSuite() { AdKitWorld::stopServers(); }
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still call TearDown, so
        // m_world.tearDown() can run without a setUp() before it.
        ASSERT_TRUE(AdKitWorld::serversRunning())
            << "python3 or openssl could not start the house-ad servers";
        m_world.setUp();
    }
    void TearDown() override { m_world.tearDown(); }

    // Downloads the list now (the kit's refresh, whether due or not).
    QXAdKitHelper* download() {
        QXAdKitHelper* kit = AdKitWorld::kit();
        // This queues a request when there is no date yet, when the last list is at least 86400 s
        // old or when its date lies in the future; run() then carries the request to its reply. A
        // test that wants a second download moves the clock first.
        kit->prepareFeatureGames();
        AdKitWorld::run();
        return kit;
    }
    // The reports of one download by a manager of its own.
    RecordingDelegate fetch() {
        // The manager gets a plain pointer to this local, so run() has to finish the request
        // before the function returns. The kit is not involved: its list and its date stay
        // untouched, and only the messages and the list of this one request come back.
        RecordingDelegate delegate;
        engine::Ref<QXAdRequestManager> manager = QXAdRequestManager::create();
        manager->setDelegate(&delegate);
        manager->loadFeatureList();
        AdKitWorld::run();
        return delegate;
    }

    AdKitWorld m_world;
    testsupport::LogCapture m_log;
};

} // namespace

TEST_F(QXAdKitHelperTest, StartsEmptyAndItsFirstSaveWritesTheFiveKeysOfAnEmptyKit) {
    QXAdKitHelper* kit = AdKitWorld::kit();
    EXPECT_TRUE(kit->getClickedUnits()->empty());
    EXPECT_TRUE(kit->getRewardedUnitIDs()->empty());
    EXPECT_TRUE(kit->getFeatureUnitList()->empty());
    EXPECT_EQ(kit->getUpdateFeatureListDate(), nullptr);
    EXPECT_EQ(kit->getShowFeatureAlertDate(), nullptr);
    EXPECT_EQ(kit->getFeatureGameIndex(), 0);
    EXPECT_EQ(kit->getFeatureAlertDisplayRate(), 1);

    ASSERT_TRUE(kit->save());
    engine::Dictionary* root = readFile();
    ASSERT_NE(root, nullptr);
    // Keys are gathered in the order of the file's entries, so the comparison fixes their order as
    // well as their names. Both dates are still null at this point and therefore have no key; a
    // reader has to accept their absence.
    std::vector<std::string> keys;
    for (const auto& entry : root->entries()) {
        keys.push_back(entry.stringKey);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"clickedUnits", "rewardedUnitIDs", "featureUnitList",
                                              "wallUnitList", "featureGameIndex"}));
}

TEST_F(QXAdKitHelperTest, FetchesTheListOverHttpsSortedAndReadsItBackAfterARestart) {
    QXAdKitHelper* kit = download();
    EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    ASSERT_NE(kit->getUpdateFeatureListDate(), nullptr);
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), kNow);
    auto* alpha = engine::cast<QXAdUnit>(kit->getFeatureUnitList()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(alpha->getPrice(), 4.99f);
    EXPECT_EQ(alpha->getPoints(), 4.99f * 100.0f); // 498.99997 in 32-bit floats
    EXPECT_EQ(alpha->getIconUrl()->getString(), AdKitWorld::tls().url("/icon/good.png"));
    ASSERT_TRUE(kit->save());

    // No request is sent after this restart, so the list, the date and each field checked below
    // can only come from the file written by save().
    kit = AdKitWorld::restart();
    EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    ASSERT_NE(kit->getUpdateFeatureListDate(), nullptr);
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), kNow);
    auto* bravo = engine::cast<QXAdUnit>(kit->getFeatureUnitList()->objectAtIndex(1));
    EXPECT_EQ(bravo->getAppUrl()->getString(), "https://store.example/bravo");
    EXPECT_EQ(bravo->getPoints(), 99.0f);
    EXPECT_EQ(bravo->getAppType(), 2);
}

TEST_F(QXAdKitHelperTest, RefreshesAtMostOnceADayAcrossRestarts) {
    download()->save();
    AdKitWorld::restart();
    // One second short of a day queues nothing; the next second makes it 86399 + 1 = 86400 and
    // queues exactly one request. The stamp was read back from the file, so restarting the game
    // does not make the list due earlier.
    Clock::advance(86399);
    AdKitWorld::kit()->prepareFeatureGames();
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
    Clock::advance(1);
    AdKitWorld::kit()->prepareFeatureGames();
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
    AdKitWorld::run();
    EXPECT_EQ(AdKitWorld::kit()->getUpdateFeatureListDate()->getSeconds(), kNow + 86400);
}

TEST_F(QXAdKitHelperTest, AClockSetBackOrAStampFromTheFutureDoesNotStopTheDailyRefresh) {
    // A stamp written while the clock ran ten years ahead.
    Clock::setTime(kNow + 10LL * 365 * 86400);
    download()->save();
    Clock::setTime(kNow);
    QXAdKitHelper* kit = AdKitWorld::restart();
    // The stored stamp is now 315360000 s ahead, so the time since it is negative. Negative time
    // counts as due; waiting for it to grow to 86400 would hold the refresh back for ten years.
    // The arriving list then replaces the stamp with the present time.
    kit->prepareFeatureGames();
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
    AdKitWorld::run();
    EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), kNow);

    // Then the clock goes back an hour: due again, not a day later.
    Clock::setTime(kNow - 3600);
    kit->prepareFeatureGames();
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
}

TEST_F(QXAdKitHelperTest, AsksPlainHttpOnlyWhenTheBuildAllowsIt) {
    BuildSettings& settings = BuildSettings::current();
    // The HTTPS address answers with an error while the plain one holds a good list. With plain
    // HTTP not allowed, the single failure is the HTTPS status and the plain address is not tried;
    // once allowed, the same two addresses give the list.
    settings.houseAdHttpsRoot = AdKitWorld::tls().url("/house/error");
    settings.houseAdHttpRoot = AdKitWorld::plain().url("/house/good");
    RecordingDelegate refused = fetch();
    EXPECT_EQ(refused.m_pList, nullptr);
    EXPECT_EQ(refused.m_failures, (std::vector<std::string>{"HTTP status 500"}));

    settings.houseAdAllowsPlainHttp = true;
    RecordingDelegate allowed = fetch();
    ASSERT_NE(allowed.m_pList, nullptr);
    EXPECT_EQ(names(allowed.m_pList), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));

    // A plain address in the HTTPS setting is not asked as such.
    settings.houseAdAllowsPlainHttp = false;
    settings.houseAdHttpsRoot = AdKitWorld::plain().url("/house/good");
    // The address does serve the list, as the request before showed, so a null list here means
    // that the setting was refused for its scheme. It is still reported, once, so the delegate is
    // not left waiting.
    RecordingDelegate plainAsSecure = fetch();
    EXPECT_EQ(plainAsSecure.m_pList, nullptr);
    EXPECT_EQ(plainAsSecure.m_failures.size(), 1u);
}

TEST_F(QXAdKitHelperTest, AServerWhoseCertificateIsNotTrustedGivesNoList) {
    // The loopback server's certificate is trusted only through the test's own CA file.
    engine::HttpClient::shared().setCaFile("");
    RecordingDelegate untrusted = fetch();
    EXPECT_EQ(untrusted.m_pList, nullptr);
    ASSERT_EQ(untrusted.m_failures.size(), 1u);
    EXPECT_FALSE(untrusted.m_failures[0].empty());
    // The same refusal through the kit itself: no list is kept and the date stays null, so the
    // download remains due and the next prepareFeatureGames() asks again.
    QXAdKitHelper* kit = download();
    EXPECT_TRUE(kit->getFeatureUnitList()->empty());
    EXPECT_EQ(kit->getUpdateFeatureListDate(), nullptr);
}

TEST_F(QXAdKitHelperTest, HostileServersLeaveTheKeptListAndItsDateAsTheyWere) {
    // Puts Alpha, Bravo and Charlie dated kNow into the kit while the server still answers well.
    // Each round below is measured against this list and date.
    download();
    const std::string plainPort = std::to_string(AdKitWorld::plain().port());
    struct Case {
        std::string name;
        std::string failure; // the start of the reported message
    };
    const Case cases[] = {
        {"malformed", "Parser Failed"},
        {"wrongtypes", "Parser Failed"},
        {"notobject", "Parser Failed"},
        {"huge", "reply body larger than"},
        {"error", "HTTP status 500"},
        {"redirect-file", ""},
        {"redirect-ftp", ""},
        {"redirect-http-" + plainPort, ""}, // HTTPS never steps down to plain HTTP
        {"slow-4", ""},                     // past the time-out of 1 s below
    };
    // Set after the good download, so the short limit applies to the cases only. It also keeps the
    // slow case from holding the test for the server's full delay.
    BuildSettings::current().houseAdTimeoutSeconds = 1;
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        m_world.serveCase(hostile.name);
        RecordingDelegate reports = fetch();
        EXPECT_EQ(reports.m_pList, nullptr);
        ASSERT_EQ(reports.m_failures.size(), 1u);
        EXPECT_FALSE(reports.m_failures[0].empty());
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test. An empty expected text matches any message, which is why the line above asks
        // separately for a message that is not empty.
        EXPECT_EQ(reports.m_failures[0].rfind(hostile.failure, 0), 0u) << reports.m_failures[0];

        // A day passes in each round so that the kit's own download is due and really meets the
        // bad reply. After the ninth round the clock stands at kNow + 9 x 86400, yet the date is
        // still kNow: only a list that arrived moves it, so a failed refresh stays due.
        Clock::advance(86400);
        QXAdKitHelper* kit = download();
        EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
        EXPECT_EQ(kit->getUpdateFeatureListDate()->getSeconds(), kNow);
    }
    EXPECT_TRUE(m_world.files().empty()); // nothing saved, nothing downloaded to the folder
}

TEST_F(QXAdKitHelperTest, HostileEntriesAreDroppedOrDisarmed) {
    m_world.serveCase("hostile");
    QXAdKitHelper* kit = download();
    // Ids that could name a file outside the kit's folder are gone.
    EXPECT_EQ(names(kit->getFeatureUnitList()),
              (std::vector<std::string>{"Files", "Intent", "Script", "Negative", "NotANumber", "Infinite",
                                        "Huge"}));
    for (engine::Object* element : *kit->getFeatureUnitList()) {
        auto* unit = engine::cast<QXAdUnit>(element);
        SCOPED_TRACE(unit->nameText());
        EXPECT_TRUE(QXAdKitInput::isSafeAppID(unit->getAppID()->getString()));
        EXPECT_EQ(unit->getIconUrl(), nullptr); // file: and ftp: icons refused; the rest had none
        EXPECT_EQ(unit->getAppUrl(), nullptr);  // file:, intent: and javascript: pages refused
        EXPECT_GE(unit->getPrice(), 0.0f);
        EXPECT_LE(unit->getPrice(), 10.0f);
        EXPECT_GE(unit->getPoints(), 0.0f);
        EXPECT_LE(unit->getPoints(), 1000.0f);
    }
    // The limits belong together: a price lies within 0 to 10 and points are the price x 100,
    // hence 0 to 1000. Negative and not-a-number prices end at 0, infinite and huge ones at 10,
    // which gives 10 x 100 = 1000 points.
    struct Price {
        const char* name;
        float price;
    };
    const Price prices[] = {{"Negative", 0.0f}, {"NotANumber", 0.0f}, {"Infinite", 10.0f}, {"Huge", 10.0f}};
    for (const Price& expected : prices) {
        // Units are looked up by name, and a name that was not found would check nothing here. The
        // comparison of the whole name list above makes sure that all four are present.
        for (engine::Object* element : *kit->getFeatureUnitList()) {
            auto* unit = engine::cast<QXAdUnit>(element);
            if (std::string(unit->nameText()) == expected.name) {
                EXPECT_EQ(unit->getPrice(), expected.price) << expected.name;
                EXPECT_EQ(unit->getPoints(), expected.price * 100.0f) << expected.name;
            }
        }
    }
    auto* huge = engine::cast<QXAdUnit>(kit->getFeatureUnitList()->lastObject());
    // The version ends at the top of the range of int instead of wrapping to a negative number,
    // which would otherwise go into the icon's file name.
    EXPECT_EQ(huge->getIconVersion(), INT_MAX);
    EXPECT_TRUE(m_world.files().empty());
}

TEST_F(QXAdKitHelperTest, EntriesOfOtherKindsAreSkippedAndValuesOfOtherKindsCountAsMissing) {
    m_world.serveCase("wrongentries");
    QXAdKitHelper* kit = download();
    ASSERT_EQ(kit->getFeatureUnitList()->count(), 2u);
    // The typed entry has no kind either, so it sorts after the game of this kind.
    EXPECT_EQ(names(kit->getFeatureUnitList())[0], "Kept");
    auto* typed = engine::cast<QXAdUnit>(kit->getFeatureUnitList()->objectAtIndex(1));
    // Values of the wrong kind leave text fields null, so code that uses a unit from the list must
    // expect a missing id or name. The entry itself is still kept.
    EXPECT_EQ(typed->getAppID(), nullptr);
    EXPECT_EQ(typed->getAppNameEn(), nullptr);
    EXPECT_EQ(typed->getPrice(), 0.0f);
    EXPECT_FALSE(typed->getIsNew());
    // An entry of the list without a usable version gets 0, whereas a saved record without one
    // gets 1. The two defaults differ, so the ways of making a unit are not interchangeable.
    EXPECT_EQ(typed->getIconVersion(), 0);
}

TEST_F(QXAdKitHelperTest, SortsNewGamesOfThisKindFirstAndDropsThisGameAndForeignChineseOnlyGames) {
    // New games come first, and within new and old the games of type 2 lead: new2, new5, old2,
    // then the others. zh and old1 are both old and of type 1, and they stay in the order of the
    // body. "self" is dropped for its id although it is new and of type 2, the best rank there is.
    const std::string body = R"({"FeaturedGames":[
        {"AppID":"old.k2","Name":"old2","AppType":"2"},
        {"AppID":"new.k5","Name":"new5","AppType":"5","IsNew":"1"},
        {"AppID":"brimvale.android","Name":"self","AppType":"2","IsNew":"1"},
        {"AppID":"new.k2","Name":"new2","AppType":"2","IsNew":"1"},
        {"AppID":"zh.only","Name":"zh","AppType":"1","IsOnlyChinese":"1"},
        {"AppID":"old.k1","Name":"old1","AppType":"1"}]})";
    struct Case {
        qorvex::QXLanguageType language;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {qorvex::kQXLanguageEnglish, {"new2", "new5", "old2", "old1"}},
        {qorvex::kQXLanguageRussian, {"new2", "new5", "old2", "old1"}},
        {qorvex::kQXLanguageSimplifiedChinese, {"new2", "new5", "old2", "zh", "old1"}},
        {qorvex::kQXLanguageTraditionalChinese, {"new2", "new5", "old2", "zh", "old1"}},
    };
    for (const Case& language : cases) {
        // The language has to be set before parsing, because the Chinese-only entry is dropped
        // while the list is built. Changing the language later would not bring it back into a list
        // already made.
        qorvex::QXLanguageHelper::setCurrentLanguage(language.language);
        engine::Array* list = QXAdRequestManager::parseFeatureList(body.data(), body.size());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(names(list), language.expected) << "language " << language.language;
    }
}

TEST_F(QXAdKitHelperTest, EntriesBecomeUnitsByTheListsRules) {
    struct Case {
        const char* json;
        float price;
        bool isNew;
        int iconVersion;
    };
    // Values count only as text: the number 2 as Price gives 0 and the number 1 as IsNew gives
    // false. Text is read by its leading digits, so "1abc" is 1 and therefore new, "7x" is version
    // 7, and "true" has no digits and is not new. A price of "25" is cut to 10.
    const Case cases[] = {
        {R"({"Price":"25","IsNew":"1","IconVersion":"3"})", 10.0f, true, 3},
        {R"({"Price":"0.99","IsNew":"true"})", 0.99f, false, 0},
        {R"({"Price":"4.99","IsNew":1})", 4.99f, false, 0},
        {R"({"Price":2,"IsNew":"1abc","IconVersion":"7x"})", 0.0f, true, 7},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.json);
        QXAdUnit* unit = QXAdUnit::create(entryOf(entry.json));
        EXPECT_EQ(unit->getPrice(), entry.price);
        // The expected value repeats the kit's multiplication in 32-bit floats, so it can be
        // compared exactly. Writing 499 for 4.99 x 100 would fail, as the float result lies just
        // below it.
        EXPECT_EQ(unit->getPoints(), entry.price * 100.0f);
        EXPECT_EQ(unit->getIsNew(), entry.isNew);
        EXPECT_EQ(unit->getIconVersion(), entry.iconVersion);
        EXPECT_EQ(unit->getAdType(), 0);
    }
    EXPECT_EQ(QXAdUnit::create(entryOf(R"({"Price":"0.99"})"))->getPoints(), 99.0f);

    // Saved and read back: every field but the descriptions of a copy.
    QXAdUnit* unit = QXAdUnit::create(entryOf(R"({"AppID":"a.b","Name":"N","NameZh":"Z","BundleID":"b",
        "UrlScheme":"s://","IconUrl":"https://i/x.png","AppUrl":"market://details?id=a.b","PublisherID":"p",
        "Price":"2","AppType":"5","IsNew":"1","IsOnlyChinese":"1","IconVersion":"4"})"));
    // The description is set by hand to tell the two ways of duplicating apart: encoding and
    // decoding keeps it, while create(unit) leaves it null. The other fields checked in the loop
    // below must agree in both.
    unit->setAppDescriptionEn(engine::String::create("described"));
    qorvex::QXCoder* coder = qorvex::QXCoder::create();
    unit->encodeWithCoder(coder);
    QXAdUnit* back = QXAdUnit::create();
    back->initWithCoder(qorvex::QXCoder::create(qorvex::QXCoder::getDecodeDictionary(coder->getEncodeDic())));
    EXPECT_EQ(back->getAppDescriptionEn()->getString(), "described");
    QXAdUnit* copy = QXAdUnit::create(back);
    EXPECT_EQ(copy->getAppDescriptionEn(), nullptr);
    for (QXAdUnit* each : {back, copy}) {
        EXPECT_EQ(each->getAppID()->getString(), "a.b");
        EXPECT_EQ(each->getAppNameZh()->getString(), "Z");
        EXPECT_EQ(each->getAppBundleID()->getString(), "b");
        EXPECT_EQ(each->getAppUrlScheme()->getString(), "s://");
        EXPECT_EQ(each->getAppUrl()->getString(), "market://details?id=a.b");
        EXPECT_EQ(each->getPublisherID()->getString(), "p");
        EXPECT_EQ(each->getPoints(), 200.0f);
        EXPECT_EQ(each->getAppType(), 5);
        EXPECT_TRUE(each->getIsNew());
        EXPECT_TRUE(each->getIsOnlyChinese());
        EXPECT_EQ(each->getIconVersion(), 4);
    }
    // A record without "iconVersion" has version 1.
    QXAdUnit* bare = QXAdUnit::create(entryOf(R"({"IconVersion":"9"})"));
    // The unit starts with version 9 and a coder without entries turns it into 1. Decoding
    // therefore overwrites what the unit held before; it does not merge the record into it.
    bare->initWithCoder(qorvex::QXCoder::create());
    EXPECT_EQ(bare->getIconVersion(), 1);
}

TEST_F(QXAdKitHelperTest, InputChecksRefuseWhatCouldLeaveTheFolderOrOpenForeignSchemes) {
    struct Id {
        std::string text;
        bool safe;
    };
    // Letters, digits, dash, underscore and dot pass, up to 128 bytes. A leading dot, two dots in
    // a row, either slash, a space and a byte outside ASCII are refused. The id with a NUL inside
    // is built with its length of 3; from a plain literal the string would end after "a" and
    // become a different, acceptable id.
    const Id ids[] = {{"com.example.game", true},
                      {"A-b_c.9", true},
                      {"", false},
                      {"..", false},
                      {"a..b", false},
                      {".hidden", false},
                      {"a/b", false},
                      {"/abs", false},
                      {"a\\b", false},
                      {std::string("a\0b", 3), false},
                      {"sp ace", false},
                      {"é", false},
                      {std::string(128, 'a'), true},
                      {std::string(129, 'a'), false}};
    for (const Id& id : ids) {
        EXPECT_EQ(QXAdKitInput::isSafeAppID(id.text), id.safe) << id.text;
    }
    struct Url {
        const char* text;
        bool web;
        bool openable;
    };
    // Each web address here is also openable, and market: is openable without being a web address,
    // so it suits an app page but not an icon. The scheme is compared without regard to case and
    // as a whole, so "httpsx" fails. A host is required, and a space or line break anywhere
    // refuses the address.
    const Url urls[] = {{"https://a.example/x", true, true},
                        {"HTTP://a.example", true, true},
                        {"market://details?id=a.b", false, true},
                        {"intent://scan/#Intent;end", false, false},
                        {"file:///etc/passwd", false, false},
                        {"javascript:alert(1)", false, false},
                        {"content://x/y", false, false},
                        {"ftp://a/b", false, false},
                        {"https:///nohost", false, false},
                        {"https://", false, false},
                        {"https://a.example/with space", false, false},
                        {"https://a.example/\n", false, false},
                        {" https://a.example", false, false},
                        {"httpsx://a", false, false}};
    for (const Url& url : urls) {
        EXPECT_EQ(QXAdKitInput::isWebUrl(url.text), url.web) << url.text;
        EXPECT_EQ(QXAdKitInput::isOpenableAppUrl(url.text), url.openable) << url.text;
    }
    // Comparisons such as x < 0 and x > 1000 are both false for not-a-number, so limiting by those
    // two alone would let it through. It has to end at 0 like a negative value. 12.5 shows that
    // points within the range are not rounded.
    EXPECT_EQ(QXAdKitInput::boundedPoints(std::nanf("")), 0.0f);
    EXPECT_EQ(QXAdKitInput::boundedPoints(-1.0f), 0.0f);
    EXPECT_EQ(QXAdKitInput::boundedPoints(1e30f), 1000.0f);
    EXPECT_EQ(QXAdKitInput::boundedPoints(12.5f), 12.5f);
}

TEST_F(QXAdKitHelperTest, ShowingWalksTheListAndDropsThisGameAndRewardedGames) {
    QXAdKitHelper* kit = AdKitWorld::kit();
    engine::Ref<engine::Node> node = engine::Node::create();
    RecordingAlert alert;

    // At index 0 stands this game's own id, so A is removed and B moves into its place. B is shown
    // from index 0 and the index becomes 1, where the second call finds C. Removing a unit must
    // not advance the index, or B would be passed over.
    kit->didLoadFeatureList(listOf({game("brimvale.android", "A"), game("b.b", "B"), game("c.c", "C")}));
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(alert.m_pNode, node.get());
    EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(kit->getFeatureGameIndex(), 1);
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(alert.m_shown, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(kit->getShowFeatureAlertDate()->getSeconds(), kNow);

    // Index 2 on [A, B, C] with C rewarded: C goes, nothing is shown, the walk starts over.
    kit->didLoadFeatureList(listOf({game("a.a", "A"), game("b.b", "B"), game("c.c", "C")}));
    // The array returned is the kit's own and not a copy, so adding an id here marks the game as
    // rewarded for the calls below.
    kit->getRewardedUnitIDs()->addObject(engine::String::create("c.c"));
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node));
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node));
    // The walk had begun again at 0, so the two shows took A and B. The third call finds C at
    // index 2 and removes it, and no unit is left at that place: it returns false and resets the
    // index to 0, from where the next call shows A again.
    EXPECT_EQ(kit->getFeatureGameIndex(), 2);
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(kit->getFeatureGameIndex(), 0);
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(alert.m_shown.back(), "A");

    // Only rewarded games: those with points; none while rewards are off.
    kit->didLoadFeatureList(listOf({game("f.f", "Free", "0"), game("p.p", "Paid", "1")}));
    EXPECT_TRUE(kit->hasRewardFeatureAds());
    // The third argument asks for games with a reward only. "Free" has price 0 and so 0 points and
    // is passed over, while "Paid" has 100.
    EXPECT_TRUE(kit->showFeatureAlert(&alert, node, true));
    EXPECT_EQ(alert.m_shown.back(), "Paid");
    EXPECT_FALSE(kit->showFeatureAlert(nullptr, node));
    EXPECT_FALSE(kit->showFeatureAlert(&alert, nullptr));
}

TEST_F(QXAdKitHelperTest, TheDisplayRateSpacesTheShows) {
    struct Case {
        const char* rate;
        long long wait; // seconds after a show
        bool showsAgain;
    };
    // Rate 1 has no wait, rate 2 waits 3600 s and rate 3 waits 86400 s, each tested on both sides
    // of its limit or at it. An unknown rate such as 7 acts like 1. A clock set back by 60 s
    // allows the show, since a negative wait would otherwise block the alert until the clock
    // caught up.
    const Case cases[] = {{"1", 0, true},     {"2", 3599, false}, {"2", 3600, true}, {"3", 86399, false},
                          {"3", 86400, true}, {"2", -60, true},   {"7", 0, true},    {"", 0, true}};
    engine::Ref<engine::Node> node = engine::Node::create();
    for (const Case& rate : cases) {
        SCOPED_TRACE(std::string(rate.rate) + " after " + std::to_string(rate.wait));
        Clock::setTime(kNow);
        BuildSettings::current().featureAlertDisplayRateText = rate.rate;
        // Nothing is saved in this test, so the restarted kit has no date of an earlier show. If
        // the date carried over, the first show of a round at rate 2 or 3 would already be
        // refused.
        QXAdKitHelper* kit = AdKitWorld::restart();
        // Two games, so that the second call still has a unit to show and a refusal comes from the
        // wait alone.
        kit->didLoadFeatureList(listOf({game("a.a", "A"), game("b.b", "B")}));
        RecordingAlert alert;
        ASSERT_TRUE(kit->showFeatureAlert(&alert, node));
        Clock::setTime(kNow + rate.wait); // a negative wait is a clock set back
        EXPECT_EQ(kit->showFeatureAlert(&alert, node), rate.showsAgain);
    }
    BuildSettings::current().featureAlertDisplayRateText = "0";
    QXAdKitHelper* never = AdKitWorld::restart();
    never->didLoadFeatureList(listOf({game("a.a", "A")}));
    RecordingAlert alert;
    EXPECT_FALSE(never->showFeatureAlert(&alert, node));
    EXPECT_TRUE(alert.m_shown.empty());

    BuildSettings::current().adKitRewardSwitchText = "0";
    QXAdKitHelper* unrewarded = AdKitWorld::restart();
    EXPECT_FALSE(QXAdKitHelper::getShouldReward());
    unrewarded->didLoadFeatureList(listOf({game("a.a", "A")}));
    EXPECT_FALSE(unrewarded->showFeatureAlert(&alert, node, true));
    EXPECT_FALSE(unrewarded->hasRewardFeatureAds());
    // The alert's copy then shows no reward; the kit's own unit keeps its worth.
    QXAdUnit* shown = game("p.p", "Paid", "2");
    QXAdUnit* copy = QXAdKitHelper::copyForAlert(shown);
    EXPECT_EQ(copy->getPoints(), 0.0f);
    EXPECT_EQ(copy->getPrice(), 0.0f);
    EXPECT_EQ(copy->getAppID()->getString(), "p.p");
    EXPECT_EQ(shown->getPoints(), 200.0f);
    BuildSettings::current().adKitRewardSwitchText = "";
    AdKitWorld::restart();
    // The same unit copied again now has its 200 points. Whether the worth is cleared depends on
    // the reward switch when the copy is made, and nothing about it is stored in the unit.
    EXPECT_EQ(QXAdKitHelper::copyForAlert(shown)->getPoints(), 200.0f);
    EXPECT_EQ(QXAdKitHelper::copyForAlert(nullptr), nullptr);
}

TEST_F(QXAdKitHelperTest, AnEmptyListStartsADownloadOnlyWhenOneIsDue) {
    engine::Ref<engine::Node> node = engine::Node::create();
    RecordingAlert alert;
    m_world.serveBody(R"({"FeaturedGames":[]})");
    QXAdKitHelper* kit = AdKitWorld::kit();
    // With no list and no date the call returns false but queues a download as a side effect. The
    // empty list that arrives still sets the date, so the second call queues nothing. Without that
    // date, each attempt to show an alert would ask the server again.
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
    AdKitWorld::run();
    EXPECT_NE(kit->getUpdateFeatureListDate(), nullptr); // an empty list arrived
    EXPECT_FALSE(kit->showFeatureAlert(&alert, node));
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
}

TEST_F(QXAdKitHelperTest, ASecondClickKeepsTheFirstUnitWithTheNewPriceAndPoints) {
    QXAdKitHelper* kit = AdKitWorld::kit();
    QXAdUnit* first = game("a.a", "First", "1");
    kit->clickedToInstallAdUnit(0, first);
    // Clicks are keyed by app id, so the second one finds the first unit. The same object stays
    // and takes over price 5 and its 500 points, while its ad type remains 0 although this click
    // passes 3.
    kit->clickedToInstallAdUnit(3, game("a.a", "Second", "5"));
    ASSERT_EQ(kit->getClickedUnits()->count(), 1u);
    auto* kept = engine::cast<QXAdUnit>(kit->getClickedUnits()->objectForKey("a.a"));
    EXPECT_EQ(kept, first);
    EXPECT_EQ(kept->getPrice(), 5.0f);
    EXPECT_EQ(kept->getPoints(), 500.0f);
    EXPECT_EQ(kept->getAdType(), 0);
    kit->clickedToInstallAdUnit(0, QXAdUnit::create()); // no app id: not kept
    kit->clickedToInstallAdUnit(0, nullptr);
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    ASSERT_TRUE(kit->save());

    // Not installed (no Java here): nothing is paid and the click waits.
    kit = AdKitWorld::restart();
    kit->check();
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    EXPECT_TRUE(kit->getRewardedUnitIDs()->empty());
}

TEST_F(QXAdKitHelperTest, StoredValuesOfTheWrongKindAreSkippedOneByOne) {
    // The file is written by hand with the kit's own key and path. Each value is judged by itself:
    // the number and the text inside the list are skipped while the same record listed twice gives
    // two units, and an entry of the wrong kind at the top level falls back to empty, null or 0
    // without spoiling its neighbours.
    engine::Dictionary* record = qorvex::QXCoder::getObjectDictionary(game("g.g", "Good"));
    engine::Array* list = engine::Array::create();
    list->addObject(record);
    list->addObject(qorvex::QXNumber::create(5));
    list->addObject(engine::String::create("x"));
    list->addObject(record);
    engine::Dictionary* clicked = engine::Dictionary::create();
    clicked->setObject(record, "g.g");
    clicked->setObject(engine::String::create("not a unit"), "h.h");
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(clicked, "clickedUnits");
    root->setObject(engine::Dictionary::create(), "rewardedUnitIDs");
    root->setObject(list, "featureUnitList");
    root->setObject(engine::String::create("none"), "wallUnitList");
    root->setObject(qorvex::QXNumber::create(12), "updateFeatureListDate");
    root->setObject(engine::String::create("3"), "featureGameIndex");
    ASSERT_TRUE(qorvex::QXKeyedArchiver::archiveDictionarytoFile(
        root, BuildSettings::current().adKitDataKey.c_str(), QXAdKitHelper::dataFilePath().c_str()));
    QXAdKitHelper* kit = AdKitWorld::restart();
    EXPECT_EQ(names(kit->getFeatureUnitList()), (std::vector<std::string>{"Good", "Good"}));
    EXPECT_EQ(kit->getClickedUnits()->count(), 1u);
    EXPECT_TRUE(kit->getRewardedUnitIDs()->empty());
    EXPECT_TRUE(kit->getWallUnitList()->empty());
    EXPECT_EQ(kit->getUpdateFeatureListDate(), nullptr);
    EXPECT_EQ(kit->getFeatureGameIndex(), 0);
}

TEST(QXAdDateTest, KeepsSixtyFourBitSecondsAndReadsThirtyTwoBitStamps) {
    Clock::setTime(4102444800LL); // 2100-01-01, past 2038
    QXAdDate* later = QXAdDate::create();
    EXPECT_EQ(later->getSeconds(), 4102444800LL);
    qorvex::QXCoder* coder = qorvex::QXCoder::create();
    later->encodeWithCoder(coder);
    // The record goes through JSON text as it does in a file, so the check covers writing and
    // parsing of the number too. 4102444800 is beyond the 32-bit limit of 2147483647 and would
    // come back changed if any step narrowed it.
    std::string json = qorvex::QXJSON::create()->stringWithObject(coder->getEncodeDic())->getString();
    // The clock is moved before the second date is made, so that date starts at kNow and can reach
    // 2100 only by reading the record.
    Clock::setTime(kNow);
    QXAdDate* back = QXAdDate::create();
    back->initWithCoder(qorvex::QXCoder::create(
        engine::cast<engine::Dictionary>(qorvex::QXJSON::create()->objectWithString(json.c_str()))));
    EXPECT_EQ(back->getSeconds(), 4102444800LL);

    qorvex::QXCoder* old = qorvex::QXCoder::create();
    // A record may also hold "seconds" as a 32-bit integer, and such stamps must still be read.
    // With no such entry at all the date becomes the present time, as the next check shows.
    old->encodeIntForKey(1700000000, "seconds");
    back->initWithCoder(old);
    EXPECT_EQ(back->getSeconds(), 1700000000);
    back->initWithCoder(qorvex::QXCoder::create());
    EXPECT_EQ(back->getSeconds(), kNow);

    // A null date counts as second 0, so the difference is the full stamp. For LLONG_MIN minus 1
    // the true result does not fit, and signed overflow is undefined in C++; the difference has to
    // stop at LLONG_MIN.
    EXPECT_EQ(back->secondsSinceDate(nullptr), kNow);
    EXPECT_EQ(later->secondsSinceDate(back), 4102444800LL - kNow);
    EXPECT_EQ(QXAdDate::createWithSeconds(LLONG_MIN)->secondsSinceDate(QXAdDate::createWithSeconds(1)),
              LLONG_MIN);
    // This test has no fixture to put the clock back, so it does so itself; otherwise later tests
    // in the process would go on at kNow.
    Clock::useSystemTime();
}

TEST_F(QXAdKitHelperTest, TheStaticSaveAndRewardCheckDoNothingUntilTheKitExists) {
    // Neither static call creates the kit, so calling them before the game has set it up leaves no
    // data file behind. Once kit() has made it, the same save call writes the file.
    QXAdKitHelper::saveAdKitData();
    QXAdKitHelper::checkReward();
    EXPECT_FALSE(engine::FileUtils::shared().isFileExist(QXAdKitHelper::dataFilePath()));

    AdKitWorld::kit();
    QXAdKitHelper::saveAdKitData();
    EXPECT_TRUE(engine::FileUtils::shared().isFileExist(QXAdKitHelper::dataFilePath()));
}
