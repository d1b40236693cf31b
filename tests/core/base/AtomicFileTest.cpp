#include "core/base/AtomicFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace quillbrook {
namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(AtomicFileTest, WritesWithModeAndReplacesWholeFile) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "data.json";
    writeFileAtomically(file, "first version, longer");
    writeFileAtomically(file, "second");
    EXPECT_EQ(test::readFile(file), "second");
    EXPECT_EQ(modeOf(file), 0600u);
    // Nothing but the target is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFileTest, FailureLeavesThePreviousFileAndNoTemporary) {
    test::TemporaryFolder folder;
    // A folder in the target's place cannot be replaced by a file, even by root.
    const auto target = folder.path() / "occupied";
    std::filesystem::create_directory(target);
    std::filesystem::path inside = target / "keep.txt";
    writeFileAtomically(inside, "kept");
    EXPECT_THROW(writeFileAtomically(target, "new"), std::system_error);
    EXPECT_EQ(test::readFile(inside), "kept");
    EXPECT_THROW(writeFileAtomically(inside / "below-a-file", "x"), std::system_error);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// A copy stands whole under its name or not at all: a source that is no regular file (a FIFO is
// refused, not waited on) or a target that cannot be replaced leaves nothing but what was there.
TEST(AtomicFileTest, ACopyIsWholeOrNothing) {
    test::TemporaryFolder folder;
    const auto source = folder.path() / "source.json";
    const std::string bytes(200 * 1024, 'q');
    writeFileAtomically(source, bytes, 0644);
    const auto copy = folder.path() / "copy.json";
    copyFileAtomically(source, copy);
    EXPECT_EQ(test::readFile(copy), bytes);
    EXPECT_EQ(modeOf(copy), 0600u);

    const auto fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto occupied = folder.path() / "occupied";
    std::filesystem::create_directory(occupied);
    const struct {
        const char* what;
        std::filesystem::path from;
        std::filesystem::path to;
    } refused[] = {
        {"a missing source", folder.path() / "missing", folder.path() / "a.json"},
        {"a FIFO", fifo, folder.path() / "b.json"},
        {"a folder", occupied, folder.path() / "c.json"},
        {"a folder in the target's place", source, occupied},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(copyFileAtomically(row.from, row.to), std::system_error);
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"source.json", "copy.json", "fifo", "occupied"}));
    EXPECT_TRUE(std::filesystem::is_empty(occupied));
}

// A file kept as a symbolic link (as dotfile managers keep them) stays one: the write replaces,
// atomically and in its own folder, the file the chain of links leads to. A link to nothing makes
// that file where its folder exists; a loop of links, or a link into a missing folder, fails and
// leaves the link as it is.
TEST(AtomicFileTest, AWriteThroughALinkReplacesWhatItLeadsTo) {
    namespace fs = std::filesystem;
    test::TemporaryFolder root;
    const fs::path data = root.path() / "data";
    const fs::path dotfiles = root.path() / "dotfiles";
    fs::create_directories(data);
    fs::create_directories(dotfiles / "deeper");
    writeFileAtomically(dotfiles / "absolute.json", "old");
    writeFileAtomically(dotfiles / "deeper" / "chained.json", "old");

    struct Case {
        const char* what;
        const char* name;
        fs::path linkTo;  // what the link in the data folder holds
        fs::path landsIn; // the file written; empty when the write fails
    };
    fs::create_symlink("../dotfiles/hop.json", data / "hop");
    fs::create_symlink("deeper/chained.json", dotfiles / "hop.json");
    fs::create_symlink(data / "loop-b", data / "loop-a");
    fs::create_symlink("loop-a", data / "loop-b");
    const std::vector<Case> cases = {
        {"an absolute link", "absolute", dotfiles / "absolute.json", dotfiles / "absolute.json"},
        {"a relative link to another link", "chained", "hop", dotfiles / "deeper" / "chained.json"},
        {"a link to nothing, in a folder that exists", "fresh", "../dotfiles/fresh.json",
         dotfiles / "fresh.json"},
        {"a link into a missing folder", "nowhere", "../gone/settings.json", {}},
        {"a loop of links", "looped", "loop-a", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const fs::path link = data / row.name;
        fs::create_symlink(row.linkTo, link);
        if (row.landsIn.empty()) {
            EXPECT_THROW(writeFileAtomically(link, "new"), std::system_error);
        } else {
            ASSERT_NO_THROW(writeFileAtomically(link, "new"));
            EXPECT_EQ(test::readFile(row.landsIn), "new");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(row.landsIn)));
            EXPECT_EQ(modeOf(row.landsIn), 0600u);
        }
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced";
        EXPECT_EQ(fs::read_symlink(link), row.linkTo);
    }
    EXPECT_FALSE(fs::exists(root.path() / "gone"));
    // A copy goes through a link in the same way.
    copyFileAtomically(dotfiles / "absolute.json", data / "hop");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / "hop")));
    EXPECT_EQ(test::readFile(dotfiles / "deeper" / "chained.json"), "new");

    // Nothing but the files and links is left in either folder.
    std::set<std::string> names;
    for (const fs::path& folder : {data, dotfiles, dotfiles / "deeper"})
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"hop", "loop-a", "loop-b", "absolute", "chained", "fresh",
                                            "nowhere", "looped", "absolute.json", "hop.json", "fresh.json",
                                            "deeper", "chained.json"}));
    EXPECT_TRUE(fs::equivalent(finalLinkTarget(data / "chained"), dotfiles / "deeper" / "chained.json"));
    EXPECT_EQ(finalLinkTarget(data / "plain.json"), data / "plain.json");
    try {
        finalLinkTarget(data / "looped");
        ADD_FAILURE() << "a loop was followed";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::too_many_symbolic_link_levels);
    }
}

TEST(AtomicFileTest, PrivateDirectoryIsCreatedAndTightened) {
    test::TemporaryFolder folder;
    const auto nested = folder.path() / "a" / "Quillbrook";
    ensurePrivateDirectory(nested);
    EXPECT_EQ(modeOf(nested), 0700u);
    std::filesystem::permissions(nested, std::filesystem::perms::all);
    ensurePrivateDirectory(nested);
    EXPECT_EQ(modeOf(nested), 0700u);
}

} // namespace
} // namespace quillbrook
