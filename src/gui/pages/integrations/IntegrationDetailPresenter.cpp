/*
 * Turns the plain state of one integration into the value its detail page draws, keeping nothing
 * between calls. present() fills the header for every state, then picks one body: the form, the
 * content or the configuration. editingAfterChecks() stands apart: the page calls it first,
 * because its answer goes into the state that present() reads.
 */
#include "gui/pages/integrations/IntegrationDetailPresenter.h"

#include "core/text/AppStrings.h"
#include "core/text/TimeOfDay.h"
#include "gui/pages/integrations/CatalogPresenter.h"

namespace quillbrook {
namespace integration_detail_presenter_detail {

// Fills the header in stages and returns once the rest does not apply. Without a connection there
// is only title, subtitle and pill; a configuration-only page adds at most "cancel"; progress,
// update time and refresh are for the full page.
IntegrationDetailPresenter::Header header(const IntegrationDetailPresenter::State& state) {
    using Presenter = IntegrationDetailPresenter;
    Presenter::Header header;
    header.title = std::string(title(state.kind));
    header.subtitle = TextKey(std::string(subtitle(state.kind)));
    // A connection whose provider holds an error is never shown as a green "Connected": the
    // pill says what the catalogue's dot says. Without a connection it stays "Not connected".
    const CatalogPresenter::Dot dot =
        CatalogPresenter::dot({state.connected, state.connected && state.error.has_value()});
    header.pill = CatalogPresenter::dotLabel(dot);
    header.pillTone = CatalogPresenter::dotTone(dot);
    if (!state.connected)
        return header;
    if (state.configurationOnly) {
        header.editAction = state.editing ? Presenter::EditAction::cancel : Presenter::EditAction::none;
        return header;
    }
    header.showsProgress = state.loading;
    if (state.fetchedAt) {
        header.updated =
            TextKey("Updated %@", {formatShortTimeOfDay(*state.fetchedAt, state.locale, state.timeZone)});
        // Strictly more than the limit: figures exactly that old are not yet stale. Without a
        // fetch time there is no age to judge, and both fields keep their defaults.
        header.stale = unixSeconds(state.now) - unixSeconds(*state.fetchedAt) > Presenter::kStaleAfterSeconds;
    }
    header.showsRefresh = true;
    // The button stays visible while a read runs or refreshing is suspended; it is only disabled.
    header.refreshEnabled = !state.loading && !state.refreshSuspended;
    header.editAction = state.editing ? Presenter::EditAction::done : Presenter::EditAction::connection;
    return header;
}

// Called only for a connected, configuration-only page that is not being edited, so it does not
// check the connection itself.
IntegrationDetailPresenter::Configuration configuration(const IntegrationDetailPresenter::State& state) {
    using Presenter = IntegrationDetailPresenter;
    Presenter::Configuration shown;
    shown.credentialLabel = Presenter::credentialLabel(state.kind);
    shown.maskedKey = state.maskedKey ? ShownText::plain(*state.maskedKey) : ShownText::key("—");
    // A kind without a scope gets no row. An empty saved scope reads "Automatic" with the flag
    // set, while a saved "acme" shows as it is with the flag off.
    if (const auto field = scope(state.kind)) {
        const bool automatic = state.savedScope.empty();
        shown.scope = Presenter::ScopeRow{
            TextKey(std::string(field->label)),
            automatic ? ShownText::key("Automatic") : ShownText::plain(state.savedScope), automatic};
    }
    shown.status = TextKey(state.error ? "Needs attention" : "Verified");
    shown.statusTone = state.error ? Tone::warning : Tone::success;
    if (state.checks && !state.checks->empty())
        shown.checks = state.checks;
    // The category's title is put into the user's language here, because it goes into the sentence
    // below as a finished argument.
    std::string tabName = state.hasOwnTab ? std::string(title(state.kind))
                                          : AppStrings::text(state.categorySectionTitle, state.language);
    if (!tabName.empty())
        shown.openTab = TextKey("Open the %@ tab", {tabName});
    shown.disconnecting = state.disconnecting;
    return shown;
}

} // namespace integration_detail_presenter_detail

TextKey IntegrationDetailPresenter::credentialLabel(IntegrationKind kind) {
    switch (kind) {
    case IntegrationKind::linear:
        return TextKey("Personal API key");
    case IntegrationKind::stripe:
        return TextKey("Restricted key");
    case IntegrationKind::gitlab:
    case IntegrationKind::supabase:
        return TextKey("Personal access token");
    case IntegrationKind::datafast:
    case IntegrationKind::resend:
        return TextKey("API key");
    case IntegrationKind::sentry:
        return TextKey("Auth token");
    case IntegrationKind::agents:
        return TextKey("Admin API key");
    }
    return TextKey("API key");
}

IntegrationDetailPresenter::View IntegrationDetailPresenter::present(const State& state) {
    using namespace integration_detail_presenter_detail;
    View view;
    view.header = header(state);
    view.language = state.language;
    if (state.error)
        view.notice = ShownText::key(*state.error);
    // The form comes before the other bodies: without a connection it shows whatever the editing
    // flag says, on both sorts of page.
    if (!state.connected || state.editing) {
        view.body = Body::form;
    } else if (!state.configurationOnly) {
        view.body = Body::content;
        // Without figures the websites stay on offer, so another one is a pick away whatever
        // became of the read of the one chosen.
        const bool choice = state.kind == IntegrationKind::datafast && state.websiteChoices >= 2;
        // The order decides. Figures once read stay up during a reload or after an error. With
        // none, two DataFast websites give the choice even while loading; with one website,
        // loading shows nothing and an ended read shows "no data".
        view.content = state.fetchedAt ? Content::section
                       : choice        ? Content::websiteChoice
                       : state.loading ? Content::nothing
                                       : Content::noData;
    } else {
        view.body = Body::configuration;
        view.configuration = configuration(state);
    }
    return view;
}

// Only a change to a succeeded checklist closes the form. If the same success is seen again, a
// form reopened over it stays open; a checklist that was cleared or has not succeeded leaves the
// flag as it was.
bool IntegrationDetailPresenter::editingAfterChecks(bool editing,
                                                    const std::optional<ConnectionChecks>& before,
                                                    const std::optional<ConnectionChecks>& after) {
    if (before == after)
        return editing;
    return after && succeeded(*after) ? false : editing;
}

} // namespace quillbrook
