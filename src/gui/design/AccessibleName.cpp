#include "gui/design/AccessibleName.h"

#include <QWidget>

namespace quillbrook {

void AccessibleName::set(QWidget* widget, const QString& name) {
    if (widget != nullptr && widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void AccessibleName::setDescription(QWidget* widget, const QString& description) {
    if (widget != nullptr && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace quillbrook
