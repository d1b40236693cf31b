/*
 * Lets assistive technology read things that a widget merely draws. Once the factory is installed,
 * Qt asks it for a widget's interface, and a widget that is also a `PaintedItems` gets one whose
 * children are built when first asked for. A child holds just the widget and an index, so each
 * query reads the item afresh. Announcements go the other way, as events that name a widget and a
 * child index. Replacing items takes two steps around the change, because the old texts can be
 * read only before it.
 */
#include "gui/design/PaintedItems.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace quillbrook {
namespace painted_items_detail {

// A cast across to an unrelated base: `PaintedItems` is no QObject, so this needs run-time type
// information, and it gives null for an object that paints no items.
PaintedItems* itemsOf(QObject* object) {
    return dynamic_cast<PaintedItems*>(object);
}

// One painted item as an accessible object, a child of its widget's interface.
class ItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemInterface(QWidget* widget, int index) : m_widget(widget), m_index(index) {}

    bool isValid() const override {
        // Checked against the count of the moment: when 7 items become 5, the interfaces for 5 and
        // 6 turn invalid, and they are valid again if the count grows back.
        PaintedItems* items = m_widget ? itemsOf(m_widget) : nullptr;
        return items != nullptr && m_index < items->paintedItemCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_widget ? QAccessible::queryAccessibleInterface(m_widget) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (!isValid())
            return {};
        const PaintedItems::Item item = itemsOf(m_widget)->paintedItem(m_index);
        if (type == QAccessible::Name)
            return item.name;
        if (type == QAccessible::Description)
            return item.description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = itemsOf(m_widget)->paintedItem(m_index).rect;
        // Items are placed in the widget's coordinates while accessibility clients work in screen
        // coordinates. Moving the corner is enough, as the size stays the same.
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return isValid() ? itemsOf(m_widget)->paintedItem(m_index).role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const PaintedItems::Item item = itemsOf(m_widget)->paintedItem(m_index);
        state.selectable = item.selectable;
        state.selected = item.selected;
        state.focusable = item.focusable;
        // A widget may go on marking the item its keyboard was last on, so the item counts as
        // focused only while the widget has the focus too.
        state.focused = item.focused && m_widget->hasFocus();
        state.invisible = !m_widget->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The explicit cast matters because the result travels as a void pointer: with two base
        // classes, the action part can lie at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A client may act on an item it found earlier, so the index is checked again before the
        // widget is asked to press it.
        if (name == pressAction() && isValid())
            itemsOf(m_widget)->activatePaintedItem(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }

private:
    // Becomes null when the widget is destroyed, so an interface still held by a client turns
    // invalid instead of reaching a dead widget.
    QPointer<QWidget> m_widget;
    int m_index;
};

// The widget, with its painted items as children. Item interfaces are registered with Qt's cache
// once and found again by index.
class ItemsInterface : public QAccessibleWidget {
public:
    // The widget must be a `PaintedItems`, which the factory checks first. Its role is read once,
    // here, unlike the items' roles.
    explicit ItemsInterface(QWidget* widget)
        : QAccessibleWidget(widget, itemsOf(widget)->paintedItemsRole()) {}
    ~ItemsInterface() override {
        // Qt's cache holds the item interfaces by id and would keep them after this object, so
        // they are removed from it here.
        for (const QAccessible::Id id : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return items() != nullptr ? items()->paintedItemCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list without gaps, so that position and item index agree: asking first for
        // child 3 registers 0, 1, 2 and 3. Interfaces past a reduced count stay registered and
        // serve again if the count grows.
        while (static_cast<int>(m_children.size()) <= index) {
            auto* item = new ItemInterface(widget(), static_cast<int>(m_children.size()));
            m_children.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(m_children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the interfaces registered so far, since a client cannot hold one that was
        // never made. An interface whose index is past the present count gives -1.
        for (std::size_t index = 0; index < m_children.size(); ++index)
            if (QAccessible::accessibleInterface(m_children[index]) == child)
                return static_cast<int>(index) < childCount() ? static_cast<int>(index) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates and the items' places are in the widget's. Where
        // places overlap, the lowest index wins.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index)
            if (items()->paintedItem(index).rect.contains(local))
                return child(index);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (!widget()->hasFocus())
            return nullptr;
        for (int index = 0; index < childCount(); ++index)
            if (items()->paintedItem(index).focused)
                return child(index);
        return nullptr;
    }

private:
    PaintedItems* items() const { return itemsOf(widget()); }

    // Position is the item index. Mutable because `child` is const yet registers interfaces on
    // demand.
    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Qt asks once per class of the object's hierarchy, from the most derived one up: only the
    // widget step is ours. Objects of other kinds are never touched here; some come from code
    // built without run-time type information (the web engine's items), where even a checked
    // cast would read what is not there.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    // Null leaves an ordinary widget to Qt's other factories.
    if (widget == nullptr || itemsOf(widget) == nullptr)
        return nullptr;
    return new ItemsInterface(widget);
}

} // namespace painted_items_detail

void PaintedItems::announceFocus(QWidget* widget, int index) {
    // Without a listening client there is nobody to tell. A negative index means no item, and -1
    // in an event would stand for the widget itself.
    if (!QAccessible::isActive() || widget == nullptr || index < 0)
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void PaintedItems::announceSelected(QWidget* widget, int index, bool selected) {
    if (!QAccessible::isActive() || widget == nullptr || index < 0)
        return;
    QAccessible::State changed;
    // Names the state that changed, not its new value, so it is set for a deselection too. Clients
    // read the new value from the item, so the widget must have updated its selection before this
    // call.
    changed.selected = true;
    QAccessibleStateChangeEvent state(widget, changed);
    state.setChild(index);
    QAccessible::updateAccessibility(&state);
    // The desktop's bridge passes a change of the selected state on only as a selection event.
    QAccessibleEvent selection(widget, selected ? QAccessible::Selection : QAccessible::SelectionRemove);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
}

PaintedItems::Replacing::Replacing(QWidget* widget, int count) : m_widget(widget) {
    PaintedItems* items = widget != nullptr ? painted_items_detail::itemsOf(widget) : nullptr;
    if (!QAccessible::isActive() || items == nullptr)
        return;
    // Every old text is saved before anything is announced. With 7 items now and 5 to come, all 7
    // are saved, then 6 and 5 are announced as removed.
    const int before = items->paintedItemCount();
    for (int index = 0; index < before; ++index) {
        const Item item = items->paintedItem(index);
        m_names.push_back(item.name);
        m_descriptions.push_back(item.description);
    }
    // From the end, so each index names the item it stood for.
    for (int index = before - 1; index >= count; --index) {
        QAccessibleEvent removed(widget, QAccessible::ObjectDestroyed);
        removed.setChild(index);
        QAccessible::updateAccessibility(&removed);
    }
}

void PaintedItems::Replacing::done() {
    PaintedItems* items = m_widget ? painted_items_detail::itemsOf(m_widget) : nullptr;
    if (!QAccessible::isActive() || items == nullptr)
        return;
    const int count = items->paintedItemCount();
    for (int index = 0; index < count; ++index) {
        const auto at = static_cast<std::size_t>(index);
        // A saved text means the index existed before, so it is compared; later ones are new.
        // Going from 5 items to 7 compares 0 to 4 and announces 5 and 6 as created.
        if (at < m_names.size()) {
            const Item item = items->paintedItem(index);
            if (item.name != m_names[at]) {
                QAccessibleEvent renamed(m_widget, QAccessible::NameChanged);
                renamed.setChild(index);
                QAccessible::updateAccessibility(&renamed);
            }
            if (item.description != m_descriptions[at]) {
                QAccessibleEvent described(m_widget, QAccessible::DescriptionChanged);
                described.setChild(index);
                QAccessible::updateAccessibility(&described);
            }
        } else {
            QAccessibleEvent added(m_widget, QAccessible::ObjectCreated);
            added.setChild(index);
            QAccessible::updateAccessibility(&added);
        }
    }
    // The saved texts are spent. A second call would find none and announce every item as created,
    // so one object serves one replacement.
    m_names.clear();
    m_descriptions.clear();
}

void PaintedItems::installAccessibility() {
    // The initialiser of a local static runs once, even with calls from several threads, so
    // repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(painted_items_detail::factory);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace quillbrook
