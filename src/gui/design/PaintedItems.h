#pragma once

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace quillbrook {

// A widget that paints items of its own (tab entries, the days of a chart) and describes them
// to screen readers: each item becomes an accessible child with a name, a role, a place on
// screen and, where items can be chosen, whether it is the chosen one.
class PaintedItems {
public:
    struct Item {
        QString name;
        QString description;
        QAccessible::Role role = QAccessible::ListItem;
        // In the widget's coordinates.
        QRect rect;
        bool selectable = false;
        bool selected = false;
        // Items the keyboard moves along (arrow keys inside the widget) are focusable; the one
        // it is on while the widget has the focus is focused.
        bool focusable = false;
        bool focused = false;
    };

    virtual ~PaintedItems() = default;

    // The role of the widget that holds the items.
    virtual QAccessible::Role paintedItemsRole() const { return QAccessible::List; }
    virtual int paintedItemCount() const = 0;
    virtual Item paintedItem(int index) const = 0;
    // What pressing an item does for a screen reader: nothing unless the widget says so.
    virtual void activatePaintedItem(int index) { static_cast<void>(index); }

    // Makes widgets that are painted items known to Qt's accessibility; once per process.
    static void installAccessibility();

    // What screen readers hear when the keyboard moves onto item `index` of `widget`.
    static void announceFocus(QWidget* widget, int index);
    // What they hear when item `index` of `widget` became the chosen one (`selected`) or stopped
    // being it.
    static void announceSelected(QWidget* widget, int index, bool selected);

    // The items of a widget replaced by others (a tab hidden, shown or moved, new days). Clients
    // find items by index, so without word they keep reading the old item behind each index.
    // Made before the items change, with the number there will be: the items past that number
    // are heard removed while they can still be read; `done()`, once the new items are in place,
    // tells of each item whose name or description changed (clients keep each apart) and of each
    // added one.
    class Replacing {
    public:
        Replacing(QWidget* widget, int count);
        void done();

    private:
        QPointer<QWidget> m_widget;
        std::vector<QString> m_names;
        std::vector<QString> m_descriptions;
    };
};

} // namespace quillbrook
