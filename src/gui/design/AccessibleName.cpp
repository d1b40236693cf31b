#include "gui/design/AccessibleName.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace quillbrook {
namespace accessible_name_detail {

// Where a picker keeps its label: a property, read safely on any object.
constexpr const char* kChoiceLabel = "quillbrookChoiceLabel";

// The hidden label of a picker: a sibling of it, since Qt looks for the labels of a widget among
// its parent's children.
class ChoiceLabel : public QLabel {
public:
    explicit ChoiceLabel(QComboBox* picker) : QLabel(picker->parentWidget()), m_picker(picker) {
        setBuddy(picker);
        hide();
        picker->installEventFilter(this);
        picker->setProperty(kChoiceLabel, QVariant::fromValue(static_cast<QObject*>(this)));
        // Gone with the picker, wherever either is; the picker forgets a label gone first.
        connect(picker, &QObject::destroyed, this, &QObject::deleteLater);
        connect(this, &QObject::destroyed, picker,
                [picker] { picker->setProperty(kChoiceLabel, QVariant()); });
    }

    static ChoiceLabel* of(const QComboBox* picker) {
        const QVariant held = picker->property(kChoiceLabel);
        return held.isValid() ? static_cast<ChoiceLabel*>(held.value<QObject*>()) : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_picker && event->type() == QEvent::ParentChange) {
            setParent(m_picker->parentWidget());
            hide();
        }
        return false;
    }

private:
    QComboBox* m_picker;
};

} // namespace accessible_name_detail

void AccessibleName::set(QWidget* widget, const QString& name) {
    if (widget != nullptr && widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void AccessibleName::setDescription(QWidget* widget, const QString& description) {
    if (widget != nullptr && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void AccessibleName::setChoiceLabel(QComboBox* picker, const QString& label) {
    using accessible_name_detail::ChoiceLabel;
    if (picker == nullptr)
        return;
    // Also the picker's own name, which the bridges of other desktops read.
    set(picker, label);
    ChoiceLabel* shown = ChoiceLabel::of(picker);
    if (shown == nullptr)
        shown = new ChoiceLabel(picker);
    if (shown->text() != label)
        shown->setText(label);
}

} // namespace quillbrook
