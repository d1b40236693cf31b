/*
 * Builds in-memory GitHub and Vercel snapshots for tests, with fixed names and caller-supplied
 * times. Runs and deployments are made first, then moved as a list into a snapshot together with
 * its fetch time. The builders share no state, so a test can adjust a returned value freely.
 */
#pragma once

#include "core/github/GitHubSnapshot.h"
#include "core/vercel/VercelSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook::test {

// A CI run of its own workflow: "completed" with a conclusion, else the given status.
inline WorkflowRun fixtureRun(std::int64_t id, std::optional<std::string> conclusion,
                              std::string status = "completed", std::string name = "Tests") {
    WorkflowRun run;
    run.id = id;
    run.name = name;
    run.headBranch = "main";
    // A conclusion overrides `status`: "success" with "queued" gives "completed". Without one,
    // "queued" stays, but the default still gives "completed", now with no conclusion.
    run.status = conclusion ? std::string("completed") : std::move(status);
    run.conclusion = std::move(conclusion);
    run.htmlURL = "https://github.com/owner/app/actions/runs/" + std::to_string(id);
    // Runs with different ids therefore count as different workflows; for two runs of one
    // workflow, set this field afterwards.
    run.workflowID = id;
    return run;
}

inline GitHubSnapshot fixtureGitHub(std::vector<WorkflowRun> runs, Date fetchedAt,
                                    std::optional<std::string> actionsError = std::nullopt) {
    // The values are matched by position, so their order matters.
    GitHubSnapshot snapshot{Repository("owner/app"), {},   std::move(runs), {}, {}, fetchedAt,
                            std::move(actionsError), false};
    return snapshot;
}

// A deployment of the project "shop"; `readyState` absent leaves `state` to speak.
inline Deployment fixtureDeployment(std::string uid, double created, std::optional<std::string> readyState,
                                    std::optional<std::string> target = std::string("production"),
                                    std::optional<std::string> state = std::nullopt) {
    Deployment deployment;
    deployment.uid = std::move(uid);
    deployment.name = "shop";
    deployment.created = created;
    deployment.readyState = std::move(readyState);
    deployment.state = std::move(state);
    // Defaults to "production"; pass nullopt for a deployment without a target.
    deployment.target = std::move(target);
    return deployment;
}

inline VercelSnapshot fixtureVercel(std::vector<Deployment> deployments, Date fetchedAt) {
    return VercelSnapshot{std::move(deployments), fetchedAt};
}

} // namespace quillbrook::test
