/*
 * Runs the application's delegate on a real X server and reaches its status menu in each way a
 * user can: through a tray host on the session bus, by a right click on the bar, by its shortcuts
 * and with the arrow keys. What the delegate finds when it starts decides the route: with a
 * watcher published first it registers a tray item, and without one the bar carries the menu. So a
 * test prepares the bus and the panel size before it calls `start()`. The tray item lives in this
 * very process, and the bus helpers therefore keep the event loop turning while they wait for its
 * answers.
 */
#include "gui/shell/AppDelegate.h"

#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"
#include "x11/X11Session.h"

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QThread>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::X11Session;
using namespace test::keysym;

// The labels of a com.canonical.dbusmenu layout, depth first; a separator reads "—".
void readLayout(const QDBusArgument& argument, QStringList& labels) {
    // A node is a structure of id, properties and children. The argument is a forward-only stream,
    // so the id has to be read although nothing uses it. A node with neither the separator type
    // nor a label, as a root may be, adds nothing itself, but its children are still read.
    argument.beginStructure();
    int id = 0;
    QVariantMap properties;
    argument >> id >> properties;
    if (properties.value(QStringLiteral("type")).toString() == QLatin1String("separator"))
        labels << QStringLiteral("—");
    else if (properties.contains(QStringLiteral("label")))
        labels << properties.value(QStringLiteral("label")).toString();
    // Each child comes wrapped in a variant that holds another such structure, which the recursion
    // unwraps. A parent's label is added before this loop, which gives the depth-first order.
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        readLayout(child.variant().value<QDBusArgument>(), labels);
    }
    argument.endArray();
    argument.endStructure();
}

// Waits for an asynchronous call while the GUI thread keeps serving the bus.
QDBusMessage await(const QDBusConnection& bus, const QDBusMessage& call) {
    // The call gives up after 5 s and the loop after 6 s, so a silent peer ends as an error reply
    // with a message rather than as a call still pending. The wait's own result is dropped, and
    // callers judge by the type of the reply.
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    X11Session::waitUntil([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

class StatusMenuX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        // The pointer is shared by the whole X session, so each test starts from the same spot
        // wherever the last one left it.
        X11Session::movePointer(QPoint(100, 900));
    }
    void TearDown() override {
        // The delegate goes first because its environment points into the harness and its
        // callbacks capture this fixture. The thread must have ended before its `QThread` is
        // destroyed. For tests that never started it, `quit()` and `wait()` do nothing.
        delegate.reset();
        watcherThread.quit();
        watcherThread.wait();
        if (watcherBus.isConnected())
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-status-watcher"));
    }

    void start() {
        AppDelegate::Environment environment;
        // The model is moved out of the harness, so after `start()` tests reach it through
        // `delegate->model()` and no longer through `harness.model`.
        environment.makeModel = [this] {
            harness.build();
            harness.model->core().setShowOnboarding(false);
            return std::move(harness.model);
        };
        environment.controller.scheduler = &harness.scheduler;
        // Quitting is only counted, since really ending the process would end the test run with
        // it.
        environment.terminate = [this] { ++terminations; };
        delegate = std::make_unique<AppDelegate>(std::move(environment));
        delegate->start();
        X11Session::settle();
    }

    // A right click where the pointer is.
    static void rightClick() {
        // Button 3 is the right button. Button events ignore the coordinates and take place where
        // the pointer is, so callers move it first. The flush is needed because xcb buffers
        // requests.
        xcb_connection_t* connection = X11Session::connection();
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 3, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 3, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }

    // The bus name and object path of the item that registered last.
    std::pair<QString, QString> itemAddress() {
        // An item is listed either as a bare service or as a service followed by its path. Bus
        // names hold no slash, so the first one divides them: ":1.5/Item" gives ":1.5" and
        // "/Item", while ":1.5" alone gets the default path.
        const QStringList items = watcher.items();
        if (items.isEmpty())
            return {};
        const QString item = items.last();
        const int slash = item.indexOf(QLatin1Char('/'));
        return {slash < 0 ? item : item.left(slash),
                slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash)};
    }

    // The menu the tray host would show, read over the bus from the item that registered.
    QStringList trayMenu() {
        // Asks the item for the path of its menu, then that object for its layout. A failed step
        // returns a one-line list with the error, so the comparison in the test prints the reason
        // instead of just an empty menu.
        if (watcher.items().isEmpty())
            return {};
        const auto [service, path] = itemAddress();
        // The name is that of a connection already open, so this returns the same connection and
        // opens no second one.
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-status-watcher"));
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menuPath = await(bus, get);
        if (menuPath.type() != QDBusMessage::ReplyMessage)
            return {QStringLiteral("no menu: ") + menuPath.errorMessage()};
        const QString menu =
            menuPath.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        QDBusMessage layout = QDBusMessage::createMethodCall(
            service, menu, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        // Parent 0 is the root, depth -1 asks for the whole tree, and an empty name list asks for
        // all properties. The answer holds a revision and then the layout, hence the check for two
        // arguments and the use of the second.
        layout << 0 << -1 << QStringList();
        const QDBusMessage answer = await(bus, layout);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() < 2)
            return {QStringLiteral("no layout: ") + answer.errorMessage()};
        QStringList labels;
        readLayout(answer.arguments().at(1).value<QDBusArgument>(), labels);
        return labels;
    }

    test::ModelHarness harness;
    test::FakeStatusNotifierWatcher watcher;
    // Calls reach the watcher in its own thread, so it answers while the GUI thread waits.
    QThread watcherThread;
    QDBusConnection watcherBus{QString()};
    std::unique_ptr<AppDelegate> delegate;
    int terminations = 0;
};

TEST_F(StatusMenuX11Test, TheTrayShowsTheStatusMenuOverTheBus) {
    if (!test::onPrivateSessionBus())
        GTEST_SKIP() << "needs the private session bus of scripts/headless";
    // The order matters: the watcher is published and handed to its thread from the thread it
    // lives in, and it is already serving when the delegate starts and looks for a tray host.
    watcherBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-status-watcher"));
    ASSERT_TRUE(watcher.publish(watcherBus));
    watcher.moveToThread(&watcherThread);
    watcherThread.start();
    start();
    ASSERT_NE(delegate->statusItem(), nullptr);
    EXPECT_FALSE(delegate->barHasMenu());
    ASSERT_TRUE(X11Session::waitUntil([&] { return !watcher.items().isEmpty(); }));

    const QStringList english{QStringLiteral("Open Quillbrook"), QStringLiteral("Settings…"),
                              QStringLiteral("Guided setup…"), QStringLiteral("—"),
                              QStringLiteral("Quit Quillbrook")};
    QStringList shown;
    // The assignment inside the condition keeps the last menu read, so after a time-out the next
    // line shows how it differed.
    X11Session::waitUntil([&] { return (shown = trayMenu()) == english; });
    EXPECT_EQ(shown, english);

    // A left click reaches the item as Activate: it opens the panel, and the item says it is no
    // menu, so hosts send the left click rather than showing the menu.
    EXPECT_FALSE(delegate->model()->core().isExpanded());
    const auto item = itemAddress();
    QDBusMessage isMenu = QDBusMessage::createMethodCall(
        item.first, item.second, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    isMenu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ItemIsMenu");
    const QDBusMessage isMenuAnswer = await(watcherBus, isMenu);
    ASSERT_EQ(isMenuAnswer.type(), QDBusMessage::ReplyMessage) << isMenuAnswer.errorMessage().toStdString();
    EXPECT_FALSE(isMenuAnswer.arguments().value(0).value<QDBusVariant>().variant().toBool());
    QDBusMessage activate = QDBusMessage::createMethodCall(
        item.first, item.second, QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate << 960 << 10;
    await(watcherBus, activate);
    EXPECT_TRUE(X11Session::waitUntil([&] { return delegate->model()->core().isExpanded(); }));
    EXPECT_FALSE(delegate->statusMenu().menu()->isVisible()) << "no menu on a left click";
    delegate->controller()->setExpanded(false, false);

    // The language changes while the item is registered, so this passes only if the menu served
    // over the bus follows the change without a restart.
    delegate->model()->core().settings().setLanguage("es");
    const QStringList spanish{QStringLiteral("Abrir Quillbrook"), QStringLiteral("Ajustes…"),
                              QStringLiteral("Configuración guiada…"), QStringLiteral("—"),
                              QStringLiteral("Salir de Quillbrook")};
    X11Session::waitUntil([&] { return (shown = trayMenu()) == spanish; });
    EXPECT_EQ(shown, spanish);
}

TEST_F(StatusMenuX11Test, WithoutATrayHostARightClickOnTheBarOpensTheMenu) {
    start();
    ASSERT_EQ(delegate->statusItem(), nullptr);
    ASSERT_TRUE(delegate->barHasMenu());
    const QRect bar = delegate->controller()->shapeFrame();
    ASSERT_FALSE(bar.isEmpty());
    const QPoint onBar = bar.center();
    X11Session::movePointer(onBar);
    rightClick();
    QMenu* menu = delegate->statusMenu().menu();
    ASSERT_TRUE(X11Session::waitUntil([&] { return menu->isVisible(); }));
    // Four entries and the separator, which counts as an action too.
    EXPECT_EQ(menu->actions().size(), 5);
    // Triggering an action from code does not close the menu, so it is closed by hand; the check
    // after the next click relies on it being hidden.
    menu->actions().at(0)->trigger();
    menu->close();
    EXPECT_TRUE(delegate->model()->core().isExpanded());

    // An open panel keeps its own right click.
    delegate->controller()->finishAnimations();
    X11Session::settle();
    ASSERT_FALSE(menu->isVisible());
    rightClick();
    // Nothing signals that a menu will not appear, so the click gets a fixed time to take effect
    // before the check.
    X11Session::settle(200);
    EXPECT_FALSE(menu->isVisible());
}

// Every shortcut the menu shows works on the real keyboard while the open panel has it, typed
// into a field of the page as much as anywhere else in it.
TEST_F(StatusMenuX11Test, TheShortcutsTheMenuShowsWorkInTheOpenPanel) {
    start();
    QStringList shown;
    for (QAction* action : delegate->statusMenu().menu()->actions())
        if (!action->shortcut().isEmpty())
            shown << action->shortcut().toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ctrl+,"), QStringLiteral("Ctrl+Q")}));

    delegate->model()->core().navigate(Section::notes);
    delegate->openPanel();
    // The delegate runs on the harness's scheduler, so the test moves its time on by hand before
    // it ends the animations.
    harness.scheduler.advance(0.2);
    delegate->controller()->finishAnimations();
    X11Session::settle(200);
    NotchPanel& panel = delegate->controller()->panel();
    ASSERT_TRUE(X11Session::waitUntil([&] { return panel.isActiveWindow(); }));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(panel.isAncestorOf(QApplication::focusWidget()));

    X11Session::pressKey(0x2c, {kControl}); // Ctrl+,
    EXPECT_TRUE(
        X11Session::waitUntil([&] { return delegate->model()->core().section() == Section::settings; }));
    EXPECT_TRUE(delegate->model()->core().isExpanded());
    // Still zero here, so the count of one below can only come from Ctrl+Q.
    EXPECT_EQ(terminations, 0);
    X11Session::pressKey(0x71, {kControl}); // Ctrl+Q
    EXPECT_TRUE(X11Session::waitUntil([&] { return terminations == 1; }));
}

// "Guided setup…" chosen in the menu with the keyboard opens the panel on the setup with the
// keyboard where the step puts it (on the first screen, "Get started"), never on the rail's entry,
// where Return does nothing: Return goes on with the setup. At the compact size with the sidebar.
TEST_F(StatusMenuX11Test, GuidedSetupFromTheMenuLeavesTheKeyboardOnTheStep) {
    // Set before `start()` so that the panel is compact from the beginning, and held until the
    // test body ends.
    const test::ScopedPanelSize compact(PanelSize::compact);
    start();
    delegate->model()->core().facets().settings.setNavigationStyle(NavigationStyle::sidebar);
    ASSERT_TRUE(delegate->barHasMenu());
    const QRect bar = delegate->controller()->shapeFrame();
    ASSERT_FALSE(bar.isEmpty());
    X11Session::movePointer(bar.center());
    rightClick();
    QMenu* menu = delegate->statusMenu().menu();
    ASSERT_TRUE(X11Session::waitUntil([&] { return menu->isVisible(); }));
    // Away from the menu that opened under it, since a hovering pointer could change the active
    // entry between key presses.
    X11Session::movePointer({100, 900});
    // Down to the third entry, "Guided setup…", and Return.
    constexpr xcb_keysym_t kDown = 0xff54;
    // No entry is active at first, so the first press lands on "Open Quillbrook", the second on
    // "Settings…" and the third on "Guided setup…", before the separator is reached.
    for (int entry = 0; entry < 3; ++entry)
        X11Session::pressKey(kDown);
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), QStringLiteral("Guided setup\u2026"));
    X11Session::pressKey(kReturn);
    NotchController& controller = *delegate->controller();
    ASSERT_TRUE(X11Session::waitUntil([&] { return delegate->model()->core().isExpanded(); }));
    harness.scheduler.advance(0.2);
    controller.finishAnimations();
    SetupView* setup = nullptr;
    ASSERT_TRUE(X11Session::waitUntil(
        [&] { return (setup = test::visibleChild<SetupView>(controller.rootView())) != nullptr; }));
    ASSERT_TRUE(X11Session::waitUntil([&] { return controller.panel().isActiveWindow(); }));
    // The panel may be active before the focus has come to rest, so the pause lets a late move
    // show up in the check below.
    X11Session::settle(300);
    ASSERT_EQ(setup->counterText(), "1/9");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(setup->forwardButton()))
        << "the keyboard is on "
        << (QApplication::focusWidget() != nullptr
                ? QApplication::focusWidget()->metaObject()->className() + std::string(" \"") +
                      QApplication::focusWidget()->accessibleName().toStdString() + "\""
                : std::string("nothing"));
    // Sent to whatever holds the keyboard, so the step from "1/9" to "2/9" shows that the focused
    // button really acts on Return.
    X11Session::pressKey(kReturn);
    EXPECT_TRUE(X11Session::waitUntil([&] { return setup->counterText() == "2/9"; }))
        << setup->counterText().toStdString();
}

} // namespace
} // namespace quillbrook
