#include "gui/design/ValueWheel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace quillbrook {

void ValueWheel::install() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || application->findChild<ValueWheel*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ValueWheel(application));
}

bool ValueWheel::isValueControl(const QWidget* widget) {
    if (widget == nullptr)
        return false;
    if (qobject_cast<const QComboBox*>(widget) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(widget) != nullptr)
        return true;
    return qobject_cast<const QAbstractSlider*>(widget) != nullptr &&
           qobject_cast<const QScrollBar*>(widget) == nullptr;
}

bool ValueWheel::takesWheel(const QWidget* control) {
    // A combo box or spin box hands its focus to its text field, which `hasFocus` follows.
    return control->isEnabled() && control->hasFocus();
}

bool ValueWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!isValueControl(widget))
        return false;
    // Qt gives these controls the keyboard by the wheel too, before any filter sees the wheel: the
    // wheel passing over one would take the keyboard from where the user left it.
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    if (event->type() == QEvent::Polish)
        return false;
    if (takesWheel(widget))
        return false;
    // Handled, and not accepted: Qt hands the wheel on to the control's parents, up to the scroll
    // area around it.
    event->ignore();
    return true;
}

} // namespace quillbrook
