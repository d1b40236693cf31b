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
    // The new stop first: the focus never rests on a member that takes none.
    if (stop != nullptr)
        stop->setFocusPolicy(m_stopPolicy);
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
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return here != reachable.begin() ? *(here - 1) : (wraps ? reachable.back() : *here);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return here + 1 != reachable.end() ? *(here + 1) : (wraps ? reachable.front() : *here);
    case Qt::Key_Home:
        return reachable.front();
    case Qt::Key_End:
        return reachable.back();
    default:
        return nullptr;
    }
}

} // namespace quillbrook
