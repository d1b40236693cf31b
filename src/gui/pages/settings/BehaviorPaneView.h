#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/BehaviorPanePresenter.h"
#endif

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillbrook {

class MenuPicker;
class Notice;
class SegmentedPicker;
class SettingsRow;
class Switch;
class ThemedLabel;

// The Behavior pane: the notch (compact bar, hover opening and delay, display), automatic refresh
// with the project's status lines, and media control.
class BehaviorPaneView : public QWidget {
    Q_OBJECT

public:
    struct View {
        bool overlayEnabled = true;
        // Without a tray the compact bar is the only way back in: it stays on, and the row says why.
        bool barRequired = false;
        bool openOnHover = true;
        bool automaticRefresh = false;
        bool mediaEnabled = false;
        BehaviorPanePresenter::View rules;
    };

    // `updates` is the software-update block shown at the end of the pane; it may be null.
    static constexpr const char* kOverlayDetail = "The tray icon always opens Quillbrook.";
    static constexpr const char* kBarRequiredDetail =
        "This desktop has no tray for Quillbrook's icon, so the compact bar stays: it is the way back "
        "into Quillbrook.";

    explicit BehaviorPaneView(QWidget* updates = nullptr, QWidget* parent = nullptr);
    void render(const View& view);

    std::function<void(bool)> onOverlay;
    std::function<void(bool)> onOpenOnHover;
    std::function<void(const std::string&)> onHoverDelay;
    std::function<void(const std::string&)> onDisplay;
    std::function<void(bool)> onAutomaticRefresh;
    std::function<void(bool)> onMedia;

    Switch* overlaySwitch() const { return m_overlay; }
    SettingsRow* overlayRow() const { return m_overlayRow; }
    Switch* hoverSwitch() const { return m_hover; }
    SegmentedPicker* hoverDelayPicker() const { return m_delay; }
    SettingsRow* hoverDelayRow() const { return m_delayRow; }
    MenuPicker* displayPicker() const { return m_display; }
    Switch* refreshSwitch() const { return m_refresh; }
    Switch* mediaSwitch() const { return m_media; }
    QWidget* statusBlock() const { return m_status; }
    Notice* mediaNotice() const { return m_mediaNotice; }

private:
    Switch* m_overlay;
    SettingsRow* m_overlayRow;
    Switch* m_hover;
    SegmentedPicker* m_delay;
    SettingsRow* m_delayRow;
    MenuPicker* m_display;
    Switch* m_refresh;
    QWidget* m_status;
    QVBoxLayout* m_statusLines;
    Switch* m_media;
    Notice* m_mediaNotice = nullptr;
    QVBoxLayout* m_mediaColumn;
    std::vector<BehaviorPanePresenter::StatusLine> m_shownLines;
};

} // namespace quillbrook
