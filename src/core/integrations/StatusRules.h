#pragma once

#include "core/transport/HttpResponse.h"

namespace quillbrook {

// The two rules that turn the HTTP status of an integration answer into success or an
// IntegrationError. Only 200 passes: 401 and 403 are `unauthorized`, 429 is `rateLimited`,
// every other code (other successes and redirects included) is `status(code)`.
void ensureOK(int statusCode);

// As ensureOK, but 404 is `response` (the named resource is not there) instead of `status(404)`.
void ensureOKWithNotFound(int statusCode);

// The same rules applied to an answer's status.
inline void ensureOK(const HttpResponse& response) {
    ensureOK(response.status);
}
inline void ensureOKWithNotFound(const HttpResponse& response) {
    ensureOKWithNotFound(response.status);
}

} // namespace quillbrook
