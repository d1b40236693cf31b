#include "core/github/Repository.h"
#include "core/github/GitHubError.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

TEST(RepositoryTest, ParsesOwnerAndNameAsTyped) {
    const struct {
        std::string text;
        std::string owner;
        std::string name;
    } cases[] = {
        {"octocat/Hello-World", "octocat", "Hello-World"},
        {"  octocat/Hello-World \n", "octocat", "Hello-World"},
        {"Org_1/.dotfiles", "Org_1", ".dotfiles"},
        {"owner/repo.git", "owner", "repo.git"},
        {"a/" + std::string(100, 'x'), "a", std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        const Repository repository(c.text);
        EXPECT_EQ(repository.owner(), c.owner) << c.text;
        EXPECT_EQ(repository.name(), c.name) << c.text;
        EXPECT_EQ(repository.fullName(), c.owner + "/" + c.name);
    }
    EXPECT_EQ(Repository("a/b"), Repository(" a/b"));
    EXPECT_NE(Repository("a/b"), Repository("A/b"));
}

TEST(RepositoryTest, RefusesAnythingButOwnerSlashName) {
    const std::string refused[] = {
        "",
        "octocat",
        "octocat/",
        "/Hello-World",
        "octocat//Hello-World",
        "octocat/Hello-World/",
        "a/b/c",
        "octocat / Hello-World",
        "octocat/Hello World",
        "https://github.com/octocat/Hello-World",
        "./name",
        "owner/..",
        "a/" + std::string(101, 'x'),
        "owner/caf\xC3\xA9",
        "owner/na\nme",
        "owner/name%2F",
    };
    for (const std::string& text : refused) {
        try {
            Repository repository(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const GitHubError& error) {
            EXPECT_EQ(error.kind(), GitHubError::Kind::invalidRepository) << text;
            EXPECT_TRUE(error.requiresUserAction());
        }
    }
}

} // namespace
} // namespace quillbrook
