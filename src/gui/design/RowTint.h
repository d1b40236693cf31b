#pragma once

#include <QColor>

namespace quillbrook {

// Fixed tile colours for rows, the same in both appearances.
class RowTint {
public:
    RowTint() = delete;

    static QColor failure() { return QColor::fromRgbF(0.85f, 0.30f, 0.30f); }
    static QColor warning() { return QColor::fromRgbF(0.90f, 0.58f, 0.20f); }
    static QColor github() { return QColor::fromRgbF(0.20f, 0.22f, 0.26f); }
    // The tiles of an integration's own record: a website, a hosted project.
    static QColor website() { return QColor::fromRgbF(0.92f, 0.60f, 0.20f); }
    static QColor hostedProject() { return QColor::fromRgbF(0.24f, 0.70f, 0.50f); }
};

} // namespace quillbrook
