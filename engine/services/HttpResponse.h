#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/services/HttpRequest.h"

#include <string>

namespace engine {

// The outcome of one request, handed to its completion.
class HttpResponse : public Object {
public:
    static HttpResponse* create(HttpRequest* request);

    HttpRequest* getRequest() const { return m_pRequest.get(); }
    // The transfer went through and the server answered with a 2xx status.
    bool isSucceeded() const { return m_bSucceeded; }
    // The HTTP status of the reply; 0 when no reply arrived.
    long getStatusCode() const { return m_lStatusCode; }
    // The reply body as bytes (kept for HTTP error statuses; empty after a failed transfer).
    const std::string& getBody() const { return m_sBody; }
    // Why the request did not succeed; empty when it did.
    const std::string& getErrorText() const { return m_sErrorText; }

    void setSucceeded(bool succeeded) { m_bSucceeded = succeeded; }
    void setStatusCode(long code) { m_lStatusCode = code; }
    void setBody(std::string body) { m_sBody = std::move(body); }
    void setErrorText(std::string text) { m_sErrorText = std::move(text); }

private:
    explicit HttpResponse(HttpRequest* request) : m_pRequest(request) {}

    Ref<HttpRequest> m_pRequest;
    bool m_bSucceeded = false;
    long m_lStatusCode = 0;
    std::string m_sBody;
    std::string m_sErrorText;
};

} // namespace engine
