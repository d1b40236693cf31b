#include "app/platform/SingleInstance.h"
#include "support/EventWait.h"
#include "support/Files.h"
#include "support/PrivateBus.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace {

// Every file below `folder`, so a test sees whether a process wrote anything there.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(entry.path());
    return found;
}

TEST(SingleInstanceTest, TheFirstClaimOwnsTheNameAndALaterOneHandsOver) {
    test::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    SingleInstance first(bus.connect(QStringLiteral("first")));
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    EXPECT_EQ(first.claim(), SingleInstance::Claim::owner);

    // The second claim blocks while it waits for the answer, so the owner answers from another
    // process: the application itself, started on the same bus with an empty home.
    test::TemporaryFolder home;
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    const QString root = QString::fromStdString(home.path().string());
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    // It must leave before it needs a display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QB_APPLICATION_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000))
        << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return opened.count() == 1; }));
    EXPECT_TRUE(filesUnder(home.path()).empty());
}

TEST(SingleInstanceTest, WithoutABusTheApplicationRunsUnguarded) {
    SingleInstance lonely(QDBusConnection(QStringLiteral("no-such-connection")));
    EXPECT_EQ(lonely.claim(), SingleInstance::Claim::unavailable);
}

TEST(SingleInstanceTest, AnOwnerThatDoesNotAnswerIsReportedAsSilent) {
    test::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    // Someone else holds the name but exports nothing.
    QDBusConnection squatter = bus.connect(QStringLiteral("squatter"));
    ASSERT_TRUE(squatter.registerService(QString::fromLatin1(SingleInstance::kServiceName)));
    SingleInstance later(bus.connect(QStringLiteral("later")));
    EXPECT_EQ(later.claim(2000), SingleInstance::Claim::ownerSilent);
}

} // namespace
} // namespace quillbrook
