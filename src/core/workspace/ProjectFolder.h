#pragma once

#include "core/github/Repository.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The Vercel project a folder is linked to, as its link file names it.
struct VercelLink {
    std::string projectID;
    std::optional<std::string> teamID;

    bool operator==(const VercelLink&) const = default;
};

// What a project's local folder tells about it: the GitHub repository of its Git remote and
// the Vercel project it is linked to, a project name for it, and whether a typed name is fit
// for a new folder. The readers of texts never fail: what they cannot use yields nothing.
// The file readers only read; `git` is never run.
class ProjectFolder {
public:
    ProjectFolder() = delete;

    // The public host of GitHub's web pages and Git remotes.
    static constexpr std::string_view githubWebHost = "github.com";
    // The Git configuration and the Vercel link file are read only up to these sizes.
    static constexpr std::size_t gitConfigMaxBytes = 200'000;
    static constexpr std::size_t vercelLinkMaxBytes = 100'000;

    // The repository of the first remote that names one, "origin" before the others.
    static std::optional<Repository> githubRepositoryFromGitConfig(std::string_view gitConfig);
    // One remote URL: "git@github.com:owner/name.git", or an https, ssh or git URL on GitHub.
    static std::optional<Repository> githubRepositoryFromRemote(std::string_view remote);
    // The project ID and, when "orgId" names a team ("team_…"), the team ID of a link file.
    static std::optional<VercelLink> vercelLink(std::string_view projectJSON);
    // A project name for a folder: one line, at most 40 characters, never empty.
    static std::string suggestedName(std::string_view folderName);
    // Whether a typed name may name a new folder: 1 to 100 characters, one line, no "/" or
    // ":", not hidden.
    static bool isValidNewFolderName(std::string_view name);

    // The stored link of a folder: its path's bytes.
    static std::string bookmark(const std::filesystem::path& folder);
    // The folder a link names, when it is an absolute path of an existing folder.
    static std::optional<std::filesystem::path> resolveBookmark(std::string_view bookmark);
    // ".git/config" of the folder as UTF-8 text; nothing when it is missing, not a regular file,
    // larger than gitConfigMaxBytes or not UTF-8.
    static std::optional<std::string> readGitConfig(const std::filesystem::path& folder);
    // ".vercel/project.json" of the folder; nothing when it is missing, not a regular file or
    // larger than vercelLinkMaxBytes.
    static std::optional<std::string> readVercelProjectFile(const std::filesystem::path& folder);
};

} // namespace quillbrook
