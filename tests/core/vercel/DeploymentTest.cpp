#include "core/vercel/Deployment.h"

#include "core/json/StrictJson.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <map>

namespace quillbrook {
namespace {

using Text = std::optional<std::string>;
using Number = std::optional<double>;

Deployment deploymentWithStates(Text readyState, Text state, Text target = std::nullopt) {
    Deployment deployment;
    deployment.uid = "dpl_1";
    deployment.name = "site";
    deployment.readyState = std::move(readyState);
    deployment.state = std::move(state);
    deployment.target = std::move(target);
    return deployment;
}

TEST(DeploymentTest, StatusPrefersReadyStateAndComparesFailureWordsExactly) {
    struct Case {
        Text readyState;
        Text state;
        const char* status;
        bool isFailure;
    };
    const Case cases[] = {
        {"READY", "ERROR", "READY", false},           {std::nullopt, "ERROR", "ERROR", true},
        {"CANCELED", std::nullopt, "CANCELED", true}, {"BLOCKED", std::nullopt, "BLOCKED", true},
        {"error", std::nullopt, "error", false},      {std::nullopt, std::nullopt, "UNKNOWN", false},
    };
    for (const Case& c : cases) {
        const Deployment deployment = deploymentWithStates(c.readyState, c.state);
        EXPECT_EQ(deployment.status(), c.status);
        EXPECT_EQ(deployment.isFailure(), c.isFailure) << c.status;
    }
}

TEST(DeploymentTest, EnvironmentAndFilterFollowTheTarget) {
    struct Case {
        Text target;
        const char* environment;
        bool production;
        bool preview;
    };
    const Case cases[] = {
        {std::nullopt, "Preview", false, true},     {"preview", "Preview", false, true},
        {"production", "Production", true, false},  {"staging", "staging", false, false},
        {"Production", "Production", false, false}, // shown as given, but not the production target
    };
    for (const Case& c : cases) {
        const Deployment deployment = deploymentWithStates("READY", std::nullopt, c.target);
        const std::string label = c.target.value_or("(none)");
        EXPECT_EQ(deployment.environment(), c.environment) << label;
        EXPECT_TRUE(deployment.matches(DeploymentEnvironment::all)) << label;
        EXPECT_EQ(deployment.matches(DeploymentEnvironment::production), c.production) << label;
        EXPECT_EQ(deployment.matches(DeploymentEnvironment::preview), c.preview) << label;
    }
}

TEST(DeploymentTest, EnvironmentRawValues) {
    ASSERT_EQ(kAllDeploymentEnvironments.size(), 3u);
    EXPECT_EQ(rawValue(kAllDeploymentEnvironments[0]), "All");
    EXPECT_EQ(rawValue(kAllDeploymentEnvironments[1]), "Production");
    EXPECT_EQ(rawValue(kAllDeploymentEnvironments[2]), "Preview");
    EXPECT_EQ(deploymentEnvironmentFromRawValue("Preview"), DeploymentEnvironment::preview);
    EXPECT_EQ(deploymentEnvironmentFromRawValue("preview"), std::nullopt);
    EXPECT_EQ(deploymentEnvironmentFromRawValue(""), std::nullopt);
}

TEST(DeploymentTest, BuildDurationOnlyForFinishedBuildsWithOrderedTimes) {
    struct Case {
        const char* status;
        Number buildingAt;
        Number ready;
        Number expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"READY", 1000, 61000, 60.0},
        {"ERROR", 1000, 1500, 0.5},
        {"CANCELED", 5000, 5000, 0.0},
        {"READY", 61000, 1000, std::nullopt},
        {"READY", std::nullopt, 1000, std::nullopt},
        {"READY", 1000, std::nullopt, std::nullopt},
        {"READY", nan, 1000, std::nullopt},
        {"BLOCKED", 1000, 61000, std::nullopt},
        {"BUILDING", 1000, 61000, std::nullopt},
        {"READY", 0, 2147483647000.0, 2147483647.0},
        {"READY", 0, 2147483648000.0, std::nullopt},
        {"READY", -1.7e308, 1.7e308, std::nullopt},
    };
    for (const Case& c : cases) {
        Deployment deployment = deploymentWithStates(c.status, std::nullopt);
        deployment.buildingAt = c.buildingAt;
        deployment.ready = c.ready;
        EXPECT_EQ(deployment.buildDuration(), c.expected)
            << c.status << " " << c.buildingAt.value_or(-1) << " " << c.ready.value_or(-1);
    }
}

TEST(DeploymentTest, BranchComesFromTheFirstKnownCommitRef) {
    using Meta = std::map<std::string, std::string>;
    struct Case {
        std::optional<Meta> meta;
        Text branch;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {Meta{}, std::nullopt},
        {Meta{{"githubCommitSha", "abc"}}, std::nullopt},
        {Meta{{"gitlabCommitRef", "gl"}, {"bitbucketCommitRef", "bb"}}, "gl"},
        {Meta{{"bitbucketCommitRef", "bb"}, {"githubCommitRef", "gh"}}, "gh"},
        {Meta{{"githubCommitRef", ""}, {"gitlabCommitRef", "gl"}}, ""},
    };
    for (const Case& c : cases) {
        Deployment deployment = deploymentWithStates("READY", std::nullopt);
        deployment.meta = c.meta;
        EXPECT_EQ(deployment.branch(), c.branch);
    }
}

TEST(DeploymentTest, DashboardLinkStaysOnTheDashboardHost) {
    struct Case {
        const char* inspectorUrl;
        bool accepted;
    };
    const Case cases[] = {
        {"https://vercel.com/acme/site/J1hXN00qjUeoYfpEEf7dnDtpSiVq", true},
        {"https://vercel.com/acme/site?tab=logs#top", true},
        {"http://vercel.com/acme/site", false},
        {"https://app.vercel.com/acme/site", false},
        {"https://vercel.com.evil.example/acme", false},
        {"https://user@vercel.com/acme", false},
        {"https://user:secret@vercel.com/acme", false},
        {"https://:secret@vercel.com/acme", false},
        {"https://vercel.com:8443/acme", false}, // a port leads to another service on that host
        {"javascript:alert(1)", false},
        {"vercel.com/acme", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Deployment deployment = deploymentWithStates("READY", std::nullopt);
        deployment.inspectorUrl = c.inspectorUrl;
        const auto link = deployment.dashboardURL();
        EXPECT_EQ(link.has_value(), c.accepted) << c.inspectorUrl;
        if (c.accepted) {
            EXPECT_EQ(*link, c.inspectorUrl);
        }
    }
    EXPECT_EQ(deploymentWithStates("READY", std::nullopt).dashboardURL(), std::nullopt);
}

TEST(DeploymentTest, DeploymentLinkNeedsABareHostOnTheAppDomain) {
    struct Case {
        const char* url;
        Text link;
    };
    const Case cases[] = {
        {"site-abc123.vercel.app", "https://site-abc123.vercel.app"},
        {"a.b.vercel.app", "https://a.b.vercel.app"},
        {"site.vercel.app/path", std::nullopt},
        {"user@site.vercel.app", std::nullopt},
        {"site.vercel.app:8443", std::nullopt},
        {"site.vercel.app?x=1", std::nullopt},
        {"site.vercel.app#top", std::nullopt},
        {"site.example.com", std::nullopt},
        {"evilvercel.app", std::nullopt},
        {".vercel.app", std::nullopt},
        {"vercel.app", std::nullopt},
        {"site.vercel.app.evil.example", std::nullopt},
        {"site .vercel.app", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        Deployment deployment = deploymentWithStates("READY", std::nullopt);
        deployment.url = c.url;
        EXPECT_EQ(deployment.deploymentURL(), c.link) << c.url;
    }
}

TEST(DeploymentTest, DecodesTheDocumentedFields) {
    const auto body = test::readFile(test::projectFixture("vercel/deployments.json"));
    ASSERT_FALSE(body.empty());
    const nlohmann::json root = json::parse(body);
    const auto& list = root.at("deployments");
    ASSERT_EQ(list.size(), 3u);

    const Deployment ready = Deployment::fromJson(list[0]);
    EXPECT_EQ(ready.uid, "dpl_89qyp1cskzkLrVicDaZoDbjyHuDJ");
    EXPECT_EQ(ready.name, "acme-site");
    EXPECT_EQ(ready.url, "acme-site-4hr5k2wy1.vercel.app");
    EXPECT_EQ(ready.status(), "READY");
    EXPECT_EQ(ready.environment(), "Production");
    EXPECT_DOUBLE_EQ(ready.created, 1717000000000.0);
    EXPECT_DOUBLE_EQ(unixSeconds(ready.createdAt()), 1717000000.0);
    EXPECT_EQ(ready.buildDuration(), 42.5);
    EXPECT_EQ(ready.branch(), "main");
    EXPECT_EQ(ready.dashboardURL(), "https://vercel.com/acme/acme-site/89qyp1cskzkLrVicDaZoDbjyHuDJ");
    EXPECT_EQ(ready.deploymentURL(), "https://acme-site-4hr5k2wy1.vercel.app");

    const Deployment failed = Deployment::fromJson(list[1]);
    EXPECT_TRUE(failed.isFailure());
    EXPECT_EQ(failed.environment(), "Preview");
    EXPECT_EQ(failed.branch(), "fix/login");

    // Nulls in optional keys read as absent.
    const Deployment building = Deployment::fromJson(list[2]);
    EXPECT_EQ(building.status(), "BUILDING");
    EXPECT_EQ(building.target, std::nullopt);
    EXPECT_EQ(building.ready, std::nullopt);
    EXPECT_EQ(building.meta, std::nullopt);
    EXPECT_EQ(building.inspectorUrl, std::nullopt);
}

TEST(DeploymentTest, RefusesMissingNullOrMistypedFields) {
    const char* bodies[] = {
        R"({"name":"s","created":1})",                   // no uid
        R"({"uid":null,"name":"s","created":1})",        // null uid
        R"({"uid":"u","name":"s"})",                     // no created
        R"({"uid":"u","name":"s","created":"1717"})",    // created as text
        R"({"uid":7,"name":"s","created":1})",           // uid as number
        R"({"uid":"u","name":"s","created":1,"url":5})", // optional of the wrong type
        R"({"uid":"u","name":"s","created":1,"ready":"x"})",
        R"({"uid":"u","name":"s","created":1,"meta":{"githubCommitRef":1}})",
        R"({"uid":"u","name":"s","created":1,"meta":["a"]})",
        R"(["uid","u"])",
    };
    for (const char* body : bodies)
        EXPECT_THROW(Deployment::fromJson(json::parse(body)), DecodingError) << body;
    EXPECT_NO_THROW(Deployment::fromJson(json::parse(R"({"uid":"u","name":"s","created":1.5,"extra":[1]})")));
}

} // namespace
} // namespace quillbrook
