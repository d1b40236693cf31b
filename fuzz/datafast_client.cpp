// The DataFast client reading fuzzed answers: the overview in its three shapes, read with a
// site key and with an account token, and the website list.
#include "core/integrations/DataFastClient.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto client = [&] { return DataFastClient(std::make_shared<fuzz::ReplaySession>(input), fuzz::fuzzNow); };
    const Date end = fuzz::fuzzNow();
    const Date start = end - Seconds(30 * 86400.0);
    fuzz::expectDocumentedErrors([&] { client().fetch("df_fuzz01234", start, end); });
    fuzz::expectDocumentedErrors([&] { client().fetch("dft_fuzz01234", start, end, "site-fuzz"); });
    fuzz::expectDocumentedErrors([&] { client().websites("dft_fuzz01234"); });
    return 0;
}
