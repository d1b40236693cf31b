/*
 * Turns an OverviewState into the rows of the status card. statusItems builds them in the order
 * GitHub, Vercel, integrations, asks ciValue, deployValue and integrationValue for what each row
 * shows, and finally sorts by urgency so that trouble rises to the top. The value functions settle
 * loading, error and missing data before they read a snapshot, then pick a text and a tone; the
 * tone decides both the colour and the row's place. Everything is computed from the state passed
 * in, and nothing is kept between calls.
 */
#include "gui/pages/overview/OverviewStatusPresenter.h"

#include "gui/pages/common/ProviderStatusWord.h"

#include "core/base/Overloaded.h"
#include "core/integrations/PaymentTotals.h"
#include "core/state/AttentionPolicy.h"
#include "core/text/DateTimeText.h"
#include "gui/navigation/TabPresenter.h"
#include "gui/pages/deployments/DeploymentsPresenter.h"
#include "gui/pages/integrations/sections/SupabaseSectionPresenter.h"

#include <algorithm>
#include <numeric>
#include <variant>

namespace quillbrook {
namespace overview_status_presenter_detail {

using StatusValue = OverviewStatusPresenter::StatusValue;

// The digits are plain text, so they are shown as they stand and not looked up as a key;
// std::to_string adds no grouping, so 1200 reads "1200".
StatusValue figure(std::int64_t number, Tone tone = Tone::neutral) {
    return StatusValue::of(ShownText::plain(std::to_string(number)), tone);
}

// The counterpart of figure: the word is a key, to be resolved in the user's language when it is
// shown.
StatusValue word(const char* key, Tone tone) {
    return StatusValue::of(ShownText::key(key), tone);
}

// A GitHub or Vercel row without a snapshot: the request in flight, its failure, or nothing.
StatusValue withoutSnapshot(bool loading, bool failed) {
    // Loading is tested before failure, so a new attempt after a failed read shows as loading and
    // not as the old error.
    if (loading)
        return StatusValue::loading();
    return failed ? StatusValue::error() : StatusValue::notLoaded();
}

bool anyFailedPipeline(const GitLabSnapshot& snapshot) {
    // An empty pipeline list gives false, so a GitLab without pipelines counts as not failing.
    return std::any_of(snapshot.pipelines.begin(), snapshot.pipelines.end(),
                       [](const GitLabPipeline& pipeline) { return pipeline.status == "failed"; });
}

} // namespace overview_status_presenter_detail

int OverviewStatusPresenter::urgency(const StatusValue& value) {
    // StatusValue::error() carries the neutral tone, so the kind has to be tested before the tone;
    // judged by tone alone, an error would sink to 2 among the quiet rows.
    if (value.kind == StatusValue::Kind::error)
        return 1;
    if (value.kind != StatusValue::Kind::text)
        return 2;
    if (value.tone == Tone::failure)
        return 0;
    return value.tone == Tone::warning ? 1 : 2;
}

bool OverviewStatusPresenter::refreshing(const OverviewState& state) {
    // One read in flight is enough. integrationsLoading holds the kinds being read, so it counts
    // as activity until the last of them has left it.
    return state.isLoading || state.vercelLoading || !state.integrationsLoading.empty();
}

OverviewStatusPresenter::StatusValue OverviewStatusPresenter::ciValue(const OverviewState& state) {
    using namespace overview_status_presenter_detail;
    // A snapshot wins over the loading flag: during a refresh the last known result stays on show,
    // and the loading and error values appear only while there is no data at all.
    if (!state.snapshot)
        return withoutSnapshot(state.isLoading, state.hasConnectionError);
    const GitHubSnapshot& snapshot = *state.snapshot;
    // Tested before the runs are looked at, so a failed read of Actions is not told as "No runs"
    // or "Passing".
    if (snapshot.actionsError)
        return word("Unavailable", Tone::warning);
    // Counts the events AttentionPolicy raises, not the runs themselves. overviewVerdictState
    // makes the same call, which keeps this row and the verdict's "CI failing" count in step for
    // the same snapshot.
    const std::size_t failing = AttentionPolicy::github(snapshot).size();
    if (failing > 0)
        return StatusValue::of(ShownText::key("%lld failing", {failing}), Tone::failure);
    if (snapshot.runs.empty())
        return word("No runs", Tone::neutral);
    // A run without a conclusion has not finished. One such run turns the word to "Running", in
    // the same success tone, since the failures were dealt with above.
    const bool running = std::any_of(snapshot.runs.begin(), snapshot.runs.end(),
                                     [](const WorkflowRun& run) { return !run.conclusion.has_value(); });
    return word(running ? "Running" : "Passing", Tone::success);
}

const Deployment* OverviewStatusPresenter::latestProduction(const std::vector<Deployment>& deployments) {
    // The result points into the caller's vector: it is valid only while that vector lives
    // unchanged, and stays null when no deployment has the target "production".
    const Deployment* latest = nullptr;
    for (const Deployment& deployment : deployments) {
        // The strict comparison keeps the earlier entry on a tie: created values 5, 9, 9 yield the
        // second deployment, not the third.
        if (deployment.target == "production" && (!latest || deployment.created > latest->created))
            latest = &deployment;
    }
    return latest;
}

ShownText OverviewStatusPresenter::deployStatus(const std::string& status) {
    // Works on a copy, because the fallback at the end needs the status in its original spelling.
    // Only a to z are folded, by hand, so the result does not depend on the C locale: "ready" and
    // "READY" both give "Live".
    std::string upper = status;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (upper == "READY")
        return ShownText::key("Live");
    if (upper == "ERROR")
        return ShownText::key("Failed");
    if (upper == "BUILDING" || upper == "INITIALIZING")
        return ShownText::key("Building");
    if (upper == "QUEUED")
        return ShownText::key("Queued");
    if (upper == "CANCELED")
        return ShownText::key("Canceled");
    return providerStatusWord(DeploymentsPresenter::capitalized(status));
}

OverviewStatusPresenter::StatusValue OverviewStatusPresenter::deployValue(const OverviewState& state) {
    using namespace overview_status_presenter_detail;
    if (!state.vercelSnapshot)
        return withoutSnapshot(state.vercelLoading, state.hasVercelError);
    const Deployment* latest = latestProduction(state.vercelSnapshot->deployments);
    // A snapshot without a production deployment is an answer in itself, so it reads "None yet"
    // and not "Not loaded".
    if (!latest)
        return word("None yet", Tone::neutral);
    const std::string status = latest->status();
    // Failure is decided first, then "READY" is success, and whatever remains is a warning. A
    // deployment still under way therefore ranks 1 in urgency and moves above the quiet rows until
    // it is live.
    const Tone tone = latest->isFailure() ? Tone::failure : status == "READY" ? Tone::success : Tone::warning;
    return StatusValue::of(deployStatus(status), tone);
}

OverviewStatusPresenter::StatusValue OverviewStatusPresenter::integrationValue(const OverviewState& state,
                                                                               IntegrationKind kind) {
    using namespace overview_status_presenter_detail;
    // Here loading and error come before the data, the reverse of ciValue and deployValue: an
    // integration being read again gives up its old figure for the loading value.
    if (state.integrationsLoading.count(kind) > 0)
        return StatusValue::loading();
    if (state.integrationErrors.count(kind) > 0)
        return StatusValue::error();
    const auto found = state.data.find(kind);
    // A missing entry and an entry that holds nothing both mean not loaded. The test also guards
    // the dereference in the visit below.
    if (found == state.data.end() || !found->second)
        return StatusValue::notLoaded();
    // One lambda for each snapshot type. std::visit needs a match for every alternative, so a type
    // added to the variant without a lambda here does not compile.
    return std::visit(
        Overloaded{
            [](const LinearSnapshot& linear) {
                return figure(static_cast<std::int64_t>(linear.issues.size()));
            },
            [&state](const StripeSnapshot& stripe) {
                // front() on an empty vector is undefined, so no totals is answered here with a
                // bare 0, without a currency.
                if (stripe.totals.empty())
                    return figure(0);
                // Only the first total is shown, in its own currency; later entries are not added
                // to it.
                const PaymentTotals& first = stripe.totals.front();
                return StatusValue::of(
                    ShownText::plain(PaymentTotals::formatted(first.net, first.currency, state.locale)),
                    Tone::neutral);
            },
            [](const GitLabSnapshot& gitlab) {
                // A failed pipeline takes the place of the merge request count; without one, three
                // open requests read "3 MR".
                if (anyFailedPipeline(gitlab))
                    return word("Failing", Tone::failure);
                return StatusValue::of(ShownText::plain(std::to_string(gitlab.mergeRequests.size()) + " MR"),
                                       Tone::neutral);
            },
            [&state](const DataFastSnapshot& datafast) {
                return StatusValue::of(
                    ShownText::plain(formatGroupedInteger(datafast.overview.visitors, state.locale)),
                    Tone::neutral);
            },
            [](const SentrySnapshot& sentry) {
                if (sentry.issues.empty())
                    return word("Clean", Tone::success);
                // The failure tone gives urgency 0, so a single issue already lifts Sentry into
                // the first group.
                return figure(static_cast<std::int64_t>(sentry.issues.size()), Tone::failure);
            },
            [](const SupabaseSnapshot& supabase) {
                const std::optional<std::string>& status = supabase.project.status;
                if (!status)
                    return word("Unhealthy", Tone::warning);
                // Both conditions are needed: a project that reports itself active while one of
                // its parts is unhealthy falls through to the pill's wording in the warning tone.
                if (*status == "ACTIVE_HEALTHY" && supabase.unhealthy().empty())
                    return word("Healthy", Tone::success);
                // In the words the Supabase section's pill shows ("Active Healthy", "Inactive").
                return StatusValue::of(SupabaseSectionPresenter::statusPill(status).text, Tone::warning);
            },
            [](const ResendSnapshot& resend) {
                // Both kinds of trouble are told as one number: 3 bounced and 1 complained show as
                // 4.
                const std::int64_t troubles = resend.bounced + resend.complained;
                if (troubles > 0)
                    return StatusValue::of(ShownText::plain(std::to_string(troubles) + " \u2715"),
                                           Tone::warning);
                return word("OK", Tone::success);
            },
            [](const AgentMetricsSnapshot& agents) { return figure(agents.totalSessions()); },
        },
        found->second->value());
}

std::vector<OverviewStatusPresenter::StatusItem>
OverviewStatusPresenter::statusItems(const OverviewState& state) {
    std::vector<StatusItem> items;
    // Three outcomes: a repository gives the two rows for pull requests and CI; no repository and
    // no GitLab gives one "Connect" row; no repository but a connected GitLab gives none here, as
    // GitLab gets its row in the loop below.
    if (!state.githubRepository.empty()) {
        StatusItem pulls;
        pulls.id = "pulls";
        pulls.brand = Brand::github;
        pulls.githubTint = true;
        pulls.title = ShownText::key("Pull requests");
        pulls.value = state.snapshot ? overview_status_presenter_detail::figure(
                                           static_cast<std::int64_t>(state.snapshot->pullRequests.size()))
                                     : overview_status_presenter_detail::withoutSnapshot(
                                           state.isLoading, state.hasConnectionError);
        pulls.section = Section::github;
        pulls.provider = ConnectedProvider::github();
        items.push_back(std::move(pulls));

        StatusItem ci;
        ci.id = "ci";
        ci.icon = "checkmark.seal.fill";
        ci.title = ShownText::key("CI");
        ci.value = ciValue(state);
        ci.section = Section::github;
        ci.provider = ConnectedProvider::github();
        items.push_back(std::move(ci));
    } else if (!state.isKindConnected(IntegrationKind::gitlab)) {
        // provider is left empty, as nothing is connected yet; the same holds for Vercel's
        // "Connect" row.
        StatusItem github;
        github.id = "github";
        github.brand = Brand::github;
        github.githubTint = true;
        github.title = ShownText::key("GitHub");
        github.value = overview_status_presenter_detail::word("Connect", Tone::accent);
        github.section = Section::github;
        items.push_back(std::move(github));
    }

    if (state.showDeployCard) {
        StatusItem vercel;
        vercel.id = "vercel";
        vercel.brand = Brand::vercel;
        vercel.githubTint = true;
        vercel.section = Section::deployments;
        if (state.hasVercel) {
            vercel.title = ShownText::key("Production");
            vercel.value = deployValue(state);
            vercel.provider = ConnectedProvider::vercel();
        } else {
            vercel.title = ShownText::key("Vercel");
            vercel.value = overview_status_presenter_detail::word("Connect", Tone::accent);
        }
        items.push_back(std::move(vercel));
    }

    for (const IntegrationKind kind : state.connectedKinds) {
        StatusItem item;
        // OverviewView::renderStatus keeps one widget for each id, so ids have to be unique among
        // the rows and stay the same from one call to the next.
        item.id = std::string(rawValue(kind));
        item.brand = TabPresenter::brand(ConnectedProvider::of(kind));
        item.title = ShownText::plain(std::string(title(kind)));
        item.value = integrationValue(state, kind);
        item.section = Section::insights;
        item.provider = ConnectedProvider::of(kind);
        items.push_back(std::move(item));
    }

    // Has to be a stable sort, since rows of equal urgency keep the order built above. Pull
    // requests (2), CI failing (0), Vercel building (1) and Sentry with issues (0) become CI,
    // Sentry, Vercel, pull requests.
    std::stable_sort(items.begin(), items.end(), [](const StatusItem& a, const StatusItem& b) {
        return urgency(a.value) < urgency(b.value);
    });
    return items;
}

} // namespace quillbrook
