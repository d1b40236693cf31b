#include "app/notifications/NotificationService.h"
#include "gui/design/Announcer.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/SettingsPage.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "support/EventWait.h"
#include "support/FakeNotificationServer.h"
#include "support/ModelHarness.h"
#include "support/PrivateBus.h"

#include <QLabel>
#include <QPushButton>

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
    test::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.own());
    test::ModelHarness harness;
    harness.defaults->setString("language", "en");
    ModelCore& model = harness.build();
    NotificationService service(harness.root(), *harness.defaults, bus.connect(QStringLiteral("service")));
    ASSERT_TRUE(
        test::waitUntil([&] { return model.notificationPermissionText() == "Allowed by the desktop"; }));

    model.setSettingsPaneRequest(SettingsPane::notifications);
    std::unique_ptr<QWidget> page(createSettingsPage(SettingsPane::notifications, model.facets(), nullptr));
    auto* screen = qobject_cast<SettingsScreenView*>(page.get());
    auto* pane = qobject_cast<NotificationsPaneView*>(screen->paneContent());
    ASSERT_NE(pane, nullptr);
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), "Allowed by the desktop");
    ASSERT_TRUE(pane->enableButton()->isVisibleTo(pane));
    EXPECT_TRUE(pane->enableButton()->isEnabled());
    EXPECT_FALSE(pane->detailRows()->isEnabled()) << "greyed while notifications are off";

    pane->enableButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model.settings().notificationPreferences().enabled; }));
    test::waitUntil([&] { return pane->enabledSwitch()->isVisibleTo(pane); });
    EXPECT_TRUE(pane->enabledSwitch()->isOn());
    EXPECT_TRUE(pane->detailRows()->isEnabled());

    // The server goes away: turning notifications off and asking again finds nobody.
    server.release();
    pane->enabledSwitch()->click();
    ASSERT_FALSE(model.settings().notificationPreferences().enabled);
    test::waitUntil([] { return false; }, 50);
    pane->enableButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model.notificationsBlocked(); }));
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
    ASSERT_TRUE(test::waitUntil([&] { return model.notificationsBlocked(); }));

    std::unique_ptr<QWidget> page(createSettingsPage(SettingsPane::notifications, model.facets(), nullptr));
    auto* screen = qobject_cast<SettingsScreenView*>(page.get());
    auto* pane = qobject_cast<NotificationsPaneView*>(screen->paneContent());
    ASSERT_NE(pane, nullptr);
    const QString why = QString::fromLatin1(NotificationService::kNoServerText);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), why);
    ASSERT_TRUE(pane->enableButton()->isVisibleTo(pane));
    ASSERT_TRUE(pane->enableButton()->isEnabled());
    EXPECT_EQ(Announcer::lastMessage(pane), QString());

    pane->enableButton()->click();
    EXPECT_TRUE(test::waitUntil([&] { return Announcer::lastMessage(pane) == why; }))
        << Announcer::lastMessage(pane).toStdString();
    EXPECT_FALSE(model.settings().notificationPreferences().enabled);
    EXPECT_EQ(pane->permissionRow()->detail()->text(), why);
    EXPECT_TRUE(pane->enableButton()->isEnabled()) << "asking again stays possible";
}

} // namespace
} // namespace quillbrook
