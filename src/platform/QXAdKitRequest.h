#pragma once

#include "engine/services/HttpRequest.h"

namespace engine {
class HttpResponse;
}

namespace qorvex {

class QXAdUnit;

// A house-ad download with the object it is for (the feature alert sends one per icon with
// its copy of the unit, and ignores a reply whose unit it no longer shows).
class QXAdKitRequest : public engine::HttpRequest {
public:
    static QXAdKitRequest* create();
    // A GET of the unit's icon, capped at the build's icon size, with the unit as its user
    // object; null when the unit has no http(s) icon address.
    static QXAdKitRequest* createIconRequest(QXAdUnit* unit, engine::Object* target,
                                             engine::HttpSelector selector);

    // The feature alert's handling of an icon reply: true when the reply is to an icon request
    // for exactly this unit (the one shown now), arrived whole and was kept as the unit's icon
    // file (QXAdUnit::saveIconData); the alert then shows the picture from getIconFile().
    static bool saveIconReply(engine::HttpResponse* response, const QXAdUnit* shownUnit);

private:
    QXAdKitRequest() = default;
};

} // namespace qorvex
