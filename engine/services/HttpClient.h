#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The engine's HTTP client: GET requests over HTTP and HTTPS (certificates verified).
//
// Transfers run on the client's one worker thread, the only thread of the system; no
// engine object is touched there. Completions run on the GL thread at a frame boundary:
// while requests are pending, the director's scheduler calls `update` every frame (at
// system priority, ahead of the game's updates), which delivers every response that
// finished since, in the order they finished. A completion may send new requests; they
// complete in a later frame. While the director's animation is stopped (the app in the
// background) completions wait. A director reset drops the schedule: pending completions
// then run at the next `send` or `dispatchResponses`.
class HttpClient : public Object {
public:
    static constexpr int kDefaultTimeoutSeconds = 30;
    static constexpr std::size_t kDefaultMaxBodySize = 1024 * 1024;

    static HttpClient& shared();

    // Starts the transfer; the client keeps the request until its completion has run.
    // A request that is already on its way is not sent twice; null is ignored.
    void send(HttpRequest* request);

    // For requests sent from now on: the whole transfer (connecting included) may last this
    // many seconds (at least 1).
    void setTimeout(int seconds);
    int getTimeout() const { return m_nTimeout; }
    // For requests sent from now on: a reply body longer than this fails the request.
    void setMaxBodySize(std::size_t bytes) { m_uMaxBodySize = bytes; }
    std::size_t getMaxBodySize() const { return m_uMaxBodySize; }
    // For requests sent from now on: the file of trusted certificates (PEM) for HTTPS; empty
    // for the system's own store.
    void setCaFile(const std::string& path) { m_sCaFile = path; }
    const std::string& getCaFile() const { return m_sCaFile; }

    // Answers chosen URLs without the network, for tools that stand in for a server: for
    // every request sent, `answer(url, body)` is asked first; when it returns true the
    // request succeeds with status 200 and that body, its completion running at the next
    // dispatch as a network reply's would. Empty for none (the default).
    using LocalAnswer = std::function<bool(const std::string& url, std::string& body)>;
    void setLocalAnswer(LocalAnswer answer) { m_localAnswer = std::move(answer); }

    // Runs the completions of the transfers that have finished; answers how many ran.
    // The director's per-frame update does this; tests may call it directly.
    std::size_t dispatchResponses();
    void update(float dt) override;

    // Requests sent whose completion has not run yet.
    std::size_t pendingCount() const { return m_requests.size(); }
    // Blocks until no transfer is running or waiting (their completions then wait for the
    // next dispatch) or until the seconds have passed; true when none is left. For tests
    // and tools; the game never waits.
    bool waitForTransfers(double seconds);

private:
    class Worker;

    HttpClient();
    ~HttpClient() override;

    std::unique_ptr<Worker> m_pWorker;
    LocalAnswer m_localAnswer;
    // Replies of the local answer, delivered before the worker's at the next dispatch.
    std::vector<std::pair<std::uint64_t, std::string>> m_localReplies;
    std::map<std::uint64_t, Ref<HttpRequest>> m_requests;
    std::uint64_t m_uNextId = 1;
    int m_nTimeout = kDefaultTimeoutSeconds;
    std::size_t m_uMaxBodySize = kDefaultMaxBodySize;
    std::string m_sCaFile;
    bool m_bDispatching = false;
};

} // namespace engine
