#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/transport/HttpRequest.h"
#include "core/transport/HttpSession.h"
#include "core/transport/TransportClient.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelProjectChoice.h"
#include "core/vercel/VercelProjectInfo.h"
#include "core/vercel/VercelSnapshot.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Reads the Vercel REST interface: the recent deployments of one watched project, the projects
// a key can reach (personal and per team, for the picker) and one project's info. It never
// writes to Vercel.
//
// Every operation blocks on the calling (worker) thread and sends its requests one after
// another through the client's conditional transport. They throw VercelError for a bad key,
// a bad configuration or a failing status; ProviderCooldown while Vercel asked for a pause;
// UndecodableAnswer (a DecodingError) for a list body that does not decode; CancelledError and TransportError
// from the transport unchanged. Copies share the transport.
class VercelClient : public TransportClient {
public:
    // Without a session the client makes its own; `clock` stamps snapshots and
    // times the transport's pauses (tests pass their own).
    explicit VercelClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});

    // The 40 most recent deployments of one project, in the order Vercel lists them.
    VercelSnapshot fetch(const VercelConfiguration& configuration, const std::string& token,
                         const CancellationToken& cancellation) const;

    // Personal projects first, then the new projects of each of the first 10 teams in team
    // order. Teams that cannot be read are skipped; a failing personal list fails the call.
    std::vector<VercelProjectChoice> availableProjects(const std::string& token,
                                                       const CancellationToken& cancellation) const;

    // One project's identifier, name and framework; an undecodable body is invalidResponse.
    VercelProjectInfo projectInfo(const VercelConfiguration& configuration, const std::string& token,
                                  const CancellationToken& cancellation) const;

    // The latest pending pause of this key's requests, or of the keyless ones for an absent or
    // empty key.
    std::optional<Date> retryDate(const std::optional<std::string>& token) const;

private:
    // Builds the GET request for a path (with its query) below the REST root.
    HttpRequest request(std::string_view pathAndQuery, const std::string& token) const;
    // Sends the request, maps its status and decodes the 200 body (readAnswer).
    template <typename Decode>
    auto read(const HttpRequest& request, const CancellationToken& cancellation, Decode decodeBody) const;
    // Reads one list below the REST root ("v9/projects?limit=100").
    template <typename Decode>
    auto list(std::string_view pathAndQuery, const std::string& token, const CancellationToken& cancellation,
              Decode decodeBody) const;
};

} // namespace quillbrook
