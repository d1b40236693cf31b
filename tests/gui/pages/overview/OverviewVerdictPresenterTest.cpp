/*
 * Pins the one-line verdict and the freshness line of the overview page, both as joined text in
 * English and Spanish. Tests fill a State, pass it to verdict or freshness, and turn the parts
 * that come back into one string with joined, which is given the language. The two larger tests
 * are tables: a row holds the input and the exact text expected, and its name is printed when a
 * check fails. The presenter is called through static functions and a fresh State is built per
 * row, so rows don't affect each other.
 */
#include "gui/pages/overview/OverviewVerdictPresenter.h"

#include "core/text/AppStrings.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Seconds are counted from midnight, so verdictTestTime(9, 58) adds 35880 to the base. The
// expected lines repeat the same hours and minutes, which holds only while times are formatted at
// a zero offset from UTC.
Date verdictTestTime(int hours, int minutes) {
    // 2026-03-02 in UTC.
    return dateFromUnixSeconds(1772409600.0 + hours * 3600.0 + minutes * 60.0);
}

// The table fixes three rules at once: failures come before warnings, at most two parts are shown,
// and the tone and symbol follow the kind that won. Rows with several problems set are the ones
// that prove order and cut-off.
TEST(OverviewVerdictPresenterTest, FailuresBeforeWarningsAtMostTwoInTheirOrder) {
    using State = OverviewVerdictPresenter::State;
    struct Case {
        const char* name;
        State state;
        std::string english;
        Tone tone;
        const char* symbol;
    };
    // Starts from a default State and applies the row's change, so a row names just the fields
    // that matter to it. A new field in State with a problem-free default leaves these rows valid.
    const auto with = [](auto change) {
        State state;
        change(state);
        return state;
    };
    const Case cases[] = {
        {"nothing at all", State{}, "All clear", Tone::success, OverviewVerdictPresenter::kSuccessSymbol},
        {"two workflows, a deploy and sentry", with([](State& s) {
             // Three failures compete for two places. Workflows and the deploy take them, and the
             // Sentry count of 3 is dropped without any hint in the text.
             s.failingWorkflows = 2;
             s.productionDeployFailed = true;
             s.sentryErrors = 3;
         }),
         "CI failing (2) · Production deploy failed", Tone::failure,
         OverviewVerdictPresenter::kFailureSymbol},
        {"one workflow", with([](State& s) { s.failingWorkflows = 1; }), "CI failing (1)", Tone::failure,
         OverviewVerdictPresenter::kFailureSymbol},
        {"one sentry error has no singular key", with([](State& s) { s.sentryErrors = 1; }),
         "1 errors in Sentry", Tone::failure, OverviewVerdictPresenter::kFailureSymbol},
        {"gitlab then sentry", with([](State& s) {
             // With no workflow or deploy failure ahead of them, the third and fourth kinds move
             // up, which shows that Sentry was left out above by the limit and not by its kind.
             s.gitlabPipelineFailing = true;
             s.sentryErrors = 4;
         }),
         "GitLab pipeline failing · 4 errors in Sentry", Tone::failure,
         OverviewVerdictPresenter::kFailureSymbol},
        {"a failure hides every warning", with([](State& s) {
             // One failure leaves the second place free, yet no warning may fill it: a failing
             // verdict speaks of failures alone.
             s.failingWorkflows = 1;
             s.githubError = true;
             // Both flags are needed for the stale warning. The last row sets dataIsStale alone
             // and still expects "All clear", since old data is normal when nothing refreshes by
             // itself.
             s.dataIsStale = s.automaticRefresh = true;
         }),
         "CI failing (1)", Tone::failure, OverviewVerdictPresenter::kFailureSymbol},
        {"github, vercel and stripe errors", with([](State& s) {
             // The same limit of two applies to warnings, so the Stripe error, last in order, is
             // not shown.
             s.githubError = s.vercelError = true;
             s.integrationError = IntegrationKind::stripe;
         }),
         "GitHub needs attention · Vercel needs attention", Tone::warning,
         OverviewVerdictPresenter::kWarningSymbol},
        {"an integration names itself as it stands",
         with([](State& s) { s.integrationError = IntegrationKind::agents; }), "Check Claude Code",
         Tone::warning, OverviewVerdictPresenter::kWarningSymbol},
        {"stale with automatic refresh", with([](State& s) { s.dataIsStale = s.automaticRefresh = true; }),
         "Data out of date", Tone::warning, OverviewVerdictPresenter::kWarningSymbol},
        {"stale without automatic refresh", with([](State& s) { s.dataIsStale = true; }), "All clear",
         Tone::success, OverviewVerdictPresenter::kSuccessSymbol},
    };
    for (const Case& c : cases) {
        const OverviewVerdictPresenter::Verdict verdict = OverviewVerdictPresenter::verdict(c.state);
        // The language enters here and not in the call to verdict, so one verdict can be joined in
        // any language the app's strings cover.
        EXPECT_EQ(OverviewVerdictPresenter::joined(verdict.parts, "en"), c.english) << c.name;
        EXPECT_EQ(verdict.tone, c.tone) << c.name;
        EXPECT_EQ(verdict.symbol, c.symbol) << c.name;
    }
}

// The line is built from the oldest fetch time, because the page is only as fresh as its stalest
// part. The three-time row lists 10:05, 10:02 and 9:58 and expects 9:58.
TEST(OverviewVerdictPresenterTest, FreshnessTellsTheStalestTimeInTheLocaleAndTheRefreshMode) {
    using State = OverviewVerdictPresenter::State;
    struct Case {
        const char* name;
        std::vector<Date> times;
        // Changes the text only once something was read: "manual refresh" is appended to a time,
        // while the "not checked" line is the same in both modes.
        bool automatic;
        const char* language;
        std::string line;
        // The default does nothing, so rows without a failure can leave it out and the loop can
        // call it without a null check. Being a plain function pointer, it takes only lambdas that
        // capture nothing.
        void (*failed)(State&) = [](State&) {};
    };
    const Case cases[] = {
        {"nothing read", {}, true, "en", "Not checked yet · press refresh"},
        // A check that failed before anything was read is told as a failure, never as "not
        // checked"; once something was read, the line keeps the time of that good read.
        {"first check failed",
         {},
         true,
         "en",
         "Update failed · check connection",
         [](State& s) { s.githubError = true; }},
        {"first check failed, spanish",
         {},
         false,
         "es",
         "Error al actualizar · revisa la conexión",
         [](State& s) { s.vercelError = true; }},
        {"an integration's first check failed",
         {},
         true,
         "en",
         "Update failed · check connection",
         [](State& s) { s.integrationError = IntegrationKind::stripe; }},
        {"failed after a good read",
         {verdictTestTime(9, 58)},
         true,
         "en",
         "Checked 9:58\u202fAM",
         [](State& s) { s.githubError = true; }},
        {"nothing read, manual", {}, false, "en", "Not checked yet · press refresh"},
        {"stalest of three",
         {verdictTestTime(10, 5), verdictTestTime(10, 2), verdictTestTime(9, 58)},
         true,
         "en",
         "Checked 9:58\u202fAM"},
        {"manual refresh",
         {verdictTestTime(10, 5), verdictTestTime(9, 58)},
         false,
         "en",
         "Checked 9:58\u202fAM · manual refresh"},
        {"spanish", {verdictTestTime(15, 4)}, false, "es", "Comprobado 15:04 · actualización manual"},
    };
    for (const Case& c : cases) {
        State state;
        state.fetchTimes = c.times;
        state.automaticRefresh = c.automatic;
        // The State and joined get the same language, so the clock format and the words agree:
        // 15:04 stays in 24-hour form in Spanish, while English has AM after a narrow no-break
        // space (U+202F).
        state.locale = c.language;
        c.failed(state);
        const std::string line =
            OverviewVerdictPresenter::joined(OverviewVerdictPresenter::freshness(state), c.language);
        EXPECT_EQ(line, c.line) << c.name;
    }
}

// Sentences are translated around the service names, which stay as they are. The integration's
// name is put into its sentence, so "Check" becomes "Revisa" and "Stripe" is kept.
TEST(OverviewVerdictPresenterTest, SpanishVerdictsKeepServiceNames) {
    using State = OverviewVerdictPresenter::State;
    State state;
    state.githubError = true;
    state.integrationError = IntegrationKind::stripe;
    EXPECT_EQ(OverviewVerdictPresenter::joined(OverviewVerdictPresenter::verdict(state).parts, "es"),
              "GitHub necesita atención · Revisa Stripe");
    // Clears the two errors set above, so the next verdict rests on the workflow count alone.
    state = {};
    state.failingWorkflows = 2;
    EXPECT_EQ(OverviewVerdictPresenter::joined(OverviewVerdictPresenter::verdict(state).parts, "es"),
              "CI fallando (2)");
    EXPECT_EQ(OverviewVerdictPresenter::joined(OverviewVerdictPresenter::verdict({}).parts, "es"),
              "Todo en orden");
}

} // namespace
} // namespace quillbrook
