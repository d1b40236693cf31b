/*
 * Sets up a label with a fixed start-up message, shown as plain text.
 */
#include "gui/shell/PlaceholderWindow.h"

namespace quillbrook {

PlaceholderWindow::PlaceholderWindow(QWidget* parent)
    : QLabel(QStringLiteral("Quillbrook is starting up: the panel is not built yet."), parent) {
    setTextFormat(Qt::PlainText);
}

} // namespace quillbrook
