#include "gui/design/NavigationList.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/KeyboardRing.h"
#include "gui/design/RovingTabStop.h"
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
    : QObject(host), m_host(host), m_title(title), m_stop(host) {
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
    m_stop.setMembers(std::vector<QWidget*>(m_entries.begin(), m_entries.end()));
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* entry : m_entries)
        if (AccessibleControl::isChosen(entry))
            stop = entry;
    m_stop.moveTo(stop != nullptr ? stop : (m_entries.empty() ? nullptr : m_entries.front()));
}

void NavigationList::setChosen(const QAbstractButton* chosen) {
    retitle();
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* entry : m_entries) {
        AccessibleControl::setChosen(entry, entry == chosen);
        if (entry == chosen)
            stop = entry;
    }
    if (!m_stop.holdsFocus() && stop != nullptr)
        m_stop.moveTo(stop);
}

QAbstractButton* NavigationList::tabStop() const {
    return static_cast<QAbstractButton*>(m_stop.stop());
}

bool NavigationList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_stop.holdsFocus()) {
        // A click on another entry takes the list's keyboard with it, so the arrows go on from
        // the entry clicked.
        const auto clicked = std::find(m_entries.begin(), m_entries.end(), watched);
        if (clicked != m_entries.end() && *clicked != QApplication::focusWidget()) {
            m_stop.moveTo(*clicked);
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
    // The ends hold: a list does not go round.
    QWidget* target = m_stop.target(*at, key->key(), false);
    if (target == nullptr)
        return QObject::eventFilter(watched, event);
    if (target != *at) {
        m_stop.moveTo(target);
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
