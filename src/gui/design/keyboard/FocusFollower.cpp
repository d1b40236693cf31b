#include "gui/design/keyboard/FocusFollower.h"

#include "gui/design/keyboard/InView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QInputMethod>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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

// The scroll areas that hold `widget` in their content, the innermost first.
std::vector<QScrollArea*> areasAbove(QWidget* widget) {
    std::vector<QScrollArea*> areas;
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(above);
            area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(widget))
            areas.push_back(area);
    return areas;
}

InView::Span verticalSpan(const QRect& rect) {
    return InView::Span{rect.top(), rect.bottom() + 1};
}

// The stretch of `editor`'s viewport its selection takes, from the line of its start to that of
// its end.
QRect selectionRect(const QTextEdit& editor) {
    QTextCursor start = editor.textCursor();
    QTextCursor end = start;
    start.setPosition(start.selectionStart());
    end.setPosition(end.selectionEnd());
    return editor.cursorRect(start) | editor.cursorRect(end);
}

// See `FocusFollower::showSelection`.
void showSelection(QTextEdit* editor, QWidget* keyboard) {
    QRect match = selectionRect(*editor);
    const std::vector<QScrollArea*> areas = areasAbove(editor);
    QWidget* viewport = editor->viewport();
    // The editor's own text first: the match rises to just under its top edge as far as the
    // keyboard's control and the match could not show together in the nearest area above.
    if (!areas.empty() && keyboard != nullptr && areas.front()->widget()->isAncestorOf(keyboard)) {
        QWidget* content = areas.front()->widget();
        const int extent = areas.front()->viewport()->height();
        const int top = keyboard->mapTo(content, QPoint(0, 0)).y();
        const int bottom = viewport->mapTo(content, match.bottomLeft()).y() + 1 + kMargin;
        QScrollBar* own = editor->verticalScrollBar();
        const int rise =
            std::min({bottom - top - extent, own->maximum() - own->value(), match.top() - kMargin});
        if (rise > 0) {
            own->setValue(own->value() + rise);
            match.translate(0, -rise);
        }
    }
    // Then every area above, the innermost first, so each outer one scrolls to where the inner
    // one now stands.
    for (QScrollArea* area : areas) {
        QWidget* content = area->widget();
        const QRect target(viewport->mapTo(content, match.topLeft()), match.size());
        std::optional<InView::Span> also;
        if (keyboard != nullptr && content->isAncestorOf(keyboard)) {
            const InView::Span field =
                verticalSpan(QRect(keyboard->mapTo(content, QPoint(0, 0)), keyboard->size()));
            const InView::Span found = verticalSpan(target);
            // Where both cannot show, the match does.
            if (std::max(field.end, found.end) - std::min(field.start, found.start) <=
                area->viewport()->height())
                also = field;
        }
        QScrollBar* bar = area->verticalScrollBar();
        const int offset =
            InView::offsetShowing(bar->value(), area->viewport()->height(), verticalSpan(target), also);
        if (offset != bar->value())
            bar->setValue(offset);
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

// Whether `control` shows in every area above it, at least in part.
bool showsInPart(QWidget* control) {
    for (QScrollArea* area : areasAbove(control))
        if (!area->viewport()->rect().intersects(
                QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size())))
            return false;
    return true;
}

// The control the keyboard is coming back to (`FocusFollower::returnTo`), until it lands there.
QPointer<QWidget>& returning() {
    static QPointer<QWidget> control;
    return control;
}

// Scrolls each area above `control` as little as it can so that its caret's line shows, the
// innermost area first. A caret its own control scrolled out of sight (a wheel turned over an
// editor) is left there: the user is reading elsewhere in it.
void revealCaret(QWidget* control) {
    const std::optional<QRect> caret = caretOf(control);
    if (!caret)
        return;
    // An editor that scrolls its own text answers where its caret lies on its viewport.
    const auto* own = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* surface = own != nullptr ? own->viewport() : control;
    if (!surface->rect().intersects(*caret))
        return;
    for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(control))
            continue;
        const QRect line(surface->mapTo(area->widget(), caret->topLeft()), caret->size());
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const bool vertical = orientation == Qt::Vertical;
            QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
            const int extent = vertical ? area->viewport()->height() : area->viewport()->width();
            const InView::Span span = vertical ? InView::Span{line.top(), line.bottom() + 1}
                                               : InView::Span{line.left(), line.right() + 1};
            const int offset = InView::offsetShowing(bar->value(), extent, span, std::nullopt);
            if (offset != bar->value())
                bar->setValue(offset);
        }
    }
}

// Follows the caret of the control that holds the keyboard: wherever it moves (typing, a key, a
// paste, undo, a find), once the layouts of that turn have settled (a line typed at an editor's
// end grows what holds it). Only a move counts: an editor scrolling its own text tells of its
// caret too, and that is the user reading.
class CaretFollower : public QObject {
public:
    explicit CaretFollower(QObject* parent) : QObject(parent) {
        connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this,
                [this] { moved(); });
    }

private:
    void moved() {
        QWidget* control = QApplication::focusWidget();
        if (control == nullptr || !insideAFollowingArea(control))
            return;
        const auto query = [control](Qt::InputMethodQuery which) {
            return control->inputMethodQuery(which).toInt();
        };
        const std::pair<int, int> at{query(Qt::ImAbsolutePosition), query(Qt::ImAnchorPosition)};
        if (control == m_control.data() && at == m_at)
            return;
        const bool scheduled = m_control == control && m_scheduled;
        m_control = control;
        m_at = at;
        if (scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            QWidget* shown = m_control.data();
            // Feedback the same action raised (a refusal) decides where the areas stand while it
            // settles; the next move of the caret is followed again.
            if (shown != nullptr && shown->hasFocus() && shown->isVisible() &&
                !InView::keepingFeedback(shown->window()))
                revealCaret(shown);
        });
    }

    QPointer<QWidget> m_control;
    std::pair<int, int> m_at{-1, -1};
    bool m_scheduled = false;
};

// Hears every focus change of the application, once.
void listen() {
    static QPointer<QObject> listener;
    if (listener)
        return;
    listener = new QObject(qApp);
    new CaretFollower(listener);
    QObject::connect(qApp, &QApplication::focusChanged, listener, [](QWidget* before, QWidget* now) {
        // The keyboard coming back into the window, to the control it returns to, where that shows.
        if (now != nullptr && now == returning().data()) {
            returning() = nullptr;
            if (before == nullptr && showsInPart(now))
                return;
        }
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
    // The window's keyboard control, whether or not the window is active at that moment.
    InView::keepWhileFocused(control, [](QWidget* shown) {
        if (shown->window()->focusWidget() == shown && shown->isVisible())
            focus_follower_detail::reveal(shown);
    });
}

void FocusFollower::returnTo(QWidget* control) {
    using namespace focus_follower_detail;
    returning() = nullptr;
    if (control == nullptr || !insideAFollowingArea(control))
        return;
    if (!showsInPart(control)) {
        showAgain(control);
        return;
    }
    returning() = control;
    // A keeping left from before the panel closed would move the areas as the page settles.
    InView::keepWhileFocused(control, nullptr);
}

void FocusFollower::showSelection(QTextEdit* editor, QWidget* keyboard) {
    if (editor == nullptr)
        return;
    QTimer::singleShot(0, editor, [editor, keyboard = QPointer<QWidget>(keyboard)] {
        if (editor->isVisible())
            focus_follower_detail::showSelection(editor, keyboard.data());
    });
}

bool FocusFollower::follows(const QScrollArea* area) {
    return area->property(focus_follower_detail::kFollows).toBool();
}

} // namespace quillbrook
