// Base64: strict decoding accepts exactly what encoding writes, and both round-trip.
#include "core/base/Base64.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

// Uses each input twice: as raw bytes, whose encoding must decode back, and as possible Base64
// text, which the decoder may refuse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string encoded = base64Encode(input);
    fuzz::check(encoded.size() % 4 == 0, "an encoding whose length is not a multiple of four");
    fuzz::check(base64DecodedSize(encoded) == input.size(), "the decoded size of an encoding is wrong");
    fuzz::check(base64Decode(encoded) == std::string(input), "an encoding does not decode back");

    if (const auto decoded = base64Decode(input)) {
        // Comparing with the input catches lenient decoding: "Zg==" and "Zh==" differ only in
        // unused trailing bits and could both give "f", but encoding "f" writes only "Zg==".
        fuzz::check(base64Encode(*decoded) == input, "strict decoding accepted a text encoding never writes");
        fuzz::check(base64DecodedSize(input) == decoded->size(), "the decoded size of a text is wrong");
    }
    return 0;
}
