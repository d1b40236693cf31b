#include "app/platform/SettingsStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>
#include <limits>

#include <sys/stat.h>

namespace quillbrook {
namespace {

TEST(SettingsStoreTest, TypedReadsFallBackToNothingOnWrongTypes) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    {
        std::ofstream out(file);
        out << R"({"showDeployCard":"yes","hoverDelay":5,"panelSize":"large","sectionOrder":["a",1],)"
               R"("toolTabs":["x","y"],"compactStyle":3,"automaticRefresh":"YES","focus":{"phase":"ready"}})";
    }
    SettingsStore store(file);
    EXPECT_EQ(store.boolValue("showDeployCard"), std::nullopt);
    EXPECT_EQ(store.doubleValue("hoverDelay"), 5.0);
    EXPECT_EQ(store.stringValue("panelSize"), "large");
    EXPECT_EQ(store.stringValue("compactStyle"), std::nullopt);
    EXPECT_EQ(store.stringList("sectionOrder"), std::nullopt);
    EXPECT_EQ(store.stringList("toolTabs"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(store.lenientBool("automaticRefresh"));
    EXPECT_FALSE(store.lenientBool("missing"));
    EXPECT_EQ(store.jsonText("focus"), R"({"phase":"ready"})");
}

TEST(SettingsStoreTest, WritesAreCoalescedAtomicAndPrivate) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "Quillbrook" / "settings.json";
    {
        SettingsStore store(file);
        store.setSaveDelay(20);
        store.setBool("soundEnabled", false);
        store.setDouble("soundVolume", 0.25);
        store.setStringList("hiddenSections", {"Focus", "Notes"});
        EXPECT_TRUE(store.setJsonText("refresh.github.v1", "{}"));
        EXPECT_FALSE(store.setJsonText("broken", "{"));
        EXPECT_FALSE(std::filesystem::exists(file));
        QElapsedTimer timer;
        timer.start();
        while (store.hasPendingChanges() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(store.hasPendingChanges());
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    SettingsStore reread(file);
    EXPECT_EQ(reread.boolValue("soundEnabled"), false);
    EXPECT_EQ(reread.doubleValue("soundVolume"), 0.25);
    EXPECT_EQ(reread.stringList("hiddenSections"), (std::vector<std::string>{"Focus", "Notes"}));
    EXPECT_EQ(reread.jsonText("refresh.github.v1"), "{}");
    EXPECT_FALSE(reread.contains("broken"));
}

TEST(SettingsStoreTest, UnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    {
        std::ofstream out(file);
        out << "{not json";
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.contains("language"));
    store.setString("language", "es");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable"), "{not json");
    EXPECT_EQ(SettingsStore(file).stringValue("language"), "es");
}

TEST(SettingsStoreTest, NonFiniteDoublesReadAsAbsent) {
    test::TemporaryFolder folder;
    SettingsStore store(folder.path() / "settings.json");
    store.setDouble("hoverDelay", std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.doubleValue("hoverDelay"), std::nullopt);
}

} // namespace
} // namespace quillbrook
