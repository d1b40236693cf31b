#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/integrations/SupabaseProject.h"
#include "core/integrations/SupabaseSnapshot.h"
#include "core/transport/TransportClient.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Reads the Supabase Management interface with a personal access token: the projects the
// token can see, and one project's status with the health of its services.
class SupabaseClient : public TransportClient {
public:
    static constexpr std::string_view kApiHost = "api.supabase.com";
    // Personal access tokens begin with this prefix.
    static constexpr std::string_view kTokenPrefix = "sbp_";
    static constexpr std::size_t kMinTokenLength = 11;
    static constexpr std::size_t kMaxReferenceLength = 40;
    // The services whose health is asked, in this order.
    static constexpr std::array<std::string_view, 5> services = {"db", "auth", "storage", "realtime", "rest"};

    explicit SupabaseClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});

    // Throws IntegrationError `invalidKey` unless the token has the personal-access-token form.
    static void validateToken(std::string_view token);

    // The projects the token can see, in the order of the answer (one request).
    std::vector<SupabaseProject> projects(std::string_view token,
                                          const CancellationToken& cancellation = {}) const;

    // The project with this reference (trimmed; letters and numbers only) and, unless it is
    // paused, the health of its services. A failed health read leaves `services` empty.
    SupabaseSnapshot fetch(std::string_view projectRef, std::string_view token,
                           const CancellationToken& cancellation = {}) const;

private:
    // One GET below the interface's version-1 root; `path` carries its own query.
    template <typename Decode>
    auto get(const std::string& path, std::string_view token, Decode&& decode,
             const CancellationToken& cancellation) const;
};

} // namespace quillbrook
