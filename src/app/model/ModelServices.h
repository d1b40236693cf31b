#pragma once

#include "app/model/ProviderDescriptor.h"
#include "core/base/Calendar.h"
#include "core/base/Date.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {

class AudioOutput;
class BackgroundExecutor;
class FolderDialogs;
class GitHubClient;
class KeychainStore;
class MediaController;
class NotificationSettingsLauncher;
class VercelClient;
class WorkspaceStore;

// What the model is built over. Every pointer but the clients and the keychain may be null.
struct ModelServices {
    std::shared_ptr<GitHubClient> githubClient;
    std::shared_ptr<VercelClient> vercelClient;
    // Clients of the further integrations (only their slots are read); the empty ones are
    // made from the provider table when `integrations()` is first used.
    ProviderClients integrationClients;
    // Absent: the workspace lives in the settings under "workspace.v1".
    std::shared_ptr<WorkspaceStore> workspaceStore;
    std::shared_ptr<KeychainStore> keychain;
    // Absent: sound cues are dropped.
    std::shared_ptr<AudioOutput> audio;
    std::shared_ptr<MediaController> media;
    // Absent: choosing or creating a folder, export and import do nothing.
    std::shared_ptr<FolderDialogs> folderDialogs;
    // Absent: the desktop's notification settings cannot be opened.
    std::shared_ptr<NotificationSettingsLauncher> notificationSettings;
    // The wall clock; the system clock when empty.
    std::function<Date()> clock;
    // The user's current calendar (time zone); the system's when empty.
    std::function<Calendar()> calendar;
    // The user's preferred languages, most preferred first; the environment's when empty.
    std::function<std::vector<std::string>()> preferredLanguages;
    // The sound player's gap clock; the steady clock when empty.
    std::function<std::chrono::steady_clock::time_point()> monotonicClock;
    // Where blocking work runs. Empty: the model's own pool of network threads and its
    // serial keyring worker. Tests give executors that run jobs in place.
    std::shared_ptr<BackgroundExecutor> networkPool;
    std::shared_ptr<BackgroundExecutor> keyringWorker;
    // Where the workspace file is written: the model's own serial worker when empty.
    std::shared_ptr<BackgroundExecutor> storageWorker;
    // Opens a checked https link in the user's browser; the desktop's URL handler when empty.
    std::function<void(const std::string&)> openURL;
};

} // namespace quillbrook
