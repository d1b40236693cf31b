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
        bool openOnHover = true;
        bool automaticRefresh = false;
        bool mediaEnabled = false;
        BehaviorPanePresenter::View rules;
    };

    // `updates` is the software-update block shown at the end of the pane; it may be null.
    explicit BehaviorPaneView(QWidget* updates = nullptr, QWidget* parent = nullptr);
    void render(const View& view);

    std::function<void(bool)> onOverlay;
    std::function<void(bool)> onOpenOnHover;
    std::function<void(const std::string&)> onHoverDelay;
    std::function<void(const std::string&)> onDisplay;
    std::function<void(bool)> onAutomaticRefresh;
    std::function<void(bool)> onMedia;

    Switch* overlaySwitch() const { return m_overlay; }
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
