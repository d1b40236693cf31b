#pragma once

#include "app/design/ColorPair.h"
#include "app/design/Tone.h"
#include "core/state/IntegrationKind.h"
#include "core/state/Section.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// What the panel's header says and marks: the detail line beside the page's title, whether the
// overview's verdict takes the title's place, the attention control, the badges of the tabs and
// the entries of the project menu. Plain values, no widgets; the header and the tab bar render
// what it returns.
class PanelHeaderPresenter {
public:
    // A provider a category page lists: its title, and its kind when it is a further integration.
    struct Provider {
        std::string title;
        std::optional<IntegrationKind> integration;
    };

    struct State {
        Section section = Section::overview;
        std::optional<IntegrationKind> toolTab;
        std::string language;
        bool isConnected = false;
        bool needsAttention = false;
        std::string attentionText;
        // GitHub's or Vercel's snapshot yields at least one attention event.
        bool hasFailureEvent = false;
        // The selected project's linked repository, as stored.
        std::string githubRepository;
        std::optional<std::string> vercelLabel;
        // The providers the current section's category lists, in list order.
        std::vector<Provider> categoryProviders;
        int connectedIntegrations = 0;
        std::string focusIntent;
        int projectCount = 1;
        // The field keys of the connect-form drafts that keep the panel open ("github.token"), if
        // any; and whether the panel is pinned, which keeps it open and says so on its button.
        std::vector<std::string> heldDrafts;
        bool pinned = false;
    };

    // The marks of the tabs, from the model.
    struct BadgeState {
        bool connectionError = false;
        bool vercelError = false;
        // Attention events of GitHub's snapshot (none without a snapshot).
        int githubEvents = 0;
        // Open pull requests of GitHub's snapshot; absent without a snapshot.
        std::optional<int> openPullRequests;
        bool vercelFailure = false;
        // Kinds whose last read failed.
        std::vector<IntegrationKind> integrationErrors;
        // The kinds of a section's category and whether a kind has a tab of its own.
        std::function<std::vector<IntegrationKind>(Section)> categoryKinds;
        std::function<bool(IntegrationKind)> hasOwnTab;
        bool focusRunning = false;
        int savedNotes = 0;
    };

    struct Badge {
        std::string text;
        Tone tone = Tone::neutral;
        bool operator==(const Badge&) const = default;
    };

    // The overview of a project with a connection shows its verdict as the title.
    static bool showsVerdict(const State& state) {
        return state.section == Section::overview && !state.toolTab && state.isConnected;
    }
    static std::string detail(const State& state);
    // The attention control's tone (failure or warning), or none when it is not shown.
    static std::optional<Tone> attention(const State& state);
    // Why the panel does not close when the pointer leaves, shown in the header on every page:
    // a draft of a connect form ("Kept open: a GitHub draft · Esc closes", or without a name when
    // drafts of several providers are held); none while pinned.
    static std::optional<std::string> holdReason(const State& state);

    static std::optional<Badge> badge(Section section, const BadgeState& state);
    static std::optional<Badge> toolBadge(IntegrationKind kind, const BadgeState& state);

    // The overview verdict's colours: a success shows its text in the primary colour and only its
    // symbol in the success colour.
    static ColorPair verdictTextColor(Tone tone);
    static ColorPair verdictSymbolColor(Tone tone);

    // The line under an integration's name, as a text key.
    static std::string_view subtitleKey(IntegrationKind kind);
    // `text` as a menu entry shows it literally: "&" stays an ampersand rather than a mnemonic,
    // and a control character (a tab would start the shortcut column) becomes a space.
    static std::string menuText(const std::string& text);

    static constexpr double kTabsHeight = 26;
    static constexpr double kSidebarHeight = 22;
    static constexpr double kProjectLabelMaxWidth = 190;
    static constexpr double kNarrowSidebarWidth = 720;
};

} // namespace quillbrook
