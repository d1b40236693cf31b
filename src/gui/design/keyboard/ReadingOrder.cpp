#include "gui/design/keyboard/ReadingOrder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace quillbrook {

namespace reading_order_detail {

// Set while an order is put in place: the changes of focus policy it makes for the moment are
// not changes of what is drawn.
bool applying = false;

// Every widget shown is ordered, not only the Tab stops: a roving set's choices that take the
// keyboard only while chosen, and a line the keyboard is handed to, pass Tab on to what is drawn
// after them. A widget that hands its focus to another moves only where it takes some itself:
// giving it a policy for the moment would give its proxy one too.
// One whose focus goes to what holds it (a scroll area's viewport) is left where it is.
bool ordered(const QWidget* widget) {
    const QWidget* proxy = widget->focusProxy();
    return proxy == nullptr || (widget->focusPolicy() != Qt::NoFocus && !proxy->isAncestorOf(widget));
}

// A widget or a nested layout where it is drawn.
struct Drawn {
    QRect place;
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
};

// As drawn: in bands from the top, a band holding the parts whose heights overlap, each band from
// the left. Parts side by side (a layout's columns, a page's two sides) stand in one band, so one
// column is read whole before the next.
void sortAsDrawn(std::vector<Drawn>& parts) {
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Drawn& a, const Drawn& b) { return a.place.top() < b.place.top(); });
    auto band = parts.begin();
    while (band != parts.end()) {
        int bottom = band->place.bottom();
        auto end = band + 1;
        while (end != parts.end() && end->place.top() <= bottom) {
            bottom = std::max(bottom, end->place.bottom());
            ++end;
        }
        std::stable_sort(band, end,
                         [](const Drawn& a, const Drawn& b) { return a.place.left() < b.place.left(); });
        band = end;
    }
}

// Shown, or to be shown with its parent: a widget made in a part not shown yet, or made in a shown
// one and shown on the next turn of the event loop, is ordered by its place in its layout until it
// is laid out. One hidden on purpose is left where it is, with what it holds.
bool shown(const QWidget* widget) {
    return !widget->isWindow() &&
           !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void collect(const QWidget* parent, std::vector<QWidget*>& out);

void take(QWidget* widget, std::vector<QWidget*>& out) {
    QWidget* proxy = widget->focusProxy();
    // One that hands its focus on to a control beside it (a formatting bar handing a click's focus
    // to its editor) makes one part with that control for Qt's Tab, which reaches the control
    // only through it: the view that made them orders that part, and it is left as it is.
    if (proxy != nullptr && !widget->isAncestorOf(proxy) && !proxy->isAncestorOf(widget))
        return;
    const bool handsOn = proxy != nullptr;
    if (ordered(widget) && !handsOn)
        out.push_back(widget);
    collect(widget, out);
    if (ordered(widget) && handsOn)
        out.push_back(widget);
}

// Whether `widget` is the control another beside it hands its focus to (left to that part).
bool handedTo(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr)
        return false;
    for (const QObject* object : parent->children())
        if (const auto* sibling = qobject_cast<const QWidget*>(object);
            sibling != nullptr && sibling != widget && sibling->focusProxy() == widget)
            return true;
    return false;
}

void collectLayout(QLayout* layout, std::vector<QWidget*>& out, std::vector<const QWidget*>& reached) {
    std::vector<Drawn> parts;
    for (int at = 0; at < layout->count(); ++at) {
        QLayoutItem* item = layout->itemAt(at);
        if (QWidget* widget = item->widget()) {
            reached.push_back(widget);
            if (shown(widget) && !handedTo(widget))
                parts.push_back({widget->geometry(), widget, nullptr});
        } else if (QLayout* inner = item->layout()) {
            parts.push_back({inner->geometry(), nullptr, inner});
        }
    }
    // A box lays its items out in its order, whatever their geometry says before it is laid out
    // (a row made a moment ago still lies at its parent's corner); other layouts (a grid, columns
    // that adapt to the width, rows that wrap) are read from where they put their items.
    if (const auto* box = qobject_cast<const QBoxLayout*>(layout)) {
        if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
            std::reverse(parts.begin(), parts.end());
    } else {
        sortAsDrawn(parts);
    }
    for (const Drawn& drawn : parts) {
        if (drawn.widget != nullptr)
            take(drawn.widget, out);
        else
            collectLayout(drawn.layout, out, reached);
    }
}

// The widgets inside `parent`, as drawn: through its layout, whose nested layouts are its columns
// and rows, then the children it places itself.
void collect(const QWidget* parent, std::vector<QWidget*>& out) {
    std::vector<const QWidget*> reached;
    if (QLayout* layout = parent->layout())
        collectLayout(layout, out, reached);
    std::vector<Drawn> placed;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && shown(child) && !handedTo(child) &&
            std::find(reached.begin(), reached.end(), child) == reached.end())
            placed.push_back({child->geometry(), child, nullptr});
    }
    sortAsDrawn(placed);
    for (const Drawn& drawn : placed)
        take(drawn.widget, out);
}

// Qt orders only widgets that take the focus: one that takes none does for the moment.
void order(QWidget* first, QWidget* second) {
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    if (firstPolicy == Qt::NoFocus)
        first->setFocusPolicy(Qt::TabFocus);
    if (secondPolicy == Qt::NoFocus)
        second->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstPolicy);
    second->setFocusPolicy(secondPolicy);
}

// Watches every widget's changes for the kept parts: one filter on the application, so a row made
// anywhere inside a part is seen without each view telling it.
class Keeper : public QObject {
public:
    static Keeper& instance() {
        static auto* keeper = [] {
            auto* made = new Keeper;
            QApplication::instance()->installEventFilter(made);
            return made;
        }();
        return *keeper;
    }

    void keep(QWidget* part) {
        m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                    [](const QPointer<QWidget>& kept) { return kept.isNull(); }),
                     m_kept.end());
        if (std::find(m_kept.begin(), m_kept.end(), part) == m_kept.end())
            m_kept.emplace_back(part);
        changed(part);
    }

    // The innermost kept part `widget` lies in (or is), or null.
    QWidget* keptPartOf(const QWidget* widget) const {
        QWidget* found = nullptr;
        for (const QPointer<QWidget>& kept : m_kept)
            if (!kept.isNull() && (kept == widget || kept->isAncestorOf(widget)) &&
                (found == nullptr || found->isAncestorOf(kept)))
                found = kept;
        return found;
    }

protected:
    // Sees the events of every object, the web engine's among them, whose classes carry no type
    // information the sanitizer can read: its dynamic-type checks are off here.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
        if (applying)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (watched->isWidgetType())
                if (QWidget* part = keptPartOf(static_cast<QWidget*>(watched)))
                    changed(part);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && watched->isWidgetType())
                applyPending(static_cast<QWidget*>(watched)->window());
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void changed(QWidget* part) {
        if (std::find(m_pending.begin(), m_pending.end(), part) != m_pending.end())
            return;
        m_pending.emplace_back(part);
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this, [this] { applyPending(nullptr); }, Qt::QueuedConnection);
    }

    // Orders the parts changed since their last order (those in `window` only, unless null).
    void applyPending(const QWidget* window) {
        if (window == nullptr)
            m_queued = false;
        std::vector<QPointer<QWidget>> pending;
        pending.swap(m_pending);
        for (const QPointer<QWidget>& part : pending) {
            if (part.isNull())
                continue;
            if (window != nullptr && part->window() != window)
                m_pending.push_back(part);
            else
                ReadingOrder::apply(part);
        }
    }

    std::vector<QPointer<QWidget>> m_kept;
    std::vector<QPointer<QWidget>> m_pending;
    bool m_queued = false;
};

} // namespace reading_order_detail

void ReadingOrder::keep(QWidget* part) {
    if (part != nullptr)
        reading_order_detail::Keeper::instance().keep(part);
}

void ReadingOrder::settle(QWidget* widget) {
    if (widget == nullptr)
        return;
    if (QWidget* part = reading_order_detail::Keeper::instance().keptPartOf(widget))
        apply(part);
}

void ReadingOrder::placeAfter(QWidget* anchor, QWidget* widget) {
    if (anchor == nullptr || widget == nullptr || anchor == widget)
        return;
    reading_order_detail::applying = true;
    reading_order_detail::order(anchor, widget);
    reading_order_detail::applying = false;
}

void ReadingOrder::apply(QWidget* part) {
    std::vector<QWidget*> wanted;
    reading_order_detail::collect(part, wanted);
    // Nothing moves where the order already holds: each widget follows the one before it (the
    // part itself first), with nothing between them but widgets that take no focus or are hidden
    // inside the part.
    const std::unordered_set<const QWidget*> inside(wanted.begin(), wanted.end());
    bool holds = true;
    const QWidget* previous = part;
    for (const QWidget* widget : wanted) {
        const QWidget* next = previous->nextInFocusChain();
        while (next != widget && next != part && inside.count(next) == 0 &&
               ((next->focusPolicy() & Qt::TabFocus) == 0 || part->isAncestorOf(next)))
            next = next->nextInFocusChain();
        if (next != widget) {
            holds = false;
            break;
        }
        previous = widget;
    }
    if (holds)
        return;
    reading_order_detail::applying = true;
    QWidget* after = part;
    for (QWidget* widget : wanted) {
        reading_order_detail::order(after, widget);
        after = widget;
    }
    reading_order_detail::applying = false;
}

} // namespace quillbrook
