#include "core/base/AtomicFile.h"
#include "support/Files.h"

#include <gtest/gtest.h>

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
