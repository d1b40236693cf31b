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
