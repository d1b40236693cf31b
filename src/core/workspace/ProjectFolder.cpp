/*
 * Reads what a local folder says about its project and turns it into checked values. The file
 * readers return raw text under a size limit, and separate parsers turn that text into a GitHub
 * repository or a Vercel link, so parsing needs no disk. Git configuration is split into lines,
 * the remote URLs are collected, and each candidate goes through the remote parser until one gives
 * a repository. Exceptions from the decoding and validating types are caught here and become an
 * empty result. Name suggestions, folder name checks and stored folder paths are handled
 * independently of those parsers.
 */
#include "core/workspace/ProjectFolder.h"

#include "core/base/FileRead.h"
#include "core/base/Url.h"
#include "core/github/GitHubError.h"
#include "core/json/StrictJson.h"
#include "core/text/Graphemes.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelError.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <utility>
#include <vector>

namespace quillbrook {
namespace project_folder_detail {

constexpr std::string_view kScpRemotePrefix = "git@github.com:";
constexpr std::string_view kRemoteSectionPrefix = "[remote \"";
constexpr std::string_view kOriginRemote = "origin";
constexpr std::string_view kVercelTeamPrefix = "team_";
// Only this much of a configuration text is read.
constexpr std::size_t kGitConfigMaxCharacters = 200'000;
constexpr std::size_t kSuggestedNameMaxCharacters = 40;
constexpr std::size_t kNewFolderNameMaxCharacters = 100;
constexpr const char* kFallbackProjectName = "My project";

// Splits at every line-break scalar; the pieces between a CR and its LF are empty lines.
std::vector<std::string_view> gitConfigLines(std::string_view text) {
    // The pieces are views into the given text, which must outlive them. For example, "a\r\nb"
    // gives "a", "" and "b".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The byte length of the line break at i, or 0 for an ordinary byte. The multi-byte cases
        // test the remaining length first, so a sequence cut off at the end is not read past.
        std::size_t width = 0;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x0A && byte <= 0x0D)
            width = 1;
        else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85)
            width = 2; // U+0085
        else if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                  static_cast<unsigned char>(text[i + 2]) == 0xA9))
            width = 3; // U+2028, U+2029
        if (width == 0) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += width;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::optional<Repository> repositoryFromPath(std::string path) {
    // The slash goes before the suffix, so "owner/name.git/" becomes "owner/name". Whether the
    // rest is a valid repository is left to the Repository constructor.
    if (path.ends_with('/'))
        path.pop_back();
    if (path.ends_with(".git"))
        path.resize(path.size() - 4);
    try {
        return Repository(path);
    } catch (const GitHubError&) {
        return std::nullopt;
    }
}

std::optional<std::string> readFolderFile(const std::filesystem::path& file, std::size_t limit) {
    try {
        std::string bytes = readRegularFile(file, limit);
        // A file over the limit is dropped whole, since a cut-off text could parse as something
        // else.
        if (bytes.size() > limit)
            return std::nullopt;
        return bytes;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

} // namespace project_folder_detail

std::optional<Repository> ProjectFolder::githubRepositoryFromGitConfig(std::string_view gitConfig) {
    using namespace project_folder_detail;
    // This string has to outlive the loop below, whose lines are views into it.
    const std::string text = graphemePrefix(gitConfig, kGitConfigMaxCharacters);
    std::optional<std::string> remote;
    std::vector<std::pair<std::string, std::string>> urls; // (remote, value) in file order
    for (const std::string_view rawLine : gitConfigLines(text)) {
        const std::string line = trimSpacesAndTabs(rawLine);
        if (line.starts_with('[')) {
            // Any section header ends the current remote, so a url under a later section such as
            // [branch "main"] is not credited to it.
            remote.reset();
            if (line.starts_with(kRemoteSectionPrefix)) {
                const std::string_view rest = std::string_view(line).substr(kRemoteSectionPrefix.size());
                // For [remote "origin"] the rest is origin"], the quote is at 6 and the name is
                // "origin". Without a closing quote the section is ignored.
                const std::size_t quote = rest.find('"');
                if (!rest.empty() && quote != std::string_view::npos)
                    remote = std::string(rest.substr(0, quote));
            }
            continue;
        }
        if (!remote || !line.starts_with("url"))
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Splitting at the first equals sign keeps any later ones in the value.
        urls.emplace_back(*remote, trimSpacesAndTabs(std::string_view(line).substr(equals + 1)));
    }
    // The first pass tries origin, the second the other remotes in file order. If origin points to
    // another host and upstream to GitHub, upstream's repository is returned.
    for (const bool origin : {true, false}) {
        for (const auto& [name, value] : urls) {
            if ((name == kOriginRemote) != origin)
                continue;
            if (std::optional<Repository> repository = githubRepositoryFromRemote(value))
                return repository;
        }
    }
    return std::nullopt;
}

std::optional<Repository> ProjectFolder::githubRepositoryFromRemote(std::string_view remote) {
    using namespace project_folder_detail;
    // This form has no scheme, so it is taken apart here, before the URL checks would refuse it.
    if (remote.starts_with(kScpRemotePrefix))
        return repositoryFromPath(std::string(remote.substr(kScpRemotePrefix.size())));

    // The scheme exactly as written: parseUrl reports it lower-cased.
    if (!remote.starts_with("https:") && !remote.starts_with("ssh:") && !remote.starts_with("git:"))
        return std::nullopt;
    const std::optional<UrlParts> url = parseUrl(remote);
    // The host must match exactly; a subdomain does not count.
    if (!url || url->host != githubWebHost)
        return std::nullopt;
    std::optional<std::string> path = percentDecode(url->path);
    if (!path)
        return std::nullopt;
    // Repository expects no leading slash: "/owner/name.git" is passed on as "owner/name.git".
    const std::size_t firstKept = path->find_first_not_of('/');
    return repositoryFromPath(firstKept == std::string::npos ? std::string() : path->substr(firstKept));
}

std::optional<VercelLink> ProjectFolder::vercelLink(std::string_view projectJSON) {
    // The size is checked before parsing, so an oversized text costs no parsing work.
    if (projectJSON.size() > vercelLinkMaxBytes)
        return std::nullopt;
    std::string projectId;
    std::optional<std::string> orgId;
    try {
        const nlohmann::json link = json::parse(projectJSON);
        json::requireObject(link, "Vercel link");
        projectId = json::requireString(link, "projectId");
        orgId = json::optionalString(link, "orgId");
    } catch (const DecodingError&) {
        return std::nullopt;
    }
    // An orgId without the team prefix does not refuse the link; it is passed on as an empty team.
    const std::string team =
        orgId && orgId->starts_with(project_folder_detail::kVercelTeamPrefix) ? *orgId : std::string();
    try {
        const VercelConfiguration configuration(projectId, team, std::nullopt);
        // The identifiers are taken from the configuration, so the link holds them in the form it
        // accepted.
        return VercelLink{configuration.projectID, configuration.teamID};
    } catch (const VercelError&) {
        return std::nullopt;
    }
}

std::string ProjectFolder::suggestedName(std::string_view folderName) {
    const std::string kept = removeLineBreaks(trimWhitespace(folderName));
    // A name of white space only ends up here and gets the fallback.
    if (kept.empty())
        return project_folder_detail::kFallbackProjectName;
    return graphemePrefix(kept, project_folder_detail::kSuggestedNameMaxCharacters);
}

bool ProjectFolder::isValidNewFolderName(std::string_view name) {
    // The rules apply to the trimmed name, so " notes " passes and " .notes" is refused as hidden.
    const std::string trimmed = trimSpacesAndTabs(name);
    return !trimmed.empty() && graphemeCount(trimmed) <= project_folder_detail::kNewFolderNameMaxCharacters &&
           !trimmed.starts_with('.') && trimmed.find_first_of("/:") == std::string::npos &&
           isOneLine(trimmed);
}

std::string ProjectFolder::bookmark(const std::filesystem::path& folder) {
    return folder.string();
}

std::optional<std::filesystem::path> ProjectFolder::resolveBookmark(std::string_view bookmark) {
    // Only absolute paths are accepted, as a relative one would depend on the working directory. A
    // NUL byte would end the path early in system calls.
    if (bookmark.empty() || bookmark.front() != '/' || bookmark.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path folder(bookmark);
    std::error_code error;
    // With the error code overload, a missing or unreachable folder gives false instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<std::string> ProjectFolder::readGitConfig(const std::filesystem::path& folder) {
    std::optional<std::string> text =
        project_folder_detail::readFolderFile(folder / ".git" / "config", gitConfigMaxBytes);
    // Checked here because the configuration parser works on characters, not raw bytes.
    if (!text || !isValidUtf8(*text))
        return std::nullopt;
    return text;
}

std::optional<std::string> ProjectFolder::readVercelProjectFile(const std::filesystem::path& folder) {
    // The bytes are returned without an encoding check; vercelLink decodes them and applies the
    // same size limit.
    return project_folder_detail::readFolderFile(folder / ".vercel" / "project.json", vercelLinkMaxBytes);
}

} // namespace quillbrook
