/*
 * Checks how the notification permission row and its enable button behave when a notification
 * server answers, goes away or was not there at all. The tests start a private bus, build a model
 * through the harness, attach a NotificationService to that bus and wait until the model reports
 * the server's state before making any widgets. A click then travels from the widget to the
 * service and comes back as a changed setting, row text or announcement. Those answers arrive
 * later, so they are polled with waitUntil.
 */
#include "app/notifications/NotificationService.h"
#include "gui/design/Announcer.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/SettingsPage.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupView.h"
#include "support/EventWait.h"
#include "support/FakeNotificationServer.h"
#include "support/ModelHarness.h"
#include "support/PrivateBus.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quillbrook {
namespace {

// The permission row of the Notifications pane against a notification server on a private bus:
// the "permission" is whether a server answers.
TEST(SettingsPermissionTest, PermissionRowFollowsTheNotificationServer) {
    test::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";
    // Creating the object does not yet make a server answer; own() does. The setup test relies on
    // this by leaving own() out for its pass without a service.
    test::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.own());
    test::ModelHarness harness;
    // The expected texts are English, so the language is stored before build() makes the model.
    harness.defaults->setString("language", "en");
    ModelCore& model = harness.build();
    // The service is built from the harness's root and defaults, so it is declared after the
    // harness and destroyed before it.
    NotificationService service(harness.root(), *harness.defaults, bus.connect(QStringLiteral("service")));
    ASSERT_TRUE(
        test::waitUntil([&] { return model.notificationPermissionText() == "Allowed by the desktop"; }));

    model.setSettingsPaneRequest(SettingsPane::notifications);
    std::unique_ptr<QWidget> page(createSettingsPage(SettingsPane::notifications, model.facets(), nullptr));
    auto* screen = qobject_cast<SettingsScreenView*>(page.get());
    auto* pane = qobject_cast<NotificationsPaneView*>(screen->paneContent());
    ASSERT_NE(pane, nullptr);
    // The predicate is never true, so this only lets the full timeout of 50 pass, giving pending
    // updates a chance to reach the pane.
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), "Allowed by the desktop");
    // The page is never shown, so isVisible() would be false for all its widgets.
    // isVisibleTo(pane) asks whether the button would appear if the pane did.
    ASSERT_TRUE(pane->enableButton()->isVisibleTo(pane));
    EXPECT_TRUE(pane->enableButton()->isEnabled());
    EXPECT_FALSE(pane->detailRows()->isEnabled()) << "greyed while notifications are off";

    pane->enableButton()->click();
    // The click only starts the request; the preference turns on once the answer is in. The switch
    // may follow the model a little later, hence the second wait, whose result is dropped because
    // the expectations after it report a failure better.
    ASSERT_TRUE(test::waitUntil([&] { return model.settings().notificationPreferences().enabled; }));
    test::waitUntil([&] { return pane->enabledSwitch()->isVisibleTo(pane); });
    EXPECT_TRUE(pane->enabledSwitch()->isOn());
    EXPECT_TRUE(pane->detailRows()->isEnabled());

    // The server goes away: turning notifications off and asking again finds nobody.
    server.release();
    // Turning off needs no answer from a server, so the preference is checked straight after the
    // click without a wait.
    pane->enabledSwitch()->click();
    ASSERT_FALSE(model.settings().notificationPreferences().enabled);
    test::waitUntil([] { return false; }, 50);
    pane->enableButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model.notificationsBlocked(); }));
    // Waits for any text other than the old one, so a wrong new text shows up in the comparison
    // below instead of as a bare timeout.
    test::waitUntil([&] { return pane->permissionRow()->detail()->text() != "Allowed by the desktop"; });
    EXPECT_EQ(pane->permissionRow()->detail()->text().toStdString(),
              std::string(NotificationService::kNoServerText));
    EXPECT_FALSE(model.settings().notificationPreferences().enabled);
}

// With no notification service on the desktop, "Enable…" cannot turn notifications on: the row
// says why, and pressing it says so too, though nothing on the row changes.
TEST(SettingsPermissionTest, EnableWithoutANotificationServiceSaysWhy) {
    test::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";
    test::ModelHarness harness;
    harness.defaults->setString("language", "en");
    ModelCore& model = harness.build();
    NotificationService service(harness.root(), *harness.defaults, bus.connect(QStringLiteral("service")));
    // No server object exists on this bus, and the model reports the block before anything is
    // pressed. The row therefore shows the reason from the start.
    ASSERT_TRUE(test::waitUntil([&] { return model.notificationsBlocked(); }));

    std::unique_ptr<QWidget> page(createSettingsPage(SettingsPane::notifications, model.facets(), nullptr));
    auto* screen = qobject_cast<SettingsScreenView*>(page.get());
    auto* pane = qobject_cast<NotificationsPaneView*>(screen->paneContent());
    ASSERT_NE(pane, nullptr);
    const QString why = QString::fromLatin1(NotificationService::kNoServerText);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), why);
    ASSERT_TRUE(pane->enableButton()->isVisibleTo(pane));
    ASSERT_TRUE(pane->enableButton()->isEnabled());
    // Nothing has been announced yet, so a message seen after the click must come from that click.
    EXPECT_EQ(Announcer::lastMessage(pane), QString());

    pane->enableButton()->click();
    // The row already shows this text, so the announcement is the only visible sign that the press
    // was answered.
    EXPECT_TRUE(test::waitUntil([&] { return Announcer::lastMessage(pane) == why; }))
        << Announcer::lastMessage(pane).toStdString();
    EXPECT_FALSE(model.settings().notificationPreferences().enabled);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), why);
    EXPECT_TRUE(pane->enableButton()->isEnabled()) << "asking again stays possible";
}

// The setup's behaviour step asks as the pane does: Space on "Enable…" gets the service's answer
// said, and the keyboard stays on the step's controls above the button where the button goes,
// never handed on to the media switch below it, whose next Space would start watching players.
TEST(SettingsPermissionTest, TheSetupsEnableSaysTheAnswerAndKeepsTheKeyboardOffTheNextSwitch) {
    // Bus, model and page are made anew in each pass, so the preference enabled in the first
    // cannot leak into the second.
    for (const bool withService : {true, false}) {
        SCOPED_TRACE(withService ? "a notification service answers" : "no notification service");
        test::PrivateBus bus;
        if (!bus.isRunning())
            GTEST_SKIP() << "needs dbus-daemon";
        test::FakeNotificationServer server(bus.address());
        if (withService) {
            ASSERT_TRUE(server.own());
        }
        test::ModelHarness harness;
        harness.defaults->setString("language", "en");
        ModelCore& model = harness.build();
        NotificationService service(harness.root(), *harness.defaults,
                                    bus.connect(QStringLiteral("service")));
        ASSERT_TRUE(test::waitUntil([&] {
            return withService ? model.notificationPermissionText() == "Allowed by the desktop"
                               : model.notificationsBlocked();
        }));

        SetupPage page(model.facets());
        page.resize(900, 420);
        // Keyboard focus needs a shown and active window, unlike the pane tests above, which get
        // by with an unshown page.
        page.show();
        QApplication::setActiveWindow(&page);
        // The rail is indexed by the step's enum value, so its entries must stay in the order of
        // SetupStep. Delivering and flushing come before the lookups so that the step's controls
        // are in place.
        page.view().railEntries()[static_cast<std::size_t>(SetupStep::behavior)]->click();
        test::ModelHarness::deliver();
        page.flush();
        // Finds a control by its accessible name and skips hidden ones, so a widget of the same
        // name on a step not shown is not picked. Returns null if none matches.
        const auto named = [&page](const QString& name) -> QWidget* {
            for (QWidget* widget : page.findChildren<QWidget*>())
                if (widget->accessibleName() == name && widget->isVisible())
                    return widget;
            return nullptr;
        };
        auto* enable = qobject_cast<QPushButton*>(named("Enable notifications"));
        ASSERT_NE(enable, nullptr);
        ASSERT_TRUE(enable->isEnabled());
        QWidget* const refresh = named("Refresh automatically");
        ASSERT_NE(refresh, nullptr);
        enable->setFocus(Qt::TabFocusReason);
        QTest::keyClick(enable, Qt::Key_Space);

        const QString answer = withService ? QStringLiteral("Allowed by the desktop")
                                           : QString::fromLatin1(NotificationService::kNoServerText);
        EXPECT_TRUE(test::waitUntil([&] {
            // Flushing on every poll lets the page apply what has arrived before the message is
            // compared.
            page.flush();
            return Announcer::lastMessage(&page) == answer;
        })) << Announcer::lastMessage(&page).toStdString();
        EXPECT_EQ(model.settings().notificationPreferences().enabled, withService);
        EXPECT_EQ(enable->isVisible(), !withService);
        // With a service the button hides and focus must land on "Refresh automatically"; without
        // one the button stays visible and keeps the focus.
        QWidget* const holder = withService ? refresh : enable;
        EXPECT_EQ(QApplication::focusWidget(), holder)
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->accessibleName().toStdString()
                    : std::string("nothing"));
        EXPECT_FALSE(model.settings().mediaEnabled());
    }
}

} // namespace
} // namespace quillbrook
