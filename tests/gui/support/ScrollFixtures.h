#pragma once

// Pieces of the scroll-area tests: a page's layouts settled, and plain blocks of a set height to
// stack in an area.
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quillbrook::test {

// Lays out what was posted, as the event loop would before the next paint.
inline void settleLayouts() {
    for (int turn = 0; turn < 4; ++turn) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

inline QWidget* block(int height) {
    auto* widget = new QWidget;
    widget->setFixedHeight(height);
    return widget;
}

} // namespace quillbrook::test
