#pragma once

#include "core/text/TextKey.h"

#include <string>

namespace quillbrook {

// A provider's status word as a pill shows it (already in capitalised form: "Success",
// "Timed out", "Ready"). The words GitHub, Vercel and GitLab document are translated like the
// application's own, so no pill stands in another language than its neighbours; any other word is
// shown as the provider wrote it.
ShownText providerStatusWord(const std::string& word);

} // namespace quillbrook
