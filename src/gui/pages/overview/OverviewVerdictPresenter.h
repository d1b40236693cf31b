#pragma once

#include "app/design/Tone.h"
#include "core/base/Date.h"
#include "core/state/IntegrationKind.h"
#include "core/text/TextKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The overview's answer to "is this project all right?": one short verdict line with a tone and a
// symbol, and the freshness line beneath it. Plain functions of what the project's providers
// hold; the panel header renders them.
class OverviewVerdictPresenter {
public:
    struct State {
        // Failures, in the order they are told.
        std::int64_t failingWorkflows = 0;   // GitHub's attention events
        bool productionDeployFailed = false; // Vercel's attention events
        bool gitlabPipelineFailing = false;  // a connected GitLab with a pipeline "failed"
        std::int64_t sentryErrors = 0;       // a connected Sentry's unresolved errors
        // Warnings, told only without a failure.
        bool githubError = false;
        bool vercelError = false;
        // The first connected kind (in kind order) whose last read failed.
        std::optional<IntegrationKind> integrationError;
        bool dataIsStale = false;
        bool automaticRefresh = false;
        // When the data of GitHub, Vercel and every connected integration was read.
        std::vector<Date> fetchTimes;
        // Where times are written.
        std::string locale = "en";
        std::string timeZoneId = "UTC";
    };

    struct Verdict {
        // Joined with " · " when shown; at most two.
        std::vector<TextKey> parts;
        Tone tone = Tone::success;
        std::string symbol;
        bool operator==(const Verdict&) const = default;
    };

    struct View {
        Verdict verdict;
        // "Checked %@" with the stalest read's time, then " · manual refresh" when automatic
        // refresh is off; with nothing read, "Update failed · check connection" after a failed
        // check, else "Not checked yet · press refresh". Joined with " · " when shown.
        std::vector<TextKey> freshness;
        bool operator==(const View&) const = default;
    };

    static constexpr const char* kFailureSymbol = "xmark.octagon.fill";
    static constexpr const char* kWarningSymbol = "exclamationmark.triangle.fill";
    static constexpr const char* kSuccessSymbol = "checkmark.circle.fill";

    OverviewVerdictPresenter() = delete;

    static Verdict verdict(const State& state);
    static std::vector<TextKey> freshness(const State& state);
    static View view(const State& state) { return {verdict(state), freshness(state)}; }
    // The parts resolved and joined with " · " in the current language.
    static std::string joined(const std::vector<TextKey>& parts,
                              std::optional<std::string_view> language = std::nullopt);
};

} // namespace quillbrook
