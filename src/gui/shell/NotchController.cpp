#include "gui/shell/NotchController.h"

#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "app/platform/DesktopSettings.h"
#include "app/platform/X11Desktop.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/KeysAheadOfDialog.h"
#include "gui/shell/CompactBar.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/PanelAppearance.h"
#include "gui/shell/PanelTrace.h"
#include "gui/shell/TrackingHost.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPauseAnimation>
#include <QRegion>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QStyleHints>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace notch_controller_detail {

// The interval of Qt's animation timer: one frame at 60 Hz.
constexpr int kAnimationIntervalMs = 16;

int milliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000));
}

std::vector<PanelScreen> applicationScreens() {
    std::vector<PanelScreen> result;
    // Qt lists the primary screen first.
    for (QScreen* screen : QGuiApplication::screens()) {
        PanelScreen entry;
        entry.id = screen->name().toStdString();
        const QString model = screen->model().trimmed();
        entry.name = (model.isEmpty() ? screen->name()
                                      : model + QStringLiteral(" (") + screen->name() + QLatin1Char(')'))
                         .toStdString();
        entry.geometry = screen->geometry();
        entry.available = screen->availableGeometry();
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace notch_controller_detail

NotchController::NotchController(AppModel& model, Environment environment, QObject* parent)
    : QObject(parent), m_model(model), m_facets(model.facets()), m_environment(std::move(environment)),
      m_scheduler(m_environment.scheduler != nullptr ? *m_environment.scheduler
                                                     : model.facets().clock.scheduler()),
      m_panel(std::make_unique<NotchPanel>(
          m_environment.translucent.value_or(X11Desktop::available() ? X11Desktop::hasCompositor() : true))),
      m_root(new NotchRootView(model)), m_host(new TrackingHost(this)),
      m_hover(
          m_scheduler, [this] { return hoverConditions(); },
          [this] { return m_shapeFrame.contains(pointer()); },
          [this](bool expand) {
              if (expand)
                  m_hoverOpened.start();
              setExpanded(expand, expand);
          }),
      m_expansionGroup(new QSequentialAnimationGroup(this)), m_content(new QVariantAnimation(this)),
      m_trace(PanelTrace::watch(*m_root, this)) {
    // The window, its single view and the pointer tracking of the shape.
    m_panel->setContent(m_root);
    m_root->setShadowVisible(m_panel->isTranslucent());
    m_panel->winId(); // the native window exists from here on, so its input shape can be set
    m_host->attach(m_panel->windowHandle());
    m_host->onEnter = [this] { pointerEntered(); };
    m_host->onExit = [this] { m_hover.exited(); };
    m_hover.setOnHeldOpen([this] { m_root->tellWhyKeptOpen(); });
    m_panel->onEscape = [this] { setExpanded(false, false); };
    // A click on the bar as the hover opens the panel was aimed at the closed bar (the pointer
    // reached it and the user clicked): it leaves open what it asked for, rather than closing it.
    // A moment later (the desktop's double-click interval), a click closes the panel again.
    m_root->bar()->onToggle = [this] {
        const bool expanded = m_facets.panel.isExpanded();
        if (expanded && m_hoverOpened.isValid() &&
            m_hoverOpened.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
            return;
        m_facets.panel.requestExpansion(!expanded);
    };
    m_panel->onNavigate = [this](int index) {
        Q_EMIT navigationRequested(index);
        m_root->activateShortcut(index);
    };
    m_panel->onSettings = [this] { Q_EMIT settingsRequested(); };
    m_panel->onQuit = [this] { Q_EMIT quitRequested(); };
    // A click into the open panel gives it the keyboard, as a click into any window does; the
    // window manager does not do it for a window it does not manage.
    m_panel->onPress = [this] {
        if (m_facets.panel.isExpanded() && !m_panel->hasKeyboard())
            m_panel->makeKey();
    };
    // The pointer tracking, the input shape and the open dialogs' transient link were set on the
    // native window Qt replaced (the panel puts its new window below the dialogs itself).
    m_panel->onWindowReplaced = [this] {
        m_host->attach(m_panel->windowHandle());
        if (!m_shapeInWindow.isEmpty())
            X11Desktop::setInputShape(m_panel->windowHandle(), m_shapeInWindow);
        for (const QPointer<QWidget>& dialog : m_dialogs)
            if (QWindow* window = dialog ? dialog->windowHandle() : nullptr) {
                window->setTransientParent(m_panel->windowHandle());
                X11Desktop::setTransientFor(window, m_panel->windowHandle());
            }
    };
    DialogOwner::install(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        // Only from a window that is not ours (a dialog opened meanwhile keeps its keyboard), and
        // only a few times: the closing dialog and the window manager each move it once.
        if (m_keepKeyboard.hasExpired() || focus != nullptr || m_keyboardRetakes >= kKeyboardRetakes)
            return;
        if (m_facets.panel.isExpanded() && openDialogs() == 0) {
            ++m_keyboardRetakes;
            m_panel->makeKey();
        }
    });

    connect(m_content, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_root->setContentOpacity(value.toDouble()); });

    followModel();
    applyAppearance();
    if (m_environment.desktop != nullptr)
        connect(m_environment.desktop, &DesktopSettings::changed, this, &NotchController::applyAppearance);
    watchScreens();
    relayout();
}

NotchController::~NotchController() {
    DialogOwner::uninstall(this);
    for (const QPointer<QWidget>& dialog : m_dialogs)
        if (dialog)
            dialog->removeEventFilter(this);
    m_dialogs.clear();
    cancelTask(m_shrinkTask);
    cancelTask(m_contentTask);
    m_expansionGroup->stop();
    m_content->stop();
    // The model may outlive the controller: nothing it emits from here on reaches a controller
    // whose window is going.
    disconnect(&m_model, nullptr, this, nullptr);
    // The window goes first, while the hover logic its events reach still stands.
    m_host->onEnter = nullptr;
    m_host->onExit = nullptr;
    m_panel.reset();
}

void NotchController::followModel() {
    // Callers of a request (navigation, a notification's click) do not know where the pointer
    // is: the controller tests it, so a panel opened with the pointer elsewhere stays open.
    connect(&m_model, &AppModel::expansionRequested, this, [this](bool value) { setExpanded(value, false); });
    m_facets.panel.setOpeningRefreshDelay(kOpeningRefreshDelay);
    connect(&m_model, &AppModel::displayChanged, this, &NotchController::relayout);
    connect(&m_model, &AppModel::appearanceChanged, this, &NotchController::applyAppearance);
    connect(&m_model, &AppModel::overlayChanged, this, [this] { setExpanded(false, false); });
}

void NotchController::present(QWidget* dialog) {
    if (dialog == nullptr)
        return;
    const bool first = openDialogs() == 0;
    m_dialogs.emplace_back(dialog);
    if (first && !m_facets.panel.dialogOpen()) {
        // The panel does not close under the dialog; whoever asked may have set the flag already.
        m_holdsDialogFlag = true;
        m_facets.navigation.setDialogOpen(true);
    }
    // Transient for the panel, so a window manager keeps it with the panel and places it over it.
    dialog->winId();
    if (QWindow* window = dialog->windowHandle()) {
        window->setTransientParent(m_panel->windowHandle());
        window->installEventFilter(this);
    }
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, &NotchController::dialogClosed);
    m_panel->setDialogLevel(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // What is typed on until the window manager hands the dialog the keyboard is for the dialog.
    KeysAheadOfDialog::start(m_panel->windowHandle(), dialog);
}

int NotchController::openDialogs() const {
    return static_cast<int>(
        std::count_if(m_dialogs.begin(), m_dialogs.end(),
                      [](const QPointer<QWidget>& dialog) { return dialog && dialog->isVisible(); }));
}

bool NotchController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        // Shown, and placed by the window manager: the panel comes up to just below it.
        if (auto* window = qobject_cast<QWindow*>(watched); window != nullptr && window->isExposed())
            m_panel->stackBelow(window);
    } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        dialogClosed(watched);
    }
    return QObject::eventFilter(watched, event);
}

void NotchController::dialogClosed(QObject* dialog) {
    const auto found =
        std::find_if(m_dialogs.begin(), m_dialogs.end(),
                     [dialog](const QPointer<QWidget>& entry) { return entry.data() == dialog; });
    if (found != m_dialogs.end())
        m_dialogs.erase(found);
    // A dialog being deleted is no longer counted as visible.
    m_dialogs.erase(std::remove_if(m_dialogs.begin(), m_dialogs.end(),
                                   [](const QPointer<QWidget>& entry) { return !entry; }),
                    m_dialogs.end());
    if (openDialogs() > 0)
        return;
    m_dialogs.clear();
    // A list the dialog left open (a file name's completions, whose Return also answered the
    // dialog) closes with it: while it stands Qt is in popup mode and ignores the panel taking
    // the keyboard back, so no control of the panel would ever hold it again.
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
        popup->close();
        QWidget* next = QApplication::activePopupWidget();
        popup = next != popup ? next : nullptr;
    }
    m_panel->setDialogLevel(false);
    if (m_holdsDialogFlag) {
        m_holdsDialogFlag = false;
        m_facets.navigation.setDialogOpen(false);
    }
    // The keyboard comes back to the panel that is still open.
    if (m_facets.panel.isExpanded()) {
        m_panel->makeKey();
        m_keepKeyboard = QDeadlineTimer(kKeepKeyboardMs);
        m_keyboardRetakes = 0;
    }
}

void NotchController::watchScreens() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr || m_environment.screens)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        scheduleRelayout();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &NotchController::scheduleRelayout);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &NotchController::scheduleRelayout);
}

void NotchController::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &NotchController::scheduleRelayout);
    connect(screen, &QScreen::availableGeometryChanged, this, &NotchController::scheduleRelayout);
}

void NotchController::scheduleRelayout() {
    // Screen changes come in bursts, some while Qt is still updating its list: lay out once, after.
    if (m_relayoutQueued)
        return;
    m_relayoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_relayoutQueued = false;
            relayout();
        },
        Qt::QueuedConnection);
}

std::vector<PanelScreen> NotchController::screens() const {
    return m_environment.screens ? m_environment.screens() : notch_controller_detail::applicationScreens();
}

QPoint NotchController::pointer() const {
    return m_environment.pointer ? m_environment.pointer() : QCursor::pos();
}

void NotchController::pointerEntered() {
    if (m_trace != nullptr && !m_facets.panel.isExpanded() && m_facets.settings.openOnHover())
        m_trace->pointerEntered(NotchHover::delayMilliseconds(m_facets.settings.effectiveHoverDelay()));
    m_hover.entered();
}

NotchHover::Conditions NotchController::hoverConditions() const {
    NotchHover::Conditions conditions;
    conditions.expanded = m_facets.panel.isExpanded();
    conditions.openOnHover = m_facets.settings.openOnHover();
    // An open menu (the project switcher's, the bar's) holds the panel too: the pointer is on the
    // menu, outside the shape, and closing the panel would close the menu under it.
    conditions.holdOpen = m_facets.panel.isPinned() || m_facets.setup.showOnboarding() ||
                          m_facets.panel.dialogOpen() || m_facets.projects.holdsConnectionDraft() ||
                          QApplication::activePopupWidget() != nullptr;
    conditions.hoverDelay = m_facets.settings.effectiveHoverDelay();
    return conditions;
}

bool NotchController::reduceMotion() const {
    return m_environment.desktop != nullptr && m_environment.desktop->reduceMotion();
}

void NotchController::cancelTask(std::optional<Scheduler::Handle>& task) {
    if (task) {
        m_scheduler.cancel(*task);
        task.reset();
    }
}

void NotchController::relayout() {
    layout(m_facets.panel.isExpanded() || m_collapsing);
}

void NotchController::layout(bool windowExpanded, std::optional<bool> shapeExpanded) {
    const std::vector<PanelScreen> all = screens();
    m_facets.desktop.setDisplays(PanelLayout::displayChoices(all));
    const auto chosen = PanelLayout::chooseDisplay(all, m_facets.settings.preferredDisplay());
    if (!chosen) {
        // No screen: nothing to show; the sizes keep their last values until one returns.
        m_withoutScreen = m_panel->isVisible() || m_withoutScreen;
        m_panel->orderOut();
        return;
    }
    const PanelLayout placed =
        PanelLayout::place(all[*chosen], shapeExpanded.value_or(m_facets.panel.isExpanded()), windowExpanded,
                           m_facets.settings.panelSize());
    m_facets.panel.setCameraWidth(placed.shape.cameraWidth);
    m_facets.panel.setTopHeight(placed.shape.topHeight);
    m_facets.panel.setPanelWidth(placed.shape.expandedWidth);
    m_facets.panel.setContentHeight(placed.shape.contentHeight);

    const PanelSize size = m_facets.settings.panelSize();
    const bool resized = m_laidOutSize && *m_laidOutSize != size;
    m_laidOutSize = size;
    m_shapeFrame = placed.shapeRect;
    if (m_panel->geometry() != placed.windowRect) {
        m_panel->setGeometry(placed.windowRect);
        // Sized now, not when the window next shows, so the mask below is cut to the new size.
        m_root->setGeometry(QRect(QPoint(0, 0), placed.windowRect.size()));
    }
    const QRect shapeInWindow = placed.shapeInWindow();
    if (shapeInWindow != m_shapeInWindow || m_host->trackingRect() != shapeInWindow) {
        m_shapeInWindow = shapeInWindow;
        m_host->setTrackingRect(shapeInWindow);
        // Only the shape takes the pointer; clicks in the margins reach the window below.
        X11Desktop::setInputShape(m_panel->windowHandle(), shapeInWindow);
    }
    // A size chosen from the keyboard moves the shape away from a pointer standing still: that is
    // no leaving. As a panel opened with the pointer elsewhere, it closes on leaving only once the
    // pointer has entered the new shape.
    if (resized && m_facets.panel.isExpanded() && KeyboardRing::lastPressWasKey() &&
        !m_shapeFrame.contains(pointer())) {
        m_hover.setPointerInside(false);
        m_host->forgetPointer();
    }
    updateMask();
    if (m_withoutScreen) {
        // A screen is back: show what was shown before it went.
        m_withoutScreen = false;
        if (m_facets.panel.isExpanded() || m_collapsing || barShown())
            m_panel->orderFront();
    }
}

void NotchController::applyAppearance() {
    const auto scheme = m_environment.desktop != nullptr ? m_environment.desktop->colorScheme()
                                                         : DesktopSettings::ColorScheme::noPreference;
    m_appearance =
        PanelAppearance::resolve(m_facets.settings.appearance(), scheme, PanelAppearance::paletteIsDark());
    m_root->setAppearance(m_appearance);
}

void NotchController::setExpanded(bool expanded, bool pointerStartsInside) {
    m_hover.cancel();
    cancelTask(m_shrinkTask);
    cancelTask(m_contentTask);
    if (expanded) {
        const bool change = !m_facets.panel.isExpanded();
        if (change && m_trace != nullptr)
            m_trace->openingBegan();
        m_collapsing = false;
        // The window and the shape take the open size before anything moves.
        layout(true, true);
        m_hover.setPointerInside(pointerStartsInside || m_shapeFrame.contains(pointer()));
        m_hover.startPolling();
        m_panel->orderFront();
        if (change) {
            m_facets.panel.setContentReady(false);
            m_content->stop();
            m_root->setContentOpacity(0);
        }
        const bool reduce = reduceMotion();
        m_facets.panel.setIsExpanded(true);
        animateExpansion(1, PanelMotion::expand(reduce));
        m_contentTask = m_scheduler.schedule(PanelMotion::contentDelay(reduce), [this, reduce] {
            m_contentTask.reset();
            if (!m_facets.panel.isExpanded())
                return;
            m_facets.panel.setContentReady(true);
            animateContent(1, PanelMotion::contentIn(reduce));
        });
        m_panel->makeKey();
        return;
    }

    const bool change = m_facets.panel.isExpanded();
    m_hover.stopPolling();
    m_hover.setPointerInside(false);
    m_facets.panel.setContentReady(false);
    animateContent(0, PanelMotion::contentOut());
    m_facets.panel.setIsExpanded(false);
    animateExpansion(0, PanelMotion::collapse(reduceMotion()));
    // The shape (and with it the tracking and the input shape) is collapsed at once; a window that
    // was open keeps its size until the animation is over.
    m_collapsing = change;
    layout(m_collapsing);
    m_hover.closedUnderPointer();
    m_panel->resignKey();
    if (change) {
        m_shrinkTask = m_scheduler.schedule(kShrinkDelay, [this] {
            m_shrinkTask.reset();
            if (!m_facets.panel.isExpanded())
                finishCollapse();
        });
    } else {
        // The start-up collapse and the overlay switch: show or hide the bar at once.
        finishCollapse();
    }
}

void NotchController::finishCollapse() {
    m_collapsing = false;
    layout(false);
    if (barShown()) {
        m_panel->orderFront();
    } else {
        finishAnimations();
        m_panel->orderOut();
    }
    if (m_trace != nullptr)
        m_trace->collapsed();
}

void NotchController::setBarRequired(bool required) {
    if (m_barRequired == required)
        return;
    m_barRequired = required;
    if (!m_facets.panel.isExpanded() && !m_collapsing)
        finishCollapse();
}

bool NotchController::barShown() const {
    return m_facets.settings.overlayEnabled() || m_barRequired;
}

void NotchController::animateExpansion(double target, const PanelMotion& motion) {
    m_expansionGroup->stop();
    m_expansionGroup->clear();
    const double from = m_root->expansion();
    if (from == target)
        return;
    auto* animation = new QVariantAnimation(m_expansionGroup);
    animation->setStartValue(from);
    animation->setEndValue(target);
    animation->setDuration(notch_controller_detail::milliseconds(motion.duration));
    animation->setEasingCurve(motion.easing());
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { onExpansionFrame(value.toDouble()); });
    if (motion.delay > 0)
        m_expansionGroup->addPause(notch_controller_detail::milliseconds(motion.delay));
    m_expansionGroup->addAnimation(animation);
    m_expansionGroup->start();
    if (motion.delay <= 0) {
        // Qt's animation timer gives the first step only one interval after the start, so the
        // frame painted with the new size would still show the old shape: take that step now.
        m_expansionGroup->setCurrentTime(
            std::min(notch_controller_detail::kAnimationIntervalMs, m_expansionGroup->duration()));
    }
}

void NotchController::animateContent(double target, const PanelMotion& motion) {
    m_content->stop();
    const double from = m_root->contentOpacity();
    if (from == target)
        return;
    m_content->setStartValue(from);
    m_content->setEndValue(target);
    m_content->setDuration(notch_controller_detail::milliseconds(motion.duration));
    m_content->setEasingCurve(motion.easing());
    m_content->start();
}

void NotchController::onExpansionFrame(double progress) {
    m_root->setExpansion(progress);
    updateMask();
}

void NotchController::updateMask() {
    if (m_panel->isTranslucent())
        return;
    // No compositor: what lies outside the visible shape must not be drawn at all.
    const QRegion mask(m_root->shapePath().toFillPolygon().toPolygon());
    if (m_panel->mask() != mask)
        m_panel->setMask(mask);
}

void NotchController::finishAnimations() {
    if (m_expansionGroup->state() != QAbstractAnimation::Stopped) {
        m_expansionGroup->stop();
        onExpansionFrame(m_facets.panel.isExpanded() ? 1 : 0);
    }
    if (m_content->state() != QAbstractAnimation::Stopped) {
        m_content->stop();
        m_root->setContentOpacity(m_facets.panel.contentReady() ? 1 : 0);
    }
}

bool NotchController::isAnimating() const {
    return m_expansionGroup->state() != QAbstractAnimation::Stopped ||
           m_content->state() != QAbstractAnimation::Stopped;
}

} // namespace quillbrook
