/*
 * Gathers what the verdict needs from the page sources into one plain State, so
 * OverviewVerdictPresenter can decide without touching them. GitHub and Vercel are read first,
 * then the connected integrations in a loop, then the clock and the settings. A source without
 * data leaves its fields at their defaults and adds no fetch time.
 */
#include "gui/pages/overview/OverviewVerdictSource.h"

#include "core/github/GitHubSnapshot.h"
#include "core/state/AttentionPolicy.h"
#include "core/vercel/VercelSnapshot.h"

#include <algorithm>

namespace quillbrook {

OverviewVerdictPresenter::State overviewVerdictState(PageSources& sources) {
    OverviewVerdictPresenter::State state;
    ProviderView& github = sources.provider(ConnectedProvider::github());
    ProviderView& vercel = sources.provider(ConnectedProvider::vercel());
    if (const auto* snapshot = github.snapshot<GitHubSnapshot>()) {
        state.failingWorkflows = static_cast<std::int64_t>(AttentionPolicy::github(*snapshot).size());
        state.fetchTimes.push_back(snapshot->fetchedAt);
    }
    if (const auto* snapshot = vercel.snapshot<VercelSnapshot>()) {
        state.productionDeployFailed = !AttentionPolicy::vercel(*snapshot).empty();
        state.fetchTimes.push_back(snapshot->fetchedAt);
    }
    // Errors are read apart from the snapshots, so a failed refresh is reported even while older
    // data is still held.
    state.githubError = github.error().has_value();
    state.vercelError = vercel.error().has_value();
    for (const IntegrationKind kind : sources.integrations.connectedKinds()) {
        ProviderView& integration = sources.provider(ConnectedProvider::of(kind));
        if (const auto updated = integration.updatedAt())
            state.fetchTimes.push_back(*updated);
        // The first failing kind is kept and later ones are passed over, so the result follows the
        // order of connectedKinds.
        if (!state.integrationError && integration.error())
            state.integrationError = kind;
        // The snapshot type asked for tells the integrations apart, so the GitLab and Sentry
        // fields are set only by a provider that holds such a snapshot.
        if (const auto* gitlab = integration.snapshot<GitLabSnapshot>())
            state.gitlabPipelineFailing =
                std::any_of(gitlab->pipelines.begin(), gitlab->pipelines.end(),
                            [](const GitLabPipeline& pipeline) { return pipeline.isFailure(); });
        if (const auto* sentry = integration.snapshot<SentrySnapshot>())
            state.sentryErrors = sentry->errors();
    }
    state.dataIsStale = sources.clock.dataIsStale();
    state.automaticRefresh = sources.settings.automaticRefresh();
    state.locale = sources.settings.locale();
    state.timeZoneId = sources.clock.calendar().timeZoneId();
    return state;
}

} // namespace quillbrook
