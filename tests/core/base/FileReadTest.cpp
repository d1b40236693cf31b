#include "core/base/FileRead.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace quillbrook {
namespace {

namespace fs = std::filesystem;

TEST(FileReadTest, ReadsUpToOneBytePastTheLimit) {
    test::TemporaryFolder folder;
    const fs::path file = folder.path() / "config";
    std::ofstream(file) << std::string(100, 'x');
    EXPECT_EQ(readRegularFile(file, 100).size(), 100u);
    EXPECT_EQ(readRegularFile(file, 1000).size(), 100u);
    EXPECT_EQ(readRegularFile(file, 99).size(), 100u) << "one byte more tells the file is larger";
    EXPECT_EQ(readRegularFile(file, 10).size(), 11u);

    std::ofstream(folder.path() / "empty").flush();
    EXPECT_EQ(readRegularFile(folder.path() / "empty", 10), "");
}

TEST(FileReadTest, RefusesWhatIsNotARegularFileWithoutHanging) {
    test::TemporaryFolder folder;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zeroLink = folder.path() / "zero";
    fs::create_symlink("/dev/zero", zeroLink);

    for (const fs::path& path : {fifo, zeroLink, folder.path(), folder.path() / "missing"})
        EXPECT_THROW(readRegularFile(path, 100), fs::filesystem_error) << path;
}

TEST(FileReadTest, FollowsALinkToARegularFile) {
    test::TemporaryFolder folder;
    std::ofstream(folder.path() / "real") << "content";
    fs::create_symlink(folder.path() / "real", folder.path() / "link");
    EXPECT_EQ(readRegularFile(folder.path() / "link", 100), "content");
}

} // namespace
} // namespace quillbrook
