#include "gui/pages/setup/SetupPage.h"

#include "app/model/ProviderView.h"

#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/github/GitHubConnectForm.h"
#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"
#include "gui/pages/setup/SetupView.h"

#include <QDir>
#include <QVBoxLayout>

namespace quillbrook {

SetupPage::SetupPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources),
      m_flow(sources.setup.onboardingStep(), sources.projects.selectedProject().name), m_view(nullptr),
      m_burst(new ChangeBurst([this] { recompute(); }, this)) {
    SetupView::Intents intents;
    intents.select = [this](SetupStep step) {
        if (m_flow.select(step))
            stepChanged();
    };
    intents.back = [this] {
        const SetupStep left = m_flow.step();
        if (!m_flow.move(-1))
            return;
        dropTyped(left);
        stepChanged();
    };
    intents.forward = [this] { forward(); };
    intents.skipSetup = [this] { endSetup(); };

    intents.nameEdited = [this](const std::string& text) {
        m_flow.setProjectName(text);
        m_burst->schedule();
    };
    // The folder panels answer later; the setup may be gone by then.
    const auto adopt = [this] {
        return [page = QPointer<SetupPage>(this)](const std::string& suggestion) {
            if (!page)
                return;
            page->m_flow.adoptName(suggestion);
            page->m_burst->schedule();
        };
    };
    intents.createFolder = [this, adopt] {
        m_sources.projects.createFolder(m_flow.suggestedFolderName(), adopt());
    };
    intents.chooseFolder = [this, adopt] { m_sources.projects.chooseFolder(adopt()); };
    intents.removeFolder = [this] { m_sources.projects.removeFolder(); };

    intents.githubForm = [this] { return createGitHubConnectForm(m_sources, std::string(), nullptr); };
    intents.vercelForm = [this] { return createVercelConnectForm(m_sources, nullptr); };
    intents.integrationForm = [this](IntegrationKind kind) -> QWidget* {
        // The key and scope typed into the form are the setup's own, never drafts.
        IntegrationConnectFormAdapter::Texts texts{
            [this] { return m_flow.key(); },
            [this] { return m_flow.scope(); },
            [this](const std::string& text) { m_flow.setKey(text); },
            [this](const std::string& text) { m_flow.setScope(text); },
        };
        m_integrationForm = new IntegrationConnectFormAdapter(kind, m_sources, std::move(texts), {}, nullptr);
        return m_integrationForm;
    };
    intents.disconnectGitHub = [this] { Disconnection::run(m_sources, ConnectedProvider::github(), this); };
    intents.disconnectVercel = [this] { Disconnection::run(m_sources, ConnectedProvider::vercel(), this); };
    intents.disconnectIntegration = [this] {
        Disconnection::run(m_sources, ConnectedProvider::of(m_flow.kind()), this);
    };
    intents.chooseKind = [this](IntegrationKind kind) {
        const IntegrationKind left = m_flow.kind();
        if (!m_flow.chooseKind(kind, m_sources.integrations.savedScope(kind)))
            return;
        // The key typed for the service left goes with the change, and with it its attempt: no
        // failed checklist or "Needs attention" is left on that service's card.
        m_sources.integrations.dropAttempt(left);
        m_seenChecks = m_sources.integrations.checks(kind);
        m_burst->schedule();
    };

    SettingsFacet& settings = m_sources.settings;
    intents.appearance = [&settings](const std::string& value) { settings.setAppearance(value); };
    intents.accent = [&settings](const std::string& value) { settings.setAccentColor(value); };
    intents.language = [&settings](const std::string& value) { settings.setLanguage(value); };
    intents.panelSize = [&settings](PanelSize value) { settings.setPanelSize(value); };
    intents.navigation = [&settings](NavigationStyle value) { settings.setNavigationStyle(value); };
    intents.compactStyle = [&settings](CompactStyle value) { settings.setCompactStyle(value); };
    intents.deployCard = [&settings](bool on) { settings.setShowDeployCard(on); };
    intents.focusCard = [&settings](bool on) { settings.setShowFocusCard(on); };
    intents.notesCard = [&settings](bool on) { settings.setShowNotesCard(on); };
    intents.sectionVisible = [this](Section section, bool visible) {
        m_sources.navigation.toggleSection(section, visible);
    };
    intents.automaticRefresh = [&settings](bool on) { settings.setAutomaticRefresh(on); };
    intents.requestNotifications = [&settings] { settings.requestNotifications(); };
    intents.media = [&settings](bool on) { settings.setMediaEnabled(on); };
    intents.overlay = [&settings](bool on) { settings.setOverlayEnabled(on); };
    intents.openOnHover = [&settings](bool on) { settings.setOpenOnHover(on); };
    intents.hoverDelay = [&settings](double seconds) { settings.setHoverDelay(seconds); };

    m_view = new SetupView(std::move(intents), this);
    m_look = ViewLook::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
    // A new look builds the view again on the next turn, while the keyboard is on a control of the
    // old one (a picker's arrow moved it there): until the view built for it has the keyboard, its
    // way through the controls going is not heard.
    connect(&m_sources.settings, &SettingsFacet::changed, this, [this] {
        if (!m_lookHold && ViewLook::current() != m_look)
            m_lookHold = std::make_shared<FocusEventHold>();
    });
    m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
    m_burst->follow(&m_sources.navigation, &NavigationFacet::changed);
    m_burst->follow(&m_sources.github, &GitHubConnection::changed);
    m_burst->follow(&m_sources.vercel, &VercelConnection::changed);
    // Their disconnections and errors: a summary's "Disconnect" shows it runs, and its failure.
    for (const ConnectedProvider& provider : {ConnectedProvider::github(), ConnectedProvider::vercel()})
        m_burst->follow(&m_sources.provider(provider), &ProviderView::changed);
    m_burst->follow(&m_sources.integrations, &IntegrationConnections::changed);
    m_burst->follow(&m_sources.setup, &SetupFacet::changed);
    m_seenChecks = m_sources.integrations.checks(m_flow.kind());
    recompute();
}

SetupPage::~SetupPage() {
    // The typed key goes with the setup.
    m_flow.clearKey();
}

void SetupPage::flush() {
    m_burst->flush();
}

SetupFlow::Facts SetupPage::facts() const {
    const SettingsFacet& settings = m_sources.settings;
    const ProjectsFacet& projects = m_sources.projects;
    IntegrationConnections& integrations = m_sources.integrations;
    SetupFlow::Facts facts(projects.workspace());
    facts.home = QDir::homePath().toStdString();
    facts.detectedRepository = projects.detectedRepository();
    facts.detectedVercelProjectID = projects.detectedVercelProjectID();
    facts.folderMessage = projects.folderMessage();
    facts.githubChecks = m_sources.github.checks();
    facts.vercelChecks = m_sources.vercel.checks();
    facts.githubVerifying = m_sources.github.verifying();
    facts.vercelVerifying = m_sources.vercel.verifying();
    facts.vercelLabel = m_sources.vercel.label();
    facts.connectedKinds = integrations.connectedKinds();
    facts.githubFailing = m_sources.provider(ConnectedProvider::github()).error().has_value();
    facts.vercelFailing = m_sources.provider(ConnectedProvider::vercel()).error().has_value();
    facts.githubDisconnecting = m_sources.provider(ConnectedProvider::github()).disconnecting();
    facts.vercelDisconnecting = m_sources.provider(ConnectedProvider::vercel()).disconnecting();
    for (const IntegrationKind kind : facts.connectedKinds) {
        if (m_sources.provider(ConnectedProvider::of(kind)).error())
            facts.failingKinds.push_back(kind);
        if (integrations.disconnecting(kind))
            facts.disconnectingKinds.push_back(kind);
    }
    for (const IntegrationKind kind : kAllIntegrationKinds)
        facts.integrationsLoading = facts.integrationsLoading || integrations.loading(kind);
    facts.chosenChecks = integrations.checks(m_flow.kind());
    facts.githubFailure = m_sources.provider(ConnectedProvider::github()).error();
    facts.vercelFailure = m_sources.provider(ConnectedProvider::vercel()).error();
    facts.chosenFailure = m_sources.provider(ConnectedProvider::of(m_flow.kind())).error();
    facts.appearance = settings.appearance();
    facts.accentColor = settings.accentColor();
    facts.language = settings.language();
    facts.panelSize = settings.panelSize();
    facts.navigationStyle = settings.navigationStyle();
    facts.compactStyle = settings.compactStyle();
    facts.showDeployCard = settings.showDeployCard();
    facts.showFocusCard = settings.showFocusCard();
    facts.showNotesCard = settings.showNotesCard();
    facts.availableSections = m_sources.setup.availableSections();
    facts.hiddenSections = settings.hiddenSections();
    facts.automaticRefresh = settings.automaticRefresh();
    facts.notificationsEnabled = settings.notificationPreferences().enabled;
    facts.permissionText = settings.notificationPermissionText();
    facts.canRequestNotifications = settings.canRequestNotifications();
    facts.notificationRequestRunning = settings.notificationRequestRunning();
    facts.mediaEnabled = settings.mediaEnabled();
    facts.overlayEnabled = settings.overlayEnabled();
    facts.openOnHover = settings.openOnHover();
    facts.hoverDelay = settings.hoverDelay();
    return facts;
}

void SetupPage::rebuildView() {
    // Recomputes run after the burst, never under a control's own signal: the old view can go.
    auto* view = new SetupView(m_view->intents(), this);
    view->setFirstShowTakesKeyboard(false);
    delete layout()->replaceWidget(m_view, view);
    // Shown at once, not on the next pass of the event loop, so its controls can take the keyboard.
    view->show();
    // The old view's control lets the keyboard go before it is hidden, so the keyboard does not
    // pass through its other controls on the way to the new view's.
    if (QWidget* focused = window()->focusWidget(); focused != nullptr && m_view->isAncestorOf(focused))
        focused->clearFocus();
    m_view->hide();
    m_view->deleteLater();
    m_view = view;
    m_look = ViewLook::current();
}

void SetupPage::recompute() {
    // The keyboard stays on the control that chose the new look, in the view built for it.
    std::optional<FocusMemory> focus;
    std::shared_ptr<FocusEventHold> hold = std::move(m_lookHold);
    if (ViewLook::current() != m_look) {
        if (!hold)
            hold = std::make_shared<FocusEventHold>();
        focus = FocusMemory::of(m_view);
        rebuildView();
    }
    const SetupFlow::Facts current = facts();
    // A verification of the chosen service that succeeded takes the typed key out of the field.
    if (current.chosenChecks != m_seenChecks) {
        m_seenChecks = current.chosenChecks;
        m_flow.checksChanged(current.chosenChecks);
        if (m_integrationForm && m_flow.key().empty())
            m_integrationForm->recompute();
    }
    m_view->render(m_flow.present(current));
    if (focus)
        KeyboardHandOff::backTo(*focus, m_view);
    if (hold)
        FocusEventHold::endAfterQueued(std::move(hold));
}

void SetupPage::stepChanged() {
    m_sources.setup.setOnboardingStep(static_cast<int>(m_flow.step()));
    m_burst->schedule();
}

void SetupPage::forward() {
    const SetupFlow::Facts current = facts();
    const SetupFlow::Footer footer = m_flow.footer(current);
    if (!footer.forwardEnabled)
        return;
    if (footer.forward == SetupFlow::Forward::openOverview) {
        endSetup();
        m_sources.navigation.navigate(Section::overview);
        return;
    }
    const SetupStep left = m_flow.step();
    const bool moved = m_flow.advance(
        current, [this](const std::string& name) { return m_sources.projects.renameProject(name); });
    if (moved && footer.forward == SetupFlow::Forward::skipForNow)
        dropTyped(left);
    if (moved)
        stepChanged();
    else
        m_burst->schedule();
}

void SetupPage::dropTyped(SetupStep step) {
    // A connection step left unconnected by Back or "Skip for now" keeps nothing typed into it:
    // a form's draft would hold the panel open long after the setup ended.
    if (step == SetupStep::github) {
        m_sources.projects.clearDrafts("github");
    } else if (step == SetupStep::vercel) {
        m_sources.projects.clearDrafts("vercel");
    } else if (step == SetupStep::integrations) {
        m_flow.clearKey();
        // With the key goes its attempt: no failed checklist or "Needs attention" is left behind.
        m_sources.integrations.dropAttempt(m_flow.kind());
        if (m_integrationForm)
            m_integrationForm->recompute();
    }
}

void SetupPage::endSetup() {
    m_flow.clearKey();
    // A kind left unconnected keeps nothing of an attempt the user gave up on.
    if (!m_sources.integrations.isConnected(m_flow.kind()))
        m_sources.integrations.dropAttempt(m_flow.kind());
    if (m_integrationForm)
        m_integrationForm->recompute();
    m_sources.setup.completeOnboarding();
}

QWidget* createSetupPage(PageSources& sources, QWidget* parent) {
    return new SetupPage(sources, parent);
}

} // namespace quillbrook
