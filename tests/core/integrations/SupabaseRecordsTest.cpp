/*
 * Checks the Supabase record types without any network: JSON text is decoded into projects and
 * services, which a snapshot then combines to pick out the unhealthy ones. Decoding is strict
 * about required fields and types, but tolerates unknown keys and null in optional fields. The
 * status helpers compare exact words.
 */
#include "core/integrations/SupabaseProject.h"
#include "core/integrations/SupabaseService.h"
#include "core/integrations/SupabaseSnapshot.h"

#include "core/json/StrictJson.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace {

TEST(SupabaseRecordsTest, ProjectLabelAndStatusWords) {
    SupabaseProject project{"abc", "Shop", std::nullopt, std::nullopt};
    EXPECT_EQ(project.label(), "Shop (abc)");
    EXPECT_FALSE(project.isHealthy());
    EXPECT_FALSE(project.isPaused());

    // Matching is case-sensitive, and healthy and paused are not opposites: COMING_UP, like an
    // absent status, is neither.
    const struct {
        const char* status;
        bool healthy;
        bool paused;
    } cases[] = {
        {"ACTIVE_HEALTHY", true, false}, {"INACTIVE", false, true},   {"active_healthy", false, false},
        {"Inactive", false, false},      {"COMING_UP", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        project.status = c.status;
        EXPECT_EQ(project.isHealthy(), c.healthy) << c.status;
        EXPECT_EQ(project.isPaused(), c.paused) << c.status;
    }
}

TEST(SupabaseRecordsTest, DecodesRealisticProjectsAndHealth) {
    const auto projects =
        SupabaseProject::decodeList(test::readFile(test::projectFixture("supabase/projects.json")));
    ASSERT_EQ(projects.size(), 2u);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(projects[0],
              (SupabaseProject{"lkjhgfdsapoiuytrewqa", "Shop", "eu-central-1", "ACTIVE_HEALTHY"}));
    EXPECT_TRUE(projects[1].isPaused());

    const auto services =
        SupabaseService::decodeHealth(test::readFile(test::projectFixture("supabase/health.json")));
    ASSERT_EQ(services.size(), 5u);
    EXPECT_EQ(services[0].name, "db");
    EXPECT_TRUE(services[0].healthy);
    EXPECT_EQ(services[2].error, "connect ECONNREFUSED 10.0.0.4:5000");
    EXPECT_FALSE(services[4].error);

    SupabaseSnapshot snapshot{projects[0], services, currentDate()};
    // The filter keeps the order of the services, so storage comes before realtime.
    const auto unhealthy = snapshot.unhealthy();
    ASSERT_EQ(unhealthy.size(), 2u);
    EXPECT_EQ(unhealthy[0].name, "storage");
    EXPECT_EQ(unhealthy[1].name, "realtime");
}

TEST(SupabaseRecordsTest, DecodesTheProvidersExampleAnswers) {
    // A second set of samples, kept apart from the project's own fixtures, holds the decoders to
    // the provider's example answers.
    const std::filesystem::path folder = test::providerExamples("supabase");
    const auto projects = SupabaseProject::decodeList(test::readFile(folder / "projects-list.json"));
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].status, "INACTIVE");
    EXPECT_TRUE(projects[0].isPaused());

    const auto services = SupabaseService::decodeHealth(test::readFile(folder / "project-health.json"));
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].name, "auth");
    EXPECT_FALSE(services[0].healthy);
    EXPECT_EQ(services[0].status, "COMING_UP");
}

TEST(SupabaseRecordsTest, StrictDecoding) {
    // One bad record refuses the whole list: in the fourth case the first project is fine, but the
    // numeric id in the second makes the call throw.
    const char* const badProjects[] = {
        R"([{"name":"Shop"}])",
        R"([{"id":"abc"}])",
        R"([{"id":"abc","name":"Shop","status":1}])",
        R"([{"id":"abc","name":"Shop"},{"id":7,"name":"x"}])",
        R"({"projects":[]})",
        R"(null)",
    };
    for (const char* body : badProjects)
        EXPECT_THROW(SupabaseProject::decodeList(body), DecodingError) << body;

    // "healthy" must be a JSON boolean; neither the string "true" nor the number 1 is converted.
    // An "error" must be text, so an object there is refused.
    const char* const badHealth[] = {
        R"([{"name":"db"}])",
        R"([{"name":"db","healthy":"true"}])",
        R"([{"name":"db","healthy":1}])",
        R"([{"healthy":true}])",
        R"([{"name":"db","healthy":true,"error":{"message":"x"}}])",
        R"({"name":"db","healthy":true})",
        "not json",
    };
    for (const char* body : badHealth)
        EXPECT_THROW(SupabaseService::decodeHealth(body), DecodingError) << body;

    // A null health answer means no services, whereas a null project list is refused above.
    EXPECT_TRUE(SupabaseService::decodeHealth("null").empty());
    EXPECT_TRUE(SupabaseService::decodeHealth("[]").empty());
    // A null status reads as absent, and the unknown key "x" is ignored.
    const auto services =
        SupabaseService::decodeHealth(R"([{"name":"db","healthy":true,"status":null,"x":1}])");
    ASSERT_EQ(services.size(), 1u);
    EXPECT_FALSE(services[0].status);
}

} // namespace
} // namespace quillbrook
