#include "gui/pages/integrations/IntegrationDetailPresenter.h"

#include "core/integrations/IntegrationError.h"
#include "core/transport/UndecodableAnswer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

namespace quillbrook {
namespace integration_detail_presenter_test {

using Presenter = IntegrationDetailPresenter;
using Body = Presenter::Body;
using Content = Presenter::Content;
using Edit = Presenter::EditAction;

const Date kNow = dateFromUnixSeconds(1'717'200'000.0);

Presenter::State connectedState(IntegrationKind kind = IntegrationKind::sentry) {
    Presenter::State state;
    state.kind = kind;
    state.connected = true;
    state.now = kNow;
    state.categorySectionTitle = "Monitoring";
    return state;
}

TEST(IntegrationDetailPresenterTest, TheBodyFollowsConnectionEditingAndMode) {
    struct Case {
        const char* name;
        bool connected;
        bool editing;
        bool configurationOnly;
        bool hasData;
        bool loading;
        Body body;
        Content content;
        Edit edit;
    };
    for (const Case& c : {
             Case{"not connected, tab", false, false, false, false, false, Body::form, Content::nothing,
                  Edit::none},
             Case{"not connected, catalogue", false, false, true, false, false, Body::form, Content::nothing,
                  Edit::none},
             Case{"not connected while editing", false, true, true, false, false, Body::form,
                  Content::nothing, Edit::none},
             Case{"data", true, false, false, true, false, Body::content, Content::section, Edit::connection},
             Case{"data while refreshing", true, false, false, true, true, Body::content, Content::section,
                  Edit::connection},
             Case{"first read running", true, false, false, false, true, Body::content, Content::nothing,
                  Edit::connection},
             Case{"nothing read yet", true, false, false, false, false, Body::content, Content::noData,
                  Edit::connection},
             Case{"editing in the tab", true, true, false, true, false, Body::form, Content::nothing,
                  Edit::done},
             Case{"stored connection", true, false, true, true, true, Body::configuration, Content::nothing,
                  Edit::none},
             Case{"editing in the catalogue", true, true, true, true, false, Body::form, Content::nothing,
                  Edit::cancel},
         }) {
        SCOPED_TRACE(c.name);
        Presenter::State state = connectedState();
        state.connected = c.connected;
        state.editing = c.editing;
        state.configurationOnly = c.configurationOnly;
        state.loading = c.loading;
        if (c.hasData)
            state.fetchedAt = kNow - Seconds(30);
        const Presenter::View view = Presenter::present(state);
        EXPECT_EQ(view.body, c.body);
        EXPECT_EQ(view.content, c.content);
        EXPECT_EQ(view.header.editAction, c.edit);
        EXPECT_EQ(view.configuration.has_value(), c.body == Body::configuration);
        EXPECT_EQ(view.header.pill, TextKey(c.connected ? "Connected" : "Not connected"));
        // Only the tab of a connected kind shows progress, "Updated" and Refresh.
        const bool tabOfConnected = c.connected && !c.configurationOnly;
        EXPECT_EQ(view.header.showsRefresh, tabOfConnected);
        EXPECT_EQ(view.header.showsProgress, tabOfConnected && c.loading);
        EXPECT_EQ(view.header.updated.has_value(), tabOfConnected && c.hasData);
    }
}

// Without figures, DataFast keeps the key's websites on offer (two or more): while the one chosen
// is read and after its read failed, so another one is a pick away.
TEST(IntegrationDetailPresenterTest, DataFastKeepsItsWebsitesOnOfferWithoutFigures) {
    struct Case {
        const char* name;
        IntegrationKind kind;
        std::size_t choices;
        bool loading;
        bool hasData;
        bool failed;
        Content content;
    };
    const IntegrationKind datafast = IntegrationKind::datafast;
    for (const Case& c : {
             Case{"read failed", datafast, 2, false, false, true, Content::websiteChoice},
             Case{"the one chosen being read", datafast, 3, true, false, false, Content::websiteChoice},
             Case{"figures", datafast, 2, false, true, true, Content::section},
             Case{"one website listed, read failed", datafast, 1, false, false, true, Content::noData},
             Case{"nothing listed, first read", datafast, 0, true, false, false, Content::nothing},
             Case{"another kind", IntegrationKind::stripe, 2, false, false, true, Content::noData},
         }) {
        SCOPED_TRACE(c.name);
        Presenter::State state = connectedState(c.kind);
        state.websiteChoices = c.choices;
        state.loading = c.loading;
        if (c.hasData)
            state.fetchedAt = kNow - Seconds(30);
        if (c.failed)
            state.error = "Access was denied. Check the key and its read permissions, then reconnect.";
        const Presenter::View view = Presenter::present(state);
        EXPECT_EQ(view.body, Body::content);
        EXPECT_EQ(view.content, c.content);
        EXPECT_EQ(view.notice.has_value(), c.failed) << "the failure shows beside the websites";
        EXPECT_TRUE(view.header.refreshEnabled || c.loading);
    }
    // The stored connection and a form being edited show no choice.
    Presenter::State state = connectedState(datafast);
    state.websiteChoices = 2;
    state.configurationOnly = true;
    EXPECT_EQ(Presenter::present(state).content, Content::nothing);
    state.configurationOnly = false;
    state.editing = true;
    EXPECT_EQ(Presenter::present(state).body, Body::form);
}

TEST(IntegrationDetailPresenterTest, UpdatedTurnsStaleOnlyPastSixHundredSeconds) {
    for (const auto& [age, stale] : std::initializer_list<std::pair<double, bool>>{
             {0.0, false}, {600.0, false}, {600.5, true}, {601.0, true}}) {
        SCOPED_TRACE(age);
        Presenter::State state = connectedState();
        state.fetchedAt = kNow - Seconds(age);
        EXPECT_EQ(Presenter::present(state).header.stale, stale);
    }
}

TEST(IntegrationDetailPresenterTest, RefreshIsDisabledWhileLoadingOrSuspended) {
    for (const auto& [loading, suspended, enabled] : std::initializer_list<std::tuple<bool, bool, bool>>{
             {false, false, true}, {true, false, false}, {false, true, false}}) {
        Presenter::State state = connectedState();
        state.loading = loading;
        state.refreshSuspended = suspended;
        EXPECT_EQ(Presenter::present(state).header.refreshEnabled, enabled);
    }
}

TEST(IntegrationDetailPresenterTest, TheErrorShowsAsANoticeAboveEveryBody) {
    for (const bool configurationOnly : {false, true}) {
        Presenter::State state = connectedState();
        state.configurationOnly = configurationOnly;
        state.error = "<b>x</b><img src=x>";
        const Presenter::View view = Presenter::present(state);
        ASSERT_TRUE(view.notice);
        EXPECT_EQ(resolve(*view.notice, "en"), "<b>x</b><img src=x>");
        // No green "Connected" over the held error.
        EXPECT_EQ(view.header.pill, TextKey("Needs attention"));
        EXPECT_EQ(view.header.pillTone, Tone::warning);
        if (configurationOnly) {
            EXPECT_EQ(view.configuration->status, TextKey("Needs attention"));
            EXPECT_EQ(view.configuration->statusTone, Tone::warning);
        }
    }
}

// Sentences a client builds around a part read at run time, or names its provider in, read in the
// panel's language like every other error.
TEST(IntegrationDetailPresenterTest, ProviderSentencesInTheNoticeReadInThePanelsLanguage) {
    const std::pair<std::string, std::string> cases[] = {
        {UndecodableAnswer::sentence("Stripe"),
         "Stripe devolvi\u00f3 una respuesta que no se pudo leer. Los datos ya le\u00eddos no cambian."},
        {IntegrationError::invalidProject(IntegrationError::Project::supabaseNone).errorDescription(),
         "Este token no ve ning\u00fan proyecto de Supabase. Usa un token de la cuenta propietaria del "
         "proyecto."},
    };
    for (const auto& [english, spanish] : cases) {
        Presenter::State state = connectedState(IntegrationKind::supabase);
        state.error = english;
        const Presenter::View view = Presenter::present(state);
        ASSERT_TRUE(view.notice);
        EXPECT_EQ(resolve(*view.notice, "es"), spanish);
        EXPECT_EQ(resolve(*view.notice, "en"), english);
    }
}

TEST(IntegrationDetailPresenterTest, TheStoredConnectionShowsKeyScopeStatusAndTab) {
    Presenter::State state = connectedState(IntegrationKind::sentry);
    state.configurationOnly = true;
    state.savedScope = "acme/web";
    state.maskedKey = "sntryu_••••a1b2";
    Presenter::Configuration shown = *Presenter::present(state).configuration;
    EXPECT_EQ(shown.credentialLabel, TextKey("Auth token"));
    EXPECT_EQ(shown.maskedKey, ShownText::plain("sntryu_••••a1b2"));
    ASSERT_TRUE(shown.scope);
    EXPECT_EQ(shown.scope->label, TextKey("Project"));
    EXPECT_EQ(shown.scope->value, ShownText::plain("acme/web"));
    EXPECT_EQ(shown.status, TextKey("Verified"));
    EXPECT_EQ(shown.openTab, TextKey("Open the %@ tab", {"Monitoring"}));
    EXPECT_FALSE(shown.checks);

    // No key, an empty scope, a checklist, a tab of its own.
    state.maskedKey.reset();
    state.savedScope.clear();
    state.checks = integrationConnectionChecks();
    state.hasOwnTab = true;
    shown = *Presenter::present(state).configuration;
    EXPECT_EQ(shown.maskedKey, ShownText::key("—"));
    EXPECT_EQ(shown.scope->value, ShownText::key("Automatic"));
    EXPECT_TRUE(shown.scope->automatic);
    EXPECT_TRUE(shown.checks);
    EXPECT_EQ(shown.openTab, TextKey("Open the %@ tab", {"Sentry"}));

    // Kinds without a scope field show no scope row; the section title is translated.
    Presenter::State stripe = connectedState(IntegrationKind::stripe);
    stripe.configurationOnly = true;
    stripe.categorySectionTitle = "Payments";
    stripe.language = "es";
    shown = *Presenter::present(stripe).configuration;
    EXPECT_FALSE(shown.scope);
    EXPECT_EQ(shown.credentialLabel, TextKey("Restricted key"));
    EXPECT_EQ(shown.openTab, TextKey("Open the %@ tab", {"Pagos"}));

    stripe.categorySectionTitle.clear();
    EXPECT_FALSE(Presenter::present(stripe).configuration->openTab) << "no section shows the kind";
}

TEST(IntegrationDetailPresenterTest, ASucceededChecklistEndsEditingOnlyWhenItChanges) {
    using State = ConnectionCheck::State;
    ConnectionChecks passed = integrationConnectionChecks();
    for (ConnectionCheck& check : passed)
        check.state = State::passed;
    ConnectionChecks warned = passed;
    warned.back().state = State::warning;
    ConnectionChecks failed = passed;
    failed[1].state = State::failed;
    ConnectionChecks running = passed;
    running[1].state = State::running;
    struct Case {
        const char* name;
        std::optional<ConnectionChecks> before;
        std::optional<ConnectionChecks> after;
        bool editing;
    };
    for (const Case& c :
         {Case{"passed", running, passed, false}, Case{"passed with a warning", running, warned, false},
          Case{"failed", running, failed, true}, Case{"running", std::nullopt, running, true},
          Case{"cleared", passed, std::nullopt, true},
          // "Connection…" after a successful connect: the list did not change.
          Case{"unchanged success", passed, passed, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Presenter::editingAfterChecks(true, c.before, c.after), c.editing);
    }
}

} // namespace integration_detail_presenter_test
} // namespace quillbrook
