/*
 * Sums up a project in a verdict line and a freshness line. verdict gathers failures first and
 * looks at warnings only when there are none, so a single tone and symbol fit all the parts it
 * returns; freshness works from the read times, whatever the verdict says. Both return keys, not
 * words, and joined resolves them in the wanted language when the line is written.
 */
#include "gui/pages/overview/OverviewVerdictPresenter.h"

#include "core/state/ConnectedProvider.h"
#include "core/text/TimeOfDay.h"

#include <algorithm>

namespace quillbrook {

OverviewVerdictPresenter::Verdict OverviewVerdictPresenter::verdict(const State& state) {
    constexpr std::size_t kMostParts = 2;
    std::vector<TextKey> failures;
    if (state.failingWorkflows > 0)
        failures.emplace_back("CI failing (%lld)", std::vector<FormatArgument>{state.failingWorkflows});
    if (state.productionDeployFailed)
        failures.emplace_back("Production deploy failed");
    if (state.gitlabPipelineFailing)
        failures.emplace_back("GitLab pipeline failing");
    if (state.sentryErrors > 0)
        failures.emplace_back("%lld errors in Sentry", std::vector<FormatArgument>{state.sentryErrors});
    if (!failures.empty()) {
        // min makes resize only ever shorten the list. With three failures the first two are told,
        // so the order of the tests above is their priority.
        failures.resize(std::min(failures.size(), kMostParts));
        return {std::move(failures), Tone::failure, kFailureSymbol};
    }
    std::vector<TextKey> warnings;
    if (state.githubError)
        warnings.emplace_back("GitHub needs attention");
    if (state.vercelError)
        warnings.emplace_back("Vercel needs attention");
    if (state.integrationError)
        // The service's name is inserted as it stands, in every language.
        warnings.emplace_back("Check %@", std::vector<FormatArgument>{std::string(providerTitle(
                                              ConnectedProvider::of(*state.integrationError)))});
    // Old data counts as a warning only while automatic refresh is on; with it off, freshness adds
    // "manual refresh" instead.
    if (state.dataIsStale && state.automaticRefresh)
        warnings.emplace_back("Data out of date");
    if (!warnings.empty()) {
        warnings.resize(std::min(warnings.size(), kMostParts));
        return {std::move(warnings), Tone::warning, kWarningSymbol};
    }
    return {{TextKey("All clear")}, Tone::success, kSuccessSymbol};
}

std::vector<TextKey> OverviewVerdictPresenter::freshness(const State& state) {
    if (state.fetchTimes.empty()) {
        // Nothing was read yet: a check that failed says so rather than inviting a first one.
        if (state.githubError || state.vercelError || state.integrationError)
            return {TextKey("Update failed · check connection")};
        return {TextKey("Not checked yet · press refresh")};
    }
    // The list is not empty here, so min_element can be dereferenced. The oldest read speaks for
    // all: reads at 10:05 and 09:40 are told as checked at 09:40.
    const Date stalest = *std::min_element(state.fetchTimes.begin(), state.fetchTimes.end());
    std::vector<TextKey> line{
        TextKey("Checked %@", {formatShortTimeOfDay(stalest, state.locale, state.timeZoneId)})};
    if (!state.automaticRefresh)
        line.emplace_back("manual refresh");
    return line;
}

std::string OverviewVerdictPresenter::joined(const std::vector<TextKey>& parts,
                                             std::optional<std::string_view> language) {
    std::string text;
    for (const TextKey& part : parts) {
        // The separator goes in front of a part once there is text before it, so one part stands
        // alone and an empty list gives an empty string.
        if (!text.empty())
            text += " \u00b7 ";
        text += resolve(part, language);
    }
    return text;
}

} // namespace quillbrook
