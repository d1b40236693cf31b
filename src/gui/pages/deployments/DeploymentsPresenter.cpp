/*
 * Computes everything the deployments page shows from one State, with no widgets and nothing kept
 * between calls. `present` fills the header, toolbar and notice first, then picks the content: the
 * live view, the list, the not-loaded hint or nothing. For the list it calls `rows`, which filters
 * and words the deployments, and `footnote`, which counts over the unfiltered snapshot.
 */
#include "gui/pages/deployments/DeploymentsPresenter.h"

#include "core/text/AppStrings.h"
#include "core/text/DateTimeText.h"
#include "core/text/Whitespace.h"
#include "gui/pages/common/ProviderStatusWord.h"

#include <cmath>

namespace quillbrook {

// Works on bytes in one pass, changing only ASCII letters, so the length stays the same. A digit
// or apostrophe continues a word while other ASCII punctuation ends it: "BUILD_2ND don't" becomes
// "Build_2nd Don't".
std::string DeploymentsPresenter::capitalized(const std::string& text) {
    std::string result = text;
    bool wordStart = true;
    for (char& c : result) {
        // Plain char may be signed, and a UTF-8 byte would then be negative and fail the 0x80 test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool digit = byte >= '0' && byte <= '9';
        if (letter) {
            // ASCII cases differ only in bit 0x20: 'r' (0x72) with it cleared is 'R' (0x52).
            c = wordStart ? static_cast<char>(byte & ~0x20) : static_cast<char>(byte | 0x20);
            wordStart = false;
        } else {
            // Bytes of other scripts stay as they are and continue their word.
            wordStart = !(digit || byte >= 0x80 || c == '\'');
        }
    }
    return result;
}

std::string DeploymentsPresenter::environmentWord(const Deployment& deployment, const std::string& language) {
    const std::string word = deployment.environment();
    if (word == "Production" || word == "Preview")
        return AppStrings::text(word, language);
    return firstLineExcerpt(word, kRowCharacters);
}

// Keeps the snapshot's order and any repeated uid; the view drops the repeats. The result is empty
// when the filter matches nothing.
std::vector<DeploymentsPresenter::Row> DeploymentsPresenter::rows(const State& state,
                                                                  const VercelSnapshot& snapshot) {
    const DateTimeText created(DateTimeText::Style::abbreviatedDateShortTime, state.locale, state.timeZoneId);
    const bool several = state.vercelProjectCount >= 2;
    std::vector<Row> result;
    result.reserve(snapshot.deployments.size());
    for (const Deployment& deployment : snapshot.deployments) {
        if (!deployment.matches(state.environment))
            continue;
        Row row;
        row.id = deployment.uid;
        const std::string status = deployment.status();
        const bool ready = status == "READY";
        // Failure is tested first, so it wins over "READY". Any status that is neither, even an
        // unfamiliar one, falls through to the clock and the warning tone.
        if (deployment.isFailure()) {
            row.icon = "xmark";
            row.tint = RowTintKind::failure;
            row.statusTone = Tone::failure;
        } else if (ready) {
            row.icon = "checkmark";
            row.tint = RowTintKind::none;
            row.statusTone = Tone::success;
        } else {
            row.icon = "clock";
            row.tint = RowTintKind::warning;
            row.statusTone = Tone::warning;
        }
        // Each of Vercel's texts as its first line, cut to what a row can show.
        const auto shown = [](std::string_view text) { return firstLineExcerpt(text, kRowCharacters); };
        const std::string name = shown(deployment.name);
        const std::string branchOrName = deployment.branch() ? shown(*deployment.branch()) : name;
        // Each part was cut on its own, so the joined title can be longer than kRowCharacters.
        row.title = several ? name + " · " + branchOrName : branchOrName;
        row.meta = shown(deployment.url.value_or(std::string()));
        row.detail = environmentWord(deployment, state.language);
        // Whole seconds, fraction dropped: 61.9 shows as "61s". Without a duration the detail is
        // the environment alone.
        if (const std::optional<double> duration = deployment.buildDuration())
            row.detail += " · " + std::to_string(static_cast<long long>(std::trunc(*duration))) + "s";
        row.opens = deployment.dashboardURL().has_value() || deployment.deploymentURL().has_value();
        row.created = created.format(deployment.createdAt());
        // Capitalized before the lookup, so "READY" is looked up as "Ready"; the test for `ready`
        // above uses the raw word.
        row.status = providerStatusWord(capitalized(shown(status)));
        result.push_back(std::move(row));
    }
    return result;
}

TextKey DeploymentsPresenter::footnote(const State& state, const VercelSnapshot& snapshot) {
    std::int64_t production = 0;
    for (const Deployment& deployment : snapshot.deployments) {
        if (deployment.target == "production")
            ++production;
    }
    // The remainder, so the two counts add up to the snapshot's size: 40 deployments with 12 in
    // production give 28.
    const auto preview = static_cast<std::int64_t>(snapshot.deployments.size()) - production;
    const DateTimeText checked(DateTimeText::Style::shortTime, state.locale, state.timeZoneId);
    return TextKey("Up to 40 recent deployments per project · %lld production · %lld preview · checked %@",
                   {production, preview, checked.format(snapshot.fetchedAt)});
}

DeploymentsPresenter::View DeploymentsPresenter::present(const State& state) {
    View view;
    const bool connectCard = !state.hasVercel || state.editing;
    view.header = connectCard ? Header::connectCard : Header::toolbar;
    view.connectTitle = TextKey(state.editing ? "Update connection" : "Connect Vercel");
    view.showsDone = state.editing;

    view.live = state.live;
    view.environment = state.environment;
    view.showsEnvironmentPicker = !state.live;
    view.refreshStatus = state.refreshStatus;
    view.showsActivity = state.vercelLoading;
    view.refreshEnabled = state.canRefresh;
    view.disconnecting = state.disconnecting;

    // Set before the early return below, so an error also shows beside the connect card.
    view.notice = state.vercelError;
    view.showsPreviousData = state.vercelError.has_value() && state.snapshot != nullptr;

    if (connectCard)
        return view;
    // A held snapshot is shown even while a refresh runs or after one failed.
    if (state.snapshot) {
        if (state.live) {
            view.content = Content::live;
            view.liveView = DeploymentLivePresenter::present({state.demoData, &state.snapshot->deployments,
                                                              state.liveDeployment, state.locale,
                                                              state.timeZoneId, state.language});
        } else {
            view.content = Content::list;
            view.rows = rows(state, *state.snapshot);
            view.footnote = footnote(state, *state.snapshot);
        }
    } else if (!state.vercelLoading && !state.vercelError) {
        // While loading or after an error the content stays `nothing`, as the activity sign or the
        // notice already explains the gap.
        view.content = Content::notLoaded;
    }
    return view;
}

} // namespace quillbrook
