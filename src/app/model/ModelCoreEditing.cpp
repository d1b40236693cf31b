// Editing the workspace: the debounced save, projects, snippets, the mirrors of the selected
// project and the end of the guided setup.
#include "app/model/ModelCore.h"

#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "app/platform/Background.h"
#include "app/platform/BackgroundExecutor.h"
#include "app/platform/LogCategories.h"
#include "app/platform/Scheduler.h"
#include "app/platform/SettingsStore.h"
#include "core/github/GitHubClient.h"
#include "core/text/AppStrings.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceStore.h"

#include <algorithm>

namespace quillbrook {

void ModelCore::writeWorkspace(const Workspace& workspace, std::function<void()> saved,
                               std::function<void()> failed) {
    if (!m_workspaceStore) {
        // The settings store is the GUI thread's; it writes its file on its own schedule.
        if (!m_defaults.setJsonText("workspace.v1", workspace.encode())) {
            qCWarning(logStorage) << "The workspace could not be stored in the settings.";
            setStorageError(std::string(kSaveFailedError));
            if (failed)
                failed();
            return;
        }
        if (saved)
            saved();
        return;
    }
    runInBackground(
        this, *m_storageWorker,
        [store = m_workspaceStore, failed = m_writeFailed, workspace] {
            // After a failed write nothing queued behind it may replace the files.
            if (failed->load())
                return false;
            try {
                store->save(workspace);
                return true;
            } catch (const std::exception& error) {
                failed->store(true);
                qCWarning(logStorage).noquote() << "The workspace could not be saved:" << error.what();
                return false;
            }
        },
        [this, saved = std::move(saved), failed = std::move(failed)](Outcome<bool> outcome) {
            if (outcome.succeeded() && *outcome.value) {
                if (saved)
                    saved();
                return;
            }
            m_removingProject = false;
            setStorageError(std::string(kSaveFailedError));
            if (failed)
                failed();
        });
}

void ModelCore::saveWorkspace(bool debounced) {
    if (!debounced) {
        saveWorkspaceAtOnce();
        return;
    }
    // Every call supersedes a waiting save, so a burst of edits ends in one write.
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    if (m_storageError || m_removingProject)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_pendingSave = m_scheduler.schedule(kSaveDelaySeconds, [this, alive] {
        if (alive.expired() || !*alive.lock())
            return;
        m_pendingSave.reset();
        saveWorkspace(false);
    });
}

bool ModelCore::saveWorkspaceAtOnce(std::function<void()> saved, std::function<void()> failed) {
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    if (m_storageError || m_removingProject)
        return false;
    writeWorkspace(m_workspace, std::move(saved), std::move(failed));
    return true;
}

void ModelCore::measureWorkspace() {
    // The stored form of the whole workspace, less that of a workspace holding only the selected
    // project, is what every other project takes: edits of the selected project leave it alone.
    try {
        const std::size_t whole = m_workspace.encode().size();
        const std::size_t alone = Workspace(selectedProject()).encode().size();
        m_otherProjectsBytes = whole > alone ? whole - alone : 0;
        m_selectedProjectBytes = MeasuredProject{m_workspaceChanges, alone};
    } catch (const std::exception&) {
        m_otherProjectsBytes.reset();
        m_selectedProjectBytes.reset();
    }
}

bool ModelCore::updateProjectWithID(const Uuid& id, const std::function<void(WorkspaceProject&)>& change) {
    if (id == m_workspace.selectedID())
        return updateProject(false, change);
    if (m_storageError || m_removingProject ||
        std::none_of(m_workspace.projects().begin(), m_workspace.projects().end(),
                     [&id](const WorkspaceProject& project) { return project.id() == id; }))
        return false;
    // The selection is the user's: it is left as it is around the change.
    const Uuid selected = m_workspace.selectedID();
    m_workspace.select(id);
    m_workspace.updateSelected(change);
    m_workspace.select(selected);
    publish(Field::workspace);
    saveWorkspace(false);
    return true;
}

void ModelCore::selectProject(const Uuid& id) {
    if (m_storageError || id == m_workspace.selectedID())
        return;
    forgetProviderRequest();
    m_workspace.select(id);
    publish(Field::workspace);
    activateProject();
}

bool ModelCore::addProject(const std::string& name) {
    if (m_storageError)
        return false;
    try {
        m_workspace.add(name);
    } catch (const std::exception& error) {
        setWorkspaceError(std::string(error.what()));
        return false;
    }
    // The new project is selected.
    forgetProviderRequest();
    publish(Field::workspace);
    activateProject();
    return true;
}

bool ModelCore::addUntitledProject() {
    const std::string base = AppStrings::text("New project", m_settings.language());
    std::string candidate = base;
    for (int number = 2; m_workspace.hasProjectNamed(candidate); ++number)
        candidate = base + " " + std::to_string(number);
    return addProject(candidate);
}

bool ModelCore::renameProject(const std::string& name) {
    if (m_storageError)
        return false;
    try {
        m_workspace.renameSelected(name);
    } catch (const std::exception& error) {
        setWorkspaceError(std::string(error.what()));
        return false;
    }
    publish(Field::workspace);
    saveWorkspace(false);
    setWorkspaceError(std::nullopt);
    return true;
}

void ModelCore::removeProject() {
    if (m_workspace.projects().size() <= 1 || m_storageError || removingProject() || m_erasing)
        return;
    const Uuid removedID = m_workspace.selectedID();
    const std::string account = m_workspace.selected().credentialAccount();
    // The keys go first, all in one job on the keyring worker, which may wait for the keyring to
    // answer: the panel answers meanwhile, and the project is removed only once no key of it is
    // left behind. They go as one or not at all, so a key the keyring keeps locked leaves every
    // connection as it was. Edits made meanwhile are kept; the project goes from the workspace as
    // it is then.
    m_removingKeysOf = removedID;
    publish(Field::removingProject);
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, account] { return removeAccountKeys(*keychain, account); },
        [this, removedID, account](Outcome<AccountKeysRemoval> outcome) {
            m_removingKeysOf.reset();
            AccountKeysRemoval removal =
                outcome.succeeded()
                    ? std::move(*outcome.value)
                    : AccountKeysRemoval{
                          {}, {}, KeychainStore::Failure(SecretStatus::kServiceFailure), false};
            if (removal.failure) {
                const std::string sentence = KeyringOutcome::sentence(KeyringOutcome::Action::removeProject,
                                                                      removal.failure->status());
                qCWarning(logKeyring).noquote()
                    << "The keys of a removed project could not be removed:" << removal.failure->status();
                if (removedID == m_workspace.selectedID())
                    loadCredentialStatus();
                setWorkspaceError(sentence);
                publish(Field::removingProject);
                if (removal.failure->unanswered())
                    recheckKeyring([this, removedID, account, removal,
                                    sentence](KeychainStore& keychain) -> std::function<void()> {
                        // What the keyring holds of the project now, read silently.
                        AccountKeysRemoval found = removal;
                        found.removed.clear();
                        if (removal.removing)
                            for (const auto& [provider, key] : removal.read)
                                if (!keychain.read(provider, account, false))
                                    found.removed.insert({provider, key});
                        return [this, removedID, account, found, sentence] {
                            settleRemoval(removedID, account, found, sentence);
                        };
                    });
                return;
            }
            // Stored at once without a storage worker; else `finishRemoval` announces the end.
            storeRemoval(removedID, std::move(removal.removed), account);
            publish(Field::removingProject);
        });
}

void ModelCore::settleRemoval(const Uuid& removedID, const std::string& account, AccountKeysRemoval removal,
                              const std::string& sentence) {
    if (m_workspaceError == sentence)
        setWorkspaceError(std::nullopt);
    // Every key the project had is gone, and every removal was asked: the removal is done after
    // all, as if the keyring had answered in time.
    if (removal.removing && removal.removed.size() == removal.read.size()) {
        storeRemoval(removedID, std::move(removal.removed), account);
        publish(Field::removingProject);
        if (removedID == m_workspace.selectedID())
            loadCredentialStatus();
        return;
    }
    // Some went before the keyring stopped, or late: they go back, so the project keeps them all.
    restoreKeys(std::move(removal.removed), account);
}

void ModelCore::storeRemoval(const Uuid& removedID, std::map<KeychainStore::Provider, std::string> keys,
                             const std::string& account) {
    // Gone meanwhile (an erase, a restored backup without it): its keys are gone, and nothing else
    // is to be done.
    const auto& projects = m_workspace.projects();
    if (std::none_of(projects.begin(), projects.end(),
                     [&removedID](const WorkspaceProject& project) { return project.id() == removedID; }))
        return;
    // Nothing may be saved, or it is the last project: it stays, with its keys.
    if (m_storageError || projects.size() <= 1) {
        restoreKeys(std::move(keys), account);
        return;
    }
    // The removal takes the project it was asked for, also when another one was selected since;
    // that one stays selected.
    const bool wasSelected = removedID == m_workspace.selectedID();
    const Uuid selected = m_workspace.selectedID();
    Workspace remaining = m_workspace;
    remaining.select(removedID);
    remaining.removeSelected();
    if (!wasSelected)
        remaining.select(selected);

    // The smaller workspace is stored once, so the backup keeps the workspace from before the
    // removal. When the save fails, the project stays, its keys go back and the storage error
    // stands; until the save has answered nothing is edited or saved.
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    m_removingProject = true;
    writeWorkspace(
        remaining,
        [this, remaining, removedID, wasSelected] {
            m_removingProject = false;
            for (ProviderChannelState* channel : {static_cast<ProviderChannelState*>(&m_github),
                                                  static_cast<ProviderChannelState*>(&m_vercel)}) {
                RefreshSchedules schedules = channel->schedules();
                schedules.erase(removedID);
                channel->setSchedules(std::move(schedules));
            }

            // The removed project's cached answers are of no further use.
            m_githubClient->clearCache();
            m_vercelClient->clearCache();

            setWorkspace(remaining);
            if (wasSelected)
                activate(false);
            finishRemoval();
        },
        [this, keys = std::move(keys), account]() mutable {
            restoreKeys(std::move(keys), account);
            finishRemoval();
        });
}

void ModelCore::finishRemoval() {
    m_removingProject = false;
    publish(Field::removingProject);
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_afterRemoval);
    for (const std::function<void()>& job : waiting)
        job();
}

std::optional<Uuid> ModelCore::addSnippet(const std::string& body) {
    const auto& snippets = m_workspace.selected().snippets;
    const std::size_t count = snippets ? snippets->size() : 0;
    // Blocked storage refuses every edit; the storage error already says why, so the size
    // message, which would send the user after the wrong cause, is not shown.
    if (m_storageError)
        return std::nullopt;
    if (count >= kMaxSnippets || body.size() > kMaxSnippetBodyBytes) {
        setWorkspaceError(std::string(kSnippetLimitMessage));
        return std::nullopt;
    }
    // A body that comes from elsewhere than the note's editor (a tool's result saved as a note)
    // has had no paste's cut: each character is cut to the marks limit, as the editor would, so
    // the note opens and takes keys at once.
    CodeSnippet snippet(Uuid::random(), "", "Text", MarkLimit::cut(body));
    const Uuid id = snippet.id();
    const bool added = updateProject(false, [&](WorkspaceProject& project) {
        if (!project.snippets)
            project.snippets.emplace();
        project.snippets->push_back(snippet);
    });
    if (!added)
        return std::nullopt;
    endNoteRefusal();
    return id;
}

void ModelCore::endNoteRefusal() {
    // A refused note edit is news until a later one is taken; another message stays.
    for (const char* refusal :
         {kSnippetLimitMessage, kSnippetSizeMessage, kNoteLimitMessage, kNoteFormattingLimitMessage})
        if (m_workspaceError == refusal) {
            setWorkspaceError(std::nullopt);
            return;
        }
}

void ModelCore::updateSnippet(const CodeSnippet& edited) {
    // A title is drawn in the list: each character is cut to the marks limit, as a name is.
    CodeSnippet snippet = edited;
    snippet.title = MarkLimit::cut(edited.title);
    if (graphemeCount(snippet.title) > kMaxSnippetTitleCharacters ||
        snippet.body.size() > kMaxSnippetBodyBytes ||
        (snippet.formatting && snippet.formatting->size() > kMaxSnippetFormattingBytes)) {
        setWorkspaceError(std::string(kSnippetSizeMessage));
        return;
    }
    if (updateFields(true, {false, false, false, snippet.id()}, [&](WorkspaceProject& project) {
            if (!project.snippets)
                return;
            const auto it = std::find_if(project.snippets->begin(), project.snippets->end(),
                                         [&](const CodeSnippet& s) { return s.id() == snippet.id(); });
            if (it != project.snippets->end())
                *it = snippet;
        }))
        endNoteRefusal();
}

void ModelCore::removeSnippet(const Uuid& id) {
    updateProject(false, [&](WorkspaceProject& project) {
        if (project.snippets)
            std::erase_if(*project.snippets, [&](const CodeSnippet& s) { return s.id() == id; });
    });
}

void ModelCore::completeOnboarding() {
    m_defaults.remove("onboardingForced");
    setOnboardingStep(0);
    m_defaults.setBool("onboardingComplete", true);
    setShowOnboarding(false);
}

void ModelCore::setNote(const std::string& value) {
    const std::string previous = m_note;
    assign(m_note, value, Field::note);
    if (m_changingProject)
        return;
    if (value.size() > kMaxNoteBytes) {
        setNote(previous);
        setWorkspaceError(std::string(kNoteLimitMessage));
        return;
    }
    // A note the workspace file has no room for goes back to what is stored.
    if (!updateFields(true, {true, false, false, std::nullopt},
                      [&](WorkspaceProject& project) { project.note = m_note; }) &&
        !m_storageError)
        assign(m_note, selectedProject().note, Field::note);
}

void ModelCore::setNoteFormatting(const std::optional<std::string>& value) {
    const std::optional<std::string> previous = m_noteFormatting;
    assign(m_noteFormatting, value, Field::noteFormatting);
    if (m_changingProject)
        return;
    if (value && value->size() > kMaxNoteFormattingBytes) {
        setNoteFormatting(previous);
        return;
    }
    if (!updateFields(true, {false, true, false, std::nullopt},
                      [&](WorkspaceProject& project) { project.noteFormatting = m_noteFormatting; }) &&
        !m_storageError)
        assign(m_noteFormatting, selectedProject().noteFormatting, Field::noteFormatting);
}

void ModelCore::setNotePair(const std::string& text, const std::optional<std::string>& formatting) {
    if (m_changingProject) {
        assign(m_note, text, Field::note);
        assign(m_noteFormatting, formatting, Field::noteFormatting);
        return;
    }
    if (text.size() > kMaxNoteBytes) {
        setWorkspaceError(std::string(kNoteLimitMessage));
        return;
    }
    if (formatting && formatting->size() > kMaxNoteFormattingBytes) {
        setWorkspaceError(std::string(kNoteFormattingLimitMessage));
        return;
    }
    if (m_storageError) {
        // The edit stays on screen; nothing reaches the workspace while the store fails.
        assign(m_note, text, Field::note);
        assign(m_noteFormatting, formatting, Field::noteFormatting);
        return;
    }
    // Both go into the project in one update, or neither does.
    if (!updateFields(true, {true, true, false, std::nullopt}, [&](WorkspaceProject& project) {
            project.note = text;
            project.noteFormatting = formatting;
        }))
        return;
    assign(m_note, text, Field::note);
    assign(m_noteFormatting, formatting, Field::noteFormatting);
}

void ModelCore::setFocusIntent(const std::string& typed) {
    // The intention is drawn in the header and on the focus page: kept to a line's bytes, each
    // character to the marks limit.
    const std::string value = MarkLimit::cut(typed, MarkLimit::lineBytes);
    assign(m_focusIntent, value, Field::focusIntent);
    if (m_changingProject)
        return;
    if (!updateFields(true, {false, false, true, std::nullopt},
                      [&](WorkspaceProject& project) { project.focusIntent = m_focusIntent; }) &&
        !m_storageError)
        assign(m_focusIntent, selectedProject().focusIntent, Field::focusIntent);
}

} // namespace quillbrook
