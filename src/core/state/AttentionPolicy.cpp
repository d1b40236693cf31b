/*
 * Picks the current failures out of a provider snapshot. Both providers take the same path: items
 * are grouped by key, each group keeps its latest item, groups whose latest item did not fail are
 * dropped, and the rest are sorted and turned into events. Testing for failure only after grouping
 * is what lets a later success silence an earlier failure. The groups hold pointers into the
 * snapshot, so it must stay alive and unchanged until the events are built.
 */
#include "core/state/AttentionPolicy.h"

#include "core/github/GitHubSnapshot.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelSnapshot.h"

#include <algorithm>
#include <map>
#include <string>

namespace quillbrook {
namespace attention_policy {

// Groups in the order their keys first appear, so equal ranks keep the snapshot's order.
template <typename Item> struct FirstSeenGroups {
    std::map<std::string, std::size_t> indexByKey;
    std::vector<const Item*> latest;

    // Keeps `item` for its key when it ranks strictly above the one held.
    template <typename Rank> void offer(const std::string& key, const Item& item, Rank rank) {
        // latest.size() is the position the item takes if the key is new; for a known key emplace
        // changes nothing and returns the held position. When runs numbered 41, 42 and 40 arrive
        // under one key, the slot ends up holding 42.
        const auto [it, inserted] = indexByKey.emplace(key, latest.size());
        if (inserted)
            latest.push_back(&item);
        else if (rank(item) > rank(*latest[it->second]))
            latest[it->second] = &item;
    }
};

// Falls back from the workflow id to the name and then to the run's own id, so runs with neither
// are not merged under one empty key. Workflow 7 on main gives "7:main"; without a branch it gives
// "7:".
std::string workflowGroupKey(const WorkflowRun& run) {
    std::string workflow;
    if (run.workflowID)
        workflow = std::to_string(*run.workflowID);
    else if (run.name)
        workflow = *run.name;
    else
        workflow = std::to_string(run.id);
    return workflow + ":" + run.headBranch.value_or(std::string());
}

std::int64_t runOrderingNumber(const WorkflowRun& run) {
    return run.runNumber.value_or(run.id);
}

// An event's detail shows at most this many characters of each provider text it names.
constexpr std::size_t kNameCharacters = 100;

std::string shownName(std::string_view name) {
    return firstLineExcerpt(name, kNameCharacters);
}

} // namespace attention_policy

std::vector<AttentionEvent> AttentionPolicy::github(const GitHubSnapshot& snapshot) {
    using namespace attention_policy;
    if (snapshot.actionsError)
        return {};
    FirstSeenGroups<WorkflowRun> groups;
    for (const WorkflowRun& run : snapshot.runs)
        groups.offer(workflowGroupKey(run), run, runOrderingNumber);

    std::vector<const WorkflowRun*> failed;
    for (const WorkflowRun* run : groups.latest) {
        if (run->isFailure())
            failed.push_back(run);
    }
    std::stable_sort(failed.begin(), failed.end(),
                     [](const WorkflowRun* a, const WorkflowRun* b) { return a->id > b->id; });

    std::vector<AttentionEvent> events;
    for (const WorkflowRun* run : failed) {
        const std::string state = run->conclusion.value_or(run->status);
        // The state is part of the id, so a run whose conclusion changes from one refresh to the
        // next gets a new id.
        events.push_back(AttentionEvent{"gh:" + std::to_string(run->id) + ":" + state, "GitHub",
                                        "CI needs attention",
                                        shownName(run->name.value_or("Workflow failed"))});
    }
    return events;
}

std::vector<AttentionEvent> AttentionPolicy::vercel(const VercelSnapshot& snapshot) {
    using namespace attention_policy;
    FirstSeenGroups<Deployment> groups;
    for (const Deployment& deployment : snapshot.deployments) {
        // Filtering before grouping keeps a newer deployment to another target from taking the
        // place of the production one with the same name.
        if (deployment.target && *deployment.target == "production")
            groups.offer(deployment.name, deployment, [](const Deployment& d) { return d.created; });
    }

    std::vector<const Deployment*> failed;
    for (const Deployment* deployment : groups.latest) {
        if (deployment->isFailure())
            failed.push_back(deployment);
    }
    std::stable_sort(failed.begin(), failed.end(),
                     [](const Deployment* a, const Deployment* b) { return a->created > b->created; });

    std::vector<AttentionEvent> events;
    for (const Deployment* deployment : failed) {
        const std::string state = deployment->status();
        events.push_back(AttentionEvent{"deploy:" + deployment->uid + ":" + state, "Deploys",
                                        "Production deployment needs attention",
                                        shownName(deployment->name) + " \u00B7 " + shownName(state)});
    }
    return events;
}

} // namespace quillbrook
