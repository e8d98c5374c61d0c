#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

class HttpClient;
class HttpResponse;

// Completions of HTTP requests: a member function of an engine object, called on the GL
// thread with the client and the response. Form it with `httpSelector(&Class::method)`.
using HttpSelector = void (Object::*)(HttpClient*, HttpResponse*);

template <class T> HttpSelector httpSelector(void (T::*method)(HttpClient*, HttpResponse*)) {
    static_assert(std::is_base_of<Object, T>::value, "selectors are member functions of engine objects");
    return static_cast<HttpSelector>(method);
}

// One GET request: the URL, an optional user object that travels with it, and the
// completion. The request keeps the completion's target alive until the completion has
// run. Callers may subclass it to carry more (construct with `new`, hand out autoreleased).
class HttpRequest : public Object {
public:
    static HttpRequest* create();
    static HttpRequest* create(const std::string& url, Object* target, HttpSelector selector);

    void setUrl(const std::string& url) { m_sUrl = url; }
    const std::string& getUrl() const { return m_sUrl; }

    // Only HTTPS, for the request and every redirect it follows (a plain HTTP address or a
    // redirect to one fails the request). Off by default: HTTP and HTTPS.
    void setHttpsOnly(bool httpsOnly) { m_bHttpsOnly = httpsOnly; }
    bool isHttpsOnly() const { return m_bHttpsOnly; }
    // A tighter body limit than the client's for this request; 0 keeps the client's.
    void setMaxBodySize(std::size_t bytes) { m_uMaxBodySize = bytes; }
    std::size_t getMaxBodySize() const { return m_uMaxBodySize; }

    // Any engine object, retained by the request (null for none).
    void setUserObject(Object* object) { m_pUserObject = object; }
    Object* getUserObject() const { return m_pUserObject.get(); }

    // The completion; both null for none. The target is retained until the completion ran.
    void setResponseCallback(Object* target, HttpSelector selector);
    Object* getTarget() const { return m_pTarget.get(); }
    HttpSelector getSelector() const { return m_pSelector; }

protected:
    HttpRequest() = default;

private:
    friend class HttpClient;
    void clearResponseCallback();

    std::string m_sUrl;
    Ref<Object> m_pUserObject;
    Ref<Object> m_pTarget;
    HttpSelector m_pSelector = nullptr;
    std::size_t m_uMaxBodySize = 0;
    bool m_bHttpsOnly = false;
};

} // namespace engine
