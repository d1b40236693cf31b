/*
 * Keeps a set of widgets down to one Tab stop, with their focus policies as the record of which
 * member it is: stop() reads them and moveTo() rewrites them. target() narrows the members to
 * those a key may reach and leaves the index arithmetic to step(). Both only report a destination;
 * moving the stop or the focus there is up to the caller.
 */
#include "gui/design/keyboard/RovingTabStop.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace quillbrook {

QWidget* RovingTabStop::stop() const {
    for (QWidget* member : m_members)
        if (member->focusPolicy() != Qt::NoFocus)
            return member;
    return nullptr;
}

void RovingTabStop::moveTo(QWidget* stop) {
    // Read before any policy changes: afterwards the new stop would count too, and could be found
    // first.
    QWidget* before = this->stop();
    // The new stop first: the focus never rests on a member that takes none.
    if (stop != nullptr)
        stop->setFocusPolicy(m_stopPolicy);
    // Both take the focus here, as Qt orders only widgets that do.
    if (m_holdsPlace && before != nullptr && stop != nullptr && before != stop)
        QWidget::setTabOrder(before, stop);
    for (QWidget* member : m_members)
        if (member != stop)
            member->setFocusPolicy(Qt::NoFocus);
}

bool RovingTabStop::holdsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return std::find(m_members.begin(), m_members.end(), focused) != m_members.end();
}

QWidget* RovingTabStop::target(const QWidget* from, int key, bool wraps) const {
    std::vector<QWidget*> reachable;
    for (QWidget* member : m_members)
        if (member->isVisibleTo(m_host) && member->isEnabled())
            reachable.push_back(member);
    const auto here = std::find(reachable.begin(), reachable.end(), from);
    if (here == reachable.end())
        return nullptr;
    // The index counts reachable members only: with A, a hidden B and C, Down from A steps from 0
    // to 1, which is C.
    const std::optional<std::size_t> to =
        step(static_cast<std::size_t>(here - reachable.begin()), reachable.size(), key, wraps);
    return to ? reachable[*to] : nullptr;
}

std::optional<std::size_t> RovingTabStop::step(std::optional<std::size_t> from, std::size_t count, int key,
                                               bool wraps) {
    // Ruling out an empty set here also keeps `count - 1` below from wrapping round.
    if (count == 0 || (from && *from >= count))
        return std::nullopt;
    switch (key) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (!from)
            return std::nullopt;
        return *from > 0 ? *from - 1 : (wraps ? count - 1 : *from);
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (!from)
            return std::nullopt;
        return *from + 1 < count ? *from + 1 : (wraps ? 0 : *from);
    default:
        return std::nullopt;
    }
}

} // namespace quillbrook
