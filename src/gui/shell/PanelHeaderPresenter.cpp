/*
 * Derives the header's texts and tones and the tabs' badges from the state passed in, and keeps
 * nothing between calls. The detail line, the attention tone and a section's badge each look up
 * the section's facts and branch on its page and, for a category, its leading provider. An open
 * tool tab overrides the section for the detail line and the attention tone. Checks run in order
 * of precedence and the first that holds decides, so reordering them changes what the user sees.
 */
#include "gui/shell/PanelHeaderPresenter.h"

#include "app/design/Palette.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/SectionFacts.h"
#include "core/text/AppStrings.h"

#include <algorithm>

namespace quillbrook {
namespace panel_header_presenter_detail {

bool contains(const std::vector<IntegrationKind>& kinds, IntegrationKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

PanelHeaderPresenter::Badge warningMark() {
    return {"!", Tone::warning};
}

// A category page's line: the one provider's subtitle, or the names of the providers it lists.
std::string categoryDetail(const PanelHeaderPresenter::State& state) {
    const auto& providers = state.categoryProviders;
    if (providers.empty())
        return {};
    // A lone provider that carries no integration kind gives an empty line, because the subtitle
    // is looked up by that kind.
    if (providers.size() == 1)
        return providers.front().integration
                   ? AppStrings::text(PanelHeaderPresenter::subtitleKey(*providers.front().integration),
                                      state.language)
                   : std::string();
    std::string joined;
    for (const PanelHeaderPresenter::Provider& provider : providers) {
        // The separator goes in front of each title after the first, so titles A and B give "A ·
        // B" with nothing trailing.
        if (!joined.empty())
            joined += " · ";
        joined += provider.title;
    }
    return joined;
}

// One badge has room for one fact: a connection error hides both counts, and events hide the pull
// requests. With 2 events and 5 open pull requests the tab shows "2" in the failure tone; with no
// events it shows "5" in the neutral tone.
std::optional<PanelHeaderPresenter::Badge> githubBadge(const PanelHeaderPresenter::BadgeState& state) {
    if (state.connectionError)
        return warningMark();
    if (state.githubEvents > 0)
        return PanelHeaderPresenter::Badge{std::to_string(state.githubEvents), Tone::failure};
    // The count is optional, and an absent count and a count of zero both leave the tab without a
    // badge.
    if (state.openPullRequests && *state.openPullRequests > 0)
        return PanelHeaderPresenter::Badge{std::to_string(*state.openPullRequests), Tone::neutral};
    return std::nullopt;
}

// Both marks read "!" and differ only in tone; the error is tested first, so it hides a failure
// reported at the same time.
std::optional<PanelHeaderPresenter::Badge> vercelBadge(const PanelHeaderPresenter::BadgeState& state) {
    if (state.vercelError)
        return warningMark();
    if (state.vercelFailure)
        return PanelHeaderPresenter::Badge{"!", Tone::failure};
    return std::nullopt;
}

// A further integration of the category whose last read failed marks the category's tab, unless
// it has a tab of its own.
std::optional<PanelHeaderPresenter::Badge> categoryBadge(Section section,
                                                         const PanelHeaderPresenter::BadgeState& state) {
    // Both lookups may be unset. Without this one there is no badge; without hasOwnTab each kind
    // is taken to have no tab of its own, so its error marks the category.
    if (!state.categoryKinds)
        return std::nullopt;
    for (const IntegrationKind kind : state.categoryKinds(section)) {
        const bool ownTab = state.hasOwnTab && state.hasOwnTab(kind);
        if (!ownTab && contains(state.integrationErrors, kind))
            return warningMark();
    }
    return std::nullopt;
}

} // namespace panel_header_presenter_detail

std::string_view PanelHeaderPresenter::subtitleKey(IntegrationKind kind) {
    return subtitle(kind);
}

ColorPair PanelHeaderPresenter::verdictTextColor(Tone tone) {
    // A good verdict reads as plain text; the others take their tone's colour.
    return tone == Tone::success ? Palette::primary() : toneColor(tone);
}

// Unlike the text, the symbol keeps its tone's colour for a success too.
ColorPair PanelHeaderPresenter::verdictSymbolColor(Tone tone) {
    return toneColor(tone);
}

// Prepares text for a menu entry, where Qt reads a single "&" as the mark of a shortcut letter:
// control characters become spaces and each "&" is doubled. "A&B" followed by a line break comes
// out as "A&&B" and a space.
std::string PanelHeaderPresenter::menuText(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass the test for control characters below 0x20, which would break UTF-8 text.
        const auto byte = static_cast<unsigned char>(text[index]);
        // At the last byte this is 0, which lies outside the range tested below, so a trailing
        // 0xc2 is copied as it is.
        const auto next = index + 1 < text.size() ? static_cast<unsigned char>(text[index + 1]) : 0;
        if (byte < 0x20 || byte == 0x7f) {
            result += ' ';
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // U+0080…U+009F, the second set of control characters.
            result += ' ';
            // Skips the second byte of the pair, so the whole character becomes one space.
            ++index;
        } else {
            result += text[index];
            if (byte == '&')
                result += '&';
        }
    }
    return result;
}

std::optional<std::string> PanelHeaderPresenter::holdReason(const State& state) {
    // Also guards the call to front() below, which needs at least one draft.
    if (state.heldDrafts.empty() || state.pinned)
        return std::nullopt;
    // A draft's key starts with its provider's id: "github.", "vercel." or an integration's.
    const auto provider = [](std::string_view key) { return key.substr(0, key.find('.')); };
    // Compared by the part before the first dot, so two drafts of the same provider still name it.
    // A key without a dot counts whole as the id.
    const std::string_view id = provider(state.heldDrafts.front());
    // Drafts of several providers: the header names none rather than one of them.
    if (std::any_of(state.heldDrafts.begin(), state.heldDrafts.end(),
                    [&](const std::string& key) { return provider(key) != id; }))
        return AppStrings::text("The panel stays open while you copy the next value. Esc closes it.",
                                state.language);
    // The raw id stays as the name when none of the lookups below recognises it.
    std::string name(id);
    if (id == providerID(ConnectedProvider::github()))
        name = providerTitle(ConnectedProvider::github());
    else if (id == providerID(ConnectedProvider::vercel()))
        name = providerTitle(ConnectedProvider::vercel());
    else if (const auto kind = integrationKindFromRawValue(id))
        name = providerTitle(ConnectedProvider::of(*kind));
    return AppStrings::format("Kept open: a %@ draft \u00b7 Esc closes", {name}, state.language);
}

std::string PanelHeaderPresenter::detail(const State& state) {
    const auto text = [&](std::string_view key) { return AppStrings::text(key, state.language); };
    const auto count = [&](std::string_view key, int n) {
        return AppStrings::format(key, {n}, state.language);
    };
    // Tested before the section, whose page is not consulted while a tool tab is set.
    if (state.toolTab)
        return text(subtitleKey(*state.toolTab));
    const SectionFacts& facts = sectionFacts(state.section);
    switch (facts.page) {
    case SectionFacts::Page::overview:
        return state.isConnected ? state.attentionText : text("Nothing connected yet");
    case SectionFacts::Page::category:
        if (facts.lead) {
            switch (*facts.lead) {
            case ConnectedProvider::Kind::github:
                if (!state.githubRepository.empty())
                    return state.githubRepository;
                // Without a repository the page lists the category's other providers, if any.
                return state.categoryProviders.empty() ? text("Not connected")
                                                       : panel_header_presenter_detail::categoryDetail(state);
            case ConnectedProvider::Kind::vercel:
                // Only an absent label means not connected; a label that is present is shown even
                // if empty.
                return state.vercelLabel ? *state.vercelLabel : text("Not connected");
            case ConnectedProvider::Kind::integration:
                // Leaves the inner switch only, so such a category continues to the general line
                // below, as one without a lead does.
                break;
            }
        }
        return panel_header_presenter_detail::categoryDetail(state);
    case SectionFacts::Page::insights:
        return state.connectedIntegrations == 0
                   ? text("Optional · read only")
                   : count("%lld connected · read only", state.connectedIntegrations);
    case SectionFacts::Page::focus:
        return state.focusIntent.empty() ? text("No intention set") : state.focusIntent;
    case SectionFacts::Page::notes:
        return text("Saved on this computer, per project");
    case SectionFacts::Page::tools:
        return text("Runs locally · nothing leaves this computer");
    case SectionFacts::Page::settings:
        // Only a count of exactly 1 takes the singular text; 0 uses the counted form like 2 or
        // more.
        return state.projectCount == 1 ? text("One project in this workspace")
                                       : count("%lld projects in this workspace", state.projectCount);
    }
    return {};
}

std::optional<Tone> PanelHeaderPresenter::attention(const State& state) {
    if (!state.needsAttention)
        return std::nullopt;
    // The overview and the pages of GitHub and Vercel show the attention themselves.
    const SectionFacts& facts = sectionFacts(state.section);
    // With a tool tab set the section's page does not suppress the attention, even if that section
    // is the overview.
    if (!state.toolTab && (facts.page == SectionFacts::Page::overview || facts.lead))
        return std::nullopt;
    // One failure event is enough for the failure tone; any other need for attention is a warning.
    return state.hasFailureEvent ? Tone::failure : Tone::warning;
}

std::optional<PanelHeaderPresenter::Badge> PanelHeaderPresenter::toolBadge(IntegrationKind kind,
                                                                           const BadgeState& state) {
    if (panel_header_presenter_detail::contains(state.integrationErrors, kind))
        return panel_header_presenter_detail::warningMark();
    return std::nullopt;
}

std::optional<PanelHeaderPresenter::Badge> PanelHeaderPresenter::badge(Section section,
                                                                       const BadgeState& state) {
    using namespace panel_header_presenter_detail;
    const SectionFacts& facts = sectionFacts(section);
    switch (facts.page) {
    case SectionFacts::Page::category:
        if (facts.lead) {
            switch (*facts.lead) {
            case ConnectedProvider::Kind::github:
                return githubBadge(state);
            case ConnectedProvider::Kind::vercel:
                return vercelBadge(state);
            case ConnectedProvider::Kind::integration:
                break;
            }
        }
        return categoryBadge(section, state);
    case SectionFacts::Page::focus:
        // Focus has nothing to count, so a running session shows as a filled dot in the accent
        // tone.
        if (state.focusRunning)
            return Badge{"\u25CF", Tone::accent};
        return std::nullopt;
    case SectionFacts::Page::notes:
        if (state.savedNotes > 0)
            return Badge{std::to_string(state.savedNotes), Tone::neutral};
        return std::nullopt;
    // Named one by one rather than left to a default, so a compiler that checks switches over
    // enums can point out a page added later.
    case SectionFacts::Page::overview:
    case SectionFacts::Page::insights:
    case SectionFacts::Page::tools:
    case SectionFacts::Page::settings:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quillbrook
