/*
 * Reads Supabase projects and service health with authenticated GET requests. Both public reads
 * check the token first and then share get, which builds the URL and applies the status rule and
 * the decoder. fetch finds its project by loading the whole list and matching the reference, and
 * asks for health only after that. Failures up to the match throw, while a failed health read just
 * leaves the services empty.
 */
#include "core/integrations/SupabaseClient.h"

#include "core/base/Url.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/text/Graphemes.h"
#include "core/text/Whitespace.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace quillbrook {
namespace supabase_detail {

// Every character is a letter or a number in the Unicode sense; malformed UTF-8 is neither.
bool isLettersAndNumbers(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 c = 0;
        // Moves `offset` past one code point and sets `c` negative for an ill-formed sequence, so
        // the loop always advances.
        U8_NEXT(bytes, offset, length, c);
        if (c < 0)
            return false;
        // Letters and numbers of any script pass, while '-', '/' and spaces fail, as does a
        // separate combining mark.
        const auto category = U_GET_GC_MASK(c);
        if ((category & (U_GC_L_MASK | U_GC_N_MASK)) == 0)
            return false;
    }
    // Empty text also arrives here and passes, so fetch tests for it separately.
    return true;
}

// For the reference "abc" the path starts with
// projects/abc/health?services=db,auth,storage,realtime,rest and ends with the timeout parameter.
std::string healthPath(std::string_view reference) {
    std::string names;
    for (const std::string_view name : SupabaseClient::services) {
        if (!names.empty())
            names.push_back(',');
        names += name;
    }
    // The service list goes with literal commas, as the provider documents it; the names are
    // constants that need no escaping.
    return "projects/" + percentEncode(reference) + "/health?services=" + names + "&" +
           queryString({{"timeout_ms", "5000"}});
}

} // namespace supabase_detail

SupabaseClient::SupabaseClient(std::shared_ptr<HttpSession> session, Clock clock)
    : TransportClient(std::move(session), std::move(clock)) {}

void SupabaseClient::validateToken(std::string_view token) {
    if (!hasKeyForm(token, {kTokenPrefix}, kMinTokenLength))
        throw IntegrationError(IntegrationError::Kind::invalidKey);
}

template <typename Decode>
auto SupabaseClient::get(const std::string& path, std::string_view token, Decode&& decode,
                         const CancellationToken& cancellation) const {
    const std::string url = "https://" + std::string(kApiHost) + "/v1/" + path;
    // A URL that does not parse is reported as an invalid project before any request is made.
    if (!parseUrl(url))
        throw IntegrationError::invalidProject(IntegrationError::Project::supabase);
    return readIntegrationAnswer(transport(), bearerGetRequest(url, token), &ensureOKWithNotFound,
                                 std::forward<Decode>(decode), cancellation);
}

std::vector<SupabaseProject> SupabaseClient::projects(std::string_view token,
                                                      const CancellationToken& cancellation) const {
    // A malformed token is refused without network traffic.
    validateToken(token);
    return get("projects", token, &SupabaseProject::decodeList, cancellation);
}

SupabaseSnapshot SupabaseClient::fetch(std::string_view projectRef, std::string_view token,
                                       const CancellationToken& cancellation) const {
    validateToken(token);
    const std::string reference = trimWhitespace(projectRef);
    // The length is counted in graphemes, not bytes, so 40 letters of two bytes each are still
    // accepted.
    if (reference.empty() || !supabase_detail::isLettersAndNumbers(reference) ||
        graphemeCount(reference) > kMaxReferenceLength)
        throw IntegrationError::invalidProject(IntegrationError::Project::supabase);

    const std::vector<SupabaseProject> all =
        get("projects", token, &SupabaseProject::decodeList, cancellation);
    // The match is exact and case-sensitive. It also limits the health request to projects that
    // the token can see.
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const SupabaseProject& project) { return project.id == reference; });
    if (found == all.end())
        throw IntegrationError::invalidProject(IntegrationError::Project::supabaseUnknown);
    // A cancellation that arrives while the list is read ends the call here, before the health
    // request is sent.
    cancellation.throwIfCancelled();

    SupabaseSnapshot snapshot;
    snapshot.project = *found;
    // A project without a status does not count as paused, so its health is requested.
    if (!found->isPaused()) {
        try {
            snapshot.services = get(supabase_detail::healthPath(reference), token,
                                    &SupabaseService::decodeHealth, cancellation);
        } catch (const std::exception&) {
            // The project itself was read; health that cannot be read shows as no services.
            snapshot.services.clear();
        }
    }
    snapshot.fetchedAt = now();
    return snapshot;
}

} // namespace quillbrook
