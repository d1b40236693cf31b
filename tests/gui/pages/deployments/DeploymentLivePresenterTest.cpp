/*
 * Checks the presenter behind the live deployment view without any widgets: which deployment it
 * embeds, which entries it offers to pick from, and the host text with its warning mark. Two
 * builders supply the input, one for a deployment record and one for the presenter state around a
 * list of them. The presenter is called through static functions, so a test builds its input and
 * compares the returned value, and no state passes from one test to the next.
 */
#include "gui/pages/deployments/DeploymentLivePresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace deployment_live_presenter_test {

using Presenter = DeploymentLivePresenter;

Deployment deployment(std::string uid, std::string readyState, std::optional<std::string> target,
                      std::optional<std::string> branch = std::nullopt) {
    Deployment result;
    // The uid is copied, not moved, because the url below is built from it: "prod" gives
    // "prod-acme.vercel.app".
    result.uid = uid;
    result.name = "acme-web";
    result.url = uid + "-acme.vercel.app";
    result.readyState = std::move(readyState);
    result.target = std::move(target);
    result.created = 1797249600000.0; // 2026-12-14 12:00 UTC
    if (branch)
        result.meta = std::map<std::string, std::string>{{"githubCommitRef", *branch}};
    return result;
}

Presenter::State state(const std::vector<Deployment>& deployments,
                       std::optional<std::string> pick = std::nullopt) {
    // The state holds the address of the caller's list, not a copy, so the list has to outlive
    // every use of the state.
    return {false, &deployments, std::move(pick), "en_US", "UTC", "en"};
}

TEST(DeploymentLivePresenterTest, ChoosesTheDeploymentToEmbed) {
    struct Case {
        const char* name;
        std::vector<Deployment> deployments;
        std::optional<std::string> pick;
        Presenter::Kind kind;
        std::string chosen;
    };
    // This record is READY and targets production, but its host is not accepted, so readiness
    // alone does not get a deployment embedded.
    Deployment hostless = deployment("bad", "READY", "production");
    hostless.url = "acme.example.com";
    const std::vector<Case> cases = {
        {"production wins over an earlier preview",
         {deployment("pre", "READY", "preview"), deployment("prod", "READY", "production")},
         std::nullopt,
         Presenter::Kind::site,
         "prod"},
        {"no production: the first successful one",
         {deployment("err", "ERROR", "production"), deployment("p1", "READY", "preview"),
          deployment("p2", "READY", std::nullopt)},
         std::nullopt,
         Presenter::Kind::site,
         "p1"},
        {"the pick wins",
         {deployment("prod", "READY", "production"), deployment("pre", "READY", "preview")},
         "pre",
         Presenter::Kind::site,
         "pre"},
        {"a vanished pick falls back to production",
         {deployment("pre", "READY", "preview"), deployment("prod", "READY", "production")},
         "gone",
         Presenter::Kind::site,
         "prod"},
        {"a pick that is no longer ready falls back",
         {deployment("pre", "BUILDING", "preview"), deployment("prod", "READY", "production")},
         "pre",
         Presenter::Kind::site,
         "prod"},
        {"ready deployments without an acceptable address",
         {hostless, deployment("q", "QUEUED", "production")},
         std::nullopt,
         Presenter::Kind::noDeployment,
         ""},
        {"nothing at all", {}, std::nullopt, Presenter::Kind::noDeployment, ""},
    };
    for (const Case& c : cases) {
        const Presenter::View view = Presenter::present(state(c.deployments, c.pick));
        EXPECT_EQ(view.kind, c.kind) << c.name;
        EXPECT_EQ(view.chosen, c.chosen) << c.name;
        if (c.kind == Presenter::Kind::site) {
            EXPECT_EQ(view.address, "https://" + c.chosen + "-acme.vercel.app") << c.name;
            EXPECT_EQ(view.host, c.chosen + "-acme.vercel.app") << c.name;
        }
    }
}

TEST(DeploymentLivePresenterTest, DemoDataNeverLooksAtTheSnapshot) {
    // The list holds a deployment that would otherwise be embedded, so a demo result without
    // entries shows that the flag wins over the data.
    const std::vector<Deployment> deployments = {deployment("prod", "READY", "production")};
    auto input = state(deployments);
    input.demoData = true;
    const Presenter::View view = Presenter::present(input);
    EXPECT_EQ(view.kind, Presenter::Kind::demo);
    EXPECT_TRUE(view.entries.empty());
}

TEST(DeploymentLivePresenterTest, EntriesNameEnvironmentBranchOrNameAndTime) {
    const std::vector<Deployment> deployments = {deployment("a", "READY", "production", std::string("main")),
                                                 deployment("b", "ERROR", "preview"),
                                                 deployment("c", "READY", "preview")};
    const Presenter::View view = Presenter::present(state(deployments));
    // Deployment b is left out because it failed. Entry c has no branch, so the deployment's name
    // takes that place. The time is joined to PM by a narrow no-break space, and an ordinary space
    // would fail the comparison.
    const std::vector<Presenter::Entry> expected = {
        {"a", "Production · main · Dec 14, 2026, 12:00\u202fPM"},
        {"c", "Preview · acme-web · Dec 14, 2026, 12:00\u202fPM"},
    };
    EXPECT_EQ(view.entries, expected);
}

TEST(DeploymentLivePresenterTest, OriginFollowsTheViewAndWarnsAwayFromTheSite) {
    struct Case {
        std::string current;
        Presenter::Origin origin;
    };
    const std::string site = "acme.vercel.app";
    // With no current address the site itself is shown without a warning. Otherwise the host must
    // equal the site exactly, so even a subdomain of it warns, while path and query are ignored.
    // An address without a host, such as about:blank, is shown whole and warns.
    const std::vector<Case> cases = {
        {"", {site, false}},
        {"https://acme.vercel.app/pricing?x=1", {site, false}},
        {"https://login.acme.vercel.app/", {"login.acme.vercel.app", true}},
        {"https://vercel.com/login", {"vercel.com", true}},
        {"about:blank", {"about:blank", true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presenter::origin(c.current, site), c.origin) << c.current;
}

} // namespace deployment_live_presenter_test
} // namespace quillbrook
