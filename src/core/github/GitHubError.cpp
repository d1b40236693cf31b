/*
 * Gives each error kind its sentence and decides whether the user has to act. The sentence is
 * built once, in the constructor, so what() only hands out a pointer to stored text and can stay
 * noexcept.
 */
#include "core/github/GitHubError.h"

namespace quillbrook {
namespace github_error_detail {

std::string gitHubErrorSentence(GitHubError::Kind kind, int statusCode) {
    using Kind = GitHubError::Kind;
    switch (kind) {
    case Kind::status:
        return "GitHub is unavailable (HTTP " + std::to_string(statusCode) + "). Try again later.";
    case Kind::invalidRepository:
        return "Enter the repository as owner/repository, for example torvalds/linux.";
    case Kind::invalidRepositoryName:
        return "Use up to 100 letters, numbers, hyphens, underscores or dots for the repository name.";
    case Kind::nameTaken:
        return "You already have a repository with this name, or GitHub rejected the name.";
    case Kind::cannotCreate:
        return "This token cannot create repositories. Fine-grained tokens need the account permission "
               "Administration: Read and write.";
    case Kind::unauthorized:
        return "GitHub rejected the token. Check it or disconnect and use a public repository.";
    case Kind::forbidden:
        return "GitHub denied access. Check the token\u2019s repository permissions and organization policy.";
    case Kind::notFound:
        return "Repository not found or not accessible with this token.";
    case Kind::rateLimited:
        return "GitHub\u2019s rate limit was reached. Wait before refreshing again.";
    case Kind::invalidResponse:
        return "GitHub returned an unexpected response.";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind lacks a case.
    return "GitHub returned an unexpected response.";
}

} // namespace github_error_detail

// m_message is built from m_statusCode, so the code must stay declared before it: members are
// initialised in declaration order. A code given with any other kind becomes 0, so it cannot make
// two errors of that kind unequal.
GitHubError::GitHubError(Kind kind, int statusCode)
    : m_kind(kind), m_statusCode(kind == Kind::status ? statusCode : 0),
      m_message(github_error_detail::gitHubErrorSentence(kind, m_statusCode)) {}

// A 403 can end on either side: forbidden returns true, rateLimited returns false.
bool GitHubError::requiresUserAction() const {
    switch (m_kind) {
    case Kind::invalidRepository:
    case Kind::invalidRepositoryName:
    case Kind::nameTaken:
    case Kind::cannotCreate:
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
