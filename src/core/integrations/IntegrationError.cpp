#include "core/integrations/IntegrationError.h"

#include "core/text/BidiIsolation.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"

#include <utility>

namespace quillbrook {
namespace integration_error_detail {

std::string invalidProjectSentence(IntegrationError::Project project) {
    using Project = IntegrationError::Project;
    switch (project) {
    case Project::gitlab:
        break;
    case Project::sentry:
        return "Enter the Sentry project as organization/project.";
    case Project::supabase:
        return "Enter the project ref (letters and digits) or leave it empty.";
    case Project::supabaseUnknown:
        return "This token cannot see a Supabase project with that ref. Check the ref, or leave it empty "
               "to pick the project from the token's list.";
    case Project::supabaseNone:
        return "This token cannot see any Supabase project. Use a token of the account that owns the "
               "project.";
    }
    return "Enter the GitLab project as group/project or its numeric ID.";
}

std::string integrationErrorSentence(IntegrationError::Kind kind, int statusCode,
                                     const std::vector<std::string>& labels,
                                     IntegrationError::Project project) {
    using Kind = IntegrationError::Kind;
    switch (kind) {
    case Kind::status:
        return "The provider is unavailable (HTTP " + std::to_string(statusCode) + "). Try again later.";
    case Kind::websiteChoice: {
        std::string list;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i > 0)
                list += ", ";
            list += labels[i];
        }
        // Labels made otherwise than by `choiceLabel` still make a bounded sentence: cut where a
        // character ends, every scope the cut left open closed.
        if (list.size() > IntegrationError::kChoiceListBytes)
            list = bidiIsolated(MarkLimit::cut(list, IntegrationError::kChoiceListBytes));
        return "This token can see several websites. Enter the ID of the one to watch: " + list + ".";
    }
    case Kind::invalidKey:
        return "Enter a valid API key without spaces or line breaks.";
    case Kind::invalidProject:
        return invalidProjectSentence(project);
    case Kind::restrictedKeyRequired:
        return "Enter a Stripe restricted key that begins with rk_test_ or rk_live_. "
               "Full secret keys are not accepted.";
    case Kind::adminKeyRequired:
        return "Claude Code analytics need an organization Admin API key that begins with sk-ant-admin.";
    case Kind::unauthorized:
        return "Access was denied. Check the key and its read permissions, then reconnect.";
    case Kind::rateLimited:
        return "The provider has limited requests. Wait before trying again.";
    case Kind::response:
        return "The provider returned an incomplete or unexpected response. Previous data was kept.";
    case Kind::incomplete:
        return "The result is too large or pagination did not complete. No partial totals are shown.";
    case Kind::overflow:
        return "The amounts exceeded the supported range. No totals are shown.";
    case Kind::websiteRequired:
        return "A DataFast account token (dft_) needs the website ID. "
               "Add websites:read to the token so it can be found automatically, "
               "or paste the ID from the website's settings in DataFast.";
    case Kind::websiteNotFound:
        return "DataFast did not accept that website for this token. "
               "Enter the site's domain or its DataFast tracking ID (it begins with dfid_), "
               "or leave the field empty so the token's websites are listed (needs websites:read).";
    }
    return "The provider returned an incomplete or unexpected response. Previous data was kept.";
}

} // namespace integration_error_detail

IntegrationError::IntegrationError(Kind kind) : IntegrationError(kind, 0, {}) {}

IntegrationError::IntegrationError(Kind kind, int statusCode, std::vector<std::string> labels,
                                   Project project)
    : m_kind(kind), m_project(project), m_statusCode(statusCode), m_labels(std::move(labels)),
      m_description(
          integration_error_detail::integrationErrorSentence(m_kind, m_statusCode, m_labels, m_project)) {}

IntegrationError IntegrationError::status(int code) {
    return IntegrationError(Kind::status, code, {});
}

IntegrationError IntegrationError::websiteChoice(std::vector<std::string> labels) {
    return IntegrationError(Kind::websiteChoice, 0, std::move(labels));
}

namespace integration_error_detail {

// The shown excerpt of `text` in at most `limit` characters, the last of them "…" when the text
// goes on beyond them.
std::string markedExcerpt(std::string_view text, std::size_t limit) {
    std::string whole = firstLineExcerpt(text, limit);
    if (firstLineExcerpt(text, limit + 1) == whole)
        return whole;
    return firstLineExcerpt(text, limit - 1) + "\u2026";
}

} // namespace integration_error_detail

std::string IntegrationError::choiceLabel(std::string_view title, std::string_view identifier) {
    using integration_error_detail::markedExcerpt;
    return markedExcerpt(title, kChoiceTitleCharacters) + " (" +
           markedExcerpt(identifier, kChoiceIdentifierCharacters) + ")";
}

IntegrationError IntegrationError::invalidProject(Project project) {
    return IntegrationError(Kind::invalidProject, 0, {}, project);
}

} // namespace quillbrook
