// The Stripe client reading fuzzed answers: balance transaction pages, subscriptions and
// customers, summed into a snapshot.
#include "core/integrations/StripeClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const StripeClient client(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow);
    fuzz::expectDocumentedErrors([&] { client.fetch("rk_live_fuzz0123456789", fuzz::fuzzNow(), {}); });
    return 0;
}
