#include "core/workspace/ProjectFolder.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace quillbrook {
namespace {

namespace fs = std::filesystem;

std::string fullNameOf(const std::optional<Repository>& repository) {
    return repository ? repository->fullName() : "(none)";
}

TEST(ProjectFolderTest, RemoteFormsThatNameTheRepository) {
    const char* const remotes[] = {
        "git@github.com:octo/app.git",          "git@github.com:octo/app",
        "https://github.com/octo/app",          "https://github.com/octo/app.git",
        "https://github.com/octo/app.git/",     "https://github.com/octo/app/",
        "ssh://git@github.com:22/octo/app.git", "ssh://git@github.com/octo/app.git",
        "git://github.com/octo/app.git",        "https://user:secret@github.com/octo/app.git",
        "https://GitHub.COM/octo/app.git",      "https://github.com//octo/app",
        "https://github.com/oct%6F/app",
    };
    for (const char* remote : remotes)
        EXPECT_EQ(fullNameOf(ProjectFolder::githubRepositoryFromRemote(remote)), "octo/app") << remote;
    EXPECT_EQ(fullNameOf(ProjectFolder::githubRepositoryFromRemote("git@github.com:octo/app.git.git")),
              "octo/app.git");
}

TEST(ProjectFolderTest, RemoteFormsThatNameNothing) {
    const char* const remotes[] = {
        "",
        "http://github.com/octo/app.git",
        "https://gist.github.com/octo/app.git",
        "https://github.com.evil.example/octo/app.git",
        "https://gitlab.com/octo/app.git",
        "https://github.com/octo/app/tree/main",
        "https://github.com/octo",
        "git@github.com:/octo/app.git",
        "git@GitHub.com:octo/app.git",
        "git@gitlab.com:octo/app.git",
        "HTTPS://github.com/octo/app.git",
        "file:///github.com/octo/app.git",
        "github.com/octo/app",
        "https://github.com/octo/app%2",
        "https://github.com/octo/ap p",
    };
    for (const char* remote : remotes)
        EXPECT_EQ(ProjectFolder::githubRepositoryFromRemote(remote), std::nullopt) << remote;
}

TEST(ProjectFolderTest, GitConfigPrefersOriginThenFileOrder) {
    const struct {
        const char* label;
        const char* config;
        const char* expected;
    } cases[] = {
        {"origin after upstream",
         "[core]\n\tbare = false\n[remote \"upstream\"]\n\turl = https://github.com/up/stream.git\n"
         "[remote \"origin\"]\n\turl = git@github.com:me/fork.git\n\tfetch = "
         "+refs/heads/*:refs/remotes/origin/*\n",
         "me/fork"},
        {"origin elsewhere",
         "[remote \"upstream\"]\n  url = https://github.com/up/stream.git\n[remote \"origin\"]\n  url = "
         "https://gitlab.com/me/fork.git\n",
         "up/stream"},
        {"two urls in origin",
         "[remote \"origin\"]\nurl = https://example.com/a/b\nurl = https://github.com/me/second\n",
         "me/second"},
        {"CR LF lines and spaces around =",
         "[remote \"origin\"]\r\n\turl=  https://github.com/me/crlf.git  \r\n", "me/crlf"},
        {"U+2028 as line break", "[remote \"origin\"]\u2028url = https://github.com/me/sep\u2028", "me/sep"},
        {"url before any section", "url = https://github.com/me/loose\n", nullptr},
        {"url in a branch section", "[branch \"main\"]\n\turl = https://github.com/me/branch\n", nullptr},
        {"url in the core section", "[core]\n\turl = https://github.com/me/core\n", nullptr},
        {"dotted remote header", "[remote.origin]\n\turl = https://github.com/me/dotted\n", nullptr},
        {"capital R", "[Remote \"origin\"]\n\turl = https://github.com/me/capital\n", nullptr},
        {"header without closing quote", "[remote \"origin\n\turl = https://github.com/me/open\n", nullptr},
        {"pushurl only", "[remote \"origin\"]\n\tpushurl = https://github.com/me/push\n", nullptr},
        {"url without =", "[remote \"origin\"]\n\turl https://github.com/me/none\n", nullptr},
        {"section closes the remote", "[remote \"origin\"]\n[core]\n\turl = https://github.com/me/after\n",
         nullptr},
        {"empty remote name", "[remote \"\"]\n\turl = https://github.com/me/empty\n", "me/empty"},
        {"nothing", "", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fullNameOf(ProjectFolder::githubRepositoryFromGitConfig(c.config)),
                  c.expected ? c.expected : "(none)")
            << c.label;
}

TEST(ProjectFolderTest, GitConfigIsReadOnlyToItsCharacterLimit) {
    // 200,000 characters end with the repository's one-letter name; one more cuts it off.
    const std::string section = "[remote \"origin\"]\nurl = https://github.com/me/x";
    const std::string padding = std::string(200'000 - section.size() - 1, '#') + "\n";
    EXPECT_EQ(fullNameOf(ProjectFolder::githubRepositoryFromGitConfig(padding + section)), "me/x");
    EXPECT_EQ(ProjectFolder::githubRepositoryFromGitConfig("#" + padding + section), std::nullopt);
}

TEST(ProjectFolderTest, VercelLinkFiles) {
    const struct {
        std::string json;
        std::optional<VercelLink> expected;
    } cases[] = {
        {R"({"projectId":"prj_abc","orgId":"team_xyz","settings":{}})", VercelLink{"prj_abc", "team_xyz"}},
        {R"({"projectId":" prj_abc ","orgId":"team_xyz"})", VercelLink{"prj_abc", "team_xyz"}},
        {R"({"projectId":"prj_abc","orgId":"user_123"})", VercelLink{"prj_abc", std::nullopt}},
        {R"({"projectId":"prj_abc","orgId":"Team_123"})", VercelLink{"prj_abc", std::nullopt}},
        {R"({"projectId":"prj_abc","orgId":null})", VercelLink{"prj_abc", std::nullopt}},
        {R"({"projectId":"prj_abc"})", VercelLink{"prj_abc", std::nullopt}},
        {R"({"orgId":"team_xyz"})", std::nullopt},
        {R"({"projectId":42})", std::nullopt},
        {R"({"projectId":"prj_abc","orgId":7})", std::nullopt},
        {R"({"projectId":"prj.abc"})", std::nullopt},
        {R"({"projectId":"prj_abc","orgId":"team_x.y"})", std::nullopt},
        {R"({"projectId":""})", std::nullopt},
        {R"(["prj_abc"])", std::nullopt},
        {R"({"projectId":"prj_abc")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFolder::vercelLink(c.json), c.expected) << c.json;

    std::string padded = R"({"projectId":"prj_abc"})";
    padded.resize(100'000, ' ');
    EXPECT_TRUE(ProjectFolder::vercelLink(padded));
    padded.push_back(' ');
    EXPECT_FALSE(ProjectFolder::vercelLink(padded));
}

TEST(ProjectFolderTest, SuggestedNames) {
    const std::string fifty(50, 'n');
    const struct {
        std::string folder;
        std::string expected;
    } cases[] = {
        {"my-app", "my-app"},
        {"   ", "My project"},
        {"", "My project"},
        {"\n\u2028", "My project"},
        {fifty, std::string(40, 'n')},
        {"  two\nlines\u2029here ", "twolineshere"},
        {"raw\xE2\x80\n\xA8"
         "bytes",
         "raw\uFFFD\uFFFDbytes"},
        {"keep  inner\tspace", "keep  inner\tspace"},
        {std::string(39, 'a') + "e\u0301" + "z", std::string(39, 'a') + "e\u0301"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFolder::suggestedName(c.folder), c.expected) << c.folder;
}

TEST(ProjectFolderTest, NewFolderNames) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"my-app", true},
        {"my app ", true},
        {"\tmy app", true},
        {".hidden", false},
        {" .hidden", false},
        {"a/b", false},
        {"a:b", false},
        {"name\n", false},
        {"line\u2028sep", false},
        {"raw\xFF"
         "byte",
         false},
        {"", false},
        {"   ", false},
        {std::string(100, 'x'), true},
        {std::string(101, 'x'), false},
        {std::string(100, 'x') + " ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFolder::isValidNewFolderName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(ProjectFolderTest, BookmarksAreThePathBytes) {
    test::TemporaryFolder root;
    const fs::path folder = root.path() / "caf\u00E9 \xFF";
    fs::create_directory(folder);
    const std::string bookmark = ProjectFolder::bookmark(folder);
    EXPECT_EQ(bookmark, folder.string());
    EXPECT_EQ(ProjectFolder::resolveBookmark(bookmark), folder);
    std::ofstream(root.path() / "file") << "x";
    for (const std::string& unusable :
         {std::string(), std::string("relative/path"), (root.path() / "gone").string(),
          (root.path() / "file").string(), root.path().string() + std::string("\0x", 2)})
        EXPECT_EQ(ProjectFolder::resolveBookmark(unusable), std::nullopt) << unusable;
}

class ProjectFolderFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root.path() / ".git");
        fs::create_directories(m_root.path() / ".vercel");
    }
    fs::path gitConfig() const { return m_root.path() / ".git" / "config"; }
    fs::path vercelFile() const { return m_root.path() / ".vercel" / "project.json"; }

    test::TemporaryFolder m_root;
};

TEST_F(ProjectFolderFilesTest, ReadsFilesUpToTheirLimits) {
    EXPECT_EQ(ProjectFolder::readGitConfig(m_root.path()), std::nullopt) << "missing";
    EXPECT_EQ(ProjectFolder::readVercelProjectFile(m_root.path()), std::nullopt) << "missing";

    std::ofstream(gitConfig()) << std::string(200'000, '#');
    EXPECT_EQ(ProjectFolder::readGitConfig(m_root.path())->size(), 200'000u);
    std::ofstream(gitConfig()) << std::string(200'001, '#');
    EXPECT_EQ(ProjectFolder::readGitConfig(m_root.path()), std::nullopt);
    std::ofstream(gitConfig()) << "[remote \"origin\"]\nurl = https://github.com/me/caf\xE9\n";
    EXPECT_EQ(ProjectFolder::readGitConfig(m_root.path()), std::nullopt) << "not UTF-8";

    std::ofstream(vercelFile()) << std::string(100'000, ' ');
    EXPECT_EQ(ProjectFolder::readVercelProjectFile(m_root.path())->size(), 100'000u);
    std::ofstream(vercelFile()) << std::string(100'001, ' ');
    EXPECT_EQ(ProjectFolder::readVercelProjectFile(m_root.path()), std::nullopt);
}

TEST_F(ProjectFolderFilesTest, FindsTheRemoteAndLinkOfAFolder) {
    std::ofstream(gitConfig()) << "[remote \"origin\"]\n\turl = git@github.com:me/site.git\n";
    std::ofstream(vercelFile()) << R"({"projectId":"prj_1","orgId":"team_2"})";
    EXPECT_EQ(fullNameOf(
                  ProjectFolder::githubRepositoryFromGitConfig(*ProjectFolder::readGitConfig(m_root.path()))),
              "me/site");
    EXPECT_EQ(ProjectFolder::vercelLink(*ProjectFolder::readVercelProjectFile(m_root.path())),
              (VercelLink{"prj_1", "team_2"}));
}

TEST_F(ProjectFolderFilesTest, SpecialFilesNeitherHangNorExhaustMemory) {
    ASSERT_EQ(::mkfifo(gitConfig().c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", vercelFile());
    EXPECT_EQ(ProjectFolder::readGitConfig(m_root.path()), std::nullopt);
    EXPECT_EQ(ProjectFolder::readVercelProjectFile(m_root.path()), std::nullopt);
}

} // namespace
} // namespace quillbrook
