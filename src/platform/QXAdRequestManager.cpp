/*
 * Fetches the featured list and turns its text into a filtered, sorted array of units.
 * loadFeatureList sends the HTTPS request, and the reply comes back to didLoadFeatureList, which
 * parses it and either sends the plain request or finishes. The busy flag stays set across both
 * tries, so the delegate hears once per load. m_pRequest names the try being waited for, and
 * replies to another request are dropped.
 */
#include "platform/QXAdRequestManager.h"

#include "kit/BuildSettings.h"
#include "kit/QXJSON.h"
#include "kit/QXLanguageHelper.h"
#include "platform/QXAdRequestManagerDelegate.h"
#include "platform/QXAdUnit.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <vector>

namespace qorvex {

namespace {

const char* const kFeatureListPath = "/FeaturedGames/Featured-Android.txt";
const char* const kFeaturedGamesKey = "FeaturedGames";
const char* const kParserFailed = "Parser Failed";

bool isChineseLanguage() {
    QXLanguageType language = QXLanguageHelper::getCurrentLanguage();
    return language == 2 || language == 3;
}

// Whether the list keeps the game.
bool keeps(QXAdUnit* unit, bool chinese) {
    // A unit without an app id passes this test; only an id that is present and malformed drops
    // the game.
    if (!unit->hasSafeAppID()) {
        return false;
    }
    engine::String* appID = unit->getAppID();
    if (appID && appID->getString() == BuildSettings::current().adKitAppId) {
        return false;
    }
    if (unit->getIsOnlyChinese() && !chinese) {
        return false;
    }
    // Asked last, so the install query is made only for games that passed the other tests.
    return !unit->isInstalled();
}

// 0 for new games of this game's kind, 1 other new games, 2 older of this kind, 3 the rest.
int group(const QXAdUnit* unit) {
    // A new game of another kind gives 1; an older one of this kind gives 2 + 0 = 2, so being new
    // outweighs the kind.
    int own = unit->getAppType() == kAppType ? 0 : 1;
    return unit->getIsNew() ? own : 2 + own;
}

} // namespace

QXAdRequestManager* QXAdRequestManager::create() {
    return engine::autoreleased(new QXAdRequestManager());
}

engine::String* QXAdRequestManager::getFeatureListUrl() {
    return engine::String::create(BuildSettings::current().houseAdHttpsRoot + kFeatureListPath);
}

engine::String* QXAdRequestManager::getPlainFeatureListUrl() {
    return engine::String::create(BuildSettings::current().houseAdHttpRoot + kFeatureListPath);
}

engine::String* QXAdRequestManager::getWallListUrl() {
    return engine::String::create("");
}

void QXAdRequestManager::loadFeatureList() {
    if (m_bBusy) {
        return;
    }
    m_bBusy = true;
    // Reset for each load, so every load may fall back to the plain address once.
    m_bPlainTried = false;
    send(getFeatureListUrl()->getString(), true);
}

void QXAdRequestManager::send(const std::string& url, bool httpsOnly) {
    const BuildSettings& settings = BuildSettings::current();
    engine::HttpClient& client = engine::HttpClient::shared();
    client.setTimeout(settings.houseAdTimeoutSeconds);
    // Kept so that the reply can be matched to this try; the second try replaces it, and a late
    // reply to the first no longer fits.
    m_pRequest =
        engine::HttpRequest::create(url, this, engine::httpSelector(&QXAdRequestManager::didLoadFeatureList));
    m_pRequest->setHttpsOnly(httpsOnly);
    m_pRequest->setMaxBodySize(settings.houseAdListMaxBytes);
    client.send(m_pRequest);
}

void QXAdRequestManager::didLoadFeatureList(engine::HttpClient*, engine::HttpResponse* response) {
    // A null response can't be matched to a request, so while busy it counts as a failure of the
    // current try, with an empty message.
    if (!m_bBusy || (response && response->getRequest() != m_pRequest)) {
        return;
    }
    engine::Array* list = nullptr;
    const char* message = "";
    if (response && response->isSucceeded()) {
        const std::string& body = response->getBody();
        list = parseFeatureList(body.data(), body.size());
        message = kParserFailed;
    } else if (response) {
        message = response->getErrorText().c_str();
    }
    // Text that doesn't parse leads to the second try just as a failed download does. A list from
    // which no game was kept is an empty array, not null, so it counts as success and ends the
    // load.
    if (!list && !m_bPlainTried && BuildSettings::current().houseAdAllowsPlainHttp) {
        m_bPlainTried = true;
        send(getPlainFeatureListUrl()->getString(), false);
        return;
    }
    // The message may live in the response, which outlives this call.
    finish(list, message);
}

void QXAdRequestManager::finish(engine::Array* list, const char* message) {
    // Cleared before the delegate is called, so the delegate can start a new load from inside its
    // callback.
    m_bBusy = false;
    m_pRequest = nullptr;
    if (!m_pDelegate) {
        return;
    }
    if (list) {
        m_pDelegate->didLoadFeatureList(list);
    } else {
        m_pDelegate->didLoadFeatureListFailed(message);
    }
}

engine::Array* QXAdRequestManager::parseFeatureList(const char* text, std::size_t length) {
    if (!text) {
        return nullptr;
    }
    auto* root = engine::cast<engine::Dictionary>(QXJSON::create()->objectWithString(text, length));
    auto* games =
        root ? engine::cast<engine::Array>(root->objectForKey(std::string(kFeaturedGamesKey))) : nullptr;
    if (!games) {
        return nullptr;
    }
    bool chinese = isChineseLanguage();
    // Holds bare pointers; the units are autoreleased and are not owned by this vector.
    std::vector<QXAdUnit*> kept;
    for (engine::Object* element : *games) {
        auto* entry = engine::cast<engine::Dictionary>(element);
        // An element that is not an object is skipped, and the rest of the list is still used.
        if (!entry) {
            continue;
        }
        QXAdUnit* unit = QXAdUnit::create(entry);
        if (keeps(unit, chinese)) {
            kept.push_back(unit);
        }
    }
    // Stability keeps the server's order within a group: games A, B, C, D in groups 2, 0, 1, 0
    // come out as B, D, C, A.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QXAdUnit* a, const QXAdUnit* b) { return group(a) < group(b); });
    engine::Array* list = engine::Array::createWithCapacity(kept.size());
    for (QXAdUnit* unit : kept) {
        list->addObject(unit);
    }
    return list;
}

} // namespace qorvex
