/*
 * Delegates the link check to LinkPolicy, pinned to GitHub's web host.
 */
#include "core/github/GitHubWebLink.h"

#include "core/base/LinkPolicy.h"

namespace quillbrook {

std::optional<std::string> safeGitHubWebLink(std::string_view url) {
    return LinkPolicy{kGitHubWebHost, false}.check(url);
}

} // namespace quillbrook
