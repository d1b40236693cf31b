#pragma once

#include <QMetaType>

namespace quillbrook {

// One case per published property of the model: every assignment of one emits the model's
// `published` signal with its case, also when the value did not change. The settings are not
// among them: the settings facet announces its own (`SettingField`).
enum class ModelField {
    // stored records
    focus,
    focusLog,
    workspace,
    // workspace mirrors and messages
    note,
    noteFormatting,
    focusIntent,
    dataMessage,
    workspaceError,
    storageError,
    // panel and navigation
    section,
    toolTab,
    isExpanded,
    contentReady,
    isPinned,
    cameraWidth,
    topHeight,
    panelWidth,
    contentHeight,
    now,
    displays,
    dialogOpen,
    connectionDrafts,
    requestedProvider,
    // guided setup and settings panes
    showOnboarding,
    onboardingStep,
    settingsPaneRequest,
    // refresh
    refreshSuspended,
    // the project's folder
    folderMessage,
    // notifications, mascot, demo data
    notificationPermissionText,
    notificationsBlocked,
    notificationRequestRunning,
    trayAvailable,
    alert,
    demoData,
    // software updates
    updater,
    // the settings file
    settingsWriteFailed,
    // the keyring work of a removal and of an erase, under way
    removingProject,
    erasing,
};

} // namespace quillbrook

Q_DECLARE_METATYPE(quillbrook::ModelField)
