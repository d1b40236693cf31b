#pragma once

#include "core/base/Date.h"
#include "core/github/DailyCommits.h"
#include "core/github/PullRequest.h"
#include "core/github/Repository.h"
#include "core/github/WorkflowRun.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What one refresh of a repository yields. Built in field order:
// GitHubSnapshot{repository, pullRequests, runs, recentPullRequests, commitActivity, fetchedAt, actionsError}
// with actionsRequireUserAction false unless given.
struct GitHubSnapshot {
    Repository repository;
    // Open pull requests, in the order read.
    std::vector<PullRequest> pullRequests;
    // Recent Actions runs, in the order read; empty when they could not be read.
    std::vector<WorkflowRun> runs;
    // Recently closed pull requests, in the order read.
    std::vector<PullRequest> recentPullRequests;
    // Commits per day, oldest day first.
    std::vector<DailyCommits> commitActivity;
    Date fetchedAt;
    // Why the runs could not be read; absent when they were.
    std::optional<std::string> actionsError;
    // Whether that error needs the user (a bad token, no access) rather than a wait.
    bool actionsRequireUserAction = false;
};

} // namespace quillbrook
