// The project-folder readers: a Git configuration's GitHub remote and the Vercel link file.
// Whatever they take from a folder names a repository or project that passes the checks the
// rest of the application applies to typed ones.
#include "core/github/GitHubError.h"
#include "core/github/Repository.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelError.h"
#include "core/workspace/ProjectFolder.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

namespace {

void checkRepository(const std::optional<Repository>& repository) {
    if (!repository)
        return;
    try {
        fuzz::check(Repository(repository->fullName()) == *repository, "a folder's repository reads back changed");
    } catch (const GitHubError& error) {
        fuzz::fail("a folder names a repository that a typed name could not", error.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::expectDocumentedErrors([&] {
        checkRepository(ProjectFolder::githubRepositoryFromGitConfig(input));
        checkRepository(ProjectFolder::githubRepositoryFromRemote(input));
    });

    std::optional<VercelLink> link;
    fuzz::expectDocumentedErrors([&] { link = ProjectFolder::vercelLink(input); });
    if (link) {
        fuzz::check(!link->projectID.empty(), "a Vercel link names no project");
        fuzz::check(!link->teamID || link->teamID->starts_with("team_"), "a Vercel link's team is not a team");
    }
    return 0;
}
