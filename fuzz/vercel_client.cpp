// The Vercel client reading fuzzed answers: a project's deployments, the project picker
// (personal projects, teams, each team's projects) and one project's info.
#include "core/vercel/VercelClient.h"
#include "core/vercel/VercelConfiguration.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto client = [&] { return VercelClient(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow); };
    const VercelConfiguration configuration("prj_fuzz", "team_fuzz");
    const std::string token = "vcp_fuzz0123456789";
    fuzz::expectDocumentedErrors([&] { client().fetch(configuration, token, {}); });
    fuzz::expectDocumentedErrors([&] { client().availableProjects(token, {}); });
    fuzz::expectDocumentedErrors([&] { client().projectInfo(configuration, token, {}); });
    return 0;
}
