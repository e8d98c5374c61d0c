#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

namespace qorvex {

class QXDate;

// Posted with the server time as a QXDate when a reply held one.
extern const char* const kNotificationQXDateKitDidLoadServerTime;
// Posted, without object, when no address gave a server time.
extern const char* const kNotificationQXDateKitLoadServerTimeFailed;

// Asks the time server for the current time and posts the answer.
//
// A request asks the server's HTTPS address first (certificate verified by the HTTP
// client); only when that gives no time and the build allows plain HTTP does it ask the
// plain address. The reply is a JSON object whose "servertimestamp" is the server time in
// milliseconds since 1970; a time outside the believable range of the build settings counts
// as no time.
class QXDateKitHelper : public engine::Object {
public:
    static QXDateKitHelper* sharedDateKitHelper();

    // Starts a request with the time-out in seconds, unless one is running.
    void requestServerTime(float timeout);
    bool isLoadingServerTime() const { return m_bLoading; }

    // The server time of a reply as a new QXDate; null for a null text, a text that is not a
    // JSON object with a number under "servertimestamp", or a time that is not believable.
    QXDate* parseDate(const char* text);
    QXDate* parseDate(const char* text, std::size_t length);

private:
    QXDateKitHelper() = default;

    using Completion = void (QXDateKitHelper::*)(engine::HttpClient*, engine::HttpResponse*);

    void send(const std::string& url, Completion completion);
    void onSecureReply(engine::HttpClient* client, engine::HttpResponse* response);
    void onPlainReply(engine::HttpClient* client, engine::HttpResponse* response);
    // The date of a reply to the request in flight; null for a failed or foreign one.
    QXDate* replyDate(engine::HttpResponse* response);
    void finish(QXDate* date);

    bool m_bLoading = false;
    bool m_bSecureAddressTried = false;
    bool m_bPlainAddressTried = false;
    float m_fTimeout = 0.0f;
    engine::Ref<engine::HttpRequest> m_pRequest;
};

} // namespace qorvex
