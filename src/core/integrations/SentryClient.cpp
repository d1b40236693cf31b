/*
 * Reads the unresolved issues of one Sentry project into a timestamped snapshot. The token and the
 * project text are checked first, and the validated pieces then form the path of a single GET
 * request whose answer SentryIssue decodes. A failure at any step throws, so no partial snapshot
 * is returned.
 */
#include "core/integrations/SentryClient.h"

#include "core/base/Url.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/text/Whitespace.h"

namespace quillbrook {
namespace sentry_detail {

// 1 to 100 ASCII characters that lower-case into a-z, 0-9, "-" or "_". Text outside ASCII is
// refused before lower-casing: some non-ASCII letters lower-case to ASCII ones (the Kelvin
// sign to "k"), and such a piece would otherwise reach the address unchecked.
bool isProjectPiece(std::string_view piece) {
    if (piece.empty() || piece.size() > SentryClient::kMaxPieceLength)
        return false;
    for (const char ch : piece) {
        // Plain char may be signed; as unsigned, the bytes of non-ASCII text are 128 or more and
        // match none of the ranges.
        const auto c = static_cast<unsigned char>(ch);
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace sentry_detail

SentryClient::SentryClient(std::shared_ptr<HttpSession> session, Clock clock)
    : TransportClient(std::move(session), std::move(clock)) {}

SentryClient::ProjectPath SentryClient::validateProject(std::string_view text) {
    // Owns the text that the views below point into, so it must outlive them; the result copies
    // the pieces into strings.
    const std::string trimmedText = trimWhitespace(text);
    const std::string_view trimmed = trimmedText;
    const std::size_t slash = trimmed.find('/');
    if (slash == std::string_view::npos)
        throw IntegrationError::invalidProject(IntegrationError::Project::sentry);
    // "acme/web" splits at index 4 into "acme" and "web". "/web" leaves an empty organisation,
    // which isProjectPiece refuses.
    const std::string_view org = trimmed.substr(0, slash);
    const std::string_view project = trimmed.substr(slash + 1);
    // A second "/" would make three pieces.
    if (project.find('/') != std::string_view::npos || !sentry_detail::isProjectPiece(org) ||
        !sentry_detail::isProjectPiece(project))
        throw IntegrationError::invalidProject(IntegrationError::Project::sentry);
    return {std::string(org), std::string(project)};
}

SentrySnapshot SentryClient::fetch(std::string_view project, std::string_view token,
                                   const CancellationToken& cancellation) const {
    // Checked before the project, so when both are bad the caller gets invalidKey.
    if (token.empty() || containsWhitespaceOrControl(token))
        throw IntegrationError(IntegrationError::Kind::invalidKey);
    const ProjectPath path = validateProject(project);

    // The "24h" period matches the "24h" key under which SentryIssue looks for its hourly stats,
    // so the two must change together.
    const std::string url = "https://" + std::string(kSentryWebHost) + "/api/0/projects/" +
                            percentEncode(path.org) + "/" + percentEncode(path.project) + "/issues/?" +
                            queryString({{"query", "is:unresolved"},
                                         {"statsPeriod", "24h"},
                                         {"sort", "date"},
                                         {"limit", std::string(kIssueLimit)}});
    const HttpRequest request = bearerGetRequest(url, token);
    SentrySnapshot snapshot;
    snapshot.issues = readIntegrationAnswer(transport(), request, &ensureOKWithNotFound,
                                            &SentryIssue::decodeList, cancellation);
    snapshot.fetchedAt = now();
    return snapshot;
}

} // namespace quillbrook
