/*
 * Turns a snapshot of one provider's connection into the card to draw. Both builders let a shared
 * step set the pill, the status, the notice and what is visible, then append their own rows. The
 * token's row has to come last, because the view takes the last row for the token and makes its
 * value unselectable.
 */
#include "gui/pages/github/ConnectionCardsPresenter.h"

#include "gui/pages/integrations/CatalogPresenter.h"

namespace quillbrook {

namespace connection_cards_presenter_detail {

void frame(ConnectionCardsPresenter::Card& card, bool connected, bool editing, bool disconnecting,
           const std::optional<std::string>& error, const std::string& sectionTitle) {
    // A connection whose provider holds an error is never shown as a green "Connected": the
    // pill says what the catalogue's dot says. Without a connection it stays "Not connected".
    const CatalogPresenter::Dot dot = CatalogPresenter::dot({connected, connected && error.has_value()});
    card.pill = CatalogPresenter::dotLabel(dot);
    card.pillTone = CatalogPresenter::dotTone(dot);
    // Not connected shows the form without "Cancel", as there is no configuration to go back to.
    // Connected and editing shows both; connected alone shows neither.
    card.showsForm = !connected || editing;
    card.showsCancel = connected && editing;
    // Unlike the pill, the notice does not depend on a connection: an error held while not
    // connected still shows above the form.
    if (error)
        card.problem = ShownText::key(*error);
    card.status = TextKey(error ? "Needs attention" : "Verified");
    card.statusTone = error ? Tone::warning : Tone::success;
    card.openTab = TextKey("Open the %@ tab", {sectionTitle});
    card.disconnecting = disconnecting;
}

} // namespace connection_cards_presenter_detail

ConnectionCardsPresenter::Card ConnectionCardsPresenter::github(const GitHubState& state,
                                                                const std::string& sectionTitle) {
    Card card;
    connection_cards_presenter_detail::frame(card, !state.repository.empty(), state.editing,
                                             state.disconnecting, state.error, sectionTitle);
    // Added even when the repository is empty: the view rebuilds its rows while the configuration
    // is hidden too, and counts back from the last one.
    card.rows.push_back({ShownText::key("Repository"), std::nullopt, ShownText::plain(state.repository)});
    card.rows.push_back({ShownText::key("Fine-grained token"),
                         TextKey("Stored in the system keyring for this project only"),
                         state.maskedKey ? ShownText::plain(*state.maskedKey)
                                         : ShownText::key("None \u00b7 public repository")});
    return card;
}

ConnectionCardsPresenter::Card ConnectionCardsPresenter::vercel(const VercelState& state,
                                                                const std::string& sectionTitle) {
    Card card;
    connection_cards_presenter_detail::frame(card, !state.projects.empty(), state.editing,
                                             state.disconnecting, state.error, sectionTitle);
    // A project without a name shows its id as both title and value. The title is plain text, not
    // a key, and by that the view picks the project tile.
    for (const VercelConfiguration& project : state.projects)
        card.rows.push_back(
            {ShownText::plain(project.name ? *project.name : project.projectID),
             project.teamID ? TextKey("Team %@", {*project.teamID}) : TextKey("Personal account"),
             ShownText::plain(project.projectID)});
    card.rows.push_back({ShownText::key("Access token"),
                         TextKey("Stored in the system keyring for this project only"),
                         ShownText::plain(state.maskedKey.value_or("\u2014"))});
    return card;
}

} // namespace quillbrook
