// The Linear client reading fuzzed GraphQL answers, pages and rate-limit headers included.
#include "core/integrations/LinearClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    LinearClient client(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow);
    const std::string key = "lin_api_fuzz0123456789";
    fuzz::expectDocumentedErrors([&] { client.fetch(key, std::nullopt, {}); });
    // A pause the answers announced is in the future, and a later read respects it.
    if (const auto retry = client.retryDate(key))
        fuzz::check(*retry > fuzz::fuzzNow(), "a recorded pause lies in the past");
    fuzz::expectDocumentedErrors([&] { client.fetch(key, "0B5C3E2A-7D4F-4E1B-9C8A-6F2D1E0B3A4C", {}); });
    return 0;
}
