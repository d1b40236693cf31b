/*
 * Joins one integration's model to its detail view. Changes in the model reach recompute() through
 * m_burst; it gathers a plain state, has the presenter turn it into a frame, draws that frame if
 * it differs from the one shown, and then decides whether the section inside needs rebuilding. The
 * user's actions go the other way, through the lambdas set up in the constructor, into drafts, the
 * provider, the navigation or m_editing. m_shown and m_choice record what the section was last
 * built from, and at most one of them is set after a run.
 */
#include "gui/pages/integrations/IntegrationDetailPage.h"

#include "core/base/LinkPolicy.h"
#include "core/state/Section.h"
#include "gui/design/ValidatedField.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace quillbrook {
namespace integration_detail_page_detail {

// The link rule of the records a section opens: Linear's host exactly, GitLab and Sentry also
// under their hosts; the other kinds open no record links.
std::optional<LinkPolicy> recordLinks(IntegrationKind kind) {
    switch (kind) {
    case IntegrationKind::linear:
        return LinkPolicy{"linear.app", false};
    case IntegrationKind::gitlab:
        return LinkPolicy{"gitlab.com", true};
    case IntegrationKind::sentry:
        return LinkPolicy{"sentry.io", true};
    case IntegrationKind::stripe:
    case IntegrationKind::datafast:
    case IntegrationKind::supabase:
    case IntegrationKind::resend:
    case IntegrationKind::agents:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, which opens no links either.
    return std::nullopt;
}

} // namespace integration_detail_page_detail

// The checks as they stand at opening become the baseline in m_checks, so a checklist that had
// succeeded before the page existed does not count as a fresh success and close the form.
IntegrationDetailPage::IntegrationDetailPage(IntegrationKind kind, bool configurationOnly,
                                             PageSources& sources, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_configurationOnly(configurationOnly), m_sources(sources),
      m_checks(sources.integrations.checks(kind)), m_burst(new ChangeBurst([this] { recompute(); }, this)) {
    const IntegrationConnectFormAdapter::Texts drafts{
        [this] { return m_sources.projects.draft(draftKey(".key")); },
        [this] {
            // The saved scope is looked up at each call, here and in the setter below, so both
            // work from the scope saved at that moment and not from the one at construction.
            return m_sources.projects.draft(draftKey(".scope"), m_sources.integrations.savedScope(m_kind));
        },
        [this](const std::string& text) { m_sources.projects.setDraft(draftKey(".key"), text); },
        [this](const std::string& text) {
            m_sources.projects.setDraft(draftKey(".scope"), text, m_sources.integrations.savedScope(m_kind));
        }};
    // The form's Disconnect resets the connection: drafts cleared, and editing over once the
    // keyring has answered; until then the form stays, its "Disconnect" saying it runs.
    m_form = new IntegrationConnectFormAdapter(kind, sources, drafts, [this] {
        m_sources.projects.clearDrafts(std::string(rawValue(m_kind)));
        // Only a request: recompute() lowers the flag and closes the form on the first run that
        // finds the provider no longer disconnecting.
        m_closeAfterDisconnecting = true;
        m_burst->schedule();
    });

    IntegrationDetailView::Intents intents;
    intents.refresh = [this] { m_sources.provider(ConnectedProvider::of(m_kind)).refresh(); };
    intents.edit = [this](IntegrationDetailPresenter::EditAction action) {
        using Edit = IntegrationDetailPresenter::EditAction;
        switch (action) {
        case Edit::none:
            return;
        case Edit::connection:
            setEditing(true);
            return;
        case Edit::done:
            // Done just closes the form. The drafts and the attempt's checks stay, while cancel
            // below drops both.
            setEditing(false);
            return;
        case Edit::cancel:
            setEditing(false);
            m_sources.projects.clearDrafts(std::string(rawValue(m_kind)));
            // The key dropped takes its attempt's checklist and failure with it.
            m_sources.integrations.dropAttempt(m_kind);
            return;
        }
    };
    // With m_configurationOnly the header offers no edit action until the form is open, so this is
    // the way into editing there.
    intents.replaceKey = [this] { setEditing(true); };
    // The page may go with the connection: nothing of it is touched after.
    intents.disconnect = [this] {
        m_sources.projects.clearDrafts(std::string(rawValue(m_kind)));
        Disconnection::run(m_sources, ConnectedProvider::of(m_kind), this);
    };
    intents.openTab = [this] { m_sources.navigation.navigate(ConnectedProvider::of(m_kind)); };
    m_view = new IntegrationDetailView(kind, m_form, std::move(intents), this);
    m_view->setKeyField(m_form->view()->keyField()->editor());
    m_view->setSectionActions(
        {[this](const std::string& url) {
             // A kind without a policy ignores the click, and so does an address the policy
             // refuses. What opens is the address the check returns, not the one passed in.
             const auto policy = integration_detail_page_detail::recordLinks(m_kind);
             if (!policy)
                 return;
             if (const auto checked = policy->check(url))
                 m_sources.navigation.openURL(*checked);
         },
         [this](const std::string& id) { return m_sources.integrations.selectDataFastSite(id); }});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    ProviderView& provider = sources.provider(ConnectedProvider::of(kind));
    m_burst->follow(&sources.integrations, &IntegrationConnections::changed);
    m_burst->follow(&provider, &ProviderView::changed);
    m_burst->follow(&sources.navigation, &NavigationFacet::changed);
    m_burst->follow(&sources.settings, &SettingsFacet::changed);
    // A configuration-only page shows neither an update time nor a section, so the clock has
    // nothing to change on it.
    if (!configurationOnly)
        m_burst->follow(&sources.clock, &ClockFacet::changed);
    // Fills the page at once, without waiting for a first signal.
    recompute();
}

// The kind's raw value leads both draft keys, with ".key" or ".scope" after it. clearDrafts() is
// called with that raw value alone, so the two must keep the same beginning.
std::string IntegrationDetailPage::draftKey(const char* field) const {
    return std::string(rawValue(m_kind)) + field;
}

// Changes the flag and leaves the drawing to the scheduled recompute(), which may still close the
// form if a checklist has just succeeded.
void IntegrationDetailPage::setEditing(bool editing) {
    m_editing = editing;
    m_burst->schedule();
}

// Settles m_editing first, since both the state and the decision to read the stored key depend on
// it, then draws the frame, then the section. It can run at any time: steps whose input has not
// changed are skipped.
void IntegrationDetailPage::recompute() {
    IntegrationConnections& integrations = m_sources.integrations;
    ProviderView& provider = m_sources.provider(ConnectedProvider::of(m_kind));
    const std::optional<ConnectionChecks>& checks = integrations.checks(m_kind);
    // Must come before m_checks is overwritten. Otherwise the old and new checks would be equal
    // and a success would never close the form.
    m_editing = IntegrationDetailPresenter::editingAfterChecks(m_editing, m_checks, checks);
    m_checks = checks;
    if (m_closeAfterDisconnecting && !provider.disconnecting()) {
        m_closeAfterDisconnecting = false;
        m_editing = false;
    }

    IntegrationDetailPresenter::State state;
    state.kind = m_kind;
    state.configurationOnly = m_configurationOnly;
    state.editing = m_editing;
    state.connected = provider.connected();
    state.loading = provider.loading();
    state.refreshSuspended = integrations.refreshSuspended();
    state.error = provider.error();
    state.fetchedAt = provider.updatedAt();
    state.now = m_sources.clock.now();
    state.checks = checks;
    state.savedScope = integrations.savedScope(m_kind);
    if (m_kind == IntegrationKind::datafast)
        state.websiteChoices = integrations.datafastSites().size();
    state.disconnecting = provider.disconnecting();
    // The stored key is read (silently, off the GUI thread) only where it shows.
    if (m_configurationOnly && state.connected && !m_editing)
        state.maskedKey = integrations.maskedKey(m_kind);
    state.hasOwnTab = m_sources.navigation.hasOwnTab(m_kind);
    state.categorySectionTitle = m_sources.navigation.title(categorySection(m_kind));
    state.locale = m_sources.settings.locale();
    state.language = m_sources.settings.language();
    state.timeZone = m_sources.clock.calendar().timeZoneId();
    const IntegrationDetailPresenter::View view = IntegrationDetailPresenter::present(state);
    // The clock wakes the page every second; the frame is drawn again only when it changed.
    if (!m_rendered || view != m_view->shown())
        m_view->render(view);
    // Until this is set the frame is drawn unconditionally, even if the first result equals what
    // the view already holds.
    m_rendered = true;
    // May be null, in which case no section is built below.
    const IntegrationData* read = provider.snapshot<IntegrationData>();
    if (view.content == IntegrationDetailPresenter::Content::websiteChoice) {
        // No figures: the section offers the websites, headed by the one chosen.
        m_shown.reset();
        SectionContext context{state.locale, state.language, state.now, integrations.datafastSites(),
                               integrations.savedScope(IntegrationKind::datafast)};
        const bool failed = state.error.has_value();
        // The context's time is left out of the comparison, so clock ticks alone do not rebuild
        // the choice. An error appearing or going away does, through the failed flag.
        if (m_choice && m_choice->failed == failed && m_choice->context.locale == context.locale &&
            m_choice->context.language == context.language &&
            m_choice->context.datafastSites == context.datafastSites &&
            m_choice->context.datafastWebsiteID == context.datafastWebsiteID)
            return;
        m_choice = ChoiceKey{std::move(context), failed};
        m_view->showChoice(m_choice->context, failed);
        return;
    }
    // Forgotten on leaving the choice, so that coming back to it builds it again.
    m_choice.reset();
    if (view.content != IntegrationDetailPresenter::Content::section || read == nullptr) {
        // Whatever arrives next is new to the section.
        m_shown.reset();
        return;
    }
    // The section is rebuilt for new data, another language or DataFast website list, and for
    // the clock only every half minute (its relative dates move by the minute), not on every tick.
    SectionKey shown{read, read->fetchedAt(),
                     SectionContext{state.locale, state.language, state.now, integrations.datafastSites(),
                                    integrations.savedScope(IntegrationKind::datafast)}};
    // The data pointer is only compared, never followed; the fetch time beside it tells a newer
    // read even at the same address. m_shown keeps the time of the last build, not of the last
    // tick, so the seconds add up: built at 1000, the section stays at 1029 and is rebuilt at
    // 1030.
    if (m_shown && m_shown->data == shown.data && m_shown->fetchedAt == shown.fetchedAt &&
        m_shown->context.locale == shown.context.locale &&
        m_shown->context.language == shown.context.language &&
        m_shown->context.datafastSites == shown.context.datafastSites &&
        m_shown->context.datafastWebsiteID == shown.context.datafastWebsiteID &&
        unixSeconds(shown.context.now) - unixSeconds(m_shown->context.now) < 30)
        return;
    // Stored before drawing, so the section gets the context kept in m_shown; the local one has
    // been moved from.
    m_shown = std::move(shown);
    m_view->showData(*read, m_shown->context);
}

} // namespace quillbrook
