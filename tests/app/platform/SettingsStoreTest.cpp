/*
 * Tests SettingsStore against real files in temporary folders: typed reads, delayed writes, and
 * what happens when the file or its folder is not as expected. Setters change the store in memory
 * and leave a pending change, which reaches the disk through the event loop after the save delay
 * or at once through flush(). Many tests therefore write with one store and read with a second one
 * on the same path, so that the values checked come from the file.
 */
#include "app/platform/SettingsStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>
#include <limits>
#include <string>

#include <sys/stat.h>

namespace quillbrook {
namespace {

TEST(SettingsStoreTest, TypedReadsFallBackToNothingOnWrongTypes) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    {
        // Several keys hold a value of another type than the one asked for below: text for a bool,
        // a number for text, and a list that mixes text with a number.
        std::ofstream out(file);
        out << R"({"showDeployCard":"yes","hoverDelay":5,"panelSize":"large","sectionOrder":["a",1],)"
               R"("toolTabs":["x","y"],"compactStyle":3,"automaticRefresh":"YES","focus":{"phase":"ready"}})";
    }
    SettingsStore store(file);
    EXPECT_EQ(store.boolValue("showDeployCard"), std::nullopt);
    // The file holds the integer 5; a whole number still reads as a double.
    EXPECT_EQ(store.doubleValue("hoverDelay"), 5.0);
    EXPECT_EQ(store.stringValue("panelSize"), "large");
    EXPECT_EQ(store.stringValue("compactStyle"), std::nullopt);
    // One element of the wrong type makes the whole list absent; the "a" is not returned alone.
    EXPECT_EQ(store.stringList("sectionOrder"), std::nullopt);
    EXPECT_EQ(store.stringList("toolTabs"), (std::vector<std::string>{"x", "y"}));
    // The lenient read takes the text "YES" as true and answers false for a missing key, where
    // boolValue would answer nothing.
    EXPECT_TRUE(store.lenientBool("automaticRefresh"));
    EXPECT_FALSE(store.lenientBool("missing"));
    EXPECT_EQ(store.jsonText("focus"), R"({"phase":"ready"})");
}

TEST(SettingsStoreTest, WritesAreCoalescedAtomicAndPrivate) {
    test::TemporaryFolder folder;
    // The Quillbrook folder does not exist yet: the store has to create it, and its mode is
    // checked below.
    const auto file = folder.path() / "Quillbrook" / "settings.json";
    {
        SettingsStore store(file);
        store.setSaveDelay(20);
        store.setBool("soundEnabled", false);
        store.setDouble("soundVolume", 0.25);
        store.setStringList("hiddenSections", {"Focus", "Notes"});
        EXPECT_TRUE(store.setJsonText("refresh.github.v1", "{}"));
        // Text that does not parse is refused and leaves no key behind, as the reread store
        // confirms at the end.
        EXPECT_FALSE(store.setJsonText("broken", "{"));
        // No event has been processed since the first setter, so the delayed save cannot have run,
        // however short the delay.
        EXPECT_FALSE(std::filesystem::exists(file));
        QElapsedTimer timer;
        timer.start();
        // The save needs a running event loop. The limit of five seconds turns a save that never
        // comes into a failed check instead of a hang.
        while (store.hasPendingChanges() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(store.hasPendingChanges());
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: owner only, for
    // the file and then for its folder.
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

// Whatever stands in the file's place and cannot be read (cases that fail for root too) is moved
// aside before the first write, and the start never blocks on it.
TEST(SettingsStoreTest, UnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    namespace fs = std::filesystem;
    // For each case, make puts an obstacle at the settings path and kept checks that the same
    // thing now stands at the aside path. The link case points to its own name, so following it
    // can never end; its check uses symlink_status, which looks at the link itself.
    const struct {
        const char* label;
        void (*make)(const fs::path& file);
        bool (*kept)(const fs::path& aside);
    } cases[] = {
        {"not JSON", [](const fs::path& file) { std::ofstream(file) << "{not json"; },
         [](const fs::path& aside) { return test::readFile(aside) == "{not json"; }},
        {"a JSON array", [](const fs::path& file) { std::ofstream(file) << "[1]"; },
         [](const fs::path& aside) { return test::readFile(aside) == "[1]"; }},
        {"an object nested past the readers' depth",
         [](const fs::path& file) {
             // Valid JSON, refused for its depth alone. The size checked below is 12 characters
             // for {"language": plus 600 opening and 600 closing brackets plus the last brace,
             // 1213 in all.
             std::ofstream(file) << "{\"language\":" << std::string(600, '[') << std::string(600, ']') << "}";
         },
         [](const fs::path& aside) { return test::readFile(aside).size() == 1'213; }},
        {"a folder",
         [](const fs::path& file) {
             // The file inside shows that the folder was moved with its contents and not emptied
             // or made anew.
             fs::create_directory(file);
             std::ofstream(file / "inside") << "kept";
         },
         [](const fs::path& aside) { return test::readFile(aside / "inside") == "kept"; }},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         [](const fs::path& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
        {"a loop of links", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         [](const fs::path& aside) { return fs::is_symlink(fs::symlink_status(aside)); }},
    };
    for (const auto& c : cases) {
        test::TemporaryFolder folder;
        const auto file = folder.path() / "settings.json";
        c.make(file);
        // For the FIFO, an ordinary blocking open for reading would hang here, since nothing ever
        // opens the other end for writing.
        SettingsStore store(file);
        // The deeply nested case does contain this key, so the check also shows that nothing is
        // taken from a file that was refused.
        EXPECT_FALSE(store.contains("language")) << c.label;
        store.setString("language", "es");
        // Moving the obstacle aside belongs to the write, so flush() succeeds only if both steps
        // do.
        ASSERT_TRUE(store.flush()) << c.label;
        EXPECT_TRUE(c.kept(folder.path() / "settings.json.unreadable")) << c.label;
        EXPECT_EQ(SettingsStore(file).stringValue("language"), "es") << c.label;
    }
}

// A settings file kept as a link (as dotfile managers keep it) is read through it and stays a
// link: each write replaces the file it leads to.
TEST(SettingsStoreTest, ASettingsFileKeptAsALinkStaysOne) {
    namespace fs = std::filesystem;
    test::TemporaryFolder folder;
    fs::create_directories(folder.path() / "config" / "Quillbrook");
    fs::create_directories(folder.path() / "dotfiles");
    const auto file = folder.path() / "config" / "Quillbrook" / "settings.json";
    const auto target = folder.path() / "dotfiles" / "quillbrook-settings.json";
    std::ofstream(target) << R"({"language":"es"})";
    // A relative target is resolved from the folder of the link, config/Quillbrook, so two steps
    // up lead to the temporary folder. Resolving it from the working directory would miss the
    // file.
    fs::create_symlink("../../dotfiles/quillbrook-settings.json", file);
    {
        SettingsStore store(file);
        EXPECT_EQ(store.stringValue("language"), "es");
        store.setString("panelSize", "large");
        ASSERT_TRUE(store.flush());
    }
    // symlink_status does not follow the link; a write that renamed a new file over the link would
    // leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(SettingsStore(target).stringValue("panelSize"), "large");
    // The link was readable, so it must not have been treated as an obstacle and moved aside.
    EXPECT_FALSE(fs::exists(folder.path() / "config" / "Quillbrook" / "settings.json.unreadable"));
}

TEST(SettingsStoreTest, AnEarlierCopyAsideIsKeptAndTheNextTakesANumber) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    // Each round overwrites the good file left by the round before with text that cannot be read,
    // so each flush has to find a free name: first without a number, then .2, then .3.
    for (const char* text : {"{first hand edit", "{second hand edit", "[third]"}) {
        std::ofstream(file) << text;
        SettingsStore store(file);
        store.setString("language", "es");
        ASSERT_TRUE(store.flush()) << text;
    }
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable"), "{first hand edit");
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable.2"), "{second hand edit");
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable.3"), "[third]");
    EXPECT_EQ(SettingsStore(file).stringValue("language"), "es");
}

TEST(SettingsStoreTest, WhatCannotBeKeptAsideIsNeverReplaced) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    std::filesystem::create_directory(file);
    std::ofstream(file / "inside") << "mine";
    // Every name a copy may take is taken, the first by a folder of its own.
    std::filesystem::create_directory(folder.path() / "settings.json.unreadable");
    std::ofstream(folder.path() / "settings.json.unreadable" / "older") << "older";
    // With the plain name taken above, numbers 2 to 1000 use up the rest. Each file holds its own
    // number, so an overwritten one would show.
    for (int number = 2; number <= 1000; ++number)
        std::ofstream(folder.path() / ("settings.json.unreadable." + std::to_string(number))) << number;
    SettingsStore store(file);
    store.setString("language", "es");
    // With no free name the write gives up before touching the folder in its way. The change stays
    // pending, so it is not lost and a later flush can try again.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(test::readFile(file / "inside"), "mine");
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable" / "older"), "older");
    EXPECT_EQ(test::readFile(folder.path() / "settings.json.unreadable.1000"), "1000");
}

TEST(SettingsStoreTest, OnlyTheTemporariesOfInterruptedWritesAreRemovedAtStart) {
    namespace fs = std::filesystem;
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    std::ofstream(file) << R"({"language":"es"})";
    // A name counts as a leftover only with the leading dot, this store's own file name, the
    // partial marker and exactly six letters or digits. So "Ab12cd" goes, while five or seven
    // characters, or a hyphen among the six, keep the file.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {".settings.json.quillbrook-partial-Ab12cd", true},
        {".settings.json.quillbrook-partial-unread", true},
        {".settings.json.quillbrook-partial-ab12c", false},
        {".settings.json.quillbrook-partial-ab12cde", false},
        {"settings.json.quillbrook-partial-ab12cd", false},
        {".workspace.json.quillbrook-partial-ab12cd", false},
        {".settings.json.quillbrook-partial-a-12cd", false},
        {"settings.json.unreadable", false},
        // A user's own hidden copies, named as temporaries once were.
        {".settings.json.before", false},
        {".settings.json.Ab12cd", false},
    };
    for (const auto& c : cases)
        std::ofstream(folder.path() / c.name) << "x";
    // These two names fit the pattern, but one is a folder and the other a link, and only regular
    // files may be removed.
    fs::create_directory(folder.path() / ".settings.json.quillbrook-partial-fold3r");
    fs::create_symlink(file, folder.path() / ".settings.json.quillbrook-partial-l1nked");

    // The removal happens in the constructor; no write is needed to set it off.
    SettingsStore store(file);
    EXPECT_EQ(store.stringValue("language"), "es");
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder.path() / ".settings.json.quillbrook-partial-fold3r"));
    // The link itself has to survive, so it is examined without following it.
    EXPECT_TRUE(
        fs::is_symlink(fs::symlink_status(folder.path() / ".settings.json.quillbrook-partial-l1nked")));
    EXPECT_TRUE(fs::exists(file));
}

TEST(SettingsStoreTest, FailedWriteIsToldUntilAWriteSucceeds) {
    test::TemporaryFolder folder;
    // The settings folder cannot be made: a file stands in its place.
    const auto blocker = folder.path() / "config";
    std::ofstream(blocker) << "not a folder";
    SettingsStore store(blocker / "settings.json");
    std::vector<bool> told;
    QObject::connect(&store, &SettingsStore::writeFailedChanged,
                     [&told](bool failed) { told.push_back(failed); });

    store.setString("language", "es");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.writeFailed());
    store.setString("language", "en");
    EXPECT_FALSE(store.flush());
    // Two flushes failed but the signal came once: it reports a change of state, not each failure.
    EXPECT_EQ(told, std::vector<bool>{true}) << "told once while it keeps failing";

    std::filesystem::remove(blocker);
    // No setter is called in between: the change kept from the failed flushes is what gets
    // written, once the folder can be made.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.writeFailed());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(SettingsStore(blocker / "settings.json").stringValue("language"), "en");
}

// Text that is not UTF-8 is stored with U+FFFD instead of failing this and every later write.
TEST(SettingsStoreTest, MalformedTextNeverStopsLaterWrites) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "settings.json";
    SettingsStore store(file);
    // The length is given because the bytes are the point: 0xC3 opens a two-byte character, but
    // "(" cannot continue it. Only the 0xC3 becomes U+FFFD, and the "(" after it is kept.
    store.setString("projectName", std::string("caf\xC3(", 5));
    // 0xFF occurs nowhere in valid UTF-8, so the whole element turns into one U+FFFD while its
    // neighbour stays as it was.
    store.setStringList("hiddenSections", {std::string("\xFF", 1), "Notes"});
    ASSERT_TRUE(store.flush());
    // A second write is needed to show that the malformed values, still held by the store, do not
    // make it fail.
    store.setString("language", "es");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    SettingsStore reread(file);
    EXPECT_EQ(reread.stringValue("projectName"), "caf\uFFFD(");
    EXPECT_EQ(reread.stringList("hiddenSections"), (std::vector<std::string>{"\uFFFD", "Notes"}));
    EXPECT_EQ(reread.stringValue("language"), "es");
}

TEST(SettingsStoreTest, NonFiniteDoublesReadAsAbsent) {
    test::TemporaryFolder folder;
    SettingsStore store(folder.path() / "settings.json");
    // JSON has no form for infinity. The read comes from the same store without a flush, so the
    // value must already be absent in memory.
    store.setDouble("hoverDelay", std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.doubleValue("hoverDelay"), std::nullopt);
}

} // namespace
} // namespace quillbrook
