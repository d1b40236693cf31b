#include "core/base/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace quillbrook {
namespace {

TEST(UuidTest, RandomIdentifiersAreVersionFourUpperCaseAndDistinct) {
    std::set<Uuid> seen;
    for (int i = 0; i < 64; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string text = uuid.text();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        for (const char c : text)
            EXPECT_FALSE(c >= 'a' && c <= 'z') << text;
        EXPECT_EQ(Uuid::parse(text), uuid);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UuidTest, ParsesEitherCaseAndWritesUpperCase) {
    const auto lower = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    const auto upper = Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const auto mixed = Uuid::parse("e621E1f8-C36c-495A-93fC-0c247A3e6E5f");
    ASSERT_TRUE(lower && upper && mixed);
    EXPECT_EQ(*lower, *upper);
    EXPECT_EQ(*mixed, *upper);
    EXPECT_EQ(lower->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Uuid().text(), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidTest, RefusesAnythingButTheCanonicalForm) {
    const char* const cases[] = {
        "",
        "E621E1F8C36C495A93FC0C247A3E6E5F",       // no dashes
        "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}", // braces
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5",    // one digit short
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",  // one digit more
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",   // not hexadecimal
        "E621E1F-8C36C-495A-93FC-0C247A3E6E5F",   // dash in the wrong place
        " E621E1F8-C36C-495A-93FC-0C247A3E6E5",   // leading space
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F ",  // trailing space
    };
    for (const char* text : cases)
        EXPECT_FALSE(Uuid::parse(text)) << '"' << text << '"';
}

TEST(UuidTest, HashesEqualIdentifiersAlike) {
    const Uuid a = *Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    const Uuid b = *Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    std::unordered_set<Uuid> set{a};
    EXPECT_TRUE(set.contains(b));
}

} // namespace
} // namespace quillbrook
