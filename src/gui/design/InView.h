#pragma once

class QWidget;

namespace quillbrook {

// Feedback an action raises (an error, a refusal, a warning, a verification's outcome) where the
// user looks: the scroll areas that hold the widget scroll so it shows, once the layouts of this
// turn have settled, and again while what the action changed settles (a notice placed above it).
class InView {
public:
    static void reveal(QWidget* widget);
};

} // namespace quillbrook
