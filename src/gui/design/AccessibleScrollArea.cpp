#include "gui/design/AccessibleScrollArea.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QScrollBar>

namespace quillbrook {
namespace accessible_scroll_area_detail {

class ScrollAreaInterface : public QAccessibleWidget {
public:
    explicit ScrollAreaInterface(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport() != nullptr; }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index))
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!area()->isVisible())
            return nullptr;
        for (QWidget* shown : children())
            if (QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(shown);
        return nullptr;
    }

private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }

    // What shows of the area now, in Qt's order: the viewport, the horizontal and the vertical
    // bar (each by the container that holds it), the corner widget.
    QWidgetList children() const {
        QWidgetList list;
        if (widget() == nullptr)
            return list;
        if (QWidget* viewport = area()->viewport())
            list.append(viewport);
        for (const QScrollBar* bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()})
            if (bar != nullptr && bar->isVisible() && bar->parentWidget() != nullptr)
                list.append(bar->parentWidget());
        if (QWidget* corner = area()->cornerWidget(); corner != nullptr && corner->isVisible())
            list.append(corner);
        return list;
    }
};

// Answers at the steps of a class's hierarchy where Qt's own factory gives its scroll-area
// interface, so a subclass with an interface of its own (Qt's text edits and item views, a widget
// marked as a control) keeps it. The class name is read before the object is touched: Qt asks every
// factory about every object, the web engine's included.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (object == nullptr || (className != QLatin1StringView("QScrollArea") &&
                              className != QLatin1StringView("QAbstractScrollArea")))
        return nullptr;
    return new ScrollAreaInterface(static_cast<QAbstractScrollArea*>(object));
}

} // namespace accessible_scroll_area_detail

void AccessibleScrollArea::install() {
    // Installed after the application's own factories, so it is asked before them.
    static const bool once = [] {
        QAccessible::installFactory(accessible_scroll_area_detail::factory);
        return true;
    }();
    static_cast<void>(once);
}

} // namespace quillbrook
