#include "core/vercel/VercelConfiguration.h"

#include "core/json/StrictJson.h"
#include "core/text/MarkLimit.h"
#include "core/vercel/VercelError.h"
#include "core/vercel/VercelProjectChoice.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillbrook {
namespace {

using Text = std::optional<std::string>;

TEST(VercelConfigurationTest, AcceptsAndNormalisesIdentifiers) {
    struct Case {
        std::string projectID;
        std::string teamID;
        std::string expectedProject;
        Text expectedTeam;
    };
    const Case cases[] = {
        {"prj_abc-DEF_123", "", "prj_abc-DEF_123", std::nullopt},
        {"  my-site\n", "\tteam_x ", "my-site", "team_x"},
        {"site", "   ", "site", std::nullopt},
        {std::string(150, 'p'), std::string(150, 't'), std::string(150, 'p'), std::string(150, 't')},
        {"\xC2\xA0site\xE2\x80\xA8", "", "site", std::nullopt},
    };
    for (const Case& c : cases) {
        const VercelConfiguration configuration(c.projectID, c.teamID);
        EXPECT_EQ(configuration.projectID, c.expectedProject);
        EXPECT_EQ(configuration.teamID, c.expectedTeam);
        EXPECT_EQ(configuration.name, std::nullopt);
    }
}

TEST(VercelConfigurationTest, RefusesBadIdentifiers) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"   ", "team"}, {std::string(151, 'p'), ""}, {"site", std::string(151, 't')},
        {"my.site", ""}, {"my site", ""}, {"site", "team/other"},      {"site", "team\nx"},
        {"../etc", ""},  {"site%2F", ""}, {"caf\xC3\xA9", ""},
    };
    for (const auto& [project, team] : cases) {
        try {
            VercelConfiguration configuration(project, team);
            ADD_FAILURE() << "accepted " << project << " / " << team;
        } catch (const VercelError& error) {
            EXPECT_EQ(error.kind(), VercelError::Kind::invalidConfiguration);
        }
    }
}

TEST(VercelConfigurationTest, NameIsKeptUntrimmedAndCutToOneHundredCharacters) {
    EXPECT_EQ(VercelConfiguration("s", "", std::string(120, 'n')).name, std::string(100, 'n'));
    EXPECT_EQ(VercelConfiguration("s", "", " spaced ").name, " spaced ");
    // The cut counts user-perceived characters, never splitting one.
    std::string accented;
    for (int i = 0; i < 101; ++i)
        accented += "e\xCC\x81";
    EXPECT_EQ(VercelConfiguration("s", "", accented).name, accented.substr(0, 300));
    // A name the provider sends is drawn: each character keeps the marks limit too.
    EXPECT_EQ(VercelConfiguration("s", "", "Site " + test::withMarks(20'000)).name,
              "Site " + test::withMarks(MarkLimit::marksPerCharacter));

    EXPECT_EQ(VercelConfiguration("site", "").label(), "site");
    EXPECT_EQ(VercelConfiguration("site", "", "Marketing").label(), "Marketing");
    EXPECT_EQ(VercelConfiguration("site", "", "").label(), "");
}

TEST(VercelConfigurationTest, StoredFormRoundTripsWithoutChecks) {
    const VercelConfiguration full("site", "team_1", "Site");
    EXPECT_EQ(full.toJson().dump(), R"({"name":"Site","projectID":"site","teamID":"team_1"})");
    EXPECT_EQ(VercelConfiguration::fromJson(full.toJson()), full);
    EXPECT_EQ(VercelConfiguration("site", "").toJson().dump(), R"({"projectID":"site"})");

    // A stored value is decoded as written; checked() applies the constructor's rules again.
    const auto stored =
        VercelConfiguration::fromJson(json::parse(R"({"projectID":"a b","teamID":null,"x":1})"));
    EXPECT_EQ(stored.projectID, "a b");
    EXPECT_EQ(stored.teamID, std::nullopt);
    EXPECT_THROW(stored.checked(), VercelError);
    EXPECT_EQ(VercelConfiguration::fromJson(json::parse(R"({"projectID":" site ","name":"N"})")).checked(),
              VercelConfiguration("site", "", "N"));

    EXPECT_THROW(VercelConfiguration::fromJson(json::parse(R"({"teamID":"t"})")), DecodingError);
    EXPECT_THROW(VercelConfiguration::fromJson(json::parse(R"({"projectID":1})")), DecodingError);
    EXPECT_THROW(VercelConfiguration::fromJson(json::parse(R"({"projectID":"p","name":false})")),
                 DecodingError);
}

TEST(VercelConfigurationTest, ProjectChoiceMakesACheckedConfiguration) {
    VercelProjectChoice personal{{"prj_1", "Site", "nextjs"}, std::nullopt};
    EXPECT_EQ(personal.id(), "prj_1");
    EXPECT_EQ(personal.configuration(), VercelConfiguration("prj_1", "", "Site"));

    VercelProjectChoice teamChoice{{"prj_2", "Docs", std::nullopt}, VercelTeam{"team_9", "Acme", "acme"}};
    EXPECT_EQ(teamChoice.configuration(), VercelConfiguration("prj_2", "team_9", "Docs"));

    VercelProjectChoice odd{{"prj.3", "Odd", std::nullopt}, std::nullopt};
    EXPECT_EQ(odd.configuration(), std::nullopt);
}

} // namespace
} // namespace quillbrook
