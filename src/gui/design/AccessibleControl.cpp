#include "gui/design/AccessibleControl.h"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace quillbrook {
namespace accessible_control_detail {

// What a marked widget holds: a child object, found again through a property (read safely on any
// object, unlike a cast).
constexpr const char* kProperty = "quillbrookAccessibleControl";

class ControlData : public QObject {
public:
    ControlData(QWidget* widget, QAccessible::Role shownRole, std::function<void()> action)
        : QObject(widget), role(shownRole), press(std::move(action)) {
        widget->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    }
    QAccessible::Role role;
    std::function<void()> press;
    bool chosen = false;
    // A part (a sheet) holds controls and has no press action of its own.
    bool pressable = true;
};

// Also reached from `factory` with objects of any library (see there).
__attribute__((no_sanitize("vptr"))) ControlData* dataOf(const QObject* object) {
    if (object == nullptr)
        return nullptr;
    const QVariant held = object->property(kProperty);
    return held.isValid() ? static_cast<ControlData*>(held.value<QObject*>()) : nullptr;
}

bool isChoice(QAccessible::Role role) {
    return role == QAccessible::RadioButton || role == QAccessible::CheckBox;
}

// An entry of a list or of a tab list: selected when chosen, reached with the arrow keys.
bool isEntry(QAccessible::Role role) {
    return role == QAccessible::ListItem || role == QAccessible::PageTab;
}

// What holds entries: nothing to press.
bool isContainer(QAccessible::Role role) {
    return role == QAccessible::List || role == QAccessible::PageTabList;
}

class ControlInterface : public QAccessibleWidget {
public:
    explicit ControlInterface(QWidget* widget) : QAccessibleWidget(widget, dataOf(widget)->role) {}

    QString text(QAccessible::Text type) const override {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && text.isEmpty())
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
                text = button->text();
        // Qt describes a widget by its tooltip; one that only says the name again adds nothing.
        if (type == QAccessible::Description && text.trimmed() == this->text(QAccessible::Name).trimmed())
            text.clear();
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const ControlData* data = dataOf(widget());
        if (data == nullptr)
            return state;
        const auto* button = qobject_cast<const QAbstractButton*>(widget());
        const bool chosen = button != nullptr && button->isCheckable() ? button->isChecked() : data->chosen;
        if (isChoice(data->role)) {
            state.checkable = true;
            state.checked = chosen;
        } else if (isEntry(data->role)) {
            state.selectable = true;
            state.selected = chosen;
            state.focusable = widget()->isEnabled();
        } else if (chosen) {
            state.selectable = true;
            state.selected = true;
        }
        return state;
    }
    QStringList actionNames() const override {
        const ControlData* data = dataOf(widget());
        if (data != nullptr && (isContainer(data->role) || !data->pressable))
            return QAccessibleWidget::actionNames();
        return QStringList{QAccessibleActionInterface::pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        ControlData* data = dataOf(widget());
        if (name == QAccessibleActionInterface::pressAction() && data != nullptr && data->pressable &&
            !isContainer(data->role) && widget()->isEnabled()) {
            if (data->press)
                data->press();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Qt asks every factory about every object that gets an interface, including the web engine's,
// whose classes carry no type information the sanitizer can read; the calls below are plain
// QObject calls, so its dynamic-type check is off for this one function.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* factory(const QString& className,
                                                                   QObject* object) {
    // Asked once per class of the object's hierarchy, from the most derived one: a marked widget
    // answers at the first step, before Qt's own interface for its class.
    static_cast<void>(className);
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return dataOf(widget) != nullptr ? new ControlInterface(widget) : nullptr;
}

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace accessible_control_detail

void AccessibleControl::mark(QWidget* widget, QAccessible::Role role, std::function<void()> press) {
    using namespace accessible_control_detail;
    install();
    if (ControlData* data = dataOf(widget)) {
        data->role = role;
        data->press = std::move(press);
        data->pressable = true;
        return;
    }
    new ControlData(widget, role, std::move(press));
    // Qt makes (and keeps) a widget's interface as soon as anything about it is announced, a name
    // set in its constructor included: one made before the mark is dropped so the next is ours.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
    if (known != nullptr && dynamic_cast<ControlInterface*>(known) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void AccessibleControl::markPart(QWidget* widget, QAccessible::Role role) {
    mark(widget, role, {});
    accessible_control_detail::dataOf(widget)->pressable = false;
}

void AccessibleControl::setChosen(QWidget* widget, bool chosen) {
    using namespace accessible_control_detail;
    ControlData* data = dataOf(widget);
    if (data == nullptr || data->chosen == chosen)
        return;
    data->chosen = chosen;
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    if (accessible_control_detail::isChoice(data->role))
        changed.checked = true;
    else
        changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
    // The desktop's bridge passes a change of the selected state on only as a selection event.
    if (!accessible_control_detail::isChoice(data->role)) {
        QAccessibleEvent selection(widget, chosen ? QAccessible::Selection : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&selection);
    }
}

bool AccessibleControl::isChosen(const QWidget* widget) {
    const accessible_control_detail::ControlData* data = accessible_control_detail::dataOf(widget);
    return data != nullptr && data->chosen;
}

bool AccessibleControl::isChoice(const QWidget* widget) {
    const accessible_control_detail::ControlData* data = accessible_control_detail::dataOf(widget);
    return data != nullptr && accessible_control_detail::isChoice(data->role);
}

bool AccessibleControl::isPressable(const QWidget* widget) {
    const accessible_control_detail::ControlData* data = accessible_control_detail::dataOf(widget);
    return data != nullptr && data->pressable;
}

} // namespace quillbrook
