#include "gui/design/keyboard/FocusFollower.h"

#include "gui/design/keyboard/InView.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <optional>

namespace quillbrook {
namespace focus_follower_detail {

constexpr const char* kFollows = "quillbrookFollowsFocus";

// Room kept around the control, so the ring drawn at its edge shows too.
constexpr int kMargin = 8;

// Where the caret of `control` lies in it, for a control that has one (an editor): Qt's own
// answer for a widget without one is its middle, which names no line.
std::optional<QRect> caretOf(QWidget* control) {
    const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (caret.isEmpty() || caret == control->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect())
        return std::nullopt;
    return caret;
}

// Scrolls each area above `control` so that it shows (InView::offsetShowingControl: whole, or,
// taller than the area, filling it with its caret in view), the innermost area first, so each
// outer one scrolls to where the inner one now stands. An area where it shows whole stays.
void reveal(QWidget* control) {
    const std::optional<QRect> caret = caretOf(control);
    for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        // Every area on the way scrolls, the following ones and those nested inside them (a card's
        // list inside a page): the control shows only where each of them shows it.
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(control))
            continue;
        if (area->viewport()->rect().contains(
                QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size())))
            continue;
        QWidget* content = area->widget();
        const QRect whole(control->mapTo(content, QPoint(0, 0)), control->size());
        const std::optional<QRect> line =
            caret ? std::optional<QRect>(QRect(control->mapTo(content, caret->topLeft()), caret->size()))
                  : std::nullopt;
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const bool vertical = orientation == Qt::Vertical;
            QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
            const int extent = vertical ? area->viewport()->height() : area->viewport()->width();
            const auto span = [vertical](const QRect& rect) {
                return vertical ? InView::Span{rect.top(), rect.bottom() + 1}
                                : InView::Span{rect.left(), rect.right() + 1};
            };
            InView::Span shown = span(whole);
            // The margin where it fits with the control.
            if (shown.end - shown.start + 2 * kMargin <= extent)
                shown = InView::Span{shown.start - kMargin, shown.end + kMargin};
            const std::optional<InView::Span> caretSpan =
                line ? std::optional<InView::Span>(span(*line)) : std::nullopt;
            const int offset = InView::offsetShowingControl(bar->value(), extent, shown, caretSpan);
            if (offset != bar->value())
                bar->setValue(offset);
        }
    }
}

// Whether a following area holds `control`.
bool insideAFollowingArea(const QWidget* control) {
    for (const QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(above);
            area != nullptr && FocusFollower::follows(area))
            return true;
    return false;
}

// Hears every focus change of the application, once.
void listen() {
    static QPointer<QObject> listener;
    if (listener)
        return;
    listener = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, listener, [](QWidget*, QWidget* now) {
        // A control a pointer press focused is under the pointer already, and scrolling it away
        // would lose the click; a press elsewhere (on the bar, opening the panel) is no such landing.
        if (now != nullptr && (QApplication::mouseButtons() == Qt::NoButton ||
                               !now->rect().contains(now->mapFromGlobal(QCursor::pos()))))
            FocusFollower::showAgain(now);
    });
}

} // namespace focus_follower_detail

void FocusFollower::follow(QScrollArea* area) {
    focus_follower_detail::listen();
    area->setProperty(focus_follower_detail::kFollows, true);
}

void FocusFollower::showAgain(QWidget* control) {
    if (control == nullptr || !focus_follower_detail::insideAFollowingArea(control))
        return;
    // Once the layouts of this turn have settled (a control just made or shown has its place
    // then), and again while those its landing set off settle: a panel opening around it, a row
    // appearing above it.
    InView::keepWhileFocused(control, [](QWidget* shown) {
        if (shown->hasFocus() && shown->isVisible())
            focus_follower_detail::reveal(shown);
    });
}

bool FocusFollower::follows(const QScrollArea* area) {
    return area->property(focus_follower_detail::kFollows).toBool();
}

} // namespace quillbrook
