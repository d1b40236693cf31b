#include "gui/pages/common/ProviderStatusWord.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quillbrook {
namespace provider_status_word_detail {

// GitHub's run statuses and conclusions, Vercel's deployment states, GitLab's pipeline statuses
// and Supabase's project and service statuses, as their capitalised words; each is a key of the
// text tables.
constexpr std::array<std::string_view, 39> kKnownWords{
    "Success",        "Failure",          "Failed",       "Cancelled",       "Canceled",
    "Skipped",        "Timed Out",        "Neutral",      "Stale",           "In Progress",
    "Queued",         "Completed",        "Waiting",      "Requested",       "Ready",
    "Error",          "Building",         "Initializing", "Running",         "Manual",
    "Created",        "Scheduled",        "Preparing",    "Action Required", "Startup Failure",
    "Active Healthy", "Active Unhealthy", "Coming Up",    "Going Down",      "Inactive",
    "Init Failed",    "Pausing",          "Pause Failed", "Removed",         "Resizing",
    "Restarting",     "Restore Failed",   "Restoring",    "Upgrading",
};

} // namespace provider_status_word_detail

ShownText providerStatusWord(const std::string& word) {
    const auto& known = provider_status_word_detail::kKnownWords;
    if (std::find(known.begin(), known.end(), word) != known.end())
        return ShownText(TextKey(word));
    return ShownText::plain(word);
}

} // namespace quillbrook
