#include "gui/design/keyboard/FocusMemory.h"

#include "gui/design/keyboard/KeyboardRing.h"

#include <QAccessible>
#include <QPointer>

#include <algorithm>

namespace quillbrook {

namespace focus_memory_detail {

bool isTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisible() && widget->isEnabled();
}

// The Tab stops inside `view` (and `view` itself), in the window's Tab order.
std::vector<QWidget*> tabStopsIn(const QWidget* view) {
    std::vector<QWidget*> stops;
    QWidget* window = view->window();
    if (isTabStop(window) && (window == view || view->isAncestorOf(window)))
        stops.push_back(window);
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain())
        if ((at == view || view->isAncestorOf(at)) && isTabStop(at))
            stops.push_back(at);
    return stops;
}

// The widget children of `parent` of class `className`, in the order they were made; one hidden
// on purpose (a part on its way out, deleted later) is none of them.
std::vector<QWidget*> childrenOfClass(const QWidget* parent, const QString& className) {
    std::vector<QWidget*> found;
    for (QObject* child : parent->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isHidden() &&
            QString::fromLatin1(child->metaObject()->className()) == className)
            found.push_back(static_cast<QWidget*>(child));
    return found;
}

// Whether `widget` is one of a set of choices of which one is chosen (a radio button, a
// provider's tab), and whether it is the chosen one.
bool isChoice(QWidget* widget, bool* chosen) {
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(widget);
    if (about == nullptr || about->role() != QAccessible::RadioButton)
        return false;
    *chosen = about->state().checked;
    return true;
}

// The keyboard coming to a set of choices lands on its chosen member, not on the first of them:
// `stop`, else the chosen one of its set among `stops` (its siblings of the same kind).
QWidget* chosenOfSet(QWidget* stop, const std::vector<QWidget*>& stops) {
    bool chosen = false;
    if (!isChoice(stop, &chosen) || chosen)
        return stop;
    for (QWidget* other : stops) {
        if (other == stop || other->parentWidget() != stop->parentWidget())
            continue;
        if (bool otherChosen = false; isChoice(other, &otherChosen) && otherChosen)
            return other;
    }
    return stop;
}

// The part of a view the keyboard enters, kept on the view.
class Entry : public QObject {
public:
    Entry(QWidget* view, QWidget* entry) : QObject(view), part(entry) {}
    QPointer<QWidget> part;
};

// The entry declared on `view`, or null (a plain class: found by its type, not by Qt's meta data).
Entry* entryOf(const QWidget* view) {
    for (QObject* child : view->children())
        if (auto* entry = dynamic_cast<Entry*>(child))
            return entry;
    return nullptr;
}

// The first control of `view`'s declared entry while it is there, else of `view`. An entry whose
// controls do not show yet (made with the page, shown on the next pass) has none yet: the keyboard
// waits for them rather than landing on the view's first control.
QWidget* firstOnEntry(QWidget* view) {
    if (const Entry* entry = entryOf(view);
        entry != nullptr && entry->part && view->isAncestorOf(entry->part))
        return FocusMemory::firstTabStopIn(entry->part);
    return FocusMemory::firstTabStopIn(view);
}

// Whether a control inside `view` has the keyboard already (taken since, by a click or a key).
bool holdsFocus(const QWidget* view) {
    const QWidget* focused = view->window()->focusWidget();
    return focused != nullptr && (focused == view || view->isAncestorOf(focused));
}

} // namespace focus_memory_detail

FocusMemory FocusMemory::of(const QWidget* view) {
    using namespace focus_memory_detail;
    FocusMemory memory;
    if (view == nullptr || !holdsFocus(view))
        return memory;
    // The window's focused control, which takes the keyboard back when the window is active again.
    QWidget* focused = view->window()->focusWidget();
    for (QWidget* at = focused; at != view; at = at->parentWidget()) {
        const QString className = QString::fromLatin1(at->metaObject()->className());
        const std::vector<QWidget*> siblings = childrenOfClass(at->parentWidget(), className);
        const auto rank = std::find(siblings.begin(), siblings.end(), at) - siblings.begin();
        memory.m_path.insert(memory.m_path.begin(), Step{className, static_cast<int>(rank)});
    }
    // The view itself had the focus: an empty path still says so.
    if (memory.m_path.empty())
        memory.m_path.push_back(Step{});
    const std::vector<QWidget*> stops = tabStopsIn(view);
    if (const auto at = std::find(stops.begin(), stops.end(), focused); at != stops.end())
        memory.m_stop = static_cast<int>(at - stops.begin());
    memory.m_keyboard = KeyboardRing::focusFromKeyboard();
    return memory;
}

FocusMemory FocusMemory::ofPageGoing(const QWidget* page) {
    FocusMemory memory = of(page);
    if (memory.held() || page == nullptr || !page->isVisible())
        return memory;
    const QWidget* window = page->window();
    if (!window->isActiveWindow() || window->focusWidget() != nullptr)
        return memory;
    memory.m_path.push_back(Step{});
    memory.m_keyboard = KeyboardRing::focusFromKeyboard();
    return memory;
}

QWidget* FocusMemory::samePlaceIn(QWidget* view) const {
    QWidget* target = view;
    for (const Step& step : m_path) {
        if (step.className.isEmpty())
            break;
        const std::vector<QWidget*> siblings = focus_memory_detail::childrenOfClass(target, step.className);
        if (step.rank >= static_cast<int>(siblings.size()))
            return nullptr;
        target = siblings[static_cast<std::size_t>(step.rank)];
    }
    return focus_memory_detail::isTabStop(target) ? target : nullptr;
}

QWidget* FocusMemory::nearestPlaceIn(QWidget* view) const {
    if (QWidget* target = samePlaceIn(view))
        return target;
    const std::vector<QWidget*> stops = focus_memory_detail::tabStopsIn(view);
    const auto stop = static_cast<std::size_t>(m_stop);
    if (m_stop >= 0 && stop < stops.size())
        return stops[stop];
    return stops.empty() ? nullptr : stops.front();
}

void FocusMemory::setEntry(QWidget* view, QWidget* entry) {
    delete focus_memory_detail::entryOf(view);
    if (entry != nullptr)
        new focus_memory_detail::Entry(view, entry);
}

QWidget* FocusMemory::firstTabStopIn(const QWidget* view, const QWidget* except) {
    const std::vector<QWidget*> stops = focus_memory_detail::tabStopsIn(view);
    for (QWidget* stop : stops)
        if (except == nullptr || (stop != except && !except->isAncestorOf(stop)))
            return focus_memory_detail::chosenOfSet(stop, stops);
    return nullptr;
}

bool FocusMemory::declaresEntry(const QWidget* view) {
    const focus_memory_detail::Entry* entry = focus_memory_detail::entryOf(view);
    return entry != nullptr && entry->part;
}

QWidget* FocusMemory::entryIn(QWidget* view) {
    return focus_memory_detail::firstOnEntry(view);
}

} // namespace quillbrook
