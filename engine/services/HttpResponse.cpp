/*
 * Makes an autoreleased response that holds a reference to its request.
 */
#include "engine/services/HttpResponse.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return autoreleased(new HttpResponse(request));
}

} // namespace engine
