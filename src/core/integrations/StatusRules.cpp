/*
 * Sorts an HTTP status into a plain return or a thrown IntegrationError, with the not-found
 * variant handing every other code to the general rule.
 */
#include "core/integrations/StatusRules.h"

#include "core/integrations/IntegrationError.h"

namespace quillbrook {

void ensureOK(int statusCode) {
    switch (statusCode) {
    case 200:
        return;
    case 401:
    case 403:
        throw IntegrationError(IntegrationError::Kind::unauthorized);
    case 429:
        throw IntegrationError(IntegrationError::Kind::rateLimited);
    default:
        throw IntegrationError::status(statusCode);
    }
}

void ensureOKWithNotFound(int statusCode) {
    // Tested first, because ensureOK would report 404 as `status(404)`.
    if (statusCode == 404)
        throw IntegrationError(IntegrationError::Kind::response);
    ensureOK(statusCode);
}

} // namespace quillbrook
