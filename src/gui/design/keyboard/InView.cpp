#include "gui/design/keyboard/InView.h"

#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {
namespace in_view_detail {

// How long a revealed widget is kept in view while what an action changed settles (a notice
// placed above it, rows made again): after that the scroll position is the user's alone.
constexpr int kSettlingMs = 1000;

// Where the control that holds the keyboard lies in `content`: the whole control, or, for one that
// scrolls its own text (an editor) or stands taller than `extent`, its caret's line.
QRect focusRect(QWidget* focused, QWidget* content, int extent) {
    const QRect whole(focused->mapTo(content, QPoint(0, 0)), focused->size());
    if (qobject_cast<QAbstractScrollArea*>(focused) == nullptr && whole.height() <= extent)
        return whole;
    const QRect caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (caret.isEmpty())
        return whole;
    return QRect(focused->mapTo(content, caret.topLeft()), caret.size());
}

// The control that holds the keyboard in the window of `widget`, when it is another one, shown.
QWidget* keyboardBeside(QWidget* widget) {
    QWidget* focused = widget->window()->focusWidget();
    return focused == widget || (focused != nullptr && !focused->isVisible()) ? nullptr : focused;
}

// Whether `widget` and the control `focused` show together in every scroll area that holds both.
bool showTogether(QWidget* widget, QWidget* focused) {
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget) ||
            !area->widget()->isAncestorOf(focused))
            continue;
        QWidget* content = area->widget();
        const QSize seen = area->viewport()->size();
        const QRect both = QRect(widget->mapTo(content, QPoint(0, 0)), widget->size()) |
                           focusRect(focused, content, seen.height());
        if (both.height() > seen.height() || both.width() > seen.width())
            return false;
    }
    return true;
}

// Scrolls each area above `widget`, feedback an action raised, so that it shows.
void showFeedback(QWidget* widget) {
    // The control that holds the keyboard shows with it where both fit (a field whose typing
    // raised a warning below it); where they do not, it stays in view beside the feedback.
    QWidget* focused = keyboardBeside(widget);
    // The innermost area first, so each outer one scrolls to where the inner one now stands.
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget))
            continue;
        QWidget* content = area->widget();
        const QSize seen = area->viewport()->size();
        QRect target(widget->mapTo(content, QPoint(0, 0)), widget->size());
        std::optional<QRect> also;
        // An editor shows with the feedback where both fit whole; where they do not, the feedback
        // shows, with as much of the editor as fits beside it, and the caret shows again as the
        // user types on (a caret line kept at the view's edge would hide the feedback of a paste
        // at the end of a long text).
        if (focused != nullptr && content->isAncestorOf(focused))
            also = focusRect(focused, content, seen.height());
        if (also && qobject_cast<QAbstractScrollArea*>(focused) != nullptr) {
            const QRect whole(focused->mapTo(content, QPoint(0, 0)), focused->size());
            const QRect both = whole | QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
            if (both.height() > seen.height() || both.width() > seen.width())
                also.reset();
        }
        // Gone with what holds it (a form its connection replaced): where it stood is no news,
        // and the control that holds the keyboard now shows instead.
        if (!widget->isVisibleTo(content)) {
            if (!also)
                continue;
            target = *std::exchange(also, std::nullopt);
        }
        const auto span = [](const QRect& rect, Qt::Orientation orientation) {
            return orientation == Qt::Vertical ? InView::Span{rect.top(), rect.bottom() + 1}
                                               : InView::Span{rect.left(), rect.right() + 1};
        };
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            QScrollBar* bar =
                orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
            const int extent = orientation == Qt::Vertical ? seen.height() : seen.width();
            const std::optional<InView::Span> focus =
                also ? std::optional<InView::Span>(span(*also, orientation)) : std::nullopt;
            const int offset = InView::offsetShowing(bar->value(), extent, span(target, orientation), focus);
            if (offset != bar->value())
                bar->setValue(offset);
        }
    }
}

// Tells apart the keeper's own scrolling from everyone else's for as long as it runs.
class Scrolling {
public:
    explicit Scrolling(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Scrolling() { m_flag = false; }
    Scrolling(const Scrolling&) = delete;
    Scrolling& operator=(const Scrolling&) = delete;

private:
    bool& m_flag;
};

// Keeps one widget in view: `show` scrolls to it once the layouts of this turn have settled, and
// again when the content of a scroll area above it, or the widget itself, changes size or place
// within the settling time (never for the moves its own scrolling makes). A scroll the user makes
// ends the keeping: from then on the position is theirs; so does the keyboard leaving a widget
// kept for holding it.
class Keeper : public QObject {
public:
    // Feedback an action raised, and the control the keyboard landed on: one keeper of each a widget.
    static constexpr const char* kFeedback = "quillbrook-in-view";
    static constexpr const char* kKeyboard = "quillbrook-in-view-keyboard";

    Keeper(QWidget* widget, const char* name, std::function<void(QWidget*)> show)
        : QObject(widget), m_widget(widget), m_show(std::move(show)),
          m_whileFocused(std::string_view(name) == kKeyboard) {
        setObjectName(QString::fromLatin1(name));
        for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr) {
                m_contents.emplace_back(area->widget());
                area->widget()->installEventFilter(this);
                for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                    connect(bar, &QAbstractSlider::actionTriggered, this, [this] { stop(); });
            }
        widget->installEventFilter(this);
        // Feedback is kept until the user types on where the keyboard is: that is their next
        // action, and what it moves shows then.
        if (!m_whileFocused)
            if (QWidget* focused = widget->window()->focusWidget(); focused != nullptr && focused != widget) {
                m_typedIn = focused;
                focused->installEventFilter(this);
            }
        schedule();
        QTimer::singleShot(kSettlingMs, this, [this] { stop(); });
    }
    ~Keeper() override {
        for (const QPointer<QWidget>& content : m_contents)
            if (content)
                content->removeEventFilter(this);
        if (m_widget)
            m_widget->removeEventFilter(this);
        if (m_typedIn)
            m_typedIn->removeEventFilter(this);
    }
    bool stopped() const { return m_stopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_scrolling || m_stopped)
            return false;
        if (m_whileFocused && watched == m_widget.data() && event->type() == QEvent::FocusOut) {
            stop();
            return false;
        }
        if (watched == m_typedIn.data() && watched != m_widget.data()) {
            if (event->type() == QEvent::KeyPress)
                stop();
            return false;
        }
        // A content's move is a scroll (the keeper's own or the user's), never news to follow.
        if (event->type() == QEvent::Resize || (event->type() == QEvent::Move && watched == m_widget.data()))
            schedule();
        return false;
    }

private:
    // Follows nothing more from now on; gone once the event loop turns.
    void stop() {
        m_stopped = true;
        deleteLater();
    }
    void schedule() {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            reveal();
        });
    }
    void reveal() {
        if (m_stopped || !m_widget || m_widget->isHidden())
            return;
        const Scrolling scrolling(m_scrolling);
        m_show(m_widget);
    }

    QPointer<QWidget> m_widget;
    std::function<void(QWidget*)> m_show;
    bool m_whileFocused;
    QPointer<QWidget> m_typedIn;
    std::vector<QPointer<QWidget>> m_contents;
    bool m_scheduled = false;
    bool m_scrolling = false;
    bool m_stopped = false;
};

// One keeper of `name` a widget: a later one starts the settling time again; none without `show`.
void keepOnly(QWidget* widget, const char* name, std::function<void(QWidget*)> show) {
    delete widget->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (show)
        new Keeper(widget, name, std::move(show));
}

} // namespace in_view_detail

int InView::offsetShowing(int offset, int extent, Span target, std::optional<Span> also) {
    Span shown = target;
    if (also) {
        const Span both{std::min(target.start, also->start), std::max(target.end, also->end)};
        if (both.end - both.start <= extent)
            shown = both;
        else if (also->end - also->start <= extent)
            // Apart: the keyboard's control stays in view at the edge nearest to the feedback.
            return target.start >= also->start ? also->start : also->end - extent;
    }
    // Taller than the view: its start shows, where reading begins.
    if (shown.end - shown.start > extent)
        return shown.start;
    if (shown.start < offset)
        return shown.start;
    if (shown.end > offset + extent)
        return shown.end - extent;
    return offset;
}

int InView::offsetShowingControl(int offset, int extent, Span control, std::optional<Span> caret) {
    if (control.end - control.start <= extent)
        return offsetShowing(offset, extent, control, std::nullopt);
    // Longer than the view: it fills the view at every offset in [first, last].
    const int first = control.start;
    const int last = control.end - extent;
    if (!caret)
        return first;
    return std::clamp(offsetShowing(first, extent, *caret, std::nullopt), first, last);
}

void InView::reveal(QWidget* widget, Keyboard keyboard) {
    if (widget == nullptr)
        return;
    // The feedback decides where the areas stand now, with the control that holds the keyboard
    // where both fit: that control's keeping ends.
    if (QWidget* focused = widget->window()->focusWidget())
        in_view_detail::keepOnly(focused, in_view_detail::Keeper::kKeyboard, nullptr);
    // Where they cannot show together, feedback that takes the keyboard takes it, as a form's
    // button hands it there (the keyboard that pressed Return in a field goes with the outcome it
    // waited for): once, and only while the keyboard is still where it was when the feedback came
    // (the page settling may part them only after the first scroll; a keyboard the user moved
    // meanwhile stays where they put it).
    in_view_detail::keepOnly(
        widget, in_view_detail::Keeper::kFeedback,
        [handOff = keyboard == Keyboard::followsFeedback,
         from = QPointer<QWidget>(in_view_detail::keyboardBeside(widget))](QWidget* feedback) mutable {
            QWidget* focused = in_view_detail::keyboardBeside(feedback);
            if (handOff && (focused == nullptr || focused != from.data()))
                handOff = false;
            if (handOff && feedback->isVisible() && feedback->isEnabled() &&
                !in_view_detail::showTogether(feedback, focused)) {
                handOff = false;
                KeyboardHandOff::giveOutcome(feedback, KeyboardHandOff::lastPress());
            }
            in_view_detail::showFeedback(feedback);
        });
}

bool InView::keepingFeedback(const QWidget* window) {
    if (window == nullptr)
        return false;
    const QList<QObject*> keepers =
        window->findChildren<QObject*>(QString::fromLatin1(in_view_detail::Keeper::kFeedback));
    return std::any_of(keepers.begin(), keepers.end(), [](const QObject* keeper) {
        return !static_cast<const in_view_detail::Keeper*>(keeper)->stopped();
    });
}

void InView::keepWhileFocused(QWidget* control, std::function<void(QWidget*)> show) {
    if (control != nullptr)
        in_view_detail::keepOnly(control, in_view_detail::Keeper::kKeyboard, std::move(show));
}

} // namespace quillbrook
