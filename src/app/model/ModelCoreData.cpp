// The user's stored data as a whole: the backup, export and import of the workspace, erasing
// every piece of local data, and the desktop's notification settings.
#include "app/model/ModelCore.h"

#include "app/model/DataFailure.h"

#include "app/integrations/BusinessIntegrations.h"
#include "app/model/KeychainStore.h"
#include "app/model/ProviderDescriptor.h"
#include "app/platform/Background.h"
#include "app/platform/BackgroundExecutor.h"
#include "app/platform/FolderDialogs.h"
#include "app/platform/LogCategories.h"
#include "app/platform/NotificationSettingsLauncher.h"
#include "app/platform/Scheduler.h"
#include "app/platform/SettingsStore.h"
#include "core/base/AtomicFile.h"
#include "core/base/FileRead.h"
#include "core/github/GitHubClient.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/text/AppStrings.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceError.h"
#include "core/workspace/WorkspaceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace quillbrook {

namespace model_data {

// The records the erase removes, in this order; every other setting stays.
constexpr std::array<const char*, 7> kErasedKeys{
    "workspace.v1",
    "repository",
    "scratchpad",
    "focusIntent",
    "focus",
    "focus.log.v1",
    "notifications.ledger.v1",
};

// Reads and validates a workspace file chosen for import. Only a regular file is read, without
// blocking, and never more than a workspace file may hold.
Workspace readImport(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw DataFailure::Refusal(DataFailure::kImportNotAFile, "not a regular file: " + file.string());
    const auto tooLarge = [&file] {
        return DataFailure::Refusal(DataFailure::kImportTooLarge, "over 15 MB: " + file.string());
    };
    if (!error && std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size > Workspace::maxDocumentBytes)
            throw tooLarge();
    }
    // The read checks again: the file may have changed since it was looked at.
    const std::string bytes = readRegularFile(file, Workspace::maxDocumentBytes);
    if (bytes.size() > Workspace::maxDocumentBytes)
        throw tooLarge();
    return DataFailure::decodeImport(bytes);
}

// `base` with the imported projects added (in `replaced`'s place, when given), read back as a
// stored file would be, so that it passes every check of one before it is used.
Workspace combine(Workspace base, const Workspace& imported, const std::optional<Uuid>& replaced) {
    base.importProjects(imported, replaced);
    const std::string stored = base.encode();
    if (stored.size() > Workspace::maxDocumentBytes)
        throw DataFailure::Refusal(DataFailure::kImportPassesSizeLimit, "the merged workspace would take " +
                                                                            std::to_string(stored.size()) +
                                                                            " bytes");
    return Workspace::decode(stored);
}

// The imported projects are added beside those of `base`. Where they do not fit beside them (the
// size or project limit) and `base` holds only an untouched first project (`untouched`: a fresh
// installation's, or the one an erase leaves), they take its place instead, so what the panel
// exported at its limits comes back into a new installation.
Workspace merge(const Workspace& base, const Workspace& imported, const std::optional<Uuid>& untouched) {
    try {
        return combine(base, imported, std::nullopt);
    } catch (const DataFailure::Refusal& refusal) {
        if (!untouched || std::string_view(refusal.sentence()) != DataFailure::kImportPassesSizeLimit)
            throw;
    } catch (const WorkspaceError& error) {
        if (!untouched || error.kind() != WorkspaceError::Kind::projectLimit)
            throw;
    }
    return combine(base, imported, untouched);
}

// True when the file holds a project an import adds: samples are left behind.
bool addsAProject(const Workspace& imported) {
    return std::any_of(imported.projects().begin(), imported.projects().end(),
                       [](const WorkspaceProject& project) { return !project.isSample.value_or(false); });
}

struct Import {
    Workspace imported;
    Workspace base;
    Workspace merged;
};

} // namespace model_data

bool ModelCore::canRestoreBackup() const {
    if (!m_workspaceStore)
        return false;
    std::error_code error;
    return std::filesystem::exists(m_workspaceStore->backup(), error);
}

void ModelCore::restoreWorkspaceBackup() {
    if (!m_workspaceStore)
        return;
    // A removal's own save is still under way; its result would replace what is restored.
    if (removingProject()) {
        setDataMessage(std::string(kRemovalUnderWayMessage));
        return;
    }
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    // Writes already queued finish first, so none of them lands on the restored file.
    m_storageWorker->drain();
    try {
        Workspace restored = m_workspaceStore->restoreBackup();
        restored.removeLegacySamples();
        // The files are sound again: writes may go through once more.
        m_writeFailed->store(false);
        setWorkspace(restored);
    } catch (const std::exception& error) {
        qCWarning(logStorage).noquote() << "The backup could not be restored:" << error.what();
        setStorageError(std::string(kRestoreFailedError));
        return;
    }
    setStorageError(std::nullopt);
    activateProject();
}

void ModelCore::exportWorkspace() {
    // A waiting edit is written first; while the storage error stands the save refuses, and so
    // does the export.
    if (m_pendingSave)
        saveWorkspace(false);
    if (m_storageError || !m_folderDialogs)
        return;
    m_folderDialogs->chooseJsonFileToSave(
        kExportFileName, dialogAnswer([this](std::optional<std::filesystem::path> file) {
            if (!file)
                return;
            // What is exported is the workspace as it is when the file was chosen.
            runInBackground(
                this, *m_storageWorker,
                [workspace = m_workspace, target = *file] {
                    writeFileAtomically(target, workspace.encodeForExport());
                },
                [this](Outcome<std::monostate> outcome) {
                    try {
                        outcome.get();
                        setDataMessage(std::string(kExportedMessage));
                    } catch (const std::exception& error) {
                        qCWarning(logStorage).noquote()
                            << "The workspace could not be exported:" << error.what();
                        setDataMessage(DataFailure::forExport(error), true);
                    }
                });
        }));
}

std::optional<Uuid> ModelCore::untouchedFirstProject() const {
    if (m_workspace.projects().size() != 1)
        return std::nullopt;
    const WorkspaceProject& only = m_workspace.projects().front();
    // As made at the first launch or by an erase: its first name, in English or the panel's
    // language, and nothing else.
    WorkspaceProject untouched(only.id(), only.credentialAccount());
    untouched.name = only.name;
    const bool firstName = only.name == kPlaceholderProjectName ||
                           only.name == AppStrings::text(kPlaceholderProjectName, m_settings.language());
    if (!firstName || only != untouched)
        return std::nullopt;
    return only.id();
}

void ModelCore::importWorkspace() {
    if (m_storageError || !m_folderDialogs)
        return;
    if (removingProject()) {
        setDataMessage(std::string(kRemovalUnderWayMessage));
        return;
    }
    // Applies a read file to the workspace as it is when this runs.
    auto settle = [this](Outcome<model_data::Import>& outcome) {
        // A save failed meanwhile: nothing may be changed until the files are sound.
        if (m_storageError)
            return;
        try {
            model_data::Import& result = outcome.get();
            // A file of sample projects only adds nothing: the workspace stays as it is.
            if (!model_data::addsAProject(result.imported)) {
                setDataMessage(std::string(kNothingImportedMessage));
                return;
            }
            // An edit made while the file was read is kept: the projects are added to the
            // workspace as it is now.
            Workspace merged = result.base == m_workspace
                                   ? std::move(result.merged)
                                   : model_data::merge(m_workspace, result.imported, untouchedFirstProject());
            setWorkspace(merged);
        } catch (const std::exception& error) {
            qCWarning(logStorage).noquote() << "The workspace file could not be imported:" << error.what();
            setDataMessage(DataFailure::forImport(error), true);
            return;
        }
        activateProject();
        setDataMessage(std::string(kImportedMessage), false, true);
    };
    m_folderDialogs->chooseJsonFileToOpen(
        dialogAnswer([this, settle](std::optional<std::filesystem::path> file) {
            if (!file)
                return;
            // Reading, checking and merging a large file takes a while: it happens on the storage
            // worker, against the workspace of this moment.
            runInBackground(
                this, *m_storageWorker,
                [base = m_workspace, untouched = untouchedFirstProject(), source = *file] {
                    Workspace imported = model_data::readImport(source);
                    Workspace merged = model_data::merge(base, imported, untouched);
                    return model_data::Import{std::move(imported), std::move(base), std::move(merged)};
                },
                [this, settle](Outcome<model_data::Import> outcome) {
                    // A removal started while the file was read: its save answers after this, and
                    // its workspace would replace the imported projects. They are added once that
                    // save has answered, to the workspace it leaves.
                    if (m_removingProject) {
                        auto held = std::make_shared<Outcome<model_data::Import>>(std::move(outcome));
                        m_afterRemoval.push_back([settle, held] { settle(*held); });
                        return;
                    }
                    settle(outcome);
                });
        }));
}

void ModelCore::eraseIntegrations() {
    // Made on first use: one that was never used holds nothing to forget.
    if (m_integrations)
        m_integrations->reset();
}

void ModelCore::eraseLocalData() {
    // A removal is still under way; its result would bring the old projects back.
    if (removingProject()) {
        setDataMessage(std::string(kRemovalUnderWayMessage));
        return;
    }
    if (m_erasing)
        return;
    // Keys first, and every key of the application: those of accounts no project names any more
    // (a project removed while its key could not be) and of projects the workspace in memory does
    // not know (a file that could not be read) go too. One job on the keyring worker, which may
    // wait for the keyring to answer; while it does, the panel answers and nothing is erased yet.
    // When a key cannot be removed, every file and setting is still in place.
    std::vector<KeyRemoval> removals;
    for (const KeychainStore::Provider provider : KeychainStore::allCases())
        removals.push_back({provider, std::nullopt});
    m_erasing = true;
    publish(Field::erasing);
    removeKeys(std::move(removals), [this](const std::optional<KeychainStore::Failure>& failure) {
        m_erasing = false;
        if (failure) {
            qCWarning(logStorage).noquote() << "A key could not be deleted: status" << failure->status();
            const std::string sentence = DataFailure::forKeyring(failure->status());
            setDataMessage(sentence, true);
            if (failure->unanswered())
                recheckErase(sentence);
        } else {
            eraseData();
        }
        publish(Field::erasing);
    });
}

void ModelCore::recheckErase(const std::string& failure) {
    // The keys the projects' connections hold, read again once the keyring answers.
    std::vector<std::pair<KeychainStore::Provider, std::string>> keys;
    for (const WorkspaceProject& project : m_workspace.projects())
        for (const ProviderDescriptor& row : kProviderDescriptors) {
            const bool connected = row.integration ? quillbrook::isConnected(project, *row.integration)
                                   : row.provider == KeychainStore::Provider::github
                                       ? !project.githubRepository.empty()
                                       : !project.vercelProjects().empty();
            if (connected)
                keys.emplace_back(row.provider, project.credentialAccount());
        }
    recheckKeyring([this, keys, failure](KeychainStore& keychain) -> std::function<void()> {
        std::size_t left = 0;
        for (const auto& [provider, account] : keys)
            if (keychain.read(provider, account, false))
                ++left;
        return [this, left, total = keys.size(), failure] {
            // Another outcome took the pane's message meanwhile: it is the newer news.
            if (m_dataMessage != failure || m_erasing)
                return;
            if (left == 0 && total > 0) {
                // Every key went after all: the erase goes on as if the keyring had answered in time.
                eraseLocalData();
                return;
            }
            if (left == total) {
                // Nothing went: the failure goes, and Erase may be tried again.
                setDataMessage(std::nullopt);
                return;
            }
            // Some keys went late: their connections are read again, and the pane says so.
            loadCredentialStatus();
            forgetConnectionMasks();
            setDataMessage(std::string(DataFailure::kEraseKeyringAnsweredLate), true);
        };
    });
}

void ModelCore::eraseData() {
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    cancelRequests(false);
    // Writes already queued finish before anything is deleted, so none of them brings a file back.
    m_storageWorker->drain();

    if (m_workspaceStore) {
        try {
            m_workspaceStore->erase();
        } catch (const std::exception& error) {
            qCWarning(logStorage).noquote() << "The workspace files could not be deleted:" << error.what();
            setDataMessage(DataFailure::forErase(error), true);
            return;
        }
    }
    m_writeFailed->store(false);
    for (const char* key : model_data::kErasedKeys)
        m_defaults.remove(key);
    setFocusLog(FocusLog{});

    m_settings.setAutomaticRefresh(false);
    NotificationPreferences preferences = m_settings.notificationPreferences();
    preferences.enabled = false;
    m_settings.setNotificationPreferences(preferences);
    m_github.setSchedules({});
    m_vercel.setSchedules({});
    Q_EMIT localDataReset();
    // Answers cached for the old projects go, and requests started before end as cancelled.
    m_githubClient->clearCache();
    m_vercelClient->clearCache();
    eraseIntegrations();
    setConnectionDrafts({});

    setStorageError(std::nullopt);
    setWorkspace(firstWorkspace());
    activateProject();

    FocusSession focus = m_focus;
    focus.reset();
    setFocus(focus);
    saveFocus();

    setDataMessage(std::string(kErasedMessage), false, true);
}

bool ModelCore::canOpenNotificationSettings() const {
    return m_notificationSettings && m_notificationSettings->isAvailable();
}

void ModelCore::openNotificationSettings() {
    if (m_notificationSettings)
        m_notificationSettings->open();
}

} // namespace quillbrook
