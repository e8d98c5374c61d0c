/*
 * Fetches the server time over HTTP and tells the rest of the program through notifications.
 * requestServerTime picks the next address not yet tried and send starts it; the reply handler
 * turns the body into a date with parseDate, then either calls requestServerTime again for the
 * plain address or ends in finish. The loading flag allows one request at a time, and the two
 * tried flags carry the place in the sequence from one call to the next until finish clears them.
 */
#include "kit/QXDateKitHelper.h"

#include "kit/SharedInstance.h"

#include "kit/BuildSettings.h"
#include "kit/QXDate.h"
#include "kit/QXJSON.h"
#include "kit/QXNumber.h"

#include "engine/base/Dictionary.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qorvex {

const char* const kNotificationQXDateKitDidLoadServerTime = "kNotificationQXDateKitDidLoadServerTime";
const char* const kNotificationQXDateKitLoadServerTimeFailed = "kNotificationQXDateKitLoadServerTimeFailed";

namespace {

const char* const kServerTimestampKey = "servertimestamp";

qorvex::SharedInstance<QXDateKitHelper> s_helper;

} // namespace

QXDateKitHelper* QXDateKitHelper::sharedDateKitHelper() {
    return s_helper.get([] { return new QXDateKitHelper(); });
}

void QXDateKitHelper::requestServerTime(float timeout) {
    if (m_bLoading) {
        return;
    }
    m_fTimeout = timeout;
    const BuildSettings& settings = BuildSettings::current();
    if (!m_bSecureAddressTried) {
        m_bSecureAddressTried = true;
        send(settings.serverTimeHttpsUrl, &QXDateKitHelper::onSecureReply);
    } else if (settings.serverTimeAllowsPlainHttp && !m_bPlainAddressTried) {
        m_bPlainAddressTried = true;
        send(settings.serverTimeHttpUrl, &QXDateKitHelper::onPlainReply);
    }
}

// The loading flag and m_pRequest are set before the client gets the request, because the handlers
// drop a reply unless both fit it.
void QXDateKitHelper::send(const std::string& url, Completion completion) {
    m_bLoading = true;
    engine::HttpClient& client = engine::HttpClient::shared();
    // The client takes whole seconds, so 0.2 becomes 1, 2.9 becomes 2 and an infinite or NaN
    // time-out becomes 1; the bounds also keep the cast to int in range.
    float seconds = std::isfinite(m_fTimeout) ? std::min(std::max(m_fTimeout, 1.0f), 86400.0f) : 1.0f;
    client.setTimeout(static_cast<int>(seconds));
    m_pRequest = engine::HttpRequest::create(url, this, engine::httpSelector(completion));
    client.send(m_pRequest);
}

QXDate* QXDateKitHelper::replyDate(engine::HttpResponse* response) {
    if (!response->isSucceeded()) {
        return nullptr;
    }
    const std::string& body = response->getBody();
    return parseDate(body.data(), body.size());
}

void QXDateKitHelper::onSecureReply(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_bLoading || !response || response->getRequest() != m_pRequest) {
        return;
    }
    // Loading must be false before requestServerTime is called below, or that call would return at
    // once and no notification would follow.
    m_bLoading = false;
    m_pRequest = nullptr;
    QXDate* date = replyDate(response);
    if (!date && BuildSettings::current().serverTimeAllowsPlainHttp) {
        requestServerTime(m_fTimeout);
        return;
    }
    finish(date);
}

void QXDateKitHelper::onPlainReply(engine::HttpClient*, engine::HttpResponse* response) {
    if (!m_bLoading || !response || response->getRequest() != m_pRequest) {
        return;
    }
    m_bLoading = false;
    m_pRequest = nullptr;
    finish(replyDate(response));
}

void QXDateKitHelper::finish(QXDate* date) {
    // The next request starts again with the HTTPS address.
    m_bSecureAddressTried = false;
    m_bPlainAddressTried = false;
    // Posting comes after the flags are cleared, so an observer that requests again starts a full
    // new sequence.
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    if (date) {
        center.postNotification(kNotificationQXDateKitDidLoadServerTime, date);
    } else {
        center.postNotification(kNotificationQXDateKitLoadServerTimeFailed);
    }
}

QXDate* QXDateKitHelper::parseDate(const char* text) {
    return text ? parseDate(text, std::strlen(text)) : nullptr;
}

QXDate* QXDateKitHelper::parseDate(const char* text, std::size_t length) {
    if (!text) {
        return nullptr;
    }
    auto* root = engine::cast<engine::Dictionary>(QXJSON::create()->objectWithString(text, length));
    if (!root) {
        return nullptr;
    }
    auto* stamp = engine::cast<QXNumber>(root->objectForKey(std::string(kServerTimestampKey)));
    if (!stamp) {
        return nullptr;
    }
    // Milliseconds to seconds: 1700000000500 gives 1700000000.5.
    double seconds = stamp->doubleValue() / 1000.0;
    const BuildSettings& settings = BuildSettings::current();
    // The finite test is needed because NaN makes the comparisons false and would pass the range.
    // Both limits themselves are accepted if positive.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds < settings.serverTimeEarliestSeconds ||
        seconds > settings.serverTimeLatestSeconds) {
        return nullptr;
    }
    return QXDate::createWithSecondsSince1970(seconds);
}

} // namespace qorvex
