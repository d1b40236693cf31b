// The GitHub client reading fuzzed answers: the snapshot (open and closed pull requests,
// commits, Actions runs), the repository list and one repository's info.
#include "core/github/GitHubClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto client = [&] {
        return GitHubClient(std::make_shared<fuzz::ReplaySession>(input),
                            GitHubClient::Options{.clock = fuzz::fuzzNow, .timeZoneId = "Europe/Madrid"});
    };
    const Repository repository("quillbrook-fuzz/panel");
    const std::optional<std::string> token = "ghp_fuzz0123456789";
    fuzz::expectDocumentedErrors([&] { client().fetch(repository, token, {}); });
    fuzz::expectDocumentedErrors([&] { client().repositories(*token, {}); });
    fuzz::expectDocumentedErrors([&] { client().repositoryInfo(repository, std::nullopt, {}); });
    return 0;
}
