#pragma once

#include "gui/design/SecureTextEvents.h"

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quillbrook::test {

// What a screen reader is told while a test runs: each accessibility event's kind, the name of
// the object it is about (a painted entry's own name) and its child index. The events are those
// that pass the update handler the application stands in front of Qt's (`SecureTextEvents`).
class AccessibilityEvents {
public:
    struct Event {
        QAccessible::Event type;
        const QObject* object;
        QString name;
        int child;
        bool selected;
        // Null once the object is deleted.
        QPointer<const QObject> alive{};
        // A widget's: whether it was shown when the event was sent.
        bool shown = false;
    };

    AccessibilityEvents() {
        s_events.clear();
        m_previous = QAccessible::installUpdateHandler(&AccessibilityEvents::record);
        m_chained = !SecureTextEvents::installed();
        if (m_chained)
            SecureTextEvents::install();
    }
    ~AccessibilityEvents() {
        if (m_chained)
            SecureTextEvents::uninstall();
        QAccessible::installUpdateHandler(m_previous);
        s_events.clear();
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    void clear() { s_events.clear(); }
    const std::vector<Event>& all() const { return s_events; }
    // The events of `type` about `object` (or its children), in order.
    std::vector<Event> of(QAccessible::Event type, const QObject* object) const {
        std::vector<Event> found;
        std::copy_if(
            s_events.begin(), s_events.end(), std::back_inserter(found),
            [type, object](const Event& event) { return event.type == type && event.object == object; });
        return found;
    }

private:
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* about = event->accessibleInterface();
        s_events.push_back({event->type(), event->object(),
                            about != nullptr ? about->text(QAccessible::Name) : QString(), event->child(),
                            about != nullptr && about->state().selected});
        if (event->type() == QAccessible::Focus) {
            const auto* widget = qobject_cast<const QWidget*>(event->object());
            s_events.back().alive = event->object();
            s_events.back().shown = widget != nullptr && widget->isVisible();
        }
    }

    static inline std::vector<Event> s_events;
    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_chained = false;
};

} // namespace quillbrook::test
