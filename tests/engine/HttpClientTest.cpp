/*
 * Drives the shared HTTP client against a plain and a TLS loopback server, along with addresses
 * that fail without any server. A test sends requests whose target is a Receiver, waits until the
 * transfers are over and then dispatches, because a finished transfer stays undelivered until a
 * dispatch runs its completion. The Receiver keeps the responses in the order they were delivered,
 * and the tests read status, body and error text from there. The client is one object shared by
 * the tests, so the tear-down delivers what is left and puts the time-out, body limit, CA file and
 * local answer back.
 */
#include "engine/services/HttpClient.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Ref;
using testsupport::LoopbackServer;

namespace {

// A completion target that keeps what it was handed.
class Receiver : public engine::Object {
public:
    // The result belongs to the autorelease pool, so it survives the next drain only if a Ref or a
    // pending request holds it. The flag must outlive the object, since the destructor writes
    // through it.
    static Receiver* create(bool* destroyed = nullptr) {
        return engine::autoreleased(new Receiver(destroyed));
    }
    ~Receiver() override {
        if (m_pDestroyed) {
            *m_pDestroyed = true;
        }
    }

    // Keeps the response and the thread it came on, then sends the follow-up, if one is set, with
    // this object as its target again. That puts a send inside a running dispatch, which is the
    // case the follow-up tests are after.
    void done(HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, &HttpClient::shared());
        m_responses.push_back(response);
        m_threads.push_back(std::this_thread::get_id());
        if (!m_sFollowUp.empty()) {
            HttpClient::shared().send(
                HttpRequest::create(m_sFollowUp, this, engine::httpSelector(&Receiver::done)));
            // Cleared so that the follow-up goes out once. Left in place, each completion would
            // send another request and the chain would not end.
            m_sFollowUp.clear();
        }
    }

    // The Refs keep the responses alive after the dispatch, so a test may read them until it
    // clears the vector.
    std::vector<Ref<HttpResponse>> m_responses;
    // Entry i belongs to response i, but only until a test clears m_responses, as this list is not
    // cleared with it.
    std::vector<std::thread::id> m_threads;
    // URL of one further request to send from within the next completion; empty means none.
    std::string m_sFollowUp;

private:
    explicit Receiver(bool* destroyed) : m_pDestroyed(destroyed) {}
    bool* m_pDestroyed;
};

class HttpClientTest : public testing::Test {
protected:
    // Runs once, before the first test. The folder is made first because its path is handed to
    // makeCertificate. The TLS server is started only if that succeeds, so s_tlsServer may stay
    // null and the tests that use it assert on it first.
    static void SetUpTestSuite() {
        s_server = new LoopbackServer();
        s_certificates = new testsupport::TempFolder("https");
        if (LoopbackServer::makeCertificate(s_certificates->path(), s_certificate, s_key)) {
            s_tlsServer = new LoopbackServer(s_certificate, s_key);
        }
    }
    // Deleting a null s_tlsServer does nothing, so it needs no check. The folder goes last, after
    // the server that was given the certificate and key.
    static void TearDownTestSuite() {
        delete s_tlsServer;
        delete s_server;
        delete s_certificates;
    }

    void SetUp() override {
        ASSERT_TRUE(s_server->isRunning()) << "python3 could not start the loopback server";
        // The Ref holds the receiver for the whole test, so draining the pool does not destroy it.
        m_pReceiver = Receiver::create();
    }
    // Also runs when an ASSERT ended the test early. Leftover transfers are waited for and
    // delivered here, so that none of them completes during the next test, and only then do the
    // settings go back to their defaults.
    void TearDown() override {
        EXPECT_TRUE(client().waitForTransfers(30));
        client().dispatchResponses();
        // A follow-up sent by that last dispatch would still be counted here and fail the test.
        EXPECT_EQ(client().pendingCount(), 0u);
        client().setTimeout(HttpClient::kDefaultTimeoutSeconds);
        client().setMaxBodySize(HttpClient::kDefaultMaxBodySize);
        client().setCaFile("");
        client().setLocalAnswer(nullptr);
    }

    static HttpClient& client() { return HttpClient::shared(); }

    // Sends to the fixture's receiver with the request's own settings untouched. The request is
    // returned so that a test can attach a user object, send it again or compare it with the one
    // in the response.
    HttpRequest* send(const std::string& url) {
        HttpRequest* request = HttpRequest::create(url, m_pReceiver, engine::httpSelector(&Receiver::done));
        client().send(request);
        return request;
    }
    // Waits for the transfers, then delivers their completions as a frame would.
    void finish() {
        // A failed ASSERT leaves only this function, not the test that called it, so callers still
        // check what arrived.
        ASSERT_TRUE(client().waitForTransfers(30));
        client().dispatchResponses();
    }
    // Records a failure, without stopping the test, unless exactly one response has arrived since
    // the last clear. It returns the first one or null, so callers assert on the pointer before
    // using it.
    HttpResponse* only() {
        EXPECT_EQ(m_pReceiver->m_responses.size(), 1u);
        return m_pReceiver->m_responses.empty() ? nullptr : m_pReceiver->m_responses[0].get();
    }

    // These are static because SetUpTestSuite runs without a fixture object, and each test gets a
    // fixture of its own.
    static LoopbackServer* s_server;
    static LoopbackServer* s_tlsServer;
    static testsupport::TempFolder* s_certificates;
    // Serves as the TLS server's certificate and also as the client's CA file; being self-signed,
    // it vouches for itself.
    static std::string s_certificate;
    static std::string s_key;
    Ref<Receiver> m_pReceiver;
    testsupport::LogCapture m_log;
};

LoopbackServer* HttpClientTest::s_server = nullptr;
LoopbackServer* HttpClientTest::s_tlsServer = nullptr;
testsupport::TempFolder* HttpClientTest::s_certificates = nullptr;
std::string HttpClientTest::s_certificate;
std::string HttpClientTest::s_key;

TEST_F(HttpClientTest, ASuccessfulGetIsDeliveredOnTheCallingThreadAtTheNextDispatch) {
    HttpRequest* request = send(s_server->url("/text?body=servertime"));
    // Set after the send on purpose: the response leads back to the same request object, so what
    // is attached before the dispatch is there for the completion.
    request->setUserObject(engine::String::create("unit"));
    EXPECT_EQ(client().pendingCount(), 1u);
    ASSERT_TRUE(client().waitForTransfers(30));
    // The transfer is over, yet waiting for it delivers nothing.
    EXPECT_TRUE(m_pReceiver->m_responses.empty()) << "nothing runs before the dispatch";

    EXPECT_EQ(client().dispatchResponses(), 1u);
    HttpResponse* response = only();
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->isSucceeded());
    EXPECT_EQ(response->getStatusCode(), 200);
    EXPECT_EQ(response->getBody(), "servertime");
    EXPECT_EQ(response->getErrorText(), "");
    EXPECT_EQ(response->getRequest(), request);
    EXPECT_EQ(engine::cast<engine::String>(response->getRequest()->getUserObject())->getString(), "unit");
    EXPECT_EQ(m_pReceiver->m_threads[0], std::this_thread::get_id());
    EXPECT_EQ(client().pendingCount(), 0u);
    EXPECT_EQ(client().dispatchResponses(), 0u) << "each completion runs once";
}

// Here the frames do what finish() does by hand. Sending schedules the client for updates, a frame
// step dispatches, and once nothing is pending the client is unscheduled again.
TEST_F(HttpClientTest, TheDirectorsFramesDeliverCompletionsWhileTheAnimationRuns) {
    engine::Director& director = engine::Director::shared();
    engine::Scheduler* scheduler = director.getScheduler();
    send(s_server->url("/text?body=frame"));
    EXPECT_TRUE(scheduler->isUpdateScheduled(&client()));
    ASSERT_TRUE(client().waitForTransfers(30));
    EXPECT_TRUE(m_pReceiver->m_responses.empty());
    director.stepFrame(1.0f / 60);
    ASSERT_EQ(m_pReceiver->m_responses.size(), 1u);
    EXPECT_EQ(m_pReceiver->m_responses[0]->getBody(), "frame");
    EXPECT_FALSE(scheduler->isUpdateScheduled(&client())) << "nothing pending, nothing scheduled";

    // In the background (animation stopped) the completion waits for the return.
    send(s_server->url("/text?body=later"));
    ASSERT_TRUE(client().waitForTransfers(30));
    director.stopAnimation();
    director.stepFrame(1.0f / 60);
    // The transfer has finished, but a step with the animation stopped delivers nothing, so the
    // count stays at 1.
    EXPECT_EQ(m_pReceiver->m_responses.size(), 1u);
    director.startAnimation();
    director.stepFrame(1.0f / 60);
    ASSERT_EQ(m_pReceiver->m_responses.size(), 2u);
    EXPECT_EQ(m_pReceiver->m_responses[1]->getBody(), "later");
}

TEST_F(HttpClientTest, ALocalAnswerRepliesToItsUrlsAtTheNextDispatchAndLeavesTheRest) {
    std::vector<std::string> asked;
    // Returning false leaves the URL to the network; returning true makes the filled body the
    // reply, with status 200.
    client().setLocalAnswer([&asked](const std::string& url, std::string& body) {
        asked.push_back(url);
        if (url != "https://time.invalid/") {
            return false;
        }
        body = "{\"servertimestamp\": 1}";
        return true;
    });
    HttpRequest* local = send("https://time.invalid/");
    send(s_server->url("/text?body=network"));
    // Both URLs have been asked about before any wait or dispatch, so the function is consulted
    // during send.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(m_pReceiver->m_responses.empty()) << "no completion runs inside send";
    // A local answer counts as pending until it is dispatched, just like a transfer.
    EXPECT_EQ(client().pendingCount(), 2u);
    finish();
    // The function refers to the local vector asked, so it is taken out as soon as both requests
    // are answered.
    client().setLocalAnswer(nullptr);
    ASSERT_EQ(m_pReceiver->m_responses.size(), 2u);
    HttpResponse* answered = m_pReceiver->m_responses[0].get();
    EXPECT_EQ(answered->getRequest(), local);
    EXPECT_TRUE(answered->isSucceeded());
    EXPECT_EQ(answered->getStatusCode(), 200);
    EXPECT_EQ(answered->getBody(), "{\"servertimestamp\": 1}");
    EXPECT_EQ(m_pReceiver->m_responses[1]->getBody(), "network");

    // A completion that sends again is answered at a later dispatch, through the frames.
    client().setLocalAnswer([](const std::string&, std::string& body) {
        body = "again";
        return true;
    });
    m_pReceiver->m_sFollowUp = "https://time.invalid/";
    send("https://time.invalid/");
    engine::Director& director = engine::Director::shared();
    // No wait is needed, as both answers are local. This frame delivers the third response, whose
    // completion sends the follow-up; the fourth comes with the next frame and not within the same
    // dispatch.
    director.stepFrame(1.0f / 60);
    EXPECT_EQ(m_pReceiver->m_responses.size(), 3u);
    director.stepFrame(1.0f / 60);
    client().setLocalAnswer(nullptr);
    ASSERT_EQ(m_pReceiver->m_responses.size(), 4u);
    EXPECT_EQ(m_pReceiver->m_responses[3]->getBody(), "again");
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresAreReportedWithTheirStatusAndErrorText) {
    struct Case {
        const char* name;
        std::string url;
        // Zero where no usable HTTP status arrived. A truncated body still shows 200, because the
        // status came before the break, so only isSucceeded() tells success from failure.
        long status;
        // A complete error reply keeps its body, as with "gone" for 404, while a partial body is
        // dropped.
        const char* body;
    } cases[] = {
        {"not found", s_server->url("/text?status=404&body=gone"), 404, "gone"},
        {"server error", s_server->url("/text?status=500&body=oops"), 500, "oops"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/", 0,
         ""},
        {"body cut short", s_server->url("/truncated"), 200, ""},
        {"not an HTTP reply", s_server->url("/garbage"), 0, ""},
        {"scheme other than http", "file:///etc/hostname", 0, ""},
        {"no URL", "", 0, ""},
    };
    for (const Case& c : cases) {
        // Without this, only() would count the responses of earlier cases too.
        m_pReceiver->m_responses.clear();
        send(c.url);
        finish();
        HttpResponse* response = only();
        ASSERT_NE(response, nullptr) << c.name;
        EXPECT_FALSE(response->isSucceeded()) << c.name;
        EXPECT_EQ(response->getStatusCode(), c.status) << c.name;
        EXPECT_EQ(response->getBody(), c.body) << c.name;
        EXPECT_FALSE(response->getErrorText().empty()) << c.name;
    }
    EXPECT_TRUE(m_log.contains("HTTP: "));
}

TEST_F(HttpClientTest, AReplySlowerThanTheTimeOutFails) {
    client().setTimeout(1);
    EXPECT_EQ(client().getTimeout(), 1);
    // The reply is asked to take 4 seconds against a limit of 1, which leaves a clear margin on a
    // slow machine.
    send(s_server->url("/slow?seconds=4"));
    finish();
    HttpResponse* response = only();
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->isSucceeded());
    EXPECT_NE(response->getErrorText().find("timed out"), std::string::npos) << response->getErrorText();

    // Zero is ignored and not taken as "no limit", so the 1 set above stays.
    client().setTimeout(0);
    EXPECT_EQ(client().getTimeout(), 1) << "a transfer always has a time-out";
}

TEST_F(HttpClientTest, ABodyLargerThanTheLimitFailsTheRequest) {
    client().setMaxBodySize(1000);
    // The limit is inclusive: 1000 bytes pass and 1001 fail. Each size is tried with a known
    // length and chunked, where the size shows only as the data comes in.
    struct Case {
        const char* path;
        bool succeeds;
    } cases[] = {
        {"/bytes?count=1000", true},
        {"/bytes?count=1000&chunked=1", true},
        {"/bytes?count=1001", false},           // refused on its length
        {"/bytes?count=1001&chunked=1", false}, // refused while it arrives
        {"/bytes?count=500000&chunked=1", false},
    };
    for (const auto& c : cases) {
        m_pReceiver->m_responses.clear();
        send(s_server->url(c.path));
        finish();
        HttpResponse* response = only();
        ASSERT_NE(response, nullptr) << c.path;
        EXPECT_EQ(response->isSucceeded(), c.succeeds) << c.path;
        if (c.succeeds) {
            EXPECT_EQ(response->getBody(), std::string(1000, 'x')) << c.path;
        } else {
            // What had arrived before the refusal is not handed out.
            EXPECT_EQ(response->getBody(), "") << c.path;
            EXPECT_EQ(response->getErrorText(), "reply body larger than 1000 bytes") << c.path;
        }
    }
}

TEST_F(HttpClientTest, TheDefaultLimitIsOneMebibyte) {
    EXPECT_EQ(client().getMaxBodySize(), 1048576u);
    send(s_server->url("/bytes?count=1048576&chunked=1"));
    send(s_server->url("/bytes?count=1048577&chunked=1"));
    finish();
    ASSERT_EQ(m_pReceiver->m_responses.size(), 2u);
    for (const auto& response : m_pReceiver->m_responses) {
        // Transfers run side by side, so the order of the responses is not fixed and the URL tells
        // them apart. Only the one for 1024 * 1024 = 1048576 bytes contains that number; 1048577
        // does not.
        bool exact = response->getRequest()->getUrl().find("1048576") != std::string::npos;
        EXPECT_EQ(response->isSucceeded(), exact) << response->getRequest()->getUrl();
    }
}

TEST_F(HttpClientTest, TheTargetLivesUntilItsCompletionHasRunAndIsThenLetGo) {
    bool destroyed = false;
    {
        Receiver* receiver = Receiver::create(&destroyed);
        // No Ref is taken here, and the fixture's own receiver is a different object, so after the
        // drain only the request keeps this one alive.
        client().send(
            HttpRequest::create(s_server->url("/text"), receiver, engine::httpSelector(&Receiver::done)));
    }
    engine::AutoreleasePool::shared().drain(); // nothing but the request holds the target now
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(client().waitForTransfers(30));
    EXPECT_FALSE(destroyed);
    client().dispatchResponses();
    // The receiver keeps its response, and the response leads to the request. A request that held
    // on to its target after the completion could close a ring in which nothing is freed.
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(destroyed) << "the completion ran, so the request let the target go";
}

TEST_F(HttpClientTest, RequestsRunSideBySideSoASlowOneDoesNotHoldUpOthers) {
    send(s_server->url("/slow?seconds=3"));
    send(s_server->url("/text?body=quick"));
    // At most 3000 rounds of 10 ms, about 30 seconds, ending at the first response. finish() would
    // not do here, as it waits for the slow transfer as well and would hide which came first.
    for (int frame = 0; frame < 3000 && m_pReceiver->m_responses.empty(); ++frame) {
        client().dispatchResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(m_pReceiver->m_responses.empty());
    EXPECT_EQ(m_pReceiver->m_responses[0]->getBody(), "quick");
    finish();
    ASSERT_EQ(m_pReceiver->m_responses.size(), 2u);
    EXPECT_EQ(m_pReceiver->m_responses[1]->getBody(), "late");
}

TEST_F(HttpClientTest, ACompletionMaySendAnotherRequestWhichCompletesLater) {
    m_pReceiver->m_sFollowUp = s_server->url("/text?body=second");
    send(s_server->url("/text?body=first"));
    finish();
    ASSERT_EQ(m_pReceiver->m_responses.size(), 1u);
    // The follow-up was sent during the dispatch inside finish(), so it is counted but not yet
    // delivered, and a second finish() is needed.
    EXPECT_EQ(client().pendingCount(), 1u);
    finish();
    ASSERT_EQ(m_pReceiver->m_responses.size(), 2u);
    EXPECT_EQ(m_pReceiver->m_responses[1]->getBody(), "second");
}

TEST_F(HttpClientTest, ARequestOnItsWayIsNotSentTwiceAndCompletionsMayBeLeftOut) {
    HttpRequest* request = send(s_server->url("/text"));
    // The request is still pending, so this send changes nothing and the count stays at 1.
    client().send(request);
    EXPECT_EQ(client().pendingCount(), 1u);
    client().send(nullptr);
    // Has neither target nor completion, so it runs and leaves the pending count without adding a
    // response to the receiver.
    client().send(HttpRequest::create(s_server->url("/text"), nullptr, nullptr));
    finish();
    EXPECT_EQ(m_pReceiver->m_responses.size(), 1u);
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    // %3F and %3D stand for ? and =, so that "/text?body=moved" arrives whole as the value of
    // "to".
    send(s_server->url("/redirect?to=/text%3Fbody%3Dmoved"));
    finish();
    HttpResponse* response = only();
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->isSucceeded());
    EXPECT_EQ(response->getBody(), "moved");
}

TEST_F(HttpClientTest, ARequestMayAskForHttpsOnlyAndATighterBodyLimit) {
    ASSERT_NE(s_tlsServer, nullptr) << "openssl could not make a certificate";
    client().setCaFile(s_certificate);
    // The plain address as the redirect path's query value.
    std::string toPlain;
    for (char c : s_server->url("/text?body=plain")) {
        // Room for the percent sign, two hex digits and the closing zero: ':' becomes %3A. The
        // cast to unsigned char keeps the value within two digits and within the range isalnum
        // accepts.
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        toPlain += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : std::string(escaped);
    }
    struct Case {
        std::string url;
        // Holds for redirects as well: the third case starts on the TLS server and fails when it
        // is sent on to a plain address.
        bool httpsOnly;
        // Zero sets no limit of the request's own. Otherwise the smaller of the two limits counts:
        // 4 MiB would let 2000000 bytes through, but the client's default of 1048576 does not.
        std::size_t limit;
        bool succeeds;
    } cases[] = {
        {s_tlsServer->url("/text?body=secure"), true, 0, true},
        {s_server->url("/text?body=plain"), true, 0, false},
        {s_tlsServer->url("/redirect?to=" + toPlain), true, 0, false}, // no step down
        {s_tlsServer->url("/redirect?to=" + toPlain), false, 0, true},
        {s_server->url("/bytes?count=11"), false, 10, false},
        {s_server->url("/bytes?count=10"), false, 10, true},
        {s_server->url("/bytes?count=2000000"), false, 4 * 1024 * 1024, false}, // the client's limit holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        m_pReceiver->m_responses.clear();
        // Built by hand because the send() helper sends at once, and these settings have to be in
        // place before that.
        HttpRequest* request = HttpRequest::create(c.url, m_pReceiver, engine::httpSelector(&Receiver::done));
        request->setHttpsOnly(c.httpsOnly);
        request->setMaxBodySize(c.limit);
        client().send(request);
        finish();
        ASSERT_NE(only(), nullptr);
        EXPECT_EQ(only()->isSucceeded(), c.succeeds) << only()->getErrorText();
    }
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerCertificate) {
    ASSERT_NE(s_tlsServer, nullptr) << "openssl could not make a certificate";
    ASSERT_TRUE(s_tlsServer->isRunning());

    // The system's store does not know the self-signed certificate.
    send(s_tlsServer->url("/text?body=secure"));
    finish();
    ASSERT_NE(only(), nullptr);
    EXPECT_FALSE(only()->isSucceeded());
    // The connection is given up before any HTTP reply is read, so there is no status.
    EXPECT_EQ(only()->getStatusCode(), 0);
    EXPECT_FALSE(only()->getErrorText().empty());

    // Trusted through the CA file, the same server answers.
    m_pReceiver->m_responses.clear();
    client().setCaFile(s_certificate);
    EXPECT_EQ(client().getCaFile(), s_certificate);
    send(s_tlsServer->url("/text?body=secure"));
    finish();
    ASSERT_NE(only(), nullptr);
    EXPECT_TRUE(only()->isSucceeded()) << only()->getErrorText();
    EXPECT_EQ(only()->getBody(), "secure");
}

} // namespace
