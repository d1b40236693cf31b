#pragma once

#include "core/text/TextKey.h"
#include "gui/pages/overview/OverviewPulsePresenter.h"
#include "gui/pages/overview/OverviewState.h"
#include "gui/pages/overview/OverviewStatusPresenter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {

// The overview page: which cards it shows and what each says. The status rows and the pulse come
// from their own presenters; this adds the set-up card's choice, the focus card and the
// scratchpad card. Plain values, no widgets.
class OverviewPresenter {
public:
    enum class LeftCard { status, setup };

    struct FocusCard {
        std::string remaining; // "24:59"
        bool running = false;  // the time takes the accent colour
        ShownText intent;      // the user's intention, or "No intention set"
        TextKey primary;       // "Start", "Pause" or "Resume"
        bool showsReset = false;
        TextKey today; // "Today · %lld min · %lld sessions"
        bool operator==(const FocusCard&) const = default;
    };

    // The scratchpad card shows at most this many lines of the note, and of them at most this
    // many characters: a note of a megabyte costs the card no more than a short one.
    static constexpr std::size_t kNoteLines = 8;
    static constexpr std::size_t kNoteCharacters = 600;

    struct NotesCard {
        ShownText text; // the start of the note as plain text, or "Empty · click to write"
        bool empty = true;
        bool operator==(const NotesCard&) const = default;
    };

    struct View {
        LeftCard left = LeftCard::setup;
        std::vector<OverviewStatusPresenter::StatusItem> statusItems;
        bool refreshing = false;
        // What a refresh pressed here is heard by once it ends: each service's title and read error.
        std::vector<std::pair<std::string, std::string>> readErrors;
        bool showsNowPlaying = false;
        std::vector<OverviewPulsePresenter::Metric> pulse;
        bool pulseAllZero = false;
        std::optional<FocusCard> focus;
        std::optional<NotesCard> notes;
        bool operator==(const View&) const = default;
    };

    static View present(const OverviewState& state);
    static FocusCard focusCard(const OverviewState& state);
    static NotesCard notesCard(const OverviewState& state);
    // The start of a note the card shows: its first kNoteLines lines (split at line feeds), cut
    // to kNoteCharacters user-perceived characters, each within the marks limit.
    static std::string noteExcerpt(std::string_view note);
};

} // namespace quillbrook
