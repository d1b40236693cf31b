#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/integrations/SentrySnapshot.h"
#include "core/transport/TransportClient.h"

#include <memory>
#include <string>
#include <string_view>

namespace quillbrook {

// Reads the unresolved issues of one Sentry project with an auth token: one GET of the
// project's issue list through the client's own conditional transport.
class SentryClient : public TransportClient {
public:
    // An organisation and a project, as the user typed them (capitals kept).
    struct ProjectPath {
        std::string org;
        std::string project;
        bool operator==(const ProjectPath&) const = default;
    };

    static constexpr std::size_t kMaxPieceLength = 100;
    static constexpr std::string_view kIssueLimit = "20";

    explicit SentryClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});

    // "organisation/project", trimmed; each piece 1 to 100 ASCII characters from a-z, 0-9, "-"
    // and "_" in either case. Throws IntegrationError `invalidProject` otherwise.
    static ProjectPath validateProject(std::string_view text);

    // Throws IntegrationError (`invalidKey` and `invalidProject` before anything is sent, then
    // the status and decoding cases), or what the transport throws (ProviderCooldown,
    // CancelledError, TransportError).
    SentrySnapshot fetch(std::string_view project, std::string_view token,
                         const CancellationToken& cancellation = {}) const;
};

} // namespace quillbrook
