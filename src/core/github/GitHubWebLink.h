#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The public host of GitHub's web pages and Git remotes.
inline constexpr std::string_view kGitHubWebHost = "github.com";

// A link from GitHub data (a pull request's or run's page) that is safe to open: scheme exactly
// "https", host exactly the GitHub web host, no user name, no password and no port.
// Anything else gives nothing.
std::optional<std::string> safeGitHubWebLink(std::string_view url);

} // namespace quillbrook
