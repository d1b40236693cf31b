#include "gui/design/AccessibleStandIn.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QWidget>

namespace quillbrook {
namespace accessible_stand_in_detail {

class StandInInterface : public QAccessibleWidget {
public:
    explicit StandInInterface(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Qt reads the focus through the proxy; the proxy reports it itself.
        if (widget()->focusProxy() != nullptr)
            state.focused = false;
        return state;
    }
};

// Answers only at the plain widget's step of a class's hierarchy, where nothing more particular
// (Qt's own interfaces, a marked control) has answered. The class name is read before the object
// is touched: Qt asks every factory about every object, the web engine's included.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (object == nullptr || className != QLatin1StringView("QWidget"))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() || widget->focusProxy() == nullptr)
        return nullptr;
    return new StandInInterface(widget);
}

} // namespace accessible_stand_in_detail

void AccessibleStandIn::install() {
    // Installed after the application's own factories, so it is asked before them.
    static const bool once = [] {
        QAccessible::installFactory(accessible_stand_in_detail::factory);
        return true;
    }();
    static_cast<void>(once);
}

void AccessibleStandIn::setFocusProxy(QWidget* standIn, QWidget* proxy) {
    standIn->setFocusProxy(proxy);
    // Qt keeps the first interface it made for a widget, perhaps before it had its proxy.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(standIn);
    if (known != nullptr && dynamic_cast<accessible_stand_in_detail::StandInInterface*>(known) == nullptr &&
        known->role() == QAccessible::Client)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

} // namespace quillbrook
