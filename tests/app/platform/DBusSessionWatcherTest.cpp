#include "app/platform/DBusSessionWatcher.h"
#include "support/FakeLogind.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>

namespace quillbrook {
namespace {

bool privateBusAvailable() {
    return qEnvironmentVariableIsSet("QB_HEADLESS_ROOT") && QDBusConnection::sessionBus().isConnected();
}

void pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool waitForCount(QSignalSpy& spy, int count) {
    QElapsedTimer timer;
    timer.start();
    while (spy.count() < count && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return spy.count() >= count;
}

void sendSignal(QDBusConnection& from, const QString& path, const QString& interface, const QString& name,
                const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
    message.setArguments(arguments);
    ASSERT_TRUE(from.send(message));
}

// Fake logind and screensaver own their names on the private session bus; an intruder without
// those names sends the same signals and must be ignored.
TEST(DBusSessionWatcherTest, ReportsReasonsOnlyFromTheNameOwners) {
    if (!privateBusAvailable())
        GTEST_SKIP() << "needs the private session bus of scripts/headless";
    QDBusConnection logind =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-logind"));
    QDBusConnection saver =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-saver"));
    QDBusConnection intruder =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    test::FakeLogindManager manager;
    ASSERT_TRUE(logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                      QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    ASSERT_TRUE(saver.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    DBusSessionWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    QSignalSpy spy(&watcher, &SessionWatcher::suspensionChanged);
    pump(200); // lets the watcher learn its session path

    const QString loginPath = QStringLiteral("/org/freedesktop/login1");
    const QString manager1 = QStringLiteral("org.freedesktop.login1.Manager");
    sendSignal(intruder, loginPath, manager1, QStringLiteral("PrepareForSleep"), {true});
    pump(200);
    EXPECT_EQ(spy.count(), 0);

    sendSignal(logind, loginPath, manager1, QStringLiteral("PrepareForSleep"), {true});
    ASSERT_TRUE(waitForCount(spy, 1));
    EXPECT_EQ(spy.at(0).at(0).toString(), "system");
    EXPECT_TRUE(spy.at(0).at(1).toBool());

    sendSignal(logind, loginPath, manager1, QStringLiteral("PrepareForSleep"), {false});
    ASSERT_TRUE(waitForCount(spy, 2));
    EXPECT_FALSE(spy.at(1).at(1).toBool());

    const QString sessionPath = QString::fromLatin1(test::FakeLogindManager::kSessionPath);
    const QVariantMap inactive{{QStringLiteral("Active"), false}};
    sendSignal(intruder, sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("PropertiesChanged"),
               {QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList()});
    pump(200);
    EXPECT_EQ(spy.count(), 2);
    sendSignal(logind, sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("PropertiesChanged"),
               {QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList()});
    ASSERT_TRUE(waitForCount(spy, 3));
    EXPECT_EQ(spy.at(2).at(0).toString(), "session");
    EXPECT_TRUE(spy.at(2).at(1).toBool());

    const QString saverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
    const QString saverInterface = QStringLiteral("org.freedesktop.ScreenSaver");
    sendSignal(intruder, saverPath, saverInterface, QStringLiteral("ActiveChanged"), {true});
    pump(200);
    EXPECT_EQ(spy.count(), 3);
    sendSignal(saver, saverPath, saverInterface, QStringLiteral("ActiveChanged"), {true});
    ASSERT_TRUE(waitForCount(spy, 4));
    EXPECT_EQ(spy.at(3).at(0).toString(), "display");
    EXPECT_TRUE(spy.at(3).at(1).toBool());

    // A repeated state is not reported twice.
    sendSignal(saver, saverPath, saverInterface, QStringLiteral("ActiveChanged"), {true});
    pump(200);
    EXPECT_EQ(spy.count(), 4);

    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-saver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

} // namespace
} // namespace quillbrook
