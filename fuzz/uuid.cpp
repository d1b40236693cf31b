// UUIDs: the parser accepts exactly the canonical form in either case, and its text reads back.
#include "core/base/Uuid.h"
#include "support/FuzzChecks.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto uuid = Uuid::parse(input);
    if (!uuid)
        return 0;
    const std::string text = uuid->text();
    // Has to come before the loop, which reads 36 characters of both texts; a failed check aborts,
    // so no index runs past the end.
    fuzz::check(text.size() == 36 && input.size() == 36, "a UUID text is not 36 characters");
    for (std::size_t i = 0; i < 36; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        // The text is in upper case, so an "a" in the input must appear as "A". toupper needs the
        // unsigned value, as a negative char is undefined behaviour.
        fuzz::check(std::toupper(c) == static_cast<unsigned char>(text[i]), "a UUID text reads back changed");
    }
    fuzz::check(Uuid::parse(text) == uuid, "a UUID's text does not parse back");
    // The check above has already aborted if the text did not parse, so the optional holds a value
    // here.
    fuzz::check(std::hash<Uuid>{}(*uuid) == std::hash<Uuid>{}(*Uuid::parse(text)), "equal UUIDs hash apart");
    return 0;
}
