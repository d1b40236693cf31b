#include "gui/design/Announcer.h"

#include "gui/design/keyboard/FocusEventHold.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace quillbrook {
namespace announcer_detail {

// Marks the window's announcement object, found again among the window's children and by the
// accessibility factory (a property reads safely on any object, unlike a cast).
constexpr const char* kProperty = "quillbrookAnnouncement";

// Reached from `factory` with objects of any library (see there), so the sanitizer's dynamic-type
// check is off here too: a function it calls is checked on its own.
__attribute__((no_sanitize("vptr"))) bool isAnnouncement(const QObject* object) {
    return object != nullptr && object->isWidgetType() && object->property(kProperty).toBool();
}

class AnnouncementInterface : public QAccessibleWidget {
public:
    // A notification, the role screen readers speak when it shows.
    explicit AnnouncementInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};

// Qt asks every factory about every object that gets an interface, the web engine's included,
// whose classes carry no type information the sanitizer can read; the calls below are plain
// QObject calls, so its dynamic-type check is off for this one function.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* factory(const QString& className,
                                                                   QObject* object) {
    static_cast<void>(className);
    return isAnnouncement(object) ? new AnnouncementInterface(static_cast<QWidget*>(object)) : nullptr;
}

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    static_cast<void>(installed);
}

QWidget* find(const QWidget* window) {
    for (QObject* child : window->children())
        if (isAnnouncement(child))
            return static_cast<QWidget*>(child);
    return nullptr;
}

QWidget* findOrMake(QWidget* window) {
    if (QWidget* found = find(window))
        return found;
    install();
    auto* made = new QWidget(window);
    made->setProperty(kProperty, true);
    made->setObjectName(QStringLiteral("announcement"));
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    made->setFocusPolicy(Qt::NoFocus);
    made->setGeometry(0, 0, 1, 1);
    made->hide();
    auto* hiding = new QTimer(made);
    hiding->setObjectName(QStringLiteral("hiding"));
    hiding->setSingleShot(true);
    hiding->setInterval(Announcer::kShownMilliseconds);
    QObject::connect(hiding, &QTimer::timeout, made, &QWidget::hide);
    // Qt keeps the first interface it made for a widget, perhaps before the mark was set.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(made);
    if (known != nullptr && dynamic_cast<AnnouncementInterface*>(known) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    return made;
}

} // namespace announcer_detail

void Announcer::announce(QWidget* within, const QString& message) {
    using namespace announcer_detail;
    if (within == nullptr || message.isEmpty())
        return;
    // Heard after where the keyboard is, when a rebuild still holds its focus event.
    FocusEventHold::sendHeld();
    QWidget* announcement = findOrMake(within->window());
    // Hidden, renamed and shown again, so the same message twice is heard twice.
    announcement->hide();
    announcement->setAccessibleName(message);
    announcement->show();
    if (auto* hiding = announcement->findChild<QTimer*>(QStringLiteral("hiding"), Qt::FindDirectChildrenOnly))
        hiding->start();
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent alert(announcement, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString Announcer::lastMessage(const QWidget* within) {
    if (within == nullptr)
        return {};
    const QWidget* announcement = announcer_detail::find(within->window());
    return announcement != nullptr ? announcement->accessibleName() : QString();
}

} // namespace quillbrook
