/*
 * Feeds hand-built states to the presenter and compares the cards and texts it returns with
 * expected ones. state() gives the card tests a fresh base at a fixed time in UTC, and each
 * changes only the fields it is about, so the expected values do not depend on the machine's
 * clock. The cases cover which cards appear, the focus card in its phases, the wording of the
 * day's focus log and how a long note is cut.
 */
#include "gui/pages/overview/OverviewPresenter.h"

#include "support/MarkedText.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace overview_presenter_test {

using Presenter = OverviewPresenter;

const Date kNow = dateFromUnixSeconds(1797249600); // 2026-12-14 12:00 UTC

// Leaves the snapshots, the focus log and the note at their defaults; a test that needs one sets
// it on its own copy.
OverviewState state() {
    OverviewState result;
    result.language = "en";
    result.locale = "en_US";
    result.timeZoneId = "UTC";
    result.now = kNow;
    result.focus = FocusSession(25);
    return result;
}

TEST(OverviewPresenterTest, CardsFollowTheConnectionAndTheSettings) {
    struct Case {
        const char* name;
        bool connected;
        bool focus;
        bool notes;
        Presenter::LeftCard left;
    };
    // The left card follows the connection alone, while each setting decides only about its own
    // card.
    const std::vector<Case> cases = {
        {"nothing connected", false, true, true, Presenter::LeftCard::setup},
        {"connected", true, true, true, Presenter::LeftCard::status},
        {"only notes", true, false, true, Presenter::LeftCard::status},
        {"only focus", false, true, false, Presenter::LeftCard::setup},
        {"neither card", false, false, false, Presenter::LeftCard::setup},
    };
    for (const Case& c : cases) {
        auto input = state();
        input.isConnected = c.connected;
        input.githubRepository = c.connected ? "acme/web" : "";
        input.showFocusCard = c.focus;
        input.showNotesCard = c.notes;
        const Presenter::View view = Presenter::present(input);
        EXPECT_EQ(view.left, c.left) << c.name;
        EXPECT_EQ(view.statusItems.empty(), !c.connected) << c.name;
        EXPECT_EQ(view.focus.has_value(), c.focus) << c.name;
        EXPECT_EQ(view.notes.has_value(), c.notes) << c.name;
        // These states hold no snapshot, so even a connected project has no metric to show.
        EXPECT_TRUE(view.pulse.empty()) << c.name;
    }
}

TEST(OverviewPresenterTest, FocusCardByPhase) {
    FocusSession running(25);
    // Started 61 seconds before kNow, so 1500 - 61 = 1439 seconds remain, which reads 23:59.
    running.start(kNow - std::chrono::seconds(61));
    // A copy, so that pausing it leaves the running session as it is. Pausing at kNow holds the
    // same 23:59.
    FocusSession paused = running;
    paused.pause(kNow);
    FocusSession completed(1);
    // One minute started five minutes ago has run out by kNow, and reconcile() is what brings the
    // session up to that time.
    completed.start(kNow - std::chrono::minutes(5));
    completed.reconcile(kNow);
    struct Case {
        const char* name;
        FocusSession session;
        std::string remaining;
        bool running;
        const char* primary;
        bool reset;
    };
    const std::vector<Case> cases = {
        {"ready", FocusSession(25), "25:00", false, "Start", false},
        {"running", running, "23:59", true, "Pause", true},
        {"paused", paused, "23:59", false, "Resume", true},
        // "Start" begins the session's whole length again.
        {"completed", completed, "01:00", false, "Start", true},
    };
    for (const Case& c : cases) {
        auto input = state();
        input.focus = c.session;
        const auto card = Presenter::focusCard(input);
        EXPECT_EQ(card.remaining, c.remaining) << c.name;
        EXPECT_EQ(card.running, c.running) << c.name;
        EXPECT_EQ(card.primary.key, c.primary) << c.name;
        EXPECT_EQ(card.showsReset, c.reset) << c.name;
    }
}

TEST(OverviewPresenterTest, FocusAndNotesTexts) {
    FocusLog log;
    log.add(25, kNow - std::chrono::hours(1));
    log.add(50, kNow - std::chrono::hours(2));
    // This is 12:00 on the day before, so its 30 minutes stay out: 25 + 50 gives 75 minutes in two
    // sessions.
    log.add(30, kNow - std::chrono::hours(24));
    auto input = state();
    // The state holds only a pointer, so the log must outlive the calls that read it.
    input.focusLog = &log;
    auto card = Presenter::focusCard(input);
    EXPECT_EQ(card.intent, ShownText::key("No intention set"));
    EXPECT_EQ(resolve(card.today, "en"), "Today · 75 min · 2 sessions");
    EXPECT_EQ(resolve(card.today, "es"), "Hoy · 75 min · 2 sesiones");
    FocusLog one;
    one.add(25, kNow - std::chrono::hours(1));
    input.focusLog = &one;
    EXPECT_EQ(resolve(Presenter::focusCard(input).today, "en"), "Today · 25 min · 1 session");
    EXPECT_EQ(resolve(Presenter::focusCard(input).today, "es"), "Hoy · 25 min · 1 sesi\u00f3n");
    input.focusLog = &log;
    input.focusIntent = "<b>Ship</b> the beta";
    EXPECT_EQ(Presenter::focusCard(input).intent, ShownText::plain("<b>Ship</b> the beta"));

    EXPECT_EQ(Presenter::notesCard(input).text, ShownText::key("Empty · click to write"));
    input.note = "Call Ana\nFix the footer";
    EXPECT_EQ(Presenter::notesCard(input).text, ShownText::plain("Call Ana\nFix the footer"));
}

// The card shows the start of the note only: eight lines at most, and of a long paragraph no more
// than the card can hold, cut between characters, each character within the marks limit.
TEST(OverviewPresenterTest, TheScratchpadCardShowsABoundedExcerpt) {
    std::string tenLines;
    for (int line = 1; line <= 10; ++line)
        tenLines += "line " + std::to_string(line) + "\n";
    const std::string flags = "\U0001F1EA\U0001F1F8"; // one character of eight bytes
    std::string manyFlags;
    for (int i = 0; i < 700; ++i)
        manyFlags += flags;
    // Of ten lines the last two go, with the newline before them. A million letters and 700 flags
    // both stop at 600 characters, which for the flags is 600 * 8 = 4800 bytes. Seven newlines
    // separate eight empty lines, so blank lines count too. The overlong run of marks is cut to
    // 64, and the "!" after it is still shown.
    const struct {
        std::string note;
        std::string excerpt;
    } cases[] = {
        {"Call Ana\nFix the footer", "Call Ana\nFix the footer"},
        {tenLines, tenLines.substr(0, tenLines.find("\nline 9"))},
        {std::string(1'000'000, 'x'), std::string(600, 'x')},
        {manyFlags, manyFlags.substr(0, 600 * flags.size())},
        {"\n\n\n\n\n\n\n\n\nninth", "\n\n\n\n\n\n\n"},
        {"Hi " + test::withMarks(20'000) + "!", "Hi " + test::withMarks(64) + "!"},
    };
    // The failure message quotes only 40 bytes, as one note is a million bytes long.
    for (const auto& c : cases)
        EXPECT_EQ(Presenter::noteExcerpt(c.note), c.excerpt) << c.note.substr(0, 40);
}

} // namespace overview_presenter_test
} // namespace quillbrook
