#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/NotificationsPanePresenter.h"
#endif

#include "gui/design/ThemedLabel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;

namespace quillbrook {

class ActionOutcome;
class MenuPicker;
class SettingsRow;
class Switch;

// The Notifications pane: the permission row, which events notify, quiet hours, and the sound
// cues with their volume and previews.
class NotificationsPaneView : public QWidget {
    Q_OBJECT

public:
    struct View {
        NotificationsPanePresenter::View rules;
        bool focusCompletion = true;
        bool buildFailures = true;
        bool quietHours = true;
        bool soundEnabled = true;
    };

    explicit NotificationsPaneView(QWidget* parent = nullptr);
    void render(const View& view);

    std::function<void(bool)> onEnabled;
    std::function<void()> onRequestPermission;
    std::function<void()> onOpenSettings;
    std::function<void(bool)> onFocusCompletion;
    std::function<void(bool)> onBuildFailures;
    std::function<void(bool)> onQuietHours;
    std::function<void(int)> onQuietStart;
    std::function<void(int)> onQuietEnd;
    std::function<void(bool)> onSound;
    // The slider moved: the percentage follows at once; the value may be stored later.
    std::function<void(double)> onVolume;
    // The slider was let go at this volume: a drag ended, or a key that moved it came up.
    std::function<void(double)> onVolumeReleased;
    // One of the "Listen" buttons: "success", "failure", "info" or "focus".
    std::function<void(const std::string&)> onPreview;

    SettingsRow* permissionRow() const { return m_permissionRow; }
    Switch* enabledSwitch() const { return m_enabled; }
    QPushButton* enableButton() const { return m_enable; }
    QPushButton* openSettingsButton() const { return m_openSettings; }
    QWidget* detailRows() const { return m_detailRows; }
    MenuPicker* quietStartPicker() const { return m_from; }
    MenuPicker* quietEndPicker() const { return m_until; }
    Switch* quietHoursSwitch() const { return m_quiet; }
    Switch* soundSwitch() const { return m_sound; }
    QWidget* soundRows() const { return m_soundRows; }
    QSlider* volumeSlider() const { return m_volume; }
    QLabel* volumeLabel() const { return m_percent; }
    const std::vector<QPushButton*>& previewButtons() const { return m_previews; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showVolume(int position);

    SettingsRow* m_permissionRow;
    QWidget* m_permissionControl;
    Switch* m_enabled;
    QPushButton* m_enable;
    // Tells the answer to "Enable…" once the notification service gives it.
    ActionOutcome* m_enableOutcome;
    QPushButton* m_openSettings;
    QWidget* m_detailRows;
    Switch* m_focus;
    Switch* m_failures;
    MenuPicker* m_from;
    ThemedLabel* m_to;
    MenuPicker* m_until;
    Switch* m_quiet;
    Switch* m_sound;
    QWidget* m_soundRows;
    QSlider* m_volume;
    // Where the slider stood when a key went down on it, until the key comes up.
    std::optional<int> m_keyedFrom;
    ThemedLabel* m_percent;
    std::vector<QPushButton*> m_previews;
};

} // namespace quillbrook
