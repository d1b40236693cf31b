#include "gui/pages/common/ProviderStatusWord.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quillbrook {
namespace provider_status_word_detail {

// GitHub's run statuses and conclusions, Vercel's deployment states and GitLab's pipeline
// statuses, as their capitalised words; each is a key of the text tables.
constexpr std::array<std::string_view, 25> kKnownWords{
    "Success",   "Failure",   "Failed",          "Cancelled",       "Canceled",  "Skipped", "Timed Out",
    "Neutral",   "Stale",     "In Progress",     "Queued",          "Completed", "Waiting", "Requested",
    "Ready",     "Error",     "Building",        "Initializing",    "Running",   "Manual",  "Created",
    "Scheduled", "Preparing", "Action Required", "Startup Failure",
};

} // namespace provider_status_word_detail

ShownText providerStatusWord(const std::string& word) {
    const auto& known = provider_status_word_detail::kKnownWords;
    if (std::find(known.begin(), known.end(), word) != known.end())
        return ShownText(TextKey(word));
    return ShownText::plain(word);
}

} // namespace quillbrook
