#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>

namespace engine {
class Array;
class HttpClient;
class HttpRequest;
class HttpResponse;
class String;
} // namespace engine

namespace qorvex {

class QXAdRequestManagerDelegate;

// Downloads the featured list from the house-ad server and hands the games kept to its
// delegate. The list is asked over HTTPS first (certificate checked, redirects kept on
// HTTPS); only when that gives no list and the build allows plain HTTP is the plain address
// asked. One download runs at a time.
class QXAdRequestManager : public engine::Object {
public:
    static QXAdRequestManager* create();

    // Held without a reference.
    void setDelegate(QXAdRequestManagerDelegate* delegate) { m_pDelegate = delegate; }
    bool isBusy() const { return m_bBusy; }

    // Starts one download of the featured list, unless one is running.
    void loadFeatureList();
    void loadWallList() {}

    // The list's address on the house-ad server over HTTPS, and over plain HTTP.
    static engine::String* getFeatureListUrl();
    static engine::String* getPlainFeatureListUrl();
    static engine::String* getWallListUrl();

    // The featured games of a list text: every object of the array under "FeaturedGames"
    // made a unit, less this game, installed games, games with an app id that could name a
    // file outside the kit's folder and, unless the app language is Chinese, Chinese-only
    // games; sorted new games of this game's kind first, then other new games, then older
    // games of this kind, then the rest, each group in the list's order. Null when the text
    // is not a JSON object holding such an array.
    static engine::Array* parseFeatureList(const char* text, std::size_t length);

    void didLoadFeatureList(engine::HttpClient* client, engine::HttpResponse* response);

private:
    QXAdRequestManager() = default;

    void send(const std::string& url, bool httpsOnly);
    void finish(engine::Array* list, const char* message);

    QXAdRequestManagerDelegate* m_pDelegate = nullptr;
    bool m_bBusy = false;
    bool m_bPlainTried = false;
    engine::Ref<engine::HttpRequest> m_pRequest;
};

} // namespace qorvex
