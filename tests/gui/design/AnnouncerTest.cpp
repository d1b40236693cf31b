/*
 * Exercises spoken announcements through Qt's accessibility tree. Each test shows a window,
 * records the accessibility events sent while it announces messages, then looks in the tree for
 * the notification that carries them. Messages announced from a widget inside a window and from
 * the window itself share one notification. It is shown for each message, hides after a while and
 * is used again for the next.
 */
#include "gui/design/Announcer.h"

#include "support/AccessibleEvents.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace quillbrook {
namespace {

using test::AccessibleEvents;

// Looks only at the window's direct accessible children, so the notification has to be parented to
// the window itself, not to the widget that announced.
std::vector<QAccessibleInterface*> notificationsUnder(QWidget& window) {
    std::vector<QAccessibleInterface*> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface* child = root->child(index); child->role() == QAccessible::Notification)
            found.push_back(child);
    return found;
}

TEST(AnnouncerTest, AMessageIsShownAsANotificationAndSentAsAnAlert) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* inner = new QLabel(QStringLiteral("Timer"));
    layout->addWidget(inner);
    window.resize(200, 80);
    window.show();
    // Recording starts after window.show(), so the window's own appearance can't add entries to
    // the exact event lists compared below.
    AccessibleEvents events;

    // The same message twice is heard twice: each shows the notification again.
    Announcer::announce(inner, QStringLiteral("Focus session complete"));
    Announcer::announce(inner, QStringLiteral("Focus session complete"));
    Announcer::announce(&window, QStringLiteral("Break over"));

    EXPECT_EQ(events.namesOf(QAccessible::Alert),
              (std::vector<QString>{"Focus session complete", "Focus session complete", "Break over"}));
    EXPECT_EQ(events.namesOf(QAccessible::ObjectShow),
              (std::vector<QString>{"Focus session complete", "Focus session complete", "Break over"}));
    // Asked through the label, yet the answer is the message announced on the window: the last
    // message is kept per window, not per widget.
    EXPECT_EQ(Announcer::lastMessage(inner), "Break over");

    // One notification per window, which the pointer and the keyboard pass through.
    const std::vector<QAccessibleInterface*> notifications = notificationsUnder(window);
    ASSERT_EQ(notifications.size(), 1U);
    EXPECT_EQ(notifications.front()->text(QAccessible::Name), "Break over");
    EXPECT_FALSE(notifications.front()->state().invisible);
    const auto* shown = qobject_cast<const QWidget*>(notifications.front()->object());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
}

// Once read, the notification hides again: a later review of the window finds no old message
// presented as current. Another message shows it again.
TEST(AnnouncerTest, AMessageHidesAgainOnceRead) {
    QWidget window;
    window.resize(200, 80);
    window.show();
    AccessibleEvents events;
    Announcer::announce(&window, QStringLiteral("Deployments of each project: failed"));
    const std::vector<QAccessibleInterface*> notifications = notificationsUnder(window);
    ASSERT_EQ(notifications.size(), 1U);
    QAccessibleInterface* notification = notifications.front();
    EXPECT_FALSE(notification->state().invisible);
    // qWaitFor runs the event loop while it polls, which lets the notification hide itself; a
    // plain sleep would block that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notification->state().invisible; }));
    EXPECT_EQ(events.namesOf(QAccessible::ObjectShow),
              (std::vector<QString>{"Deployments of each project: failed"}));

    // The interface found before the hide is queried again here, so the notification has to be
    // hidden and shown, not destroyed and rebuilt.
    Announcer::announce(&window, QStringLiteral("Refreshed"));
    EXPECT_FALSE(notification->state().invisible);
    EXPECT_EQ(events.namesOf(QAccessible::ObjectShow),
              (std::vector<QString>{"Deployments of each project: failed", "Refreshed"}));
}

TEST(AnnouncerTest, NothingIsSentWithoutAMessageOrAWidget) {
    QWidget window;
    window.show();
    AccessibleEvents events;
    Announcer::announce(&window, QString());
    Announcer::announce(nullptr, QStringLiteral("Lost"));
    // An empty message and a null widget both leave no trace: no alert, no stored message, and no
    // notification created in the window.
    EXPECT_EQ(events.count(QAccessible::Alert), 0);
    EXPECT_TRUE(Announcer::lastMessage(&window).isEmpty());
    EXPECT_TRUE(notificationsUnder(window).empty());
}

} // namespace
} // namespace quillbrook
