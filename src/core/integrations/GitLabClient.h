#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/integrations/GitLabSnapshot.h"
#include "core/transport/TransportClient.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// Reads one GitLab project's open merge requests and recent pipelines with a personal access
// token (REST v4). Read-only. Copies share one transport: its cache and pauses.
class GitLabClient : public TransportClient {
public:
    // The public GitLab service: API host, and the web host its links may point to.
    static constexpr std::string_view kHost = "gitlab.com";
    static constexpr std::string_view kApiBase = "https://gitlab.com/api/v4/";

    // Without a session the client makes its own. `apiBase` is for loopback tests only.
    explicit GitLabClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {},
                          std::string apiBase = std::string(kApiBase));

    // The project text trimmed, when it is a path of segments ("group/sub/project") or a numeric
    // ID: 1 to 255 characters of ASCII letters, digits, "-", "_", "." and "/", no leading or
    // trailing "/", no "..". Otherwise throws IntegrationError invalidProject. Sends nothing.
    static std::string validateProject(std::string_view project);

    // Up to 20 open merge requests (all authors), then up to 10 recent pipelines. The token is
    // checked before the project (invalidKey, never trimmed), then the project (invalidProject);
    // nothing is sent when either fails. Status and body failures throw IntegrationError;
    // ProviderCooldown, TransportError and CancelledError pass unchanged.
    GitLabSnapshot fetch(std::string_view project, std::string_view token,
                         const CancellationToken& cancellation = {}) const;

    // The latest pending pause of this token's requests (of uncredentialed ones for "").
    std::optional<Date> retryDate(std::string_view token) const;

    // The link unchanged when it is https (scheme written in lower case), has no user, password
    // or port, and its host is the GitLab host or a subdomain of it; otherwise nothing.
    static std::optional<std::string> gitLabLink(std::string_view link);

private:
    template <typename Record>
    std::vector<Record> get(const std::string& path, std::string_view token,
                            const CancellationToken& cancellation) const;

    std::string m_apiBase;
};

} // namespace quillbrook
