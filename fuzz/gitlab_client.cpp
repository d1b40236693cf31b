// The GitLab client reading fuzzed answers: open merge requests and recent pipelines.
#include "core/integrations/GitLabClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const GitLabClient client(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow);
    fuzz::expectDocumentedErrors([&] { client.fetch("quillbrook/panel", "glpat-fuzz0123456789", {}); });
    return 0;
}
