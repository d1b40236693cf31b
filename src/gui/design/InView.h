#pragma once

class QWidget;

namespace quillbrook {

// Feedback an action raises (an error, a refusal, a warning) where the user looks: the scroll
// areas that hold the widget scroll so it shows, once the layouts of this turn have settled.
class InView {
public:
    static void reveal(QWidget* widget);
};

} // namespace quillbrook
