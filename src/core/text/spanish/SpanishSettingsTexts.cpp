#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The settings screen and its panes.
std::span<const TextPair> spanishSettingsTexts() {
    // static const TextPair texts[] = {{"English", "Spanish"}, …}; return texts;
    return {};
}

} // namespace quillbrook
