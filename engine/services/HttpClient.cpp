/*
 * Fetches URLs on a worker thread and delivers the replies through the director's scheduler. The
 * send method copies what a transfer needs into plain values and keeps the request itself in a map
 * under a fresh id. The worker runs the transfers with curl and queues plain results, which
 * dispatchResponses matches to their requests by id before calling the targets. Engine objects
 * therefore stay off the worker thread. A local answer hook can supply a reply instead of the
 * network, and it takes the same delivery path.
 */
#include "engine/services/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// What the worker needs of one request: plain values only, no engine objects.
struct Transfer {
    std::uint64_t id = 0;
    std::string url;
    long timeout = 0;
    std::size_t maxBodySize = 0;
    std::string caFile;
    bool httpsOnly = false;
};

// Travels from the worker back to dispatchResponses; the id is the sole link to the request.
struct Result {
    std::uint64_t id = 0;
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    std::string errorText;
};

// A transfer on its way, owned by the worker.
struct Running {
    Transfer transfer;
    CURL* easy = nullptr;
    std::string body;
    // Tells an oversized body apart from other write errors, since curl reports just a failed
    // write.
    bool tooLarge = false;
    // Curl keeps pointers to this buffer and to the struct, so a Running must not move while its
    // transfer lasts; the worker holds it by unique_ptr for that reason.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Curl's write callback, which may run many times per reply. Returning fewer bytes than were
// offered makes curl abort the transfer.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    Running* running = static_cast<Running*>(user);
    std::size_t length = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap.
    if (length > running->transfer.maxBodySize - running->body.size()) {
        running->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    running->body.append(data, length);
    return length;
}

std::string tooLargeText(std::size_t limit) {
    return "reply body larger than " + std::to_string(limit) + " bytes";
}

} // namespace

// The worker thread and its transfers (curl's multi interface, several at once).
class HttpClient::Worker {
public:
    Worker() = default;
    // The flag is set before the wake-up so that the thread sees it on its next round. Joining
    // keeps the mutexes and queues alive until the thread has left run.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStopping = true;
        }
        wake();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    void add(Transfer transfer) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_incoming.push_back(std::move(transfer));
            ++m_uUnfinished;
            // The thread starts with the first transfer, so a client that never goes to the
            // network has none.
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { run(); });
            }
        }
        // Called after m_mutex is released. If the thread has not published its multi handle yet,
        // the wake-up is skipped without loss, because run reads the queue after publishing.
        wake();
    }

    std::vector<Result> takeResults() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Result> results(std::make_move_iterator(m_results.begin()),
                                    std::make_move_iterator(m_results.end()));
        m_results.clear();
        return results;
    }

    // Returns false if the time runs out first. Idle means that the results are queued, not that
    // they have been delivered.
    bool waitUntilIdle(double seconds) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::duration<double>(seconds),
                               [this] { return m_uUnfinished == 0; });
    }

private:
    void wake() {
        // Holding this lock during the wake-up keeps run from cleaning up the handle at the same
        // moment.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        if (m_pMulti) {
            curl_multi_wakeup(m_pMulti);
        }
    }

    void run() {
        CURLM* multi = curl_multi_init();
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_pMulti = multi;
        }
        std::vector<std::unique_ptr<Running>> running;
        for (;;) {
            std::deque<Transfer> incoming;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_bStopping) {
                    break;
                }
                // Swapping keeps the lock short; the transfers are set up after it is released, so
                // add is not held up by curl.
                incoming.swap(m_incoming);
            }
            for (Transfer& transfer : incoming) {
                running.push_back(start(multi, std::move(transfer)));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if ((*it)->easy == message->easy_handle) {
                        // The result code is read from the message before finish removes the
                        // handle, because the message is no longer valid after that.
                        finish(multi, **it, message->data.result);
                        running.erase(it);
                        break;
                    }
                }
            }
            // Sleeps until there is socket activity, a wake-up or one second has passed. A wake-up
            // sent just before this call is remembered by curl and ends the wait at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // When stopping, transfers still under way are dropped without a result.
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            // Cleared under the lock before the cleanup, so that a late wake cannot touch a
            // destroyed handle.
            m_pMulti = nullptr;
        }
        curl_multi_cleanup(multi);
    }

    std::unique_ptr<Running> start(CURLM* multi, Transfer transfer) {
        auto running = std::make_unique<Running>();
        running->transfer = std::move(transfer);
        CURL* easy = curl_easy_init();
        running->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, running->transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // The same list applies to redirects, so an https-only request cannot be redirected to
        // plain http.
        const char* protocols = running->transfer.httpsOnly ? "https" : "http,https";
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts, which do not go well with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, running->transfer.timeout);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, running->transfer.timeout);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!running->transfer.caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, running->transfer.caFile.c_str());
        }
        // Curl can refuse a reply whose announced size is over the limit before reading the body;
        // receive catches those that do not announce one.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(running->transfer.maxBodySize));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, running.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, running.get());
        curl_multi_add_handle(multi, easy);
        return running;
    }

    // Turns the outcome into a Result, frees the curl handle and then queues the result. The size
    // check comes first because an abort by receive would otherwise read as a general write error.
    void finish(CURLM* multi, Running& running, CURLcode code) {
        Result result;
        result.id = running.transfer.id;
        long status = 0;
        curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
        result.statusCode = status;
        if (running.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.errorText = tooLargeText(running.transfer.maxBodySize);
        } else if (code != CURLE_OK) {
            result.errorText = running.errorBuffer[0] ? running.errorBuffer : curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            result.errorText = "HTTP status " + std::to_string(status);
            result.body = std::move(running.body);
        } else {
            result.succeeded = true;
            result.body = std::move(running.body);
        }
        curl_multi_remove_handle(multi, running.easy);
        curl_easy_cleanup(running.easy);
        running.easy = nullptr;

        // Result and count change under one lock, so a waiter that sees zero unfinished transfers
        // also finds all their results queued.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.push_back(std::move(result));
        --m_uUnfinished;
        if (m_uUnfinished == 0) {
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex; // guards the queues, the count and the stop flag
    std::deque<Transfer> m_incoming;
    std::deque<Result> m_results;
    std::size_t m_uUnfinished = 0;
    bool m_bStopping = false;
    std::condition_variable m_idle;
    std::thread m_thread;

    std::mutex m_wakeMutex; // guards the multi handle seen by `wake`
    CURLM* m_pMulti = nullptr;
};

HttpClient& HttpClient::shared() {
    static HttpClient* instance = new HttpClient();
    return *instance;
}

// Constructing the worker starts no thread, so curl's global setup is done before the first
// transfer.
HttpClient::HttpClient() : m_pWorker(new Worker()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeout(int seconds) {
    // Curl reads a timeout of 0 as no limit on the transfer, so values below one second are raised
    // to 1.
    m_nTimeout = seconds < 1 ? 1 : seconds;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        return;
    }
    for (const auto& entry : m_requests) {
        // A request that is still pending is not sent a second time.
        if (entry.second.get() == request) {
            return;
        }
    }
    Transfer transfer;
    transfer.id = m_uNextId++;
    transfer.url = request->getUrl();
    transfer.timeout = m_nTimeout;
    std::size_t limit = request->getMaxBodySize();
    // A request can lower the client's limit but not raise it; 0 means the client's limit applies.
    transfer.maxBodySize = limit > 0 && limit < m_uMaxBodySize ? limit : m_uMaxBodySize;
    transfer.caFile = m_sCaFile;
    transfer.httpsOnly = request->isHttpsOnly();
    m_requests[transfer.id] = request;
    std::string body;
    // A false return sends the request to the network and discards whatever the hook wrote to the
    // body.
    if (m_localAnswer && m_localAnswer(transfer.url, body)) {
        // Queued instead of delivered here, so the callback does not run inside send.
        m_localReplies.emplace_back(transfer.id, std::move(body));
    } else {
        m_pWorker->add(std::move(transfer));
    }
    // Delivered by the director's frames while anything is pending.
    Scheduler* scheduler = Director::shared().getScheduler();
    if (!scheduler->isUpdateScheduled(this)) {
        scheduler->scheduleUpdate(this, Scheduler::kSystemPriority, false);
    }
}

std::size_t HttpClient::dispatchResponses() {
    // A callback that calls this again gets 0, and the outer loop goes on with its own list of
    // results.
    if (m_bDispatching) {
        return 0;
    }
    m_bDispatching = true;
    std::size_t delivered = 0;
    std::vector<Result> results;
    for (auto& reply : m_localReplies) {
        Result result;
        result.id = reply.first;
        result.succeeded = true;
        result.statusCode = 200;
        result.body = std::move(reply.second);
        results.push_back(std::move(result));
    }
    // Emptied before any callback runs, so a local reply queued by a callback waits for the next
    // dispatch.
    m_localReplies.clear();
    for (Result& result : m_pWorker->takeResults()) {
        results.push_back(std::move(result));
    }
    for (Result& result : results) {
        auto found = m_requests.find(result.id);
        if (found == m_requests.end()) {
            continue;
        }
        // Holds the request once its map entry is gone. Erasing the entry before the callback also
        // lets the callback send the same request again.
        Ref<HttpRequest> request = found->second;
        m_requests.erase(found);
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceeded(result.succeeded);
        response->setStatusCode(result.statusCode);
        response->setBody(std::move(result.body));
        response->setErrorText(std::move(result.errorText));
        if (!result.succeeded) {
            log("HTTP: %s failed: %s", request->getUrl().c_str(), response->getErrorText().c_str());
        }
        // The target lives through its completion, and the request lets it go after.
        Ref<Object> target = request->getTarget();
        HttpSelector selector = request->getSelector();
        // Target and selector are copied out first, so the callback can set new ones on the
        // request without having them cleared afterwards.
        request->clearResponseCallback();
        if (target && selector) {
            (target.get()->*selector)(this, response);
        }
        ++delivered;
    }
    m_bDispatching = false;
    return delivered;
}

void HttpClient::update(float dt) {
    (void)dt;
    dispatchResponses();
    // Checked after delivery, so a request sent from a callback keeps the updates running.
    if (m_requests.empty()) {
        Director::shared().getScheduler()->unscheduleUpdate(this);
    }
}

bool HttpClient::waitForTransfers(double seconds) {
    // Waits for network transfers only; their callbacks still need a later dispatchResponses.
    return m_pWorker->waitUntilIdle(seconds);
}

} // namespace engine
