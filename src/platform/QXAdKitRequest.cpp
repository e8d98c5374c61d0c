/*
 * Ties an icon download to the unit it was made for, by carrying that unit as the request's user
 * object. The reply is matched by pointer, so the caller must later pass the same unit object, not
 * an equal copy. Sending the request is left to the caller.
 */
#include "platform/QXAdKitRequest.h"

#include "kit/BuildSettings.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXAdUnit.h"

#include "engine/services/HttpResponse.h"

namespace qorvex {

QXAdKitRequest* QXAdKitRequest::create() {
    return engine::autoreleased(new QXAdKitRequest());
}

QXAdKitRequest* QXAdKitRequest::createIconRequest(QXAdUnit* unit, engine::Object* target,
                                                  engine::HttpSelector selector) {
    engine::String* url = unit ? unit->getIconUrl() : nullptr;
    if (!url || !QXAdKitInput::isWebUrl(url->getString())) {
        return nullptr;
    }
    QXAdKitRequest* request = create();
    request->setUrl(url->getString());
    request->setUserObject(unit);
    request->setMaxBodySize(BuildSettings::current().adIconMaxBytes);
    request->setResponseCallback(target, selector);
    return request;
}

bool QXAdKitRequest::saveIconReply(engine::HttpResponse* response, const QXAdUnit* shownUnit) {
    auto* request = response ? engine::cast<QXAdKitRequest>(response->getRequest()) : nullptr;
    if (!request || !shownUnit || request->getUserObject() != shownUnit || !response->isSucceeded()) {
        return false;
    }
    // The bytes are checked as a picture only here, so a download that succeeded can still give
    // false.
    return shownUnit->saveIconData(response->getBody());
}

} // namespace qorvex
