/*
 * Compares two snapshots of deployments or workflow runs and writes short headlines for what
 * changed. Both public methods take the same path: they index the previous states by id, sort the
 * current items in descending order, skip unchanged ones, let a choice function pick the text key
 * and tone, and stop at the headline limit. Nothing is kept between calls, so the caller must hand
 * in the previous snapshot. Without one, only work in progress is reported, which keeps old
 * results from being announced as news.
 */
#include "core/state/NotchTicker.h"

#include "core/github/GitHubSnapshot.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelSnapshot.h"

#include <algorithm>
#include <map>

namespace quillbrook {
namespace notch_ticker {

constexpr std::string_view kSeparator = " \u00B7 ";
// A headline shows at most this many characters of each name it holds (a repository, a project,
// a workflow), each gated as every shown provider text.
constexpr std::size_t kNameCharacters = 100;

std::string shownName(std::string_view name) {
    return firstLineExcerpt(name, kNameCharacters);
}

bool isVercelInProgress(const std::string& state) {
    return state == "BUILDING" || state == "QUEUED" || state == "INITIALIZING";
}

bool isRunStatusInProgress(const std::string& status) {
    return status == "in_progress" || status == "queued" || status == "waiting" || status == "requested" ||
           status == "pending";
}

std::string runState(const WorkflowRun& run) {
    // A conclusion takes the place of the status, so a run that goes from "in_progress" to
    // "success" counts as changed.
    return run.conclusion.value_or(run.status);
}

// "owner/app" → "app"; the text unchanged when it holds no piece.
std::string repositoryLabel(std::string_view repository) {
    std::string_view last;
    std::size_t start = 0;
    while (start <= repository.size()) {
        // Without a further slash, find gives npos; min turns that into the length, so the last
        // piece ends there and the next start ends the loop.
        const std::size_t slash = std::min(repository.find('/', start), repository.size());
        // Empty pieces are passed over, so "owner/app/" still gives "app".
        if (slash > start)
            last = repository.substr(start, slash - start);
        start = slash + 1;
    }
    return last.empty() ? std::string(repository) : std::string(last);
}

// The text key and tone of one headline; an empty optional in its place means the item gets none.
struct Choice {
    const char* key;
    Headline::Tone tone;
};

std::optional<Choice> vercelChoice(const Deployment& deployment, const std::string& state, bool hasPrevious) {
    // Tested before hasPrevious, so running work is shown even on the first snapshot.
    if (isVercelInProgress(state))
        return Choice{"deployment in progress", Headline::Tone::progress};
    if (!hasPrevious)
        return std::nullopt;
    if (state == "READY") {
        // A missing target counts as a preview, like every target other than "production".
        const bool production = deployment.target && *deployment.target == "production";
        return Choice{production ? "deployed to production" : "preview deployed", Headline::Tone::success};
    }
    if (deployment.isFailure())
        return Choice{"deployment failed", Headline::Tone::failure};
    return std::nullopt;
}

std::optional<Choice> runChoice(const WorkflowRun& run, bool hasPrevious) {
    // A run that has a conclusion is finished here, whatever its status says.
    if (!run.conclusion && isRunStatusInProgress(run.status))
        return Choice{"run in progress", Headline::Tone::progress};
    if (!hasPrevious)
        return std::nullopt;
    if (run.conclusion && *run.conclusion == "success")
        return Choice{"run passed", Headline::Tone::success};
    if (run.isFailure())
        return Choice{"run failed", Headline::Tone::failure};
    // A conclusion that is neither "success" nor counted as a failure gives no headline.
    return std::nullopt;
}

} // namespace notch_ticker

std::vector<Headline> NotchTicker::vercel(const VercelSnapshot* previous, const VercelSnapshot& current,
                                          std::optional<std::string_view> language) {
    using namespace notch_ticker;
    std::map<std::string, std::string> previousStates;
    if (previous) {
        for (const Deployment& deployment : previous->deployments)
            previousStates.emplace(deployment.uid, deployment.status()); // the first occurrence wins
    }

    // Pointers avoid copying the deployments; they stay valid because current is not changed
    // during the call.
    std::vector<const Deployment*> sorted;
    for (const Deployment& deployment : current.deployments)
        sorted.push_back(&deployment);
    // Deployments created at the same time keep their order from the snapshot.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Deployment* a, const Deployment* b) { return a->created > b->created; });

    std::vector<Headline> headlines;
    for (const Deployment* deployment : sorted) {
        // The limit counts headlines written, so skipped deployments do not use it up.
        if (headlines.size() == kMaxHeadlines)
            break;
        const std::string state = deployment->status();
        // A deployment that the previous snapshot does not hold passes as changed.
        if (!previousStates.empty()) {
            const auto it = previousStates.find(deployment->uid);
            if (it != previousStates.end() && it->second == state)
                continue;
        }
        // What counts is whether a previous snapshot was given, not whether it held anything:
        // after an empty one, a finished deployment is still reported.
        const auto choice = vercelChoice(*deployment, state, previous != nullptr);
        if (!choice)
            continue;
        headlines.push_back(Headline{std::string("Vercel") + std::string(kSeparator) +
                                         shownName(deployment->name) + std::string(kSeparator) +
                                         AppStrings::text(choice->key, language),
                                     choice->tone});
    }
    return headlines;
}

std::vector<Headline> NotchTicker::github(const GitHubSnapshot* previous, const GitHubSnapshot& current,
                                          std::string_view repository,
                                          std::optional<std::string_view> language) {
    using namespace notch_ticker;
    std::map<std::int64_t, std::string> previousStates;
    if (previous) {
        for (const WorkflowRun& run : previous->runs)
            previousStates.emplace(run.id, runState(run)); // the first occurrence wins
    }
    // The repository is the same for all runs, so its label is made once, before the loop.
    const std::string label = shownName(repositoryLabel(repository));

    std::vector<const WorkflowRun*> sorted;
    for (const WorkflowRun& run : current.runs)
        sorted.push_back(&run);
    // Runs are ordered by id, the highest first, not by a date.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const WorkflowRun* a, const WorkflowRun* b) { return a->id > b->id; });

    std::vector<Headline> headlines;
    for (const WorkflowRun* run : sorted) {
        if (headlines.size() == kMaxHeadlines)
            break;
        if (!previousStates.empty()) {
            const auto it = previousStates.find(run->id);
            // Both sides go through runState, so a conclusion is compared in the same form in
            // which it was indexed.
            if (it != previousStates.end() && it->second == runState(*run))
                continue;
        }
        const auto choice = runChoice(*run, previous != nullptr);
        if (!choice)
            continue;
        // A run without a name is shown as "CI", which gives "GitHub · app · CI · " and then the
        // looked-up text.
        headlines.push_back(Headline{std::string("GitHub") + std::string(kSeparator) + label +
                                         std::string(kSeparator) + shownName(run->name.value_or("CI")) +
                                         std::string(kSeparator) + AppStrings::text(choice->key, language),
                                     choice->tone});
    }
    return headlines;
}

} // namespace quillbrook
