#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace quillbrook {

// Feedback an action raises (an error, a refusal, a warning, a verification's outcome) where the
// user looks: the scroll areas that hold the widget scroll so it shows, once the layouts of this
// turn have settled, and again while what the action changed settles (a notice placed above it),
// until the user scrolls. The control that holds the keyboard shows with it where both fit. Where
// they do not, feedback that takes the keyboard (a checklist, which a form hands the keyboard to
// while it verifies) takes it, so both the outcome and the keyboard show; other feedback shows as
// far as it can beside the control, which stays in view at the edge nearest to it; beside an
// editor that does not fit with it whole, the feedback shows. Feedback gone
// with what holds it (a form its connection replaced) leaves the control that holds the keyboard
// in view.
class InView {
public:
    // A stretch of a scroll area's content along one direction, `end` excluded.
    struct Span {
        int start = 0;
        int end = 0;
    };

    // Whether revealed feedback takes the keyboard where the control holding it cannot show with it.
    enum class Keyboard { stays, followsFeedback };

    static void reveal(QWidget* widget, Keyboard keyboard = Keyboard::stays);

    // Keeps `control`, which the keyboard just landed on, in view while the layouts its landing
    // set off settle (a panel opening, a row appearing above it): `show` scrolls the areas above
    // it once the layouts of this turn have settled, and again whenever the content of one of
    // them, or the control, changes size or place within the settling time; until the user
    // scrolls or the keyboard leaves the control. Feedback revealed meanwhile ends it.
    static void keepWhileFocused(QWidget* control, std::function<void(QWidget*)> show);

    // Whether feedback revealed in `window` is still kept in view (its settling time has not run
    // out, and the user has neither scrolled nor typed on since).
    static bool keepingFeedback(const QWidget* window);

    // The scroll offset at which a view `extent` long, now at `offset`, shows `target`, moving as
    // little as it can; a target longer than the view shows from its start. With `also` (the
    // control that holds the keyboard), both show where they fit; where they do not, `also` shows
    // at the view's edge nearest to `target`, and as much of `target` as fits beyond it.
    static int offsetShowing(int offset, int extent, Span target, std::optional<Span> also);

    // The scroll offset at which a view `extent` long shows the control spanning `control` that
    // the keyboard landed on: all of it where it fits, moving as little as it can. One longer than
    // the view fills it, from its start where its `caret` (the line typed at, for a control that
    // has one) shows from there, else from where the caret shows at the view's end.
    static int offsetShowingControl(int offset, int extent, Span control, std::optional<Span> caret);
};

} // namespace quillbrook
