#include "gui/design/NavigationList.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/RovingTabStop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>
#include <cstdlib>
#include <iterator>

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
    // The keyboard resting on the entry chosen so far follows a choice made elsewhere (a pane asked
    // for, the page made again for another project); one the arrows moved to another entry stays.
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    const bool onChosen = focused != nullptr && focused != chosen &&
                          std::find(m_entries.begin(), m_entries.end(), focused) != m_entries.end() &&
                          AccessibleControl::isChosen(focused);
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* entry : m_entries) {
        AccessibleControl::setChosen(entry, entry == chosen);
        if (entry == chosen)
            stop = entry;
    }
    if (onChosen && stop != nullptr) {
        m_stop.moveTo(stop);
        KeyboardHandOff::give(stop, KeyboardHandOff::brought());
    } else if (!m_stop.holdsFocus() && stop != nullptr) {
        m_stop.moveTo(stop);
    }
}

QAbstractButton* NavigationList::tabStop() const {
    return static_cast<QAbstractButton*>(m_stop.stop());
}

bool NavigationList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on an entry takes the keyboard to it, as a click in a list does, wherever the
        // keyboard was: the arrows go on from the entry clicked, and Tab from the list.
        const auto clicked = std::find(m_entries.begin(), m_entries.end(), watched);
        if (clicked != m_entries.end() && *clicked != QApplication::focusWidget() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (*clicked)->isEnabled()) {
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
    // Return and Enter press the entry by the style (`PanelStyle`), as they press any button.
    // The ends hold: a list does not go round. The page keys move a page of entries, so the list
    // never scrolls away from the entry that holds the keyboard.
    QWidget* target = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown
                          ? pageFrom(*at, key->key() == Qt::Key_PageDown)
                          : m_stop.target(*at, key->key(), false);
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

QWidget* NavigationList::pageFrom(QAbstractButton* from, bool down) const {
    // A page is the height the list shows: its scroll area's, else its own.
    int page = m_host->height();
    for (QWidget* above = m_host->parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
            page = scroll->viewport()->height();
            break;
        }
    const int start = from->mapTo(m_host, QPoint(0, 0)).y();
    QWidget* target = from;
    const auto step = [&](auto begin, auto end) {
        for (auto it = begin; it != end; ++it) {
            QAbstractButton* entry = *it;
            if (entry->isHidden() || !entry->isEnabled())
                continue;
            // At least one entry on, then as many as lie within the page.
            if (target != from && std::abs(entry->mapTo(m_host, QPoint(0, 0)).y() - start) > page)
                break;
            target = entry;
        }
    };
    const auto at = std::find(m_entries.begin(), m_entries.end(), from);
    if (down)
        step(at + 1, m_entries.end());
    else
        step(std::make_reverse_iterator(at), m_entries.rend());
    return target;
}

} // namespace quillbrook
