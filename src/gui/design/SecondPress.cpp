/*
 * Watches mouse events for the whole application and swallows the second press of a double-click
 * when it lands on another widget than the first one reached, or on a control that acts on a
 * click. Each press is judged once, as it arrives at its window, against the time, place, button
 * and widget remembered from earlier presses. A swallowed press takes its double-click and release
 * with it.
 */
#include "gui/design/SecondPress.h"

#include "gui/design/AccessibleControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillbrook {

void SecondPress::install() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || application->findChild<SecondPress*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new SecondPress(application));
}

// Gives the top-level widget itself where no child lies under the point, and null when the window
// belongs to no top-level widget.
QWidget* SecondPress::widgetAt(QWindow* window, QPointF position) {
    if (window == nullptr)
        return nullptr;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops)
        if (top->windowHandle() == window) {
            QWidget* child = top->childAt(position.toPoint());
            return child != nullptr ? child : top;
        }
    return nullptr;
}

// The walk up the parents lets a label inside a button count as the button. It ends at the
// widget's own window, so whatever owns a dialog does not count.
bool SecondPress::actsOnClick(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->isWindow() ? nullptr : at->parentWidget())
        if (qobject_cast<const QAbstractButton*>(at) != nullptr || AccessibleControl::isPressable(at))
            return true;
    return false;
}

namespace second_press_detail {

// The property marking a control meant to be pressed again at once.
constexpr const char* kPressAgain = "quillbrookPressAgain";

} // namespace second_press_detail

void SecondPress::pressAgain(QWidget* control) {
    control->setProperty(second_press_detail::kPressAgain, true);
}

bool SecondPress::pressesAgain(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->isWindow() ? nullptr : at->parentWidget())
        if (at->property(second_press_detail::kPressAgain).toBool())
            return true;
    return false;
}

// With an interval of 400 ms and a distance of 5, a press 399 ms later and 5 away on both axes
// follows; one at 400 ms does not.
bool SecondPress::follows(const QMouseEvent& press) const {
    if (!m_pressed || press.button() != m_button || press.timestamp() < m_time)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const quint64 interval = static_cast<quint64>(std::max(0, hints->mouseDoubleClickInterval()));
    // As Qt tells a double-click from two clicks.
    const QPointF moved = press.globalPosition() - m_place;
    const auto distance = static_cast<qreal>(hints->mouseDoubleClickDistance());
    return press.timestamp() - m_time < interval && std::abs(moved.x()) <= distance &&
           std::abs(moved.y()) <= distance;
}

bool SecondPress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    // The same press passes the application's filter again on its way to a widget; judging it
    // there too would make it follow itself.
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        if (!m_dropped.testFlag(mouse->button()))
            return false;
        // The mark outlasts the double-click event, which comes before the release, so both are
        // swallowed.
        if (type == QEvent::MouseButtonRelease)
            m_dropped.setFlag(mouse->button(), false);
        return true;
    }
    m_dropped.setFlag(mouse->button(), false);
    // An open menu or list, or a widget holding the pointer, takes the press wherever it is.
    if (QApplication::activePopupWidget() != nullptr || QWidget::mouseGrabber() != nullptr) {
        // Forgetting the earlier press keeps the next one from counting as its second.
        m_pressed = false;
        return false;
    }
    QWidget* reached = widgetAt(window, mouse->position());
    if (reached == nullptr) {
        m_pressed = false;
        return false;
    }
    const bool second = follows(*mouse) && !(reached == m_reached && pressesAgain(reached));
    // Kept for a swallowed press too, so a quick run is measured from press to press: with a 400
    // ms interval, presses on a button at 0, 300 and 600 ms press it once.
    m_time = mouse->timestamp();
    m_place = mouse->globalPosition();
    // A second press on the same widget that does not act on clicks goes through, so
    // double-clicking a word in a text field still works.
    if (second && (reached != m_reached || actsOnClick(reached))) {
        m_dropped.setFlag(mouse->button());
        return true;
    }
    m_pressed = true;
    m_button = mouse->button();
    m_reached = reached;
    return false;
}

} // namespace quillbrook
