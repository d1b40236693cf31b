// The Supabase client reading fuzzed answers: the project list, and one project with the
// health of its services.
#include "core/integrations/SupabaseClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto client = [&] { return SupabaseClient(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow); };
    const std::string token = "sbp_fuzz0123456789abcdef";
    fuzz::expectDocumentedErrors([&] { client().projects(token); });
    fuzz::expectDocumentedErrors([&] { client().fetch("abcdefghijklmnopqrst", token); });
    return 0;
}
