/*
 * Turns one state into a plain, comparable view. A focus or notes card that the settings hide is
 * left as an empty optional, so the view itself says which cards exist. Nothing is kept between
 * calls: the time comes from the state rather than a clock, which lets the page compare two views
 * to decide whether to render.
 */
#include "gui/pages/overview/OverviewPresenter.h"

#include "core/base/Calendar.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"

namespace quillbrook {

OverviewPresenter::FocusCard OverviewPresenter::focusCard(const OverviewState& state) {
    FocusCard card;
    const FocusSession session = state.focus.value_or(FocusSession(25));
    const FocusSession::Phase phase = session.phase();
    // An ended session shows the length "Start" begins, not the zero it reached.
    FocusSession next = session;
    // Only the copy is reset. The phase was read before, so the card still counts as completed and
    // keeps offering its reset beside "Start".
    if (phase == FocusSession::Phase::completed)
        next.reset();
    card.remaining = next.display(state.now);
    card.running = phase == FocusSession::Phase::running;
    card.intent =
        state.focusIntent.empty() ? ShownText::key("No intention set") : ShownText::plain(state.focusIntent);
    switch (phase) {
    case FocusSession::Phase::running:
        card.primary = TextKey("Pause");
        break;
    case FocusSession::Phase::paused:
        card.primary = TextKey("Resume");
        break;
    case FocusSession::Phase::ready:
    case FocusSession::Phase::completed:
        card.primary = TextKey("Start");
        break;
    }
    card.showsReset = phase != FocusSession::Phase::ready;
    std::int64_t minutes = 0;
    std::int64_t sessions = 0;
    if (state.focusLog) {
        const Calendar calendar(state.timeZoneId);
        minutes = state.focusLog->minutes(state.now, calendar);
        sessions = state.focusLog->sessions(state.now, calendar);
    }
    // Exactly 1 takes the singular, whose key has one placeholder; 0 takes the plural, as when
    // there is no log.
    card.today = sessions == 1 ? TextKey("Today · %lld min · 1 session", {minutes})
                               : TextKey("Today · %lld min · %lld sessions", {minutes, sessions});
    return card;
}

std::string OverviewPresenter::noteExcerpt(std::string_view note) {
    std::size_t end = 0;
    // Each pass moves to the next line feed, so a longer note ends just before its eighth. For
    // "a\nb" the passes give 1, then npos, and substr keeps the whole note. Without the npos
    // check, end + 1 would wrap to 0 and the search would start over.
    for (std::size_t line = 0; line < kNoteLines && end != std::string_view::npos; ++line)
        end = note.find('\n', line == 0 ? 0 : end + 1);
    // The scratchpad is stored as written: its characters are cut to the marks limit where it is
    // drawn, as its editor shows it.
    return MarkLimit::cut(graphemePrefix(note.substr(0, end), kNoteCharacters));
}

OverviewPresenter::NotesCard OverviewPresenter::notesCard(const OverviewState& state) {
    // A note of only spaces or line feeds is not empty here; it is excerpted like any other.
    if (state.note.empty())
        return {ShownText::key("Empty · click to write"), true};
    return {ShownText::plain(noteExcerpt(state.note)), false};
}

OverviewPresenter::View OverviewPresenter::present(const OverviewState& state) {
    View view;
    view.left = state.isConnected ? LeftCard::status : LeftCard::setup;
    // The set-up card leaves these at their defaults, even if the state holds read errors.
    if (state.isConnected) {
        view.statusItems = OverviewStatusPresenter::statusItems(state);
        view.refreshing = OverviewStatusPresenter::refreshing(state);
        view.readErrors = state.readErrors;
    }
    view.showsNowPlaying = state.mediaShowsTrack;
    view.pulse = OverviewPulsePresenter::pulse(state);
    view.pulseAllZero = !view.pulse.empty() && OverviewPulsePresenter::allZero(view.pulse);
    if (state.showFocusCard)
        view.focus = focusCard(state);
    if (state.showNotesCard)
        view.notes = notesCard(state);
    return view;
}

} // namespace quillbrook
