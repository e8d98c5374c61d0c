#pragma once

#include "engine/services/HttpRequest.h"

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

private:
    QXAdKitRequest() = default;
};

} // namespace qorvex
