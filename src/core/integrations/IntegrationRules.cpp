#include "core/integrations/IntegrationRules.h"

#include "core/base/Uuid.h"
#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/DataFastClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/ResendClient.h"
#include "core/integrations/SentryClient.h"
#include "core/integrations/StripeClient.h"
#include "core/integrations/SupabaseClient.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>

namespace quillbrook {
namespace integration_rules_detail {

constexpr std::size_t kMaxDataFastScope = 100;
constexpr std::size_t kMaxSupabaseScope = 40;
constexpr std::size_t kMaskTail = 4;
constexpr std::size_t kMaskPlainHead = 3;
constexpr std::string_view kBullets = "\u2022\u2022\u2022\u2022";

// Prefixes the providers put in front of every key of a kind: showing one tells the user which
// key is stored and gives nothing of its secret part. Longest first, so "rk_live_" wins over "re_".
constexpr std::array<std::string_view, 11> kKnownKeyPrefixes{StripeClient::kLiveKeyPrefix,
                                                             StripeClient::kTestKeyPrefix,
                                                             "lin_api_",
                                                             "sntrys_",
                                                             "sntryu_",
                                                             "glpat-",
                                                             DataFastClient::kAccountTokenPrefix,
                                                             SupabaseClient::kTokenPrefix,
                                                             DataFastClient::kSiteKeyPrefix,
                                                             ResendClient::kKeyPrefix,
                                                             "sk-ant-"};

std::optional<std::string> description(void (*check)(std::string_view), std::string_view key) {
    try {
        check(key);
        return std::nullopt;
    } catch (const IntegrationError& error) {
        return error.errorDescription();
    }
}

// Every scalar a letter or a number, and at most `limit` of them.
bool lettersAndDigits(std::string_view text, std::size_t limit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    if (text.size() > 4 * limit)
        return false;
    int32_t offset = 0;
    std::size_t count = 0;
    while (offset < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        const auto type = c < 0 ? U_UNASSIGNED : static_cast<UCharCategory>(u_charType(c));
        const bool number =
            type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
        if (c < 0 || !(u_isalpha(c) || number) || ++count > limit)
            return false;
    }
    return true;
}

} // namespace integration_rules_detail

std::optional<std::string> integrationKeyProblem(IntegrationKind kind, std::string_view key) {
    using integration_rules_detail::description;
    const std::string trimmed = trimWhitespace(key);
    if (trimmed.empty() || containsWhitespaceOrControl(trimmed))
        return IntegrationError(IntegrationError::Kind::invalidKey).errorDescription();
    switch (kind) {
    case IntegrationKind::linear:
    case IntegrationKind::gitlab:
    case IntegrationKind::sentry:
        return std::nullopt;
    case IntegrationKind::stripe:
        return description(&StripeClient::validateKey, trimmed);
    case IntegrationKind::datafast:
        return description(&DataFastClient::validateKey, trimmed);
    case IntegrationKind::supabase:
        return description(&SupabaseClient::validateToken, trimmed);
    case IntegrationKind::resend:
        return description(&ResendClient::validateKey, trimmed);
    case IntegrationKind::agents:
        return description(&AgentMetricsClient::validateAdminKey, trimmed);
    }
    return std::nullopt;
}

std::optional<std::string> integrationScopeProblem(IntegrationKind kind, std::string_view scope) {
    namespace detail = integration_rules_detail;
    const std::string trimmed = trimWhitespace(scope);
    switch (kind) {
    case IntegrationKind::linear:
        if (trimmed.empty() || Uuid::parse(trimmed))
            return std::nullopt;
        return "Use a Linear project UUID, or leave it empty for all your assigned issues.";
    case IntegrationKind::gitlab:
        try {
            GitLabClient::validateProject(trimmed);
            return std::nullopt;
        } catch (const IntegrationError& error) {
            return error.errorDescription();
        }
    case IntegrationKind::datafast:
        if (trimmed.empty() ||
            (!containsWhitespaceOrControl(trimmed) && graphemeCount(trimmed) <= detail::kMaxDataFastScope &&
             !MarkLimit::exceeded(trimmed)))
            return std::nullopt;
        return "Enter the website ID without spaces.";
    case IntegrationKind::sentry:
        try {
            SentryClient::validateProject(trimmed);
            return std::nullopt;
        } catch (const IntegrationError&) {
            return "Enter the Sentry project as organization/project.";
        }
    case IntegrationKind::supabase:
        if (trimmed.empty() || detail::lettersAndDigits(trimmed, detail::kMaxSupabaseScope))
            return std::nullopt;
        return "Enter the project ref (letters and digits) or leave it empty.";
    case IntegrationKind::stripe:
    case IntegrationKind::resend:
    case IntegrationKind::agents:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> maskedKey(const std::optional<std::string>& key) {
    namespace detail = integration_rules_detail;
    if (!key || key->empty())
        return std::nullopt;
    const std::size_t length = graphemeCount(*key);
    std::string head;
    for (const std::string_view prefix : detail::kKnownKeyPrefixes)
        if (key->starts_with(prefix) && prefix.size() > head.size())
            head = std::string(prefix);
    if (head.empty())
        head = graphemePrefix(*key, detail::kMaskPlainHead);
    const std::size_t shown = graphemeCount(head) + detail::kMaskTail;
    // Head and tail together stay within a third of the key.
    if (shown * 3 > length)
        return std::string(detail::kBullets);
    const std::string tail = key->substr(graphemePrefix(*key, length - detail::kMaskTail).size());
    return head + std::string(detail::kBullets) + tail;
}

} // namespace quillbrook
