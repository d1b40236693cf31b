/*
 * Connects the notifications view to the settings facet in both directions. User actions go from
 * the view's callbacks into the facet; the facet's changes run recompute, which gathers a fresh
 * state, has the presenter derive the rules and renders the result. The view therefore shows what
 * is stored, not what was clicked. Volume takes a slower path through a timer, because a drag
 * produces many values.
 */
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

#include <QTimer>

#include <memory>

namespace quillbrook {

namespace notifications_pane_detail {

// A change of one field of the preferences, stored as a whole.
template <typename Change> void change(SettingsFacet& settings, Change edit) {
    // Works on a copy, so the fields that edit leaves alone are written back as they were: moving
    // the quiet start to 23 keeps the stored quiet end.
    NotificationPreferences preferences = settings.notificationPreferences();
    edit(preferences);
    settings.setNotificationPreferences(preferences);
}

// Maps the names the view's preview buttons send, so the "Broken" button arrives here as
// "failure". The match is exact and case-sensitive; any other name gives nullopt, and onPreview
// then plays nothing.
std::optional<SoundCue> cueOf(const std::string& name) {
    if (name == "success")
        return SoundCue::success;
    if (name == "failure")
        return SoundCue::failure;
    if (name == "info")
        return SoundCue::info;
    if (name == "focus")
        return SoundCue::focus;
    return std::nullopt;
}

} // namespace notifications_pane_detail

QWidget* createNotificationsPane(PageSources& sources, QWidget* parent) {
    using notifications_pane_detail::change;
    auto* view = new NotificationsPaneView(parent);
    SettingsFacet& settings = sources.settings;
    // The callbacks live as long as the view and hold the facet by reference, so the facet must
    // outlive the view.
    view->onEnabled = [&settings](bool on) {
        change(settings, [on](NotificationPreferences& p) { p.enabled = on; });
    };
    view->onRequestPermission = [&settings] { settings.requestNotifications(); };
    view->onOpenSettings = [&settings] { settings.openNotificationSettings(); };
    view->onFocusCompletion = [&settings](bool on) {
        change(settings, [on](NotificationPreferences& p) { p.focusCompletion = on; });
    };
    view->onBuildFailures = [&settings](bool on) {
        change(settings, [on](NotificationPreferences& p) { p.buildFailures = on; });
    };
    view->onQuietHours = [&settings](bool on) {
        change(settings, [on](NotificationPreferences& p) { p.quietHours = on; });
    };
    view->onQuietStart = [&settings](int hour) {
        change(settings, [hour](NotificationPreferences& p) { p.quietStart = hour; });
    };
    view->onQuietEnd = [&settings](int hour) {
        change(settings, [hour](NotificationPreferences& p) { p.quietEnd = hour; });
    };
    view->onSound = [&settings](bool on) { settings.setSoundEnabled(on); };

    // The percentage follows the slider at once; the volume is stored once the slider rests for a
    // moment, and at the latest when it is let go, which also plays the preview.
    auto pendingVolume = std::make_shared<double>(0);
    // The view owns the timer, so a timeout cannot arrive after the view is gone. The pending
    // value is shared because both the timer's handler and onVolume need it after this function
    // has returned.
    auto* storeVolume = new QTimer(view);
    storeVolume->setSingleShot(true);
    storeVolume->setInterval(120);
    QObject::connect(storeVolume, &QTimer::timeout, view,
                     [&settings, pendingVolume] { settings.setSoundVolume(*pendingVolume); });
    view->onVolume = [storeVolume, pendingVolume](double volume) {
        *pendingVolume = volume;
        // Starting a running timer restarts it: moves at 0, 50 and 100 ms lead to one store, at
        // about 220 ms, with the last value.
        storeVolume->start();
    };
    view->onVolumeReleased = [&settings, storeVolume](double volume) {
        // Stopped first, or the timer would store the pending value again shortly after. The
        // volume is set before the preview, so the facet already has the new one when the cue is
        // requested. The view also calls this when a key that moved the slider is released.
        storeVolume->stop();
        settings.setSoundVolume(volume);
        settings.previewSound(SoundCue::info);
    };
    view->onPreview = [&settings](const std::string& name) {
        if (const auto cue = notifications_pane_detail::cueOf(name))
            settings.previewSound(*cue);
    };

    const auto recompute = [view, &settings] {
        const NotificationPreferences& preferences = settings.notificationPreferences();
        NotificationsPanePresenter::State state;
        state.enabled = preferences.enabled;
        state.focusCompletion = preferences.focusCompletion;
        state.buildFailures = preferences.buildFailures;
        state.quietHours = preferences.quietHours;
        state.quietStart = static_cast<int>(preferences.quietStart);
        state.quietEnd = static_cast<int>(preferences.quietEnd);
        state.blocked = settings.notificationsBlocked();
        state.permissionText = settings.notificationPermissionText();
        state.canRequest = settings.canRequestNotifications();
        state.requestRunning = settings.notificationRequestRunning();
        state.canOpenSettings = settings.canOpenNotificationSettings();
        state.soundEnabled = settings.soundEnabled();
        state.soundVolume = settings.soundVolume();
        // The rules hold only derived values, so the plain switch states travel beside them. The
        // enabled flag needs no copy here: the view reads that switch from the rules' control,
        // which is the toggle exactly when notifications are enabled.
        NotificationsPaneView::View shown;
        shown.rules = NotificationsPanePresenter::present(state);
        shown.focusCompletion = preferences.focusCompletion;
        shown.buildFailures = preferences.buildFailures;
        shown.quietHours = preferences.quietHours;
        shown.soundEnabled = state.soundEnabled;
        // A stored volume can lead back here without a loop, since render moves the slider with
        // its signals blocked and leaves it alone during a drag.
        view->render(shown);
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&settings, &SettingsFacet::changed);
    recompute();
    return view;
}

} // namespace quillbrook
