/*
 * Checks the translation of portal values into a colour scheme, then runs PortalDesktopSettings
 * against a fake portal on a private session bus. The second test goes through a fixed order: no
 * portal, first read, a forged signal, real changes, odd values. Changes reach the settings object
 * only while events are processed, so the checks wait for a condition with a time limit. Where
 * nothing is expected to happen, a fixed time is waited out instead.
 */
#include "app/platform/PortalDesktopSettings.h"
#include "support/EventWait.h"
#include "support/FakePortalSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <functional>

namespace quillbrook {
namespace portal_settings_test {

using Scheme = DesktopSettings::ColorScheme;

TEST(PortalDesktopSettingsTest, ColorSchemeNumbers) {
    struct Case {
        QVariant value;
        Scheme expected;
    };
    // The last case wraps 1 in two layers of QDBusVariant, so unwrapping a single layer would not
    // reach the number.
    const Case cases[] = {
        {QVariant(1u), Scheme::dark},
        {QVariant(2u), Scheme::light},
        {QVariant(0u), Scheme::noPreference},
        {QVariant(7u), Scheme::noPreference},
        {QVariant(QStringLiteral("dark")), Scheme::noPreference},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), Scheme::dark}};
    for (const Case& c : cases)
        EXPECT_EQ(PortalDesktopSettings::colorSchemeFromValue(c.value), c.expected) << c.value.typeName();
}

// Without a portal nothing is preferred. Then a fake portal owns its name on the private bus; an
// intruder sending the same change signal is not heard. (One test: tests run in parallel on one bus.)
TEST(PortalDesktopSettingsTest, ReadsAndFollowsThePortalOnly) {
    if (!test::onPrivateSessionBus())
        GTEST_SKIP() << "needs the private session bus of scripts/headless";
    {
        PortalDesktopSettings absent(QDBusConnection::sessionBus());
        // The condition never holds, so this processes events for the full 300 ms and gives a
        // failed read time to show any effect.
        test::waitUntil([] { return false; }, 300);
        EXPECT_EQ(absent.colorScheme(), Scheme::noPreference);
        EXPECT_FALSE(absent.reduceMotion());
    }
    // Named connections give the fake portal and the intruder bus names of their own, apart from
    // the shared sessionBus() connection that the settings use.
    QDBusConnection portalBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
    QDBusConnection intruder =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    const QString appearance = QString::fromLatin1(PortalDesktopSettings::kAppearanceNamespace);
    const QString interface = QString::fromLatin1(PortalDesktopSettings::kInterfaceNamespace);
    {
        test::FakePortalSettings portal;
        portal.set(appearance, QStringLiteral("color-scheme"), 1u);
        // The sense is inverted: animations off must read as reduceMotion() true.
        portal.set(interface, QStringLiteral("enable-animations"), false);
        ASSERT_TRUE(portal.publish(portalBus));

        PortalDesktopSettings settings(QDBusConnection::sessionBus());
        EXPECT_EQ(settings.colorScheme(), Scheme::noPreference); // until the answer arrives
        ASSERT_TRUE(test::waitUntil(
            [&] { return settings.colorScheme() == Scheme::dark && settings.reduceMotion(); }));

        // The spy starts after the first answer has been taken in, so it counts later changes
        // only.
        QSignalSpy spy(&settings, &DesktopSettings::changed);
        test::FakePortalSettings::announce(intruder, appearance, QStringLiteral("color-scheme"), 2u);
        test::waitUntil([] { return false; }, 200);
        EXPECT_EQ(settings.colorScheme(), Scheme::dark);
        EXPECT_EQ(spy.count(), 0);

        portal.change(portalBus, appearance, QStringLiteral("color-scheme"), 2u);
        ASSERT_TRUE(test::waitUntil([&] { return settings.colorScheme() == Scheme::light; }));
        portal.change(portalBus, interface, QStringLiteral("enable-animations"), true);
        ASSERT_TRUE(test::waitUntil([&] { return !settings.reduceMotion(); }));
        // One change for the light scheme and one for the motion setting; the intruder's signal
        // added none.
        EXPECT_EQ(spy.count(), 2);
        // A value of the wrong type is ignored; an unknown scheme number is no preference.
        portal.change(portalBus, interface, QStringLiteral("enable-animations"), QStringLiteral("no"));
        portal.change(portalBus, appearance, QStringLiteral("color-scheme"), 9u);
        // This also acts as a fence: both signals leave on one connection in order, so once 9 has
        // taken effect the earlier "no" has been handled, and the next check is meaningful.
        ASSERT_TRUE(test::waitUntil([&] { return settings.colorScheme() == Scheme::noPreference; }));
        EXPECT_FALSE(settings.reduceMotion());
        portalBus.unregisterService(QString::fromLatin1(test::FakePortalSettings::kService));
        portalBus.unregisterObject(QString::fromLatin1(test::FakePortalSettings::kPath));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

} // namespace portal_settings_test
} // namespace quillbrook
