#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace quillbrook {

// Feedback an action raises (an error, a refusal, a warning, a verification's outcome) where the
// user looks: the scroll areas that hold the widget scroll so it shows, once the layouts of this
// turn have settled, and again while what the action changed settles (a notice placed above it),
// until the user scrolls. The control that holds the keyboard shows with it where both fit; where
// they do not, the feedback does (the keyboard stays where it is). Feedback gone with what holds
// it (a form its connection replaced) leaves the control that holds the keyboard in view.
class InView {
public:
    // A stretch of a scroll area's content along one direction, `end` excluded.
    struct Span {
        int start = 0;
        int end = 0;
    };

    static void reveal(QWidget* widget);

    // Keeps `control`, which the keyboard just landed on, in view while the layouts its landing
    // set off settle (a panel opening, a row appearing above it): `show` scrolls the areas above
    // it once the layouts of this turn have settled, and again whenever the content of one of
    // them, or the control, changes size or place within the settling time; until the user
    // scrolls or the keyboard leaves the control. Feedback revealed meanwhile ends it.
    static void keepWhileFocused(QWidget* control, std::function<void(QWidget*)> show);

    // The scroll offset at which a view `extent` long, now at `offset`, shows `target` and, where
    // both fit in it, `also`, moving as little as it can; a target longer than the view shows from
    // its start.
    static int offsetShowing(int offset, int extent, Span target, std::optional<Span> also);

    // The scroll offset at which a view `extent` long shows the control spanning `control` that
    // the keyboard landed on: all of it where it fits, moving as little as it can. One longer than
    // the view fills it, from its start where its `caret` (the line typed at, for a control that
    // has one) shows from there, else from where the caret shows at the view's end.
    static int offsetShowingControl(int offset, int extent, Span control, std::optional<Span> caret);
};

} // namespace quillbrook
