#include "gui/design/NavigationList.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/KeyboardRing.h"
#include "gui/design/ViewText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>

namespace quillbrook {

namespace navigation_list_detail {

constexpr double kRingRadius = 7;

} // namespace navigation_list_detail

NavigationList::NavigationList(QWidget* host, const QString& title)
    : QObject(host), m_host(host), m_title(title) {
    AccessibleControl::mark(host, QAccessible::List, {});
    retitle();
}

void NavigationList::retitle() {
    // Set only when it changes (the language): each set is announced.
    if (const QString name = ViewText::localized(m_title); m_host->accessibleName() != name)
        m_host->setAccessibleName(name);
}

void NavigationList::setEntries(std::vector<QAbstractButton*> entries) {
    for (QAbstractButton* entry : entries) {
        if (std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end())
            continue;
        // An entry is chosen by the list's owner, never toggled by its own click.
        entry->setCheckable(false);
        AccessibleControl::mark(entry, QAccessible::ListItem, {});
        KeyboardRing::add(entry, navigation_list_detail::kRingRadius);
        entry->installEventFilter(this);
    }
    m_entries = std::move(entries);
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* entry : m_entries)
        if (AccessibleControl::isChosen(entry))
            stop = entry;
    moveStopTo(stop != nullptr ? stop : (m_entries.empty() ? nullptr : m_entries.front()));
}

void NavigationList::setChosen(const QAbstractButton* chosen) {
    retitle();
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* entry : m_entries) {
        AccessibleControl::setChosen(entry, entry == chosen);
        if (entry == chosen)
            stop = entry;
    }
    if (!holdsFocus() && stop != nullptr)
        moveStopTo(stop);
}

QAbstractButton* NavigationList::tabStop() const {
    for (QAbstractButton* entry : m_entries)
        if (entry->focusPolicy() != Qt::NoFocus)
            return entry;
    return nullptr;
}

bool NavigationList::holdsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return std::find(m_entries.begin(), m_entries.end(), focused) != m_entries.end();
}

void NavigationList::moveStopTo(QAbstractButton* stop) {
    // The new stop first: the focus never rests on an entry that takes none.
    if (stop != nullptr)
        stop->setFocusPolicy(Qt::StrongFocus);
    for (QAbstractButton* entry : m_entries)
        if (entry != stop)
            entry->setFocusPolicy(Qt::NoFocus);
}

bool NavigationList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && holdsFocus()) {
        // A click on another entry takes the list's keyboard with it, so the arrows go on from
        // the entry clicked.
        const auto clicked = std::find(m_entries.begin(), m_entries.end(), watched);
        if (clicked != m_entries.end() && *clicked != QApplication::focusWidget()) {
            moveStopTo(*clicked);
            (*clicked)->setFocus(Qt::MouseFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto at = std::find(m_entries.begin(), m_entries.end(), watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (at == m_entries.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        (*at)->click();
        return true;
    }
    // The entries a key moves to: shown and enabled ones only.
    std::vector<QAbstractButton*> reachable;
    for (QAbstractButton* entry : m_entries)
        if (entry->isVisibleTo(m_host) && entry->isEnabled())
            reachable.push_back(entry);
    const auto here = std::find(reachable.begin(), reachable.end(), *at);
    if (here == reachable.end())
        return QObject::eventFilter(watched, event);
    QAbstractButton* target = nullptr;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = here == reachable.begin() ? *here : *(here - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = here + 1 == reachable.end() ? *here : *(here + 1);
        break;
    case Qt::Key_Home:
        target = reachable.front();
        break;
    case Qt::Key_End:
        target = reachable.back();
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    if (target != *here) {
        moveStopTo(target);
        // The keyboard's reason, so the ring shows on the entry moved to.
        target->setFocus(Qt::TabFocusReason);
        // A list taller than its room scrolls to the entry.
        for (QWidget* above = m_host->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                scroll->ensureWidgetVisible(target, 0, 0);
                break;
            }
    }
    return true;
}

} // namespace quillbrook
