#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The integration pages: the catalogue, the detail frame, the connect form and each integration's section.
std::span<const TextPair> spanishIntegrationPagesTexts() {
    // static const TextPair texts[] = {{"English", "Spanish"}, …}; return texts;
    return {};
}

} // namespace quillbrook
