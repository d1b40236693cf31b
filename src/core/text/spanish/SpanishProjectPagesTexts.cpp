#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The project pages: overview, GitHub, deployments and the live site, the category page and the GitHub and
// Vercel connection forms.
std::span<const TextPair> spanishProjectPagesTexts() {
    // static const TextPair texts[] = {{"English", "Spanish"}, …}; return texts;
    return {};
}

} // namespace quillbrook
