#include "platform/QXAdKitRequest.h"

#include "kit/BuildSettings.h"
#include "platform/QXAdKitInput.h"
#include "platform/QXAdUnit.h"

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

} // namespace qorvex
