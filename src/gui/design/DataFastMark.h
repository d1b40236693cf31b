#pragma once

#include <QColor>
#include <QRectF>

#include <array>

class QPainter;

namespace quillbrook {

// Three capsule bars on a common baseline, in their own two colours.
class DataFastMark {
public:
    DataFastMark() = delete;

    struct Bar {
        QRectF rect;
        QColor color;
    };

    static QColor strong();
    static QColor soft();
    static std::array<Bar, 3> bars(const QRectF& space);
    static void paint(QPainter& painter, const QRectF& space);
};

} // namespace quillbrook
