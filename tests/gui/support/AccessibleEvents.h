#pragma once

// What a screen reader would be told: every accessibility event the application sends while a
// recorder lives, with the name its object had at that moment.
#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

// Qt sends accessibility events only while its platform says a screen reader listens, which
// Qt's offscreen platform never does, and offers no public call to say so. These three
// declarations reach the one switch QtGui exports for it (the offscreen platform keeps the base
// class's accessibility object); nothing else of them is used.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace quillbrook::test {

class AccessibleEvents {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;
        // What a DescriptionChanged event's object then says.
        QString description{};
    };

    AccessibleEvents() : m_wasActive(QAccessible::isActive()), m_previous(current()) {
        current() = this;
        QAccessible::installUpdateHandler(&AccessibleEvents::handle);
        setActive(true);
    }
    ~AccessibleEvents() {
        current() = m_previous;
        QAccessible::installUpdateHandler(m_previous != nullptr ? &AccessibleEvents::handle : nullptr);
        setActive(m_wasActive);
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }

    // The names carried by events of `type`, in order.
    std::vector<QString> namesOf(QAccessible::Event type) const {
        std::vector<QString> names;
        for (const Event& event : m_events)
            if (event.type == type)
                names.push_back(event.name);
        return names;
    }
    int count(QAccessible::Event type) const {
        int total = 0;
        for (const Event& event : m_events)
            total += event.type == type ? 1 : 0;
        return total;
    }

private:
    static void setActive(bool active) {
        if (QGuiApplicationPrivate::platform_integration == nullptr)
            return;
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platform_integration->accessibility())
            platform->setActive(active);
    }
    static AccessibleEvents*& current() {
        static AccessibleEvents* recorder = nullptr;
        return recorder;
    }
    static void handle(QAccessibleEvent* event) {
        AccessibleEvents* recorder = current();
        if (recorder == nullptr)
            return;
        const QAccessible::Event type = event->type();
        QString name;
        // Objects being made or destroyed are read no further than their address.
        if (type == QAccessible::NameChanged || type == QAccessible::Alert || type == QAccessible::ObjectShow)
            if (QAccessibleInterface* object = event->accessibleInterface())
                name = object->text(QAccessible::Name);
        QString description;
        if (type == QAccessible::DescriptionChanged)
            if (QAccessibleInterface* object = event->accessibleInterface())
                description = object->text(QAccessible::Description);
        QObject* source = type == QAccessible::ObjectDestroyed ? nullptr : event->object();
        recorder->m_events.push_back(Event{type, source, name, description});
    }

    bool m_wasActive;
    AccessibleEvents* m_previous;
    std::vector<Event> m_events;
};

} // namespace quillbrook::test
