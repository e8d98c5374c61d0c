/*
 * Builds autoreleased requests and sets or drops their completion, whose target the request keeps
 * alive by reference.
 */
#include "engine/services/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return autoreleased(new HttpRequest());
}

HttpRequest* HttpRequest::create(const std::string& url, Object* target, HttpSelector selector) {
    HttpRequest* request = create();
    request->setUrl(url);
    request->setResponseCallback(target, selector);
    return request;
}

void HttpRequest::setResponseCallback(Object* target, HttpSelector selector) {
    m_pTarget = target;
    m_pSelector = selector;
}

// Dropping the target also ends the request's hold on it; the URL and user object stay.
void HttpRequest::clearResponseCallback() {
    m_pTarget = nullptr;
    m_pSelector = nullptr;
}

} // namespace engine
