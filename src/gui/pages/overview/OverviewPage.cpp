/*
 * Ties the model's facets to the overview's widgets in both directions. Change signals all feed
 * one burst, which calls recompute: a fresh state is gathered, the presenter turns it into a view,
 * and the view is rendered if it differs from the last one shown. What the user does comes back
 * through the intents as facet calls; no intent renders anything itself. The now-playing strip is
 * bound to the media controller directly, so the state carries only whether a track shows.
 */
#include "gui/pages/overview/OverviewPage.h"

#include "app/media/MediaController.h"
#include "core/state/ProviderFacts.h"
#include "gui/design/PageFrame.h"
#include "gui/media/NowPlayingStrip.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/overview/OverviewView.h"

#include <QVBoxLayout>

namespace quillbrook {

// The sources are held by reference and used by the intents long after construction, so they must
// outlive the page. The burst's callback reaches recompute, which dereferences m_view, so nothing
// may run the burst before the view is built below.
OverviewPage::OverviewPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_burst(new ChangeBurst([this] { recompute(); }, this)) {
    OverviewView::Intents intents;
    intents.refreshAll = [this] {
        // GitHub and Vercel are asked without checking whether the selected project uses them.
        m_sources.provider(ConnectedProvider::github()).refresh();
        m_sources.provider(ConnectedProvider::vercel()).refresh();
        m_sources.integrations.refreshConnected();
    };
    intents.openStatus = [this](const OverviewStatusPresenter::StatusItem& item) {
        // The provider wins when an item names one; the section serves only items without.
        if (item.provider)
            m_sources.navigation.navigate(*item.provider);
        else
            m_sources.navigation.navigate(item.section);
    };
    intents.navigate = [this](Section section) { m_sources.navigation.navigate(section); };
    intents.runSetup = [this] { m_sources.navigation.setShowOnboarding(true); };
    intents.toggleFocus = [this] { m_sources.focus.toggleFocus(); };
    intents.resetFocus = [this] {
        // The session keeps its length.
        m_sources.focus.resetFocus();
        // Comes after the reset, so that the session saved is the one already reset.
        m_sources.focus.saveFocus();
    };
    // The scratchpad card opens the notes to write in the scratchpad, without showing a hidden tab
    // again.
    intents.openNotes = [this] { m_sources.navigation.openScratchpad(); };

    // Stays null without a media controller, and the view is then given null for its strip.
    NowPlayingStrip* strip = nullptr;
    if (MediaController* media = m_sources.media()) {
        strip = new NowPlayingStrip;
        strip->bind(*media, m_sources.clock, m_sources.settings);
        m_burst->follow(media, &MediaController::changed);
    }
    m_view = new OverviewView(std::move(intents), strip, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Whatever state() reads has to be followed here. A source left out would show old values
    // until some other source happened to change.
    m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
    m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
    // The focus card counts down and "today" moves with the clock.
    m_burst->follow(&m_sources.clock, &ClockFacet::changed);
    m_burst->follow(&m_sources.focus, &FocusFacet::changed);
    m_burst->follow(&m_sources.notes, &NotesFacet::changed);
    m_burst->follow(&m_sources.integrations, &IntegrationConnections::changed);
    m_burst->follow(&m_sources.provider(ConnectedProvider::github()), &ProviderView::changed);
    m_burst->follow(&m_sources.provider(ConnectedProvider::vercel()), &ProviderView::changed);
    // All kinds are followed, connected or not, because this runs once and a kind may be connected
    // later.
    for (const IntegrationKind kind : kAllIntegrationKinds)
        m_burst->follow(&m_sources.provider(ConnectedProvider::of(kind)), &ProviderView::changed);
    // Fills the page without waiting for a first signal; m_shown is still empty, so this render is
    // not skipped.
    recompute();
}

void OverviewPage::flush() {
    m_burst->flush();
}

// Snapshots and the focus log are borrowed pointers, so the result must be used before the model
// changes. Recompute presents it at once and keeps the view, not the state.
OverviewState OverviewPage::state() const {
    OverviewState state;
    state.language = m_sources.settings.languageCode();
    state.locale = m_sources.settings.locale();
    state.timeZoneId = m_sources.clock.calendar().timeZoneId();
    state.now = m_sources.clock.now();

    const WorkspaceProject& project = m_sources.projects.selectedProject();
    state.githubRepository = project.githubRepository;
    state.hasVercel = project.vercel.has_value();

    ProviderView& github = m_sources.provider(ConnectedProvider::github());
    state.snapshot = github.snapshot<GitHubSnapshot>();
    state.isLoading = github.loading();
    state.hasConnectionError = github.error().has_value();
    if (github.error())
        state.readErrors.emplace_back(providerFacts(ConnectedProvider::github()).title, *github.error());
    ProviderView& vercel = m_sources.provider(ConnectedProvider::vercel());
    state.vercelSnapshot = vercel.snapshot<VercelSnapshot>();
    state.vercelLoading = vercel.loading();
    state.hasVercelError = vercel.error().has_value();
    if (vercel.error())
        state.readErrors.emplace_back(providerFacts(ConnectedProvider::vercel()).title, *vercel.error());

    IntegrationConnections& integrations = m_sources.integrations;
    state.connectedKinds = integrations.connectedKinds();
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        const ProviderView& provider = m_sources.provider(ConnectedProvider::of(kind));
        // Connection is not checked here: connectedData does that at lookup. A kind without a
        // snapshot gets no entry, so no null pointer is stored.
        if (const IntegrationData* held = provider.snapshot<IntegrationData>())
            state.data[kind] = held;
        if (provider.loading())
            state.integrationsLoading.insert(kind);
        if (provider.error())
            state.integrationErrors.insert(kind);
        // Stricter than the set above: a kind that is no longer connected but still has an error
        // goes into integrationErrors, yet is not listed among the read errors.
        if (provider.error() && integrations.isConnected(kind))
            state.readErrors.emplace_back(providerFacts(kind).title, *provider.error());
    }
    // Needs the repository, Vercel and connected kinds filled in above. One of them is enough: a
    // project with no repository still counts as connected when a single integration is.
    state.isConnected = !state.githubRepository.empty() || state.hasVercel || !state.connectedKinds.empty();

    state.showDeployCard = m_sources.settings.showDeployCard();
    state.showFocusCard = m_sources.settings.showFocusCard();
    state.showNotesCard = m_sources.settings.showNotesCard();

    state.focus = m_sources.focus.focus();
    state.focusLog = &m_sources.focus.focusLog();
    state.focusIntent = m_sources.focus.focusIntent();
    state.note = m_sources.notes.note();
    if (const MediaController* media = m_sources.media())
        state.mediaShowsTrack = (media->enabled() || media->previewing()) && media->nowPlaying().has_value();
    return state;
}

void OverviewPage::recompute() {
    OverviewPresenter::View view = OverviewPresenter::present(state());
    // The clock and other sources often change nothing visible; an equal view ends here without
    // touching the widgets.
    if (m_shown && *m_shown == view)
        return;
    // Rendered before the move below, which leaves the local view without usable contents.
    m_view->render(view);
    m_shown = std::move(view);
}

// The widget returned is the frame, with the page as its content, so it must not be cast to
// OverviewPage.
QWidget* createOverviewPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new OverviewPage(sources));
    return frame;
}

} // namespace quillbrook
