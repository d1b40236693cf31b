#pragma once

#include "app/design/ColorPair.h"
#include "app/platform/Scheduler.h"
#include "gui/platform/DialogOwner.h"
#include "gui/shell/NotchHover.h"
#include "gui/shell/PanelLayout.h"
#include "gui/shell/PanelMotion.h"
#include "gui/shell/PanelScreen.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class QSequentialAnimationGroup;
class QVariantAnimation;

namespace quillbrook {

class AppModel;
class ModelFacets;
class DesktopSettings;
class NotchPanel;
class NotchRootView;
class PanelTrace;
class TrackingHost;

// Turns the model's intent into the panel on screen: builds the window and its root view, picks
// the display, places the shape and the window around it, opens the panel when the pointer rests
// on the bar and closes it when the pointer leaves, and animates both. The rest of the
// application asks for changes through the model's signals the controller follows
// (`expansionRequested`, `displayChanged`, …), or by calling `setExpanded`. It is the owner of
// the application's dialog windows (`DialogOwner`): each is transient for the panel, which steps
// down below it while it is open and takes the keyboard back when the last one closes.
class NotchController : public QObject, public DialogOwner {
    Q_OBJECT

public:
    // What the controller is built over besides the model. Empty functions read the real screens
    // and pointer.
    struct Environment {
        // Waits of the hover, shrink and content steps.
        Scheduler* scheduler = nullptr;
        // The desktop's colour scheme and reduce-motion setting; absent: no preference, motion on.
        DesktopSettings* desktop = nullptr;
        std::function<std::vector<PanelScreen>()> screens;
        std::function<QPoint()> pointer;
        // Without a compositor transparent pixels show black: the window is clipped to the shape.
        std::optional<bool> translucent;
    };

    static constexpr double kOpeningRefreshDelay = 0.55;
    static constexpr double kShrinkDelay = 0.56;
    // How long after a dialog closed the panel keeps the keyboard it took back.
    static constexpr int kKeepKeyboardMs = 1500;
    static constexpr int kKeyboardRetakes = 2;

    NotchController(AppModel& model, Environment environment, QObject* parent = nullptr);
    ~NotchController() override;

    // The one way to open or close the panel. `pointerStartsInside` says the caller knows the
    // pointer is on the shape (a hover opening); otherwise the pointer is tested.
    void setExpanded(bool expanded, bool pointerStartsInside);
    // Recomputes displays, frames and tracking; the shape follows `model.isExpanded()` unless
    // `shapeExpanded` says otherwise.
    void layout(bool windowExpanded, std::optional<bool> shapeExpanded = std::nullopt);
    // `layout` for the current state.
    void relayout();
    void applyAppearance();

    // Whether the collapsed bar stays on screen whatever the overlay setting says: without a tray
    // host it is the only way back into the panel.
    void setBarRequired(bool required);
    bool barRequired() const { return m_barRequired; }
    // Whether the collapsed bar is shown: the overlay setting, or a bar that is required.
    bool barShown() const;

    // Shows a dialog window above the panel (see `DialogOwner`); the model's dialog flag is set
    // while it is open.
    void present(QWidget* dialog) override;
    // The dialog windows open now.
    int openDialogs() const;

    // Ends running animations at their targets.
    void finishAnimations();
    bool isAnimating() const;

    NotchPanel& panel() const { return *m_panel; }
    NotchRootView& rootView() const { return *m_root; }
    NotchHover& hover() { return m_hover; }
    QRect shapeFrame() const { return m_shapeFrame; }
    bool collapsing() const { return m_collapsing; }
    Appearance appearance() const { return m_appearance; }
    std::vector<PanelScreen> screens() const;
    QPoint pointer() const;

Q_SIGNALS:
    // Ctrl+1 … Ctrl+9: show the visible tab at this index (0 … 8).
    void navigationRequested(int index);
    // Ctrl+, and Ctrl+Q pressed in the panel.
    void settingsRequested();
    void quitRequested();

private:
    void followModel();
    void watchScreens();
    void watchScreen(QScreen* screen);
    void scheduleRelayout();
    NotchHover::Conditions hoverConditions() const;
    bool reduceMotion() const;
    void animateExpansion(double target, const PanelMotion& motion);
    void animateContent(double target, const PanelMotion& motion);
    void onExpansionFrame(double progress);
    void updateMask();
    void finishCollapse();
    void cancelTask(std::optional<Scheduler::Handle>& task);
    void pointerEntered();
    void dialogClosed(QObject* dialog);
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppModel& m_model;
    ModelFacets& m_facets;
    Environment m_environment;
    Scheduler& m_scheduler;
    std::unique_ptr<NotchPanel> m_panel;
    NotchRootView* m_root;
    TrackingHost* m_host;
    NotchHover m_hover;
    std::optional<Scheduler::Handle> m_shrinkTask;
    std::optional<Scheduler::Handle> m_contentTask;
    bool m_collapsing = false;
    bool m_relayoutQueued = false;
    bool m_barRequired = false;
    // Ordered out because no screen was left; shown again when one returns.
    bool m_withoutScreen = false;
    QRect m_shapeFrame;
    QRect m_shapeInWindow;
    // The panel size the last layout was made for.
    std::optional<PanelSize> m_laidOutSize;
    // The dialog windows shown through `present` and not closed yet.
    std::vector<QPointer<QWidget>> m_dialogs;
    // The dialog flag was set by `present` (not already set by whoever asked for the dialog).
    bool m_holdsDialogFlag = false;
    // Until then, the keyboard taken back after a dialog is taken again if it goes: the window
    // manager moves it (to a window of its own, or the one it had before) once it has dealt with
    // the closed dialog, after the panel took it.
    QDeadlineTimer m_keepKeyboard;
    // Since the hover last opened the panel.
    QElapsedTimer m_hoverOpened;
    int m_keyboardRetakes = 0;
    Appearance m_appearance = Appearance::Light;
    QSequentialAnimationGroup* m_expansionGroup;
    QVariantAnimation* m_content;
    // Only while the shell category logs debug messages (the measuring scripts).
    PanelTrace* m_trace;
};

} // namespace quillbrook
