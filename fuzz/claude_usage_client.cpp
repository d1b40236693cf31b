// The Claude Code usage client reading fuzzed report pages: seven days, paged, summed per agent.
#include "core/integrations/AgentMetricsClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const AgentMetricsClient client(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow);
    fuzz::expectDocumentedErrors([&] { client.loadClaudeCode("sk-ant-admin01-fuzz0123456789", fuzz::fuzzNow()); });
    return 0;
}
