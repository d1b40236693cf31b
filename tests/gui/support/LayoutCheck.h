#pragma once

// What a person would see wrong in a laid-out view, found by walking its widgets: a label shorter
// than the height its text needs at its width, a widget squeezed below its minimum size, a text
// cut without an ellipsis, a framed button's title without room to its frame, a child outside its
// parent's visible rectangle. The gallery runs it on every picture it takes.

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace quillbrook::test {

class LayoutCheck {
public:
    struct Problem {
        // The widget's place under the root: class names, with object names where set.
        QString path;
        QString what;
    };

    // A widget the check leaves alone, by its class or object name, and why; with `picture`, only
    // in the gallery pictures whose names start with it.
    struct Exception {
        const char* name;
        const char* reason;
        const char* picture = nullptr;
    };

    // The widgets the check leaves alone, each with its reason.
    static const std::vector<Exception>& exceptions();

    // Every problem under `root`, which must be shown (or laid out as if shown); `picture` names
    // what is checked, for the exceptions that hold in some pictures only.
    static std::vector<Problem> problems(const QWidget& root, const QString& picture = QString());
    // The problems one per line, for a test's message.
    static std::string describe(const std::vector<Problem>& problems);
};

} // namespace quillbrook::test
