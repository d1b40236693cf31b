/*
 * Drives a DBusSessionWatcher against a fake logind on a private bus and checks which D-Bus
 * signals come out as suspensionChanged, with which reason and state. Each test gives the senders
 * and the watcher separate connections, runs the event loop until the fake has been asked for a
 * session, and only then sends signals. Where a report is expected the test waits for the spy's
 * count to grow; where none is expected it flushes the sender first, so silence is judged after
 * delivery. The count adds up within a watcher's life, so the steps depend on their order.
 */
#include "app/platform/DBusSessionWatcher.h"
#include "support/FakeLogind.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>

namespace quillbrook {
namespace {

// Returns once everything `sender` sent so far has reached the watcher's connection and been
// dispatched: a round trip from the sender makes the bus route its earlier messages first, and one
// from the receiving connection makes them arrive before its reply.
void flushFrom(QDBusConnection& sender, QDBusConnection& receiver) {
    sender.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    receiver.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    QCoreApplication::processEvents();
}

// Runs the event loop in slices of up to 10 ms until the spy holds enough entries or 5 seconds
// pass. The result comes from the count, not the clock, so a signal handled in the last slice
// still counts. More entries than asked for also pass; the exact comparisons after later flushes
// catch a surplus.
bool waitForCount(QSignalSpy& spy, int count) {
    QElapsedTimer timer;
    timer.start();
    while (spy.count() < count && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return spy.count() >= count;
}

// A true result from send() means only that the message was queued, so callers follow up with
// flushFrom or waitForCount. The ASSERT needs a void function and leaves only this helper, not the
// calling test.
void sendSignal(QDBusConnection& from, const QString& path, const QString& interface, const QString& name,
                const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
    message.setArguments(arguments);
    ASSERT_TRUE(from.send(message));
}

// Fake logind and screensaver own their names on a bus of the test's own (so parallel tests never
// meet over the names); an intruder without those names sends the same signals and must be ignored.
TEST(DBusSessionWatcherTest, ReportsReasonsOnlyFromTheNameOwners) {
    test::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    // Each connection gets its own unique name from the bus, and that name is the sender of its
    // signals. This lets the intruder send the same path, interface and member as the owner and
    // differ in the sender alone.
    QDBusConnection logind = bus.connect(QStringLiteral("fake-logind"));
    QDBusConnection saver = bus.connect(QStringLiteral("fake-saver"));
    QDBusConnection intruder = bus.connect(QStringLiteral("intruder"));
    QDBusConnection own = bus.connect(QStringLiteral("watcher"));
    test::FakeLogindManager manager;
    ASSERT_TRUE(logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                      QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is in place, so whoever sees the name owned can already
    // call the object.
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    ASSERT_TRUE(saver.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    // The same connection serves as both arguments, so flushing `own` covers whatever the watcher
    // receives through either.
    DBusSessionWatcher watcher(own, own);
    QSignalSpy spy(&watcher, &SessionWatcher::suspensionChanged);
    // Ready once it has asked logind for its session and subscribed to that session's changes.
    QElapsedTimer ready;
    ready.start();
    // The fake answers from this same thread, so the loop has to process events for the watcher's
    // request to reach it at all.
    while (manager.sessionRequests == 0 && ready.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GT(manager.sessionRequests, 0);
    // The counter rises when the fake is called, which is before its reply has reached the
    // watcher; the flush brings that reply in.
    flushFrom(logind, own);

    const QString loginPath = QStringLiteral("/org/freedesktop/login1");
    const QString manager1 = QStringLiteral("org.freedesktop.login1.Manager");
    sendSignal(intruder, loginPath, manager1, QStringLiteral("PrepareForSleep"), {true});
    flushFrom(intruder, own);
    EXPECT_EQ(spy.count(), 0);

    sendSignal(logind, loginPath, manager1, QStringLiteral("PrepareForSleep"), {true});
    ASSERT_TRUE(waitForCount(spy, 1));
    // An entry holds the signal's arguments: the reason at 0, and at 1 whether that reason now
    // applies.
    EXPECT_EQ(spy.at(0).at(0).toString(), "system");
    EXPECT_TRUE(spy.at(0).at(1).toBool());

    // logind sends true before sleep and false after waking, so this ends the suspension begun
    // above.
    sendSignal(logind, loginPath, manager1, QStringLiteral("PrepareForSleep"), {false});
    ASSERT_TRUE(waitForCount(spy, 2));
    EXPECT_FALSE(spy.at(1).at(1).toBool());

    const QString sessionPath = QString::fromLatin1(test::FakeLogindManager::kSessionPath);
    // The sense is inverted here: Active turning false is expected to report the "session" reason
    // as true.
    const QVariantMap inactive{{QStringLiteral("Active"), false}};
    sendSignal(intruder, sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("PropertiesChanged"),
               {QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList()});
    flushFrom(intruder, own);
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
    flushFrom(intruder, own);
    EXPECT_EQ(spy.count(), 3);
    sendSignal(saver, saverPath, saverInterface, QStringLiteral("ActiveChanged"), {true});
    ASSERT_TRUE(waitForCount(spy, 4));
    EXPECT_EQ(spy.at(3).at(0).toString(), "display");
    EXPECT_TRUE(spy.at(3).at(1).toBool());

    // A repeated state is not reported twice.
    sendSignal(saver, saverPath, saverInterface, QStringLiteral("ActiveChanged"), {true});
    // Waiting for a fifth entry would use up the full 5 seconds when all is well; a flush settles
    // it at once.
    flushFrom(saver, own);
    EXPECT_EQ(spy.count(), 4);
}

// A process in a scope of its own belongs to no session: the watcher falls back to the session
// of XDG_SESSION_ID, then to logind's "auto" session, and follows the real session object.
TEST(DBusSessionWatcherTest, FindsTheSessionWhenTheProcessBelongsToNone) {
    // The environment belongs to the whole process. A null array means the variable was unset,
    // which the end of the test tells apart from set but empty.
    const QByteArray savedSessionId = qgetenv("XDG_SESSION_ID");
    const struct {
        const char* label;
        const char* sessionIdVariable; // null: unset
        const char* expectedPath;
    } cases[] = {
        {"XDG_SESSION_ID", "c7", "/org/freedesktop/login1/session/c7"},
        {"auto session", nullptr, "/org/freedesktop/login1/session/c9"},
        {"stale XDG_SESSION_ID, then auto", "gone", "/org/freedesktop/login1/session/c9"},
    };
    // Every case gets a new bus, fake and watcher, so names, counters and spy entries start
    // afresh.
    for (const auto& c : cases) {
        test::PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        QDBusConnection logind = bus.connect(QStringLiteral("fake-logind"));
        QDBusConnection own = bus.connect(QStringLiteral("watcher"));
        test::FakeLogindManager manager;
        manager.knowsProcesses = false;
        // "gone" is not among these ids, so the third case has to move on to the auto session,
        // whose id c9 leads to the path ending in c9.
        manager.sessions = {{QStringLiteral("c7"), QStringLiteral("/org/freedesktop/login1/session/c7")},
                            {QStringLiteral("c9"), QStringLiteral("/org/freedesktop/login1/session/c9")}};
        test::FakeLogindSession autoSession(QStringLiteral("c9"));
        ASSERT_TRUE(logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                          QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(logind.registerObject(QStringLiteral("/org/freedesktop/login1/session/auto"),
                                          &autoSession, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        // Set before the watcher is built, so that its session lookup meets this case's value.
        if (c.sessionIdVariable != nullptr)
            qputenv("XDG_SESSION_ID", c.sessionIdVariable);
        else
            qunsetenv("XDG_SESSION_ID");

        DBusSessionWatcher watcher(own, own);
        QSignalSpy spy(&watcher, &SessionWatcher::suspensionChanged);
        // Ready once a lookup by id found the session and its answer has been handled.
        QElapsedTimer ready;
        ready.start();
        while (manager.sessionsFound == 0 && ready.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_GT(manager.sessionsFound, 0) << c.label;
        flushFrom(logind, own);
        const QVariantMap inactive{{QStringLiteral("Active"), false}};
        for (const char* other :
             {"/org/freedesktop/login1/session/c7", "/org/freedesktop/login1/session/c9"}) {
            // Signals go to the known session that is not expected: with c7 expected, only c9 is
            // reported inactive here.
            if (QLatin1String(other) != QLatin1String(c.expectedPath))
                sendSignal(logind, QString::fromLatin1(other),
                           QStringLiteral("org.freedesktop.DBus.Properties"),
                           QStringLiteral("PropertiesChanged"),
                           {QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList()});
        }
        flushFrom(logind, own);
        EXPECT_EQ(spy.count(), 0) << c.label << ": another session was watched";
        // The report expected now also shows that the watcher was listening, so the zero above did
        // not come from a missing subscription.
        sendSignal(logind, QString::fromLatin1(c.expectedPath),
                   QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                   {QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList()});
        EXPECT_TRUE(waitForCount(spy, 1)) << c.label;
        // The check above does not end the test, so the remaining cases still run; this guard
        // keeps at(0) within range when nothing arrived.
        if (spy.count() == 1) {
            EXPECT_EQ(spy.at(0).at(0).toString(), "session") << c.label;
            EXPECT_TRUE(spy.at(0).at(1).toBool()) << c.label;
        }
    }
    if (savedSessionId.isNull())
        qunsetenv("XDG_SESSION_ID");
    else
        qputenv("XDG_SESSION_ID", savedSessionId);
}

} // namespace
} // namespace quillbrook
