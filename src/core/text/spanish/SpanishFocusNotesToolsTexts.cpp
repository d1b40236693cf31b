#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The focus, notes and tools pages.
std::span<const TextPair> spanishFocusNotesToolsTexts() {
    // static const TextPair texts[] = {{"English", "Spanish"}, …}; return texts;
    return {};
}

} // namespace quillbrook
