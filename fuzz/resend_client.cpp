// The Resend client reading fuzzed answers: the latest e-mails and the sending domains.
#include "core/integrations/ResendClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ResendClient client(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow);
    fuzz::expectDocumentedErrors([&] { client.fetch("re_fuzz0123456789"); });
    return 0;
}
