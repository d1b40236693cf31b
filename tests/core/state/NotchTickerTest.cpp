/*
 * Checks the short headlines NotchTicker makes by comparing two snapshots, an earlier one and the
 * current one. A deployment or run is matched with its earlier self and gives a headline only if
 * it is new or its state has changed. Without an earlier snapshot only work in progress is
 * announced, so old results are not reported as news. The tests also fix the order, the limit of
 * three headlines, the tone and the language of the text.
 */
#include "core/state/NotchTicker.h"

#include "core/github/GitHubSnapshot.h"
#include "core/vercel/VercelSnapshot.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using Tone = Headline::Tone;

// Unlike the uid, the project name has a default, so cases that do not look at names share "shop".
Deployment tickerDeployment(const std::string& uid, double created, std::optional<std::string> readyState,
                            std::optional<std::string> target = std::string("production"),
                            const std::string& name = "shop") {
    Deployment deployment;
    deployment.uid = uid;
    deployment.name = name;
    deployment.created = created;
    deployment.readyState = std::move(readyState);
    deployment.target = std::move(target);
    return deployment;
}

VercelSnapshot tickerVercel(std::vector<Deployment> deployments) {
    VercelSnapshot snapshot;
    snapshot.deployments = std::move(deployments);
    return snapshot;
}

// Status and conclusion are set separately, so a case can combine an in-progress status with a
// conclusion.
WorkflowRun tickerRun(std::int64_t id, std::string status, std::optional<std::string> conclusion,
                      std::optional<std::string> name = std::string("Tests")) {
    WorkflowRun run;
    run.id = id;
    run.status = std::move(status);
    run.conclusion = std::move(conclusion);
    run.name = std::move(name);
    run.htmlURL = "https://github.com/owner/app/actions/runs/" + std::to_string(id);
    return run;
}

// The snapshot always carries "owner/app", whatever repository a test passes to the ticker as an
// argument.
GitHubSnapshot tickerGitHub(std::vector<WorkflowRun> runs) {
    GitHubSnapshot snapshot{Repository("owner/app"), {}, {}, {}, {}, {}, std::nullopt, false};
    snapshot.runs = std::move(runs);
    return snapshot;
}

TEST(NotchTickerTest, VercelHeadlines) {
    const std::optional<std::string> none;
    struct Case {
        const char* name;
        // No value means there was no earlier look, which differs from an earlier look that found
        // nothing: after an empty snapshot, finished deployments are news too.
        std::optional<VercelSnapshot> previous;
        VercelSnapshot current;
        std::vector<Headline> expected;
    };
    // In "failures" the deployment without a state gives nothing and takes up none of the three
    // places, so the older queued one still appears. In the last case the times 1, 5, 3, 5 and 2
    // for a to e leave b, d and c: b and d share time 5 and keep their order, and e and a are cut.
    const Case cases[] = {
        {"first look announces only work in progress",
         std::nullopt,
         tickerVercel({tickerDeployment("b", 3, "BUILDING"), tickerDeployment("r", 2, "READY"),
                       tickerDeployment("e", 1, "ERROR")}),
         {{"Vercel \xC2\xB7 shop \xC2\xB7 deployment in progress", Tone::progress}}},
        {"building then ready in production",
         tickerVercel({tickerDeployment("d", 1, "BUILDING")}),
         tickerVercel({tickerDeployment("d", 1, "READY")}),
         {{"Vercel \xC2\xB7 shop \xC2\xB7 deployed to production", Tone::success}}},
        {"a preview or untargeted deployment is a preview",
         tickerVercel({tickerDeployment("x", 0, "READY")}),
         tickerVercel(
             {tickerDeployment("p", 2, "READY", "preview", "docs"), tickerDeployment("q", 1, "READY", none)}),
         {{"Vercel \xC2\xB7 docs \xC2\xB7 preview deployed", Tone::success},
          {"Vercel \xC2\xB7 shop \xC2\xB7 preview deployed", Tone::success}}},
        {"failures",
         tickerVercel({tickerDeployment("x", 0, "READY")}),
         tickerVercel({tickerDeployment("c", 2, "CANCELED"), tickerDeployment("e", 1, "ERROR"),
                       tickerDeployment("u", 0.5, none), tickerDeployment("q", 0.2, "QUEUED")}),
         {{"Vercel \xC2\xB7 shop \xC2\xB7 deployment failed", Tone::failure},
          {"Vercel \xC2\xB7 shop \xC2\xB7 deployment failed", Tone::failure},
          {"Vercel \xC2\xB7 shop \xC2\xB7 deployment in progress", Tone::progress}}},
        {"unchanged state gives nothing",
         tickerVercel({tickerDeployment("d", 1, "ERROR"), tickerDeployment("b", 2, "BUILDING")}),
         tickerVercel({tickerDeployment("d", 1, "ERROR"), tickerDeployment("b", 2, "BUILDING")}),
         {}},
        {"an empty previous snapshot makes every deployment new",
         tickerVercel({}),
         tickerVercel({tickerDeployment("r", 2, "READY"), tickerDeployment("e", 1, "ERROR")}),
         {{"Vercel \xC2\xB7 shop \xC2\xB7 deployed to production", Tone::success},
          {"Vercel \xC2\xB7 shop \xC2\xB7 deployment failed", Tone::failure}}},
        {"the three newest win; equal times keep snapshot order",
         tickerVercel({}),
         tickerVercel({tickerDeployment("a", 1, "READY", "production", "a"),
                       tickerDeployment("b", 5, "READY", "production", "b"),
                       tickerDeployment("c", 3, "READY", "production", "c"),
                       tickerDeployment("d", 5, "READY", "production", "d"),
                       tickerDeployment("e", 2, "READY", "production", "e")}),
         {{"Vercel \xC2\xB7 b \xC2\xB7 deployed to production", Tone::success},
          {"Vercel \xC2\xB7 d \xC2\xB7 deployed to production", Tone::success},
          {"Vercel \xC2\xB7 c \xC2\xB7 deployed to production", Tone::success}}},
    };
    for (const Case& c : cases) {
        // The ticker takes the earlier snapshot as a pointer, with null for the first look. It
        // points into the case table, which outlives the call.
        const VercelSnapshot* previous = c.previous ? &*c.previous : nullptr;
        EXPECT_EQ(NotchTicker::vercel(previous, c.current, "en"), c.expected) << c.name;
    }
}

// Only the phrase at the end is translated. The service and project names stay as they are, and so
// does the tone.
TEST(NotchTickerTest, VercelHeadlinesUseTheLanguage) {
    const VercelSnapshot before = tickerVercel({tickerDeployment("d", 1, "BUILDING")});
    const VercelSnapshot after = tickerVercel({tickerDeployment("d", 1, "READY")});
    // The n after the last hex escape is not a hex digit, so the escape ends there without a split
    // in the string.
    const std::vector<Headline> expected = {
        {"Vercel \xC2\xB7 shop \xC2\xB7 desplegado en producci\xC3\xB3n", Tone::success}};
    EXPECT_EQ(NotchTicker::vercel(&before, after, "es"), expected);
}

TEST(NotchTickerTest, GitHubHeadlines) {
    const std::optional<std::string> none;
    struct Case {
        const char* name;
        std::optional<GitHubSnapshot> previous;
        GitHubSnapshot current;
        std::vector<Headline> expected;
    };
    // Words are matched exactly, so "Success" gives nothing, and neither do cancelled or skipped
    // runs. This differs from Vercel, where CANCELED is a failure. A conclusion outweighs the
    // status: run 7 is still marked in_progress, but its timed_out makes it a failure. A run
    // without a name is called CI.
    const Case cases[] = {
        {"a new failed run without a name",
         tickerGitHub({}),
         tickerGitHub({tickerRun(9, "completed", "failure", none)}),
         {{"GitHub \xC2\xB7 app \xC2\xB7 CI \xC2\xB7 run failed", Tone::failure}}},
        {"queued run on the first look",
         std::nullopt,
         tickerGitHub({tickerRun(5, "queued", none), tickerRun(4, "completed", "failure")}),
         {{"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run in progress", Tone::progress}}},
        {"running then passed",
         tickerGitHub({tickerRun(5, "in_progress", none)}),
         tickerGitHub({tickerRun(5, "completed", "success")}),
         {{"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run passed", Tone::success}}},
        {"other conclusions, other statuses and unchanged runs give nothing",
         tickerGitHub({tickerRun(1, "completed", "failure")}),
         tickerGitHub({tickerRun(1, "completed", "failure"), tickerRun(2, "completed", "cancelled"),
                       tickerRun(3, "completed", "skipped"), tickerRun(4, "stale", none),
                       tickerRun(5, "completed", "Success")}),
         {}},
        {"every in-progress status, highest ids first, three at most",
         std::nullopt,
         tickerGitHub({tickerRun(1, "pending", none), tickerRun(4, "waiting", none),
                       tickerRun(2, "requested", none), tickerRun(3, "in_progress", none)}),
         {{"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run in progress", Tone::progress},
          {"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run in progress", Tone::progress},
          {"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run in progress", Tone::progress}}},
        {"a conclusion with an in-progress status is judged by the conclusion",
         tickerGitHub({tickerRun(7, "queued", none)}),
         tickerGitHub({tickerRun(7, "in_progress", "timed_out")}),
         {{"GitHub \xC2\xB7 app \xC2\xB7 Tests \xC2\xB7 run failed", Tone::failure}}},
    };
    for (const Case& c : cases) {
        const GitHubSnapshot* previous = c.previous ? &*c.previous : nullptr;
        // The repository is passed separately, and its last piece, "app", appears in the headline.
        EXPECT_EQ(NotchTicker::github(previous, c.current, "owner/app", "en"), c.expected) << c.name;
    }
}

// The label comes from the repository argument and not from the snapshot, which says "owner/app"
// throughout this test.
TEST(NotchTickerTest, GitHubLineNamesTheRepositorysLastPiece) {
    // Empty pieces are skipped, so the slash at the end of "a/b/" still leaves "b". If no piece
    // remains, as with "" or "//", the text is used unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"owner/app", "app"}, {"app", "app"}, {"a/b/", "b"}, {"/lead", "lead"}, {"", ""}, {"//", "//"},
    };
    // A queued run is needed here: with no earlier snapshot, a finished one would give no headline
    // to read.
    const GitHubSnapshot current = tickerGitHub({tickerRun(1, "queued", std::nullopt, std::nullopt)});
    for (const auto& [repository, label] : cases) {
        const auto headlines = NotchTicker::github(nullptr, current, repository, "es");
        // Stops the test if there is no headline, since the next check reads the first element.
        ASSERT_EQ(headlines.size(), 1u);
        // The first part is made a std::string so that + joins text; two character pointers cannot
        // be added.
        EXPECT_EQ(headlines[0].text,
                  std::string("GitHub \xC2\xB7 ") + label + " \xC2\xB7 CI \xC2\xB7 ejecuci\xC3\xB3n en curso")
            << repository;
    }
}

} // namespace
} // namespace quillbrook
