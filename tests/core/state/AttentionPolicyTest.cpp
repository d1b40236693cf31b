/*
 * Checks which workflow runs and deployments AttentionPolicy turns into attention events, and in
 * what order. Small builders make runs and deployments with defaults, so a case spells out only
 * the fields it turns on. Table tests place them in a snapshot, pass it to the policy and compare
 * the resulting event ids with a literal list. Two further tests compare whole events, because the
 * tables look at ids alone. Both sources follow one scheme: group the entries, keep the latest of
 * each group, and report it if it failed.
 */
#include "core/state/AttentionPolicy.h"

#include "core/github/GitHubSnapshot.h"
#include "core/vercel/VercelSnapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using Ids = std::vector<std::string>;

// Builds one workflow run. The optional conclusion also decides the status, so a case cannot
// describe a finished run without a conclusion. The defaults put runs in the same workflow and
// branch, which makes them compete for latest unless a case says otherwise.
WorkflowRun attentionRun(std::int64_t id, std::optional<std::string> conclusion,
                         std::optional<std::int64_t> workflowID = 1234,
                         std::optional<std::string> branch = std::string("main"),
                         std::optional<std::string> name = std::string("CI"),
                         std::optional<std::int64_t> runNumber = std::nullopt) {
    WorkflowRun run;
    run.id = id;
    run.name = std::move(name);
    run.headBranch = std::move(branch);
    run.status = conclusion ? "completed" : "in_progress";
    run.conclusion = std::move(conclusion);
    run.htmlURL = "https://github.com/o/r/actions/runs/" + std::to_string(id);
    run.workflowID = workflowID;
    run.runNumber = runNumber;
    return run;
}

// Keeps the order of the events, so comparing the result with a literal list checks the sorting as
// well as the selection.
Ids eventIds(const std::vector<AttentionEvent>& events) {
    Ids ids;
    for (const auto& event : events)
        ids.push_back(event.id);
    return ids;
}

// Only the latest run of a group can raise an event, so a success or a run still in progress
// silences the failures before it. The group is the workflow plus the branch, with a missing
// branch as a value of its own.
TEST(AttentionPolicyTest, GitHubEventsComeFromTheLatestRunOfEachWorkflowAndBranch) {
    struct Case {
        const char* name;
        std::vector<WorkflowRun> runs;
        Ids expected;
    };
    const std::optional<std::string> none;
    // Run numbers outrank ids: run 800 with number 6 beats run 900 with number 5, so the older
    // failure stays hidden. When both runs have number 3, the first in the list wins, although the
    // second has the higher id 11. In the last case "cancelled" and the capitalised "Failure" give
    // no event, so the words are matched exactly.
    const Case cases[] = {
        {"latest success hides an older failure",
         {attentionRun(41, "failure"), attentionRun(42, "success")},
         {}},
        {"a running latest run hides an older failure",
         {attentionRun(41, "failure"), attentionRun(42, none)},
         {}},
        {"latest failure", {attentionRun(42, "failure"), attentionRun(41, "success")}, {"gh:42:failure"}},
        {"each branch is its own group",
         {attentionRun(41, "failure", 1234, "dev"), attentionRun(42, "success", 1234, "main")},
         {"gh:41:failure"}},
        {"no branch groups apart from a named one",
         {attentionRun(41, "failure", 1234, none), attentionRun(42, "success", 1234, "main")},
         {"gh:41:failure"}},
        {"highest id first",
         {attentionRun(500, "failure", 1), attentionRun(700, "timed_out", 2)},
         {"gh:700:timed_out", "gh:500:failure"}},
        {"the run number decides which run is latest",
         {attentionRun(900, "failure", 1, "main", "CI", 5), attentionRun(800, "success", 1, "main", "CI", 6)},
         {}},
        {"equal ordering numbers keep the first",
         {attentionRun(10, "failure", 1, "main", "CI", 3), attentionRun(11, "success", 1, "main", "CI", 3)},
         {"gh:10:failure"}},
        {"without a workflow id the name groups",
         {attentionRun(41, "failure", std::nullopt, "main", "Lint"),
          attentionRun(42, "success", std::nullopt, "main", "Test")},
         {"gh:41:failure"}},
        {"every failure word counts",
         {attentionRun(1, "failure", 1), attentionRun(2, "timed_out", 2),
          attentionRun(3, "action_required", 3), attentionRun(4, "startup_failure", 4),
          attentionRun(5, "cancelled", 5), attentionRun(6, "Failure", 6)},
         {"gh:4:startup_failure", "gh:3:action_required", "gh:2:timed_out", "gh:1:failure"}},
    };
    for (const Case& c : cases) {
        // The positional initializer follows the member order of GitHubSnapshot, so a change to
        // that order has to be repeated here. The runs are filled in afterwards by name.
        GitHubSnapshot snapshot{Repository("owner/app"), {}, {}, {}, {}, {}, std::nullopt, false};
        snapshot.runs = c.runs;
        EXPECT_EQ(eventIds(AttentionPolicy::github(snapshot)), c.expected) << c.name;
    }
}

// Covers the texts of an event, the fallback for a run without a name, and the effect of an error
// in reading the runs.
TEST(AttentionPolicyTest, GitHubEventFieldsAndUnreadableRuns) {
    GitHubSnapshot snapshot{Repository("owner/app"), {}, {}, {}, {}, {}, std::nullopt, false};
    // Neither workflow id nor name: the run is a group of its own under its id.
    snapshot.runs = {attentionRun(77, "failure", std::nullopt, "main", std::nullopt),
                     attentionRun(78, "success", std::nullopt, "main", std::nullopt),
                     attentionRun(60, "failure", 9, "main", "Deploy")};
    // Run 77 has no name, so its detail falls back to "Workflow failed", while run 60 shows its
    // own name. Run 78 succeeded with a higher id but does not hide 77, since the two share no
    // group.
    const std::vector<AttentionEvent> expected = {
        {"gh:77:failure", "GitHub", "CI needs attention", "Workflow failed"},
        {"gh:60:failure", "GitHub", "CI needs attention", "Deploy"},
    };
    EXPECT_EQ(AttentionPolicy::github(snapshot), expected);

    // The failing runs are still in the snapshot at this point. The error alone is enough to
    // suppress their events.
    snapshot.actionsError = "GitHub denied access.";
    EXPECT_TRUE(AttentionPolicy::github(snapshot).empty());
}

// Builds one deployment, by default a production one with only readyState set. The separate state
// comes last because few cases need it.
Deployment attentionDeployment(const std::string& uid, const std::string& name, double created,
                               std::optional<std::string> readyState,
                               std::optional<std::string> target = std::string("production"),
                               std::optional<std::string> state = std::nullopt) {
    Deployment deployment;
    deployment.uid = uid;
    deployment.name = name;
    deployment.created = created;
    deployment.readyState = std::move(readyState);
    deployment.state = std::move(state);
    deployment.target = std::move(target);
    return deployment;
}

// Deployments are grouped by project name, and the target is checked before the newest is picked.
// A preview therefore neither raises an event nor hides a production failure.
TEST(AttentionPolicyTest, VercelEventsComeFromTheNewestProductionDeploymentOfEachProject) {
    struct Case {
        const char* name;
        std::vector<Deployment> deployments;
        Ids expected;
    };
    const std::optional<std::string> none;
    // In the preview case the canceled production deployment from time 1 is still reported,
    // although a ready preview follows at time 2. Across projects the creation time sorts the
    // events: times 1, 3 and 2 for a, b and c give b, c, a. ERROR, CANCELED and BLOCKED raise
    // events here, while READY and a deployment with no state do not.
    const Case cases[] = {
        {"failed preview", {attentionDeployment("a", "shop", 1, "ERROR", "preview")}, {}},
        {"failed without target", {attentionDeployment("a", "shop", 1, "ERROR", none)}, {}},
        {"state stands in for readyState",
         {attentionDeployment("a", "shop", 1, none, "production", "ERROR")},
         {"deploy:a:ERROR"}},
        {"no state at all is UNKNOWN", {attentionDeployment("a", "shop", 1, none)}, {}},
        {"newer ready hides older error",
         {attentionDeployment("old", "shop", 1, "ERROR"), attentionDeployment("new", "shop", 2, "READY")},
         {}},
        {"a newer preview does not hide production",
         {attentionDeployment("old", "shop", 1, "CANCELED"),
          attentionDeployment("new", "shop", 2, "READY", "preview")},
         {"deploy:old:CANCELED"}},
        {"equal times keep the first",
         {attentionDeployment("x", "shop", 5, "BLOCKED"), attentionDeployment("y", "shop", 5, "READY")},
         {"deploy:x:BLOCKED"}},
        {"newest first across projects",
         {attentionDeployment("a", "alpha", 1, "ERROR"), attentionDeployment("b", "beta", 3, "ERROR"),
          attentionDeployment("c", "gamma", 2, "ERROR")},
         {"deploy:b:ERROR", "deploy:c:ERROR", "deploy:a:ERROR"}},
        // Projects whose failures share a time come in the order their names first appear.
        {"equal times across projects keep first-seen order",
         {attentionDeployment("z1", "zeta", 7, "ERROR"), attentionDeployment("a1", "alpha", 7, "ERROR"),
          attentionDeployment("m1", "mu", 7, "ERROR"), attentionDeployment("z0", "zeta", 6, "READY")},
         {"deploy:z1:ERROR", "deploy:a1:ERROR", "deploy:m1:ERROR"}},
    };
    for (const Case& c : cases) {
        VercelSnapshot snapshot;
        snapshot.deployments = c.deployments;
        EXPECT_EQ(eventIds(AttentionPolicy::vercel(snapshot)), c.expected) << c.name;
    }
}

// Compares a complete event, whose detail joins the project name and the state that caused it.
TEST(AttentionPolicyTest, VercelEventFields) {
    VercelSnapshot snapshot;
    snapshot.deployments = {attentionDeployment("dpl_1", "shop", 1, "ERROR")};
    // The space after the last hex escape is needed to end it. An escape takes in as many hex
    // digits as follow, so the E of ERROR would otherwise become part of it.
    const std::vector<AttentionEvent> expected = {
        {"deploy:dpl_1:ERROR", "Deploys", "Production deployment needs attention", "shop \xC2\xB7 ERROR"}};
    EXPECT_EQ(AttentionPolicy::vercel(snapshot), expected);
}

} // namespace
} // namespace quillbrook
