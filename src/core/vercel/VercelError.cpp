/*
 * Gives each kind of Vercel failure its sentence for the user and tells failures the user must fix
 * from those that may pass. The sentence is built once, in the private constructor, and what()
 * hands out that stored text.
 */
#include "core/vercel/VercelError.h"

namespace quillbrook {
namespace vercel_error_detail {

std::string vercelErrorMessage(VercelError::Kind kind, int statusCode) {
    switch (kind) {
    case VercelError::Kind::status:
        // The only sentence that varies: code 503 gives "(HTTP 503)".
        return "Vercel is unavailable (HTTP " + std::to_string(statusCode) + "). Try again later.";
    case VercelError::Kind::invalidConfiguration:
        return "Enter a Vercel project ID or slug, and optionally a team ID (letters, numbers, - and _).";
    case VercelError::Kind::missingToken:
        return "Add a Vercel access token to read deployments.";
    case VercelError::Kind::unauthorized:
        return "Vercel rejected the token. Disconnect and reconnect with a valid token.";
    case VercelError::Kind::forbidden:
        return "The token cannot read this Vercel project or team. Check its scope.";
    case VercelError::Kind::notFound:
        return "Vercel project not found. Check the project and team IDs.";
    case VercelError::Kind::rateLimited:
        return "Vercel\u2019s rate limit was reached. Wait before refreshing again.";
    case VercelError::Kind::invalidResponse:
        return "Vercel returned an unexpected response.";
    }
    // Reached only by a value outside the enum.
    return "Vercel returned an unexpected response.";
}

} // namespace vercel_error_detail

VercelError::VercelError(Kind kind) : VercelError(kind, 0) {}

// The message reads m_statusCode, so that member must stay declared before m_message: members are
// initialised in declaration order. Zeroing the code for other kinds lets equality depend on the
// kind alone there.
VercelError::VercelError(Kind kind, int statusCode)
    : m_kind(kind), m_statusCode(kind == Kind::status ? statusCode : 0),
      m_message(vercel_error_detail::vercelErrorMessage(kind, m_statusCode)) {}

VercelError VercelError::status(int code) {
    return VercelError(Kind::status, code);
}

// A rate limit or a server failure may pass by waiting; a wrong key or identifier will not.
bool VercelError::requiresUserAction() const {
    switch (m_kind) {
    case Kind::invalidConfiguration:
    case Kind::missingToken:
    case Kind::unauthorized:
    case Kind::forbidden:
    case Kind::notFound:
        return true;
    case Kind::status:
    case Kind::rateLimited:
    case Kind::invalidResponse:
        return false;
    }
    return false;
}

} // namespace quillbrook
