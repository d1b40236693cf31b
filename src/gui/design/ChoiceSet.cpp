#include "gui/design/ChoiceSet.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/ViewText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace quillbrook {

ChoiceSet::ChoiceSet(QWidget* host, const QString& title, std::function<void(std::size_t)> choose)
    : QObject(host), m_host(host), m_choose(std::move(choose)) {
    if (!title.isEmpty()) {
        AccessibleControl::markPart(host, QAccessible::Grouping);
        host->setAccessibleName(ViewText::localized(title));
    }
}

void ChoiceSet::setChoices(std::vector<QWidget*> choices) {
    for (QWidget* choice : choices)
        if (std::find(m_choices.begin(), m_choices.end(), choice) == m_choices.end())
            choice->installEventFilter(this);
    m_choices = std::move(choices);
    QWidget* stop = nullptr;
    for (QWidget* choice : m_choices)
        if (AccessibleControl::isChosen(choice))
            stop = choice;
    moveStopTo(stop != nullptr ? stop : (m_choices.empty() ? nullptr : m_choices.front()));
}

void ChoiceSet::setChosen(const QWidget* chosen) {
    QWidget* stop = nullptr;
    for (QWidget* choice : m_choices) {
        AccessibleControl::setChosen(choice, choice == chosen);
        if (choice == chosen)
            stop = choice;
    }
    if (!holdsFocus())
        moveStopTo(stop != nullptr ? stop : (m_choices.empty() ? nullptr : m_choices.front()));
}

QWidget* ChoiceSet::tabStop() const {
    for (QWidget* choice : m_choices)
        if (choice->focusPolicy() != Qt::NoFocus)
            return choice;
    return nullptr;
}

bool ChoiceSet::holdsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return std::find(m_choices.begin(), m_choices.end(), focused) != m_choices.end();
}

void ChoiceSet::moveStopTo(QWidget* stop) {
    // The new stop first: the focus never rests on a choice that takes none.
    if (stop != nullptr)
        stop->setFocusPolicy(Qt::StrongFocus);
    for (QWidget* choice : m_choices)
        if (choice != stop)
            choice->setFocusPolicy(Qt::NoFocus);
}

bool ChoiceSet::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::find(m_choices.begin(), m_choices.end(), watched);
    if (at == m_choices.end())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && (*at)->isEnabled()) {
            moveStopTo(*at);
            (*at)->setFocus(Qt::MouseFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // The choices a key moves to: shown and enabled ones only.
    std::vector<QWidget*> reachable;
    for (QWidget* choice : m_choices)
        if (choice->isVisibleTo(m_host) && choice->isEnabled())
            reachable.push_back(choice);
    const auto here = std::find(reachable.begin(), reachable.end(), *at);
    if (here == reachable.end())
        return QObject::eventFilter(watched, event);
    QWidget* target = nullptr;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = here == reachable.begin() ? reachable.back() : *(here - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = here + 1 == reachable.end() ? reachable.front() : *(here + 1);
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
        // The keyboard's reason, so the ring shows on the choice moved to.
        target->setFocus(Qt::TabFocusReason);
        const auto index = static_cast<std::size_t>(std::find(m_choices.begin(), m_choices.end(), target) -
                                                    m_choices.begin());
        if (m_choose)
            m_choose(index);
    }
    return true;
}

} // namespace quillbrook
