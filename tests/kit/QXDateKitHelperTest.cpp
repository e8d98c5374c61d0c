/*
 * Checks how the server time is fetched from local HTTP and HTTPS servers and how the reply is
 * parsed. BuildSettings holds the addresses, DateUtil starts a request through QXDateKitHelper,
 * and the answer returns as notifications, from which DateUtil takes its offset and the Journal
 * records the order. Responses are delivered when run() dispatches them, so a test can look at the
 * state in between. Settings, clock, HTTP client and helpers are shared by the tests, so the
 * fixture prepares them before each test and cleans up afterwards.
 */
#include "kit/QXDateKitHelper.h"
#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXDate.h"
#include "kit/StringUtil.h"

#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/services/HttpClient.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Clock;
using engine::HttpClient;
using engine::NotificationCenter;
using qorvex::BuildSettings;
using qorvex::QXDate;
using qorvex::QXDateKitHelper;
using testsupport::LoopbackServer;

namespace {

const long long kNow = 1712482215;

// The three server-time notifications in the order they were posted.
class Journal : public engine::Object {
public:
    static Journal* create() { return engine::autoreleased(new Journal()); }

    void listen() {
        NotificationCenter& center = NotificationCenter::shared();
        center.addObserver(this, qorvex::kNotificationQXDateKitDidLoadServerTime,
                           [this](engine::Object* object) {
                               // A notification that carries something other than a QXDate is
                               // recorded as -1, which no test expects as a loaded time.
                               QXDate* date = engine::cast<QXDate>(object);
                               m_events.push_back("loaded");
                               m_dLoaded = date ? date->getSecondsSince1970() : -1.0;
                           });
        center.addObserver(this, qorvex::kNotificationQXDateKitLoadServerTimeFailed,
                           [this](engine::Object*) { m_events.push_back("failed"); });
        // The number is read while the notification is being delivered, so each entry shows the
        // status at that moment and not the final one.
        center.addObserver(this, kNotificationRequetServerTimeStatusUpdated, [this](engine::Object*) {
            m_events.push_back("status " +
                               std::to_string(DateUtil::sharedDateUtil()->getRequestServerTimeStatus()));
        });
    }
    // The lambdas hold a bare this pointer, so they have to be removed while the journal still
    // exists.
    void stop() { NotificationCenter::shared().removeAllObservers(this); }

    std::vector<std::string> m_events;
    // Keeps the last loaded time. The fixture's request() clears the events but not this field, so
    // it says something about a cycle only if that cycle ended in loaded.
    double m_dLoaded = 0.0;
};

class QXDateKitHelperTest : public testing::Test {
protected:
    // The servers are started once for the whole suite. If no certificate can be made, s_tls stays
    // null and SetUp fails each test with a message.
    static void SetUpTestSuite() {
        s_plain = new LoopbackServer();
        s_folder = new testsupport::TempFolder("time-tls");
        if (LoopbackServer::makeCertificate(s_folder->path(), s_certificate, s_key)) {
            s_tls = new LoopbackServer(s_certificate, s_key);
        }
    }
    // Deleting a null s_tls does nothing. The folder goes last because the certificate was made in
    // it.
    static void TearDownTestSuite() {
        delete s_tls;
        delete s_plain;
        delete s_folder;
    }

    void SetUp() override {
        ASSERT_TRUE(s_plain->isRunning()) << "python3 could not start the loopback server";
        ASSERT_TRUE(s_tls && s_tls->isRunning()) << "openssl or python3 could not start the HTTPS server";
        BuildSettings::restoreDefaults();
        Clock::setTime(kNow);
        // Makes the client accept the test server's own certificate; without this setting its
        // HTTPS requests fail.
        HttpClient::shared().setCaFile(s_certificate);
        // DateUtil observes first, so its status post comes before the journal hears the result.
        DateUtil::sharedDateUtil();
        m_pJournal = Journal::create();
        m_pJournal->listen();
    }
    // Outstanding requests are finished first, while the certificate and settings of the test
    // still apply and the journal still listens, so no completion spills into the next test.
    void TearDown() override {
        run();
        m_pJournal->stop();
        EXPECT_FALSE(QXDateKitHelper::sharedDateKitHelper()->isLoadingServerTime());
        HttpClient::shared().setCaFile("");
        // Requests change the timeout of the shared client, to 10 or 1 in the tests below.
        HttpClient::shared().setTimeout(HttpClient::kDefaultTimeoutSeconds);
        BuildSettings::restoreDefaults();
        Clock::useSystemTime();
    }

    // The address of a reply with the body and the status.
    static std::string reply(const LoopbackServer& server, const std::string& body, int status = 200) {
        return server.url("/text?status=" + std::to_string(status) + "&body=" + UrlEncode(body));
    }
    // The reply counts in milliseconds: 1700000000500 is loaded as 1700000000.5 seconds.
    static std::string stamp(long long milliseconds) {
        return "{\"servertimestamp\":" + std::to_string(milliseconds) + "}";
    }
    // Runs every completion, including those of the requests they send.
    static void run() {
        HttpClient& client = HttpClient::shared();
        // One round is not enough, as a failed HTTPS request may send a second one over plain
        // HTTP. A failed wait leaves this function only, which ends the loop; request() still
        // returns the events collected so far.
        while (client.pendingCount() > 0) {
            ASSERT_TRUE(client.waitForTransfers(30));
            client.dispatchResponses();
        }
    }
    // Runs one whole cycle. Old events are cleared first, so the result can be compared with
    // kLoaded or kFailed as a complete list.
    std::vector<std::string> request() {
        m_pJournal->m_events.clear();
        DateUtil::sharedDateUtil()->requestServerTimeStamp();
        run();
        return m_pJournal->m_events;
    }

    static LoopbackServer* s_plain;
    static LoopbackServer* s_tls;
    static testsupport::TempFolder* s_folder;
    static std::string s_certificate;
    static std::string s_key;

    engine::Ref<Journal> m_pJournal;
    testsupport::LogCapture m_log;
};

LoopbackServer* QXDateKitHelperTest::s_plain = nullptr;
LoopbackServer* QXDateKitHelperTest::s_tls = nullptr;
testsupport::TempFolder* QXDateKitHelperTest::s_folder = nullptr;
std::string QXDateKitHelperTest::s_certificate;
std::string QXDateKitHelperTest::s_key;

// Status 1 is requesting, 2 loaded and 3 failed. The status comes before the result because
// DateUtil, on hearing the result, posts its own notification before the journal has its turn.
const std::vector<std::string> kLoaded = {"status 1", "status 2", "loaded"};
const std::vector<std::string> kFailed = {"status 1", "status 3", "failed"};

} // namespace

TEST_F(QXDateKitHelperTest, LoadsTheServerTimeOverHttpsAndKeepsItsOffset) {
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000000500));
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    // The request is on its way but nothing has been dispatched yet, so these checks see the state
    // between sending and completion.
    EXPECT_EQ(util->getRequestServerTimeStatus(), kRequestServerTimeStatusRequesting);
    EXPECT_TRUE(QXDateKitHelper::sharedDateKitHelper()->isLoadingServerTime());
    EXPECT_EQ(HttpClient::shared().getTimeout(), 10);
    EXPECT_EQ(HttpClient::shared().pendingCount(), 1u);
    run();

    EXPECT_EQ(m_pJournal->m_events, kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1700000000.5);
    EXPECT_EQ(util->getRequestServerTimeStatus(), kRequestServerTimeStatusLoaded);
    // The stamp keeps whole seconds while the offset keeps the half: 1712482215 - 12482214.5 is
    // 1700000000.5, and after 30 seconds on the clock 1700000030.5.
    EXPECT_EQ(util->getServerTimeStamp(), 1700000000);
    EXPECT_EQ(util->gettimeDelay(), 1700000000.5 - kNow);
    EXPECT_EQ(util->getCurrentServeTime(), 1700000000.5);
    Clock::advance(30);
    EXPECT_EQ(util->getCurrentServeTime(), 1700000030.5);
}

TEST_F(QXDateKitHelperTest, ASecondCallWhileRequestingSendsAndPostsNothing) {
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000000500));
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    util->requestServerTimeStamp();
    // The helper refuses a second request by itself too, even when it is called without going
    // through DateUtil.
    QXDateKitHelper::sharedDateKitHelper()->requestServerTime(10);
    EXPECT_EQ(HttpClient::shared().pendingCount(), 1u);
    EXPECT_EQ(m_pJournal->m_events, (std::vector<std::string>{"status 1"}));
    run();
    EXPECT_EQ(m_pJournal->m_events, kLoaded);
}

TEST_F(QXDateKitHelperTest, AnUnverifiedCertificateFailsAndPlainHttpIsNotAskedUnlessAllowed) {
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000000500));
    // A successful load comes first, to give an offset and a stamp that the failure below must
    // leave unchanged.
    ASSERT_EQ(request(), kLoaded);
    const double delay = DateUtil::sharedDateUtil()->gettimeDelay();

    // Without the test certificate the HTTPS server is a stranger.
    HttpClient::shared().setCaFile("");
    // Each server offers its own time, 1800000000 over HTTPS and 1900000000 over HTTP, so a loaded
    // value tells which one was used.
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1800000000000));
    BuildSettings::current().serverTimeHttpUrl = reply(*s_plain, stamp(1900000000000));
    EXPECT_EQ(request(), kFailed);
    DateUtil* util = DateUtil::sharedDateUtil();
    EXPECT_EQ(util->getRequestServerTimeStatus(), kRequestServerTimeStatusFailed);
    EXPECT_EQ(util->gettimeDelay(), delay);
    EXPECT_EQ(util->getServerTimeStamp(), 1700000000);

    // Allowed, plain HTTP is the second address.
    BuildSettings::current().serverTimeAllowsPlainHttp = true;
    // The HTTPS attempt fails here as well but leaves no trace in the events: failure is announced
    // only when no address is left to try.
    EXPECT_EQ(request(), kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1900000000.0);
}

TEST_F(QXDateKitHelperTest, EveryRequestStartsWithHttps) {
    // Plain HTTP is allowed and would answer, yet its time must not be used while HTTPS succeeds.
    BuildSettings::current().serverTimeAllowsPlainHttp = true;
    BuildSettings::current().serverTimeHttpUrl = reply(*s_plain, stamp(1900000000000));
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000000000));
    EXPECT_EQ(request(), kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1700000000.0);
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000100000));
    EXPECT_EQ(request(), kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1700000100.0);

    // A failed HTTPS request falls back once, and the cycle after it starts over.
    BuildSettings::current().serverTimeHttpsUrl =
        "https://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/";
    // Nothing listens on the HTTPS port, so the time comes from the HTTP server.
    EXPECT_EQ(request(), kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1900000000.0);
    // An empty object is a good HTTP reply without a time, so now both addresses fail and the
    // cycle ends as failed.
    BuildSettings::current().serverTimeHttpUrl = reply(*s_plain, "{}");
    EXPECT_EQ(request(), kFailed);
    BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, stamp(1700000200000));
    EXPECT_EQ(request(), kLoaded);
    EXPECT_EQ(m_pJournal->m_dLoaded, 1700000200.0);
}

TEST_F(QXDateKitHelperTest, AnErrorStatusOrAReplyWithoutATimeIsAFailedRequest) {
    // The first body is a good one and fails only through its status 500; the other two arrive
    // with status 200 and fail for their content.
    const std::string bodies[] = {stamp(1700000000500), "{\"servertimestamp\":\"1700000000500\"}",
                                  "[1700000000500]"};
    const int statuses[] = {500, 200, 200};
    for (int i = 0; i < 3; ++i) {
        BuildSettings::current().serverTimeHttpsUrl = reply(*s_tls, bodies[i], statuses[i]);
        EXPECT_EQ(request(), kFailed) << bodies[i];
    }
}

TEST_F(QXDateKitHelperTest, ARequestEndsAtItsTimeOut) {
    // The limit is 1 second and the server is asked to take 5, so the request has to end by its
    // timeout.
    BuildSettings::current().serverTimeTimeoutSeconds = 1.0f;
    BuildSettings::current().serverTimeHttpsUrl = s_tls->url("/slow?seconds=5");
    EXPECT_EQ(request(), kFailed);
    EXPECT_EQ(HttpClient::shared().getTimeout(), 1);
}

TEST_F(QXDateKitHelperTest, DateUtilIgnoresALoadedNotificationWithoutADate) {
    DateUtil* util = DateUtil::sharedDateUtil();
    util->setRequestServerTimeStatus(kRequestServerTimeStatusFailed);
    // A String of digits is not a QXDate, so the status stays failed and no status entry appears.
    // The journal still hears the post itself as loaded.
    NotificationCenter::shared().postNotification(qorvex::kNotificationQXDateKitDidLoadServerTime,
                                                  engine::String::create("1700000000"));
    EXPECT_EQ(util->getRequestServerTimeStatus(), kRequestServerTimeStatusFailed);
    EXPECT_EQ(m_pJournal->m_events, (std::vector<std::string>{"loaded"}));
}

TEST(QXDateKitHelper, ParsesOnlyABelievableTimeInMilliseconds) {
    struct Case {
        const char* text;
        double seconds; // 0 for no date
    };
    // The range ends exactly at the start of 2100 UTC: 4102444800000 is accepted and one
    // millisecond more is not. The time must be a JSON number, so quoted digits, true and null are
    // refused, and 1e999 is beyond a double. The last row has a good time but lacks its closing
    // brace.
    const Case cases[] = {
        {"{\"servertimestamp\":1700000000500}", 1700000000.5},
        {"{\"servertimestamp\":1700000000500.0,\"other\":[1,2]}", 1700000000.5},
        {" {\"zone\":\"UTC\", \"servertimestamp\" : 4102444800000 } ", 4102444800.0},
        {"{\"servertimestamp\":\"1700000000500\"}", 0},
        {"[1700000000500]", 0},
        {"{}", 0},
        {"", 0},
        {"not json", 0},
        {"{\"servertimestamp\":null}", 0},
        {"{\"servertimestamp\":true}", 0},
        {"{\"servertimestamp\":0}", 0},
        {"{\"servertimestamp\":-1700000000500}", 0},
        {"{\"servertimestamp\":1000}", 0},          // 1970
        {"{\"servertimestamp\":4102444800001}", 0}, // after 2100
        {"{\"servertimestamp\":1e308}", 0},
        {"{\"servertimestamp\":1e999}", 0},
        {"{\"servertimestamp\":1700000000500", 0},
    };
    QXDateKitHelper* helper = QXDateKitHelper::sharedDateKitHelper();
    for (const Case& c : cases) {
        QXDate* date = helper->parseDate(c.text);
        // Zero can stand for no date because no accepted row has that time.
        if (c.seconds == 0) {
            EXPECT_EQ(date, nullptr) << c.text;
        } else {
            ASSERT_NE(date, nullptr) << c.text;
            EXPECT_EQ(date->getSecondsSince1970(), c.seconds) << c.text;
        }
    }
    EXPECT_EQ(helper->parseDate(nullptr), nullptr);
}
