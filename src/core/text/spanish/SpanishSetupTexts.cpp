#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The guided setup.
std::span<const TextPair> spanishSetupTexts() {
    // static const TextPair texts[] = {…}; return texts;
    return {};
}

} // namespace quillbrook
