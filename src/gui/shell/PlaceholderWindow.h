#pragma once

#include <QLabel>

namespace quillbrook {

// A plain window that stands where the panel will be, so the executable starts and shows it is alive.
class PlaceholderWindow : public QLabel {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);
};

} // namespace quillbrook
