#include "gui/design/ChoiceSet.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/RovingTabStop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace quillbrook {

ChoiceSet::ChoiceSet(QWidget* host, const QString& title, std::function<void(std::size_t)> choose)
    : QObject(host), m_host(host), m_choose(std::move(choose)), m_stop(host) {
    // Every set is a group, so each choice is heard with what the set sets.
    AccessibleControl::markPart(host, QAccessible::Grouping);
    if (!title.isEmpty())
        host->setAccessibleName(ViewText::localized(title));
}

void ChoiceSet::setChoices(std::vector<QWidget*> choices) {
    for (QWidget* choice : choices)
        if (std::find(m_choices.begin(), m_choices.end(), choice) == m_choices.end())
            choice->installEventFilter(this);
    m_choices = std::move(choices);
    m_stop.setMembers(m_choices);
    QWidget* stop = nullptr;
    for (QWidget* choice : m_choices)
        if (AccessibleControl::isChosen(choice))
            stop = choice;
    m_stop.moveTo(stop != nullptr ? stop : (m_choices.empty() ? nullptr : m_choices.front()));
}

void ChoiceSet::setChosen(const QWidget* chosen) {
    QWidget* stop = nullptr;
    for (QWidget* choice : m_choices) {
        AccessibleControl::setChosen(choice, choice == chosen);
        if (choice == chosen)
            stop = choice;
    }
    if (!m_stop.holdsFocus())
        m_stop.moveTo(stop != nullptr ? stop : (m_choices.empty() ? nullptr : m_choices.front()));
}

QWidget* ChoiceSet::tabStop() const {
    return m_stop.stop();
}

bool ChoiceSet::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::find(m_choices.begin(), m_choices.end(), watched);
    if (at == m_choices.end())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (*at)->isEnabled()) {
            m_stop.moveTo(*at);
            (*at)->setFocus(Qt::MouseFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // Round past either end, as a segmented picker's segments do.
    QWidget* target = m_stop.target(*at, key->key(), true);
    if (target == nullptr)
        return QObject::eventFilter(watched, event);
    if (target != *at) {
        m_stop.moveTo(target);
        const auto index = static_cast<std::size_t>(std::find(m_choices.begin(), m_choices.end(), target) -
                                                    m_choices.begin());
        // Chosen before the keyboard moves there, as a segmented picker does: a choice that builds
        // the page again for a new look (an accent) holds the focus events from this move on, so
        // the choice going is not heard before the one made in its place.
        const QPointer<QWidget> moved(target);
        if (m_choose)
            m_choose(index);
        // The keyboard's reason, so the ring shows on the choice moved to.
        if (moved)
            moved->setFocus(Qt::TabFocusReason);
    }
    return true;
}

} // namespace quillbrook
