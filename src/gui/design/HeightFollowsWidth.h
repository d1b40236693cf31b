#pragma once

#include <QObject>

class QLabel;

namespace quillbrook {

// Keeps a wrapped label exactly as tall as its text needs at the width it is given. A layout asks
// a label's height for its width only when everything above it does; a header over a part that
// takes the rest of a fixed height (a card whose body scrolls) gives the label the height of its
// size hint instead (too short for a narrow width, too tall for a wide one). The label's height
// follows each new width.
class HeightFollowsWidth : public QObject {
    Q_OBJECT

public:
    // Installs the rule on `label`, which owns it.
    static void install(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HeightFollowsWidth(QLabel* label);
};

} // namespace quillbrook
