#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/integrations/DataFastSnapshot.h"
#include "core/integrations/DataFastWebsite.h"
#include "core/transport/TransportClient.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Reads a DataFast website's analytics overview for a window of whole UTC days, and lists the
// websites an account token can see. Read-only. Copies share one transport.
//
// A site key ("df_…") names its website by itself; an account token ("dft_…") can see several
// and names the website in the request.
class DataFastClient : public TransportClient {
public:
    static constexpr std::string_view kApiBase = "https://datafa.st";
    static constexpr std::string_view kSiteKeyPrefix = "df_";
    static constexpr std::string_view kAccountTokenPrefix = "dft_";

    // Without a session the client makes its own. `apiBase` is for loopback tests only.
    explicit DataFastClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {},
                            std::string apiBase = std::string(kApiBase));

    // Either prefix, at least 9 characters, no white space or control character anywhere;
    // otherwise throws IntegrationError invalidKey. Never trims.
    static void validateKey(std::string_view key);
    static bool isAccountToken(std::string_view key) {
        return key.substr(0, kAccountTokenPrefix.size()) == kAccountTokenPrefix;
    }

    // The overview from the UTC day of `start` to the UTC day of `end`. `websiteID` is sent only
    // with an account token, and only when not empty. 404, and 400 to an account token, throw
    // websiteNotFound; other failures as the other integration clients.
    DataFastSnapshot fetch(std::string_view key, Date start, Date end,
                           const std::optional<std::string>& websiteID = std::nullopt,
                           const CancellationToken& cancellation = {}) const;

    // The websites an account token can see, in the answer's order; an empty list, without a
    // request, for any key that is not an account token.
    std::vector<DataFastWebsite> websites(std::string_view token,
                                          const CancellationToken& cancellation = {}) const;

private:
    std::string m_apiBase;
};

} // namespace quillbrook
