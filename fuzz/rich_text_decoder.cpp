// Feeds arbitrary bytes to the rich-text decoder as a stored formatting blob. The decoder must
// never crash, hang or read out of bounds; whatever it accepts must be well formed, must encode
// again and must read back equal, and the note shown for it must keep the plain text it was read with.
#include "core/notes/NoteFormatting.h"
#include "core/notes/RichTextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillbrook;
    const std::string_view blob(reinterpret_cast<const char*>(data), size);
    const auto decoded = RichTextCodec::decode(blob);
    if (decoded) {
        if (!decoded->isWellFormed())
            std::abort();
        const auto again = RichTextCodec::encode(*decoded);
        if (!again || RichTextCodec::decode(*again) != decoded->normalized())
            std::abort();
    }
    // With an unrelated plain text the blob must give way to it.
    const std::string plain = "plain text \xC3\xA9";
    const RichText shown = NoteFormatting::decode(std::string(blob), plain);
    if (!NoteFormatting::canonicallyEquivalent(shown.text, plain) || !shown.isWellFormed())
        std::abort();
    return 0;
}
