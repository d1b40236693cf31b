/*
 * Checks the short status label, the attention text and the section it opens, and the compact
 * label, all derived from one StatusFacts value. The facts hold pointers to the latest snapshots,
 * error flags, the focus session, the current time and the language. Label and attention text rank
 * their causes separately, so the first table checks them side by side. The second covers the
 * compact label, where a countdown comes before the chosen style.
 */
#include "core/state/StatusSummary.h"

#include "support/SnapshotFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillbrook {
namespace {

using test::fixtureDeployment;
using test::fixtureGitHub;
using test::fixtureRun;
using test::fixtureVercel;

// Snapshot ages and countdowns are measured from this fixed moment, never from the real clock, so
// the limits can be tested to the second.
const Date kNow = dateFromUnixSeconds(1'700'000'000);

// Brings a 25 minute session into the wanted phase through its own methods. Started 60 s before
// kNow, a running one has 1500 - 60 = 1440 s left, shown as 24:00. A paused one stopped after 30 s
// and stays at 24:30. For completed, reconcile() gets a time 1560 s after the start, past the
// session's end.
FocusSession focusIn(FocusSession::Phase phase) {
    FocusSession session(25);
    if (phase == FocusSession::Phase::ready)
        return session;
    session.start(kNow - Seconds(60));
    if (phase == FocusSession::Phase::paused)
        session.pause(kNow - Seconds(30));
    if (phase == FocusSession::Phase::completed)
        session.reconcile(kNow + Seconds(1500));
    return session;
}

TEST(StatusSummaryTest, StatusAndAttentionInEnglishAndSpanish) {
    const GitHubSnapshot clean = fixtureGitHub({fixtureRun(1, "success")}, kNow);
    // The successful run must not be counted, so the label expected for this snapshot is "CI 1".
    const GitHubSnapshot oneFailure =
        fixtureGitHub({fixtureRun(1, "failure"), fixtureRun(2, "success")}, kNow);
    // A timed out run counts as failing too, which makes three.
    const GitHubSnapshot threeFailures =
        fixtureGitHub({fixtureRun(1, "failure"), fixtureRun(2, "timed_out"), fixtureRun(3, "failure")}, kNow);
    // Data turns stale after more than 600 s: this one is a second over, and the next sits exactly
    // on the limit and is still fresh.
    const GitHubSnapshot failingOld = fixtureGitHub({fixtureRun(1, "failure")}, kNow - Seconds(601));
    const GitHubSnapshot cleanAtLimit = fixtureGitHub({fixtureRun(1, "success")}, kNow - Seconds(600));
    const GitHubSnapshot runsUnreadable = fixtureGitHub({}, kNow, std::string("Actions are disabled"));
    const VercelSnapshot failedProduction = fixtureVercel({fixtureDeployment("d1", 10, "ERROR")}, kNow);
    const VercelSnapshot readyOld =
        fixtureVercel({fixtureDeployment("d1", 10, "READY")}, kNow - Seconds(900));

    // A null snapshot pointer means nothing was fetched from that service. The other snapshots are
    // locals of this test and outlive the facts that point to them.
    struct Case {
        const char* name;
        const GitHubSnapshot* github;
        const VercelSnapshot* vercel;
        bool githubError;
        bool vercelError;
        FocusSession::Phase focus;
        const char* status;
        const char* statusEs;
        bool stale;
        bool attention;
        const char* text;
        const char* textEs;
        Section opens;
    };
    using P = FocusSession::Phase;
    // Staleness hides failing CI, and a failed production deploy comes before failing CI. Label
    // and attention can differ: unreadable CI runs keep "Ready" but still ask for attention. In
    // the last row the completed session takes the label, while the text reports the failed update
    // ahead of the three failing runs. A Vercel error opens the deployments section, but stale
    // Vercel data alone opens GitHub.
    const Case cases[] = {
        {"nothing fetched", nullptr, nullptr, false, false, P::ready, "Idle", "Inactivo", false, false,
         "Connect a project to see its status", "Conecta un proyecto para ver su estado", Section::github},
        {"clean CI", &clean, nullptr, false, false, P::ready, "Ready", "Listo", false, false,
         "No failures in the latest fetched results", "Sin fallos en los últimos resultados obtenidos",
         Section::github},
        {"601 s old wins over failing CI", &failingOld, nullptr, false, false, P::ready, "Stale", "Antiguo",
         true, true, "Data is over 10 minutes old", "Los datos tienen más de 10 minutos", Section::github},
        {"exactly 600 s old is fresh", &cleanAtLimit, nullptr, false, false, P::ready, "Ready", "Listo",
         false, false, "No failures in the latest fetched results",
         "Sin fallos en los últimos resultados obtenidos", Section::github},
        {"an old Vercel snapshot alone is stale", nullptr, &readyOld, false, false, P::ready, "Stale",
         "Antiguo", true, true, "Data is over 10 minutes old", "Los datos tienen más de 10 minutos",
         Section::github},
        {"failed production deploy and failing CI", &oneFailure, &failedProduction, false, false, P::ready,
         "Deploy", "Despliegue", false, true, "Latest production deploy needs attention",
         "El último despliegue de producción necesita atención", Section::deployments},
        {"one failing CI run", &oneFailure, nullptr, false, false, P::ready, "CI 1", "CI 1", false, true,
         "A CI run needs attention", "Una ejecución de CI necesita atención", Section::github},
        {"three failing CI runs", &threeFailures, nullptr, false, false, P::ready, "CI 3", "CI 3", false,
         true, "3 CI runs need attention", "3 ejecuciones de CI necesitan atención", Section::github},
        {"CI runs could not be read", &runsUnreadable, nullptr, false, false, P::ready, "Ready", "Listo",
         false, true, "CI status unavailable", "Estado de CI no disponible", Section::github},
        {"GitHub error only", nullptr, nullptr, true, false, P::ready, "Check", "Revisar", false, true,
         "Update failed · check connection", "Error al actualizar · revisa la conexión", Section::github},
        {"Vercel error only", &clean, nullptr, false, true, P::ready, "Check", "Revisar", false, true,
         "Update failed · check connection", "Error al actualizar · revisa la conexión",
         Section::deployments},
        {"a completed session says Done over everything", &threeFailures, nullptr, true, false, P::completed,
         "Done", "Hecho", false, true, "Update failed · check connection",
         "Error al actualizar · revisa la conexión", Section::github},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusFacts facts;
        facts.github = c.github;
        facts.vercel = c.vercel;
        facts.githubError = c.githubError;
        facts.vercelError = c.vercelError;
        facts.focus = focusIn(c.focus);
        facts.now = kNow;
        facts.language = "en";
        const StatusSummary english(facts);
        EXPECT_EQ(english.statusLabel(), c.status);
        EXPECT_EQ(english.dataIsStale(), c.stale);
        EXPECT_EQ(english.needsAttention(), c.attention);
        EXPECT_EQ(english.attentionText(), c.text);
        EXPECT_EQ(english.attentionSection(), c.opens);

        // The language changes the words and not the decisions, so staleness, attention and
        // section are not checked a second time.
        facts.language = "es";
        const StatusSummary spanish(facts);
        EXPECT_EQ(spanish.statusLabel(), c.statusEs);
        EXPECT_EQ(spanish.attentionText(), c.textEs);
    }
}

TEST(StatusSummaryTest, CompactLabelFollowsFocusThenStyle) {
    // 40 characters, accented ones counted as one each.
    const std::string longName = "Café météo — très long nom de projet xyz";
    struct Case {
        const char* name;
        FocusSession::Phase focus;
        CompactStyle style;
        const char* expected;
        const char* project = nullptr; // the long name when null
    };
    using P = FocusSession::Phase;
    // A running or paused countdown wins over any style; a completed session does not, so the
    // minimal style stays empty. Project names keep 14 characters, and the ellipsis comes on top
    // of those. Counting bytes would go wrong: in UTF-8 the first 14 bytes of the long name reach
    // just past "météo", not to the "t". "A rather long " is 14 characters with its blank, which
    // is dropped before the ellipsis.
    const Case cases[] = {
        {"running countdown in the status style", P::running, CompactStyle::status, "24:00"},
        {"running countdown in the project style", P::running, CompactStyle::project, "24:00"},
        {"paused countdown in the minimal style", P::paused, CompactStyle::minimal, "24:30"},
        {"status style", P::ready, CompactStyle::status, "Idle"},
        {"completed session in the status style", P::completed, CompactStyle::status, "Done"},
        {"project style keeps 14 characters and marks the cut", P::ready, CompactStyle::project,
         "Café météo — t…"},
        {"a name of 14 characters shows whole", P::ready, CompactStyle::project, "my-saas-web (2",
         "my-saas-web (2"},
        {"one character more is cut with an ellipsis", P::ready, CompactStyle::project, "my-saas-web (2…",
         "my-saas-web (2)"},
        {"the ellipsis follows the last letter, not a blank", P::ready, CompactStyle::project,
         "A rather long…", "A rather long project name"},
        {"minimal style", P::completed, CompactStyle::minimal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusFacts facts;
        facts.focus = focusIn(c.focus);
        facts.compactStyle = c.style;
        facts.projectName = c.project != nullptr ? c.project : longName;
        facts.now = kNow;
        facts.language = "en";
        EXPECT_EQ(StatusSummary(facts).compactLabel(), c.expected);
    }
}

} // namespace
} // namespace quillbrook
