// The selected project's folder: choosing or creating it, linking it and reading what it names.
#include "app/model/ModelCore.h"

#include "app/platform/FolderDialogs.h"
#include "core/text/AppStrings.h"
#include "core/workspace/ProjectFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace quillbrook {

namespace model_folder {

constexpr const char* kDefaultFolderName = "my-project";

// What a project reads of another project's folder.
const std::optional<std::string> kNothingDetected;

} // namespace model_folder

// Marks a dialog as open at once, so it is called only in the call that shows the dialog. The
// returned callback clears that mark and then passes the answer on; an empty path means that no
// folder was chosen.
std::function<void(std::optional<std::filesystem::path>)>
ModelCore::dialogAnswer(std::function<void(std::optional<std::filesystem::path>)> chosen) {
    setDialogOpen(true);
    std::weak_ptr<bool> alive = m_alive;
    return [this, alive, chosen = std::move(chosen)](std::optional<std::filesystem::path> path) {
        // The answer may come after the model is gone. The captured flag is tested before any
        // member is touched, since `this` may no longer be valid by then.
        if (alive.expired() || !*alive.lock())
            return;
        // Cleared before the answer is handled, so the mark is also gone when `chosen` returns
        // early or reports an error.
        setDialogOpen(false);
        chosen(std::move(path));
    };
}

// The completion receives a name suggested by the folder. It is not called when the dialog ends
// without a folder.
void ModelCore::chooseFolder(std::function<void(std::string)> completion) {
    if (m_storageError || !m_folderDialogs)
        return;
    m_folderDialogs->chooseExistingFolder(
        dialogAnswer([this, completion = std::move(completion)](std::optional<std::filesystem::path> folder) {
            if (folder)
                adopt(*folder, completion);
        }));
}

void ModelCore::createFolder(const std::string& suggestedName, std::function<void(std::string)> completion) {
    if (m_storageError || !m_folderDialogs)
        return;
    // An unusable suggestion is replaced, not repaired: the dialog then starts with "my-project".
    const std::string prefilled =
        ProjectFolder::isValidNewFolderName(suggestedName) ? suggestedName : model_folder::kDefaultFolderName;
    m_folderDialogs->chooseNewFolder(
        prefilled,
        dialogAnswer([this, completion = std::move(completion)](std::optional<std::filesystem::path> folder) {
            if (!folder)
                return;
            // The check above covered only the prefilled name; the path that comes back can end in
            // another one.
            if (!ProjectFolder::isValidNewFolderName(folder->filename().string())) {
                setFolderMessage(AppStrings::text(kFolderNameMessage, m_settings.language()));
                return;
            }
            // Exactly this folder: its parent must exist and the folder itself must not.
            if (::mkdir(folder->c_str(), 0777) != 0) {
                // `errno` is read first, before another call can overwrite it.
                const std::string reason = std::error_code(errno, std::system_category()).message();
                setFolderMessage(AppStrings::format("The folder could not be created: %@", {reason},
                                                    m_settings.language()));
                return;
            }
            adopt(*folder, completion);
        }));
}

// Links the folder to the selected project, then reads the repository and Vercel link from it.
// Both dialogs end here.
void ModelCore::adopt(const std::filesystem::path& folder,
                      const std::function<void(std::string)>& completion) {
    // Normalised as text only: "/home/a/../b/" becomes "/home/b/". Symbolic links are not
    // resolved, and a trailing slash stays.
    const std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
    // Tested again because storage can fail while the dialog is open.
    if (!m_storageError) {
        updateProject(false, [&](WorkspaceProject& project) {
            project.folderBookmark = ProjectFolder::bookmark(absolute);
            project.folderPath = absolute.string();
        });
    }
    // The old message goes before detection, which may set a new one when the folder cannot be
    // resolved.
    setFolderMessage(std::nullopt);
    detectFromFolder();
    if (completion) {
        // "/home/b/" has an empty last component, so its parent "/home/b" supplies the name "b".
        std::filesystem::path named = absolute;
        if (!named.has_filename())
            named = named.parent_path();
        completion(ProjectFolder::suggestedName(named.filename().string()));
    }
}

// Works from the bookmark stored in the project, so a new folder must be stored before this runs.
// Earlier findings are dropped first: every early return leaves nothing detected.
void ModelCore::detectFromFolder() {
    m_githubFlow.setDetectedRepository(std::nullopt);
    m_vercelFlow.setDetectedLink(std::nullopt);
    // Records whose findings the flows now hold, even if none follow; the `detected` getters
    // compare it with the selection.
    m_detectedFor = m_workspace.selectedID();
    const std::optional<std::string>& bookmark = selectedProject().folderBookmark;
    if (!bookmark)
        return;
    const auto folder = ProjectFolder::resolveBookmark(*bookmark);
    if (!folder) {
        setFolderMessage(AppStrings::text(kFolderUnavailableMessage, m_settings.language()));
        return;
    }
    if (const auto config = ProjectFolder::readGitConfig(*folder)) {
        if (const auto repository = ProjectFolder::githubRepositoryFromGitConfig(*config))
            m_githubFlow.setDetectedRepository(repository->fullName());
    }
    if (const auto projectFile = ProjectFolder::readVercelProjectFile(*folder)) {
        if (const auto link = ProjectFolder::vercelLink(*projectFile))
            m_vercelFlow.setDetectedLink(link);
    }
}

// Only the link and what was read through it are forgotten; the folder on disk is not touched.
void ModelCore::removeFolder() {
    if (!m_storageError) {
        updateProject(false, [](WorkspaceProject& project) {
            project.folderBookmark.reset();
            project.folderPath.reset();
        });
    }
    m_githubFlow.setDetectedRepository(std::nullopt);
    m_vercelFlow.setDetectedLink(std::nullopt);
    setFolderMessage(std::nullopt);
}

// Selecting a project publishes the workspace before detection runs again. Until then the flows
// still hold the previous project's findings, and the comparison hides them.
const std::optional<std::string>& ModelCore::detectedRepository() const {
    return m_detectedFor == m_workspace.selectedID() ? m_githubFlow.detectedRepository()
                                                     : model_folder::kNothingDetected;
}

const std::optional<std::string>& ModelCore::detectedVercelProjectID() const {
    return m_detectedFor == m_workspace.selectedID() ? m_vercelFlow.detectedProjectID()
                                                     : model_folder::kNothingDetected;
}

const std::optional<std::string>& ModelCore::detectedVercelTeamID() const {
    return m_detectedFor == m_workspace.selectedID() ? m_vercelFlow.detectedTeamID()
                                                     : model_folder::kNothingDetected;
}

// Taken from the stored path alone, without looking at the disk.
std::optional<std::string> ModelCore::folderName() const {
    const std::optional<std::string>& path = selectedProject().folderPath;
    if (!path || path->empty())
        return std::nullopt;
    // The last component, as a file address gives it: trailing slashes do not count.
    std::string trimmed = *path;
    // Stops at one character so that the root "/" survives; "/home/b//" becomes "/home/b" and
    // yields "b".
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (trimmed == "/")
        return trimmed;
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

} // namespace quillbrook
