#include "gui/shell/NotchRootView.h"

#include "gui/pages/PageRegistry.h"
#include "gui/pages/overview/OverviewVerdictSource.h"
#include "gui/pages/setup/SetupPage.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "core/base/OneOf.h"
#include "core/github/GitHubSnapshot.h"
#include "core/state/AttentionPolicy.h"
#include "core/state/PanelGeometry.h"
#include "core/text/AppStrings.h"
#include "core/vercel/VercelSnapshot.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Announcer.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/Sidebar.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/CompactBar.h"
#include "gui/shell/ProjectSwitcher.h"
#include "gui/shell/RecoveryNotice.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {
namespace root_view_detail {

double mix(double from, double to, double progress) {
    return from + (to - from) * progress;
}

constexpr double kTabItemHeight = 28;
constexpr double kSpacing = 10;
constexpr double kHorizontalPadding = 16;
constexpr double kVerticalPadding = 12;
// The header's 26 points and the tab bar's 4 points above and below its items.
constexpr double kFixedRows = 34;
constexpr double kMinimumSectionHeight = 120;
// The sidebar layout's column: fixed lengths, not scaled.
constexpr int kSidebarColumnPadding = 16;
constexpr int kSidebarColumnTop = 12;
constexpr int kSidebarColumnBottom = 14;

bool hasGitHubEvents(ModelFacets& facets) {
    const GitHubSnapshot* snapshot = facets.provider(ConnectedProvider::github()).snapshot<GitHubSnapshot>();
    return snapshot != nullptr && !AttentionPolicy::github(*snapshot).empty();
}

bool hasVercelEvents(ModelFacets& facets) {
    const VercelSnapshot* snapshot = facets.provider(ConnectedProvider::vercel()).snapshot<VercelSnapshot>();
    return snapshot != nullptr && !AttentionPolicy::vercel(*snapshot).empty();
}

bool hasError(ModelFacets& facets, const ConnectedProvider& provider) {
    return facets.provider(provider).error().has_value();
}

} // namespace root_view_detail

NotchRootView::NotchRootView(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_facets(model.facets()),
      m_bar(new CompactBar({&m_facets.panel.mascot(), &m_facets.clock.scheduler(), m_facets.media(), {}},
                           this)),
      m_panelContent(new QWidget(this)), m_stack(new QStackedLayout(m_panelContent)),
      m_recovery(new RecoveryNotice), m_onboarding(new QLabel), m_workspace(new QWidget),
      m_sidebar(new Sidebar(model)), m_sidebarSwitcher(new ProjectSwitcher), m_column(new QWidget),
      m_header(new PanelHeader), m_page(new ContentArea(model)), m_tabBar(new TabBar(model)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    m_onboarding->setTextFormat(Qt::PlainText);
    m_onboarding->setAlignment(Qt::AlignCenter);
    // The header, the page and the tab bar in a column; the sidebar beside it in the sidebar layout.
    auto* column = new QVBoxLayout(m_column);
    column->addWidget(m_header);
    column->addWidget(m_page, 1);
    column->addWidget(m_tabBar);
    auto* row = new QHBoxLayout(m_workspace);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(m_column, 1);
    m_sidebar->setProjectSwitcher(m_sidebarSwitcher);
    const auto badges = [this](const Tab& tab) { return badge(tab); };
    m_tabBar->setBadgeSource(badges);
    m_sidebar->setBadgeSource(badges);
    m_stack->addWidget(m_recovery);
    m_stack->addWidget(m_onboarding);
    m_stack->addWidget(m_workspace);
    m_panelContent->hide();

    m_bar->onToggle = [this] { m_facets.panel.requestExpansion(!m_facets.panel.isExpanded()); };
    m_header->onCollapse = [this] { m_facets.panel.requestExpansion(false); };
    m_header->onTogglePin = [this] { m_facets.panel.setIsPinned(!m_facets.panel.isPinned()); };
    m_header->onAttention = [this] {
        // The pill goes with the page it opens, which shows what needs attention itself: the
        // keyboard on it goes into that page, where a click's opening of it leaves the keyboard
        // from the page before, rather than on to the pin beside it.
        openPage(
            [this] {
                m_facets.panel.openAttention();
                return true;
            },
            m_header->attention());
    };
    wireSwitcher(*m_header->switcher());
    wireSwitcher(*m_sidebarSwitcher);
    m_recovery->onRestore = [this] {
        if (m_links.restoreBackup)
            m_links.restoreBackup();
    };

    // A page built later joins the end of the window's Tab order; Tab reaches it before the tab
    // bar under it, as it is seen.
    connect(m_page, &ContentArea::pageBuilt, this, [this](QWidget* page) {
        QWidget* last = nullptr;
        for (QWidget* widget = page->nextInFocusChain(); widget != page && page->isAncestorOf(widget);
             widget = widget->nextInFocusChain())
            if ((widget->focusPolicy() & Qt::TabFocus) != 0)
                last = widget;
        if (last != nullptr)
            ReadingOrder::placeAfter(last, &m_tabBar->strip());
    });
    installPages(*m_page, m_facets);
    m_setupFactory = [this]() -> QWidget* { return createSetupPage(m_facets, nullptr); };

    connect(&m_model, &AppModel::published, this, &NotchRootView::onPublished);
    connect(&m_facets.settings, &SettingsFacet::settingChanged, this, &NotchRootView::onSettingChanged);
    // What the bar and the header say of GitHub and Vercel.
    for (const ConnectedProvider& provider : {ConnectedProvider::github(), ConnectedProvider::vercel()})
        connect(&m_facets.provider(provider), &ProviderView::changed, this, [this] {
            m_contentDirty = true;
            scheduleRefresh();
        });
    refreshNow();
}

NotchRootView::~NotchRootView() {
    disconnect(&m_model, nullptr, this, nullptr);
    disconnect(&m_facets.settings, nullptr, this, nullptr);
    disconnect(&m_facets.integrations, nullptr, this, nullptr);
    for (const ConnectedProvider& provider : {ConnectedProvider::github(), ConnectedProvider::vercel()})
        disconnect(&m_facets.provider(provider), nullptr, this, nullptr);
}

void NotchRootView::setSetupFactory(std::function<QWidget*()> factory) {
    m_setupFactory = std::move(factory);
    if (m_setup) {
        m_stack->removeWidget(m_setup);
        delete m_setup;
        m_setup = nullptr;
    }
    m_contentDirty = true;
    refreshContent();
}

void NotchRootView::showSetup() {
    if (!m_setup && m_setupFactory) {
        m_setup = m_setupFactory();
        if (m_setup)
            m_stack->addWidget(m_setup);
    }
    if (m_setup) {
        if (m_stack->currentWidget() != m_setup) {
            // The page going would pass the keyboard down the Tab order into the setup's step
            // list on its way out; it lets it go instead, and the setup's first control takes it,
            // heard once there.
            std::shared_ptr<FocusEventHold> hold;
            QWidget* focused = window()->focusWidget();
            if (focused != nullptr && m_stack->currentWidget() != nullptr &&
                m_stack->currentWidget()->isAncestorOf(focused)) {
                hold = std::make_shared<FocusEventHold>();
                focused->clearFocus();
            }
            m_stack->setCurrentWidget(m_setup);
            if (hold)
                FocusEventHold::endAfterQueued(std::move(hold));
        }
        return;
    }
    m_onboarding->setText(
        QString::fromStdString(AppStrings::text("Guided setup…", m_facets.settings.language())));
    m_stack->setCurrentWidget(m_onboarding);
}

bool NotchRootView::showingSetup() const {
    return m_setup != nullptr && m_stack->currentWidget() == m_setup;
}

void NotchRootView::endSetup() {
    // The setup keeps what the user typed only while it is shown.
    if (!m_setup)
        return;
    m_stack->removeWidget(m_setup);
    m_setup->deleteLater();
    m_setup = nullptr;
}

void NotchRootView::wireSwitcher(ProjectSwitcher& switcher) {
    switcher.onSelect = [this](const Uuid& id) { m_facets.projects.selectProject(id); };
    const auto openProjectSettings = [this] {
        m_facets.navigation.setSettingsPaneRequest(SettingsPane::projects);
        m_facets.navigation.navigate(Section::settings);
    };
    switcher.onNewProject = [this, &switcher, openProjectSettings] {
        if (!m_facets.projects.addUntitledProject())
            return;
        openProjectSettings();
        // The new project is now the active one; the settings page that opens does not say so.
        // With the keyboard on the switcher, its focus event on the menu's close names it.
        if (!switcher.heardOnClosing())
            ActionOutcome::tell(
                &switcher,
                ViewText::of(TextKey("Active project: %@", {m_facets.projects.workspace().selected().name})));
    };
    switcher.onProjectSettings = openProjectSettings;
}

void NotchRootView::setLinks(Links links) {
    m_links = std::move(links);
    m_bar->contextMenu = m_links.contextMenu;
    m_barShown.reset();
    m_headerShown.reset();
    m_contentDirty = true;
    refreshNow();
}

void NotchRootView::linkedStateChanged() {
    m_tabBar->strip().refresh();
    m_sidebar->strip().refresh();
    m_contentDirty = true;
    scheduleRefresh();
}

void NotchRootView::onSettingChanged(SettingField field) {
    if (isOneOf(field, {SettingField::panelSize, SettingField::language, SettingField::accentColor})) {
        // The same texts at another size, the fixed texts of the header's controls in another
        // language, or another accent: set again, and everything drawn is drawn again (the tabs,
        // the switches and the bar read the accent as they paint). The page is built again by the
        // content area, the setup by its own page.
        m_headerShown.reset();
        m_barShown.reset();
        m_tabBar->strip().refresh();
        m_sidebar->strip().refresh();
        update();
    }
    // Qt's own controls (default buttons' rings, focused fields, sliders) take the accent from the
    // palette's highlight, which the appearance alone would not set again.
    if (field == SettingField::accentColor && testAttribute(Qt::WA_SetPalette))
        applyPalette();
    // A setting may change what the bar or the header says (the language, the compact style):
    // recomputed once, after the burst, like any published change.
    m_contentDirty = true;
    scheduleRefresh();
}

void NotchRootView::onPublished(AppModel::Field field) {
    if (isOneOf(field, {AppModel::Field::cameraWidth, AppModel::Field::topHeight, AppModel::Field::panelWidth,
                        AppModel::Field::contentHeight})) {
        placeChildren();
        update();
    }
    // Any published change may change what the bar or the header says; both are recomputed once,
    // after the burst, and redrawn only when what they show differs.
    m_contentDirty = true;
    scheduleRefresh();
}

void NotchRootView::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            refreshBar();
            if (!m_panelContent->isHidden())
                refreshContent();
        },
        Qt::QueuedConnection);
}

void NotchRootView::refreshNow() {
    refreshBar();
    refreshContent();
    placeChildren();
}

CompactBarPresenter::State NotchRootView::barState() const {
    CompactBarPresenter::State state;
    state.expanded = m_facets.panel.isExpanded();
    state.projectName = m_facets.projects.workspace().selected().name;
    state.statusLabel = m_facets.panel.statusLabel();
    state.compactLabel = m_facets.panel.compactLabel();
    state.attentionText = m_facets.panel.attentionText();
    state.needsAttention = m_facets.panel.needsAttention();
    state.isConnected = m_facets.panel.isConnected();
    state.hasFailureEvent =
        root_view_detail::hasVercelEvents(m_facets) || root_view_detail::hasGitHubEvents(m_facets);
    state.connectionError = root_view_detail::hasError(m_facets, ConnectedProvider::github());
    state.vercelError = root_view_detail::hasError(m_facets, ConnectedProvider::vercel());
    state.hasAlert = m_facets.panel.alert().has_value();
    if (state.hasAlert)
        state.alertText = m_facets.panel.alert()->text;
    const FocusSession::Phase phase = m_facets.focus.focus().phase();
    if (phase == FocusSession::Phase::running || phase == FocusSession::Phase::paused) {
        state.focusTimer = state.compactLabel;
        state.focusPaused = phase == FocusSession::Phase::paused;
    }
    state.language = m_facets.settings.language();
    return state;
}

PanelHeaderPresenter::State NotchRootView::headerState() const {
    PanelHeaderPresenter::State state;
    state.section = m_facets.navigation.section();
    state.toolTab = m_facets.navigation.toolTab();
    state.language = m_facets.settings.language();
    state.isConnected = m_facets.panel.isConnected();
    state.needsAttention = m_facets.panel.needsAttention();
    state.attentionText = m_facets.panel.attentionText();
    state.hasFailureEvent =
        root_view_detail::hasVercelEvents(m_facets) || root_view_detail::hasGitHubEvents(m_facets);
    const WorkspaceProject& project = m_facets.projects.workspace().selected();
    state.githubRepository = project.githubRepository;
    state.vercelLabel = m_facets.projects.vercelLabel();
    if (isCategorySection(state.section))
        for (const ConnectedProvider& provider : m_facets.navigation.providers(state.section))
            state.categoryProviders.push_back({std::string(providerTitle(provider)), provider.integration});
    if (m_links.connectedIntegrations)
        state.connectedIntegrations = m_links.connectedIntegrations();
    state.focusIntent = m_facets.focus.focusIntent();
    state.projectCount = static_cast<int>(m_facets.projects.workspace().projects().size());
    state.heldDrafts = m_facets.projects.heldDrafts();
    state.pinned = m_facets.panel.isPinned();
    return state;
}

PanelHeaderPresenter::BadgeState NotchRootView::badgeState() const {
    PanelHeaderPresenter::BadgeState state;
    state.connectionError = root_view_detail::hasError(m_facets, ConnectedProvider::github());
    state.vercelError = root_view_detail::hasError(m_facets, ConnectedProvider::vercel());
    if (const GitHubSnapshot* snapshot =
            m_facets.provider(ConnectedProvider::github()).snapshot<GitHubSnapshot>()) {
        state.githubEvents = static_cast<int>(AttentionPolicy::github(*snapshot).size());
        state.openPullRequests = static_cast<int>(snapshot->pullRequests.size());
    }
    state.vercelFailure = root_view_detail::hasVercelEvents(m_facets);
    state.focusRunning = m_facets.focus.focus().phase() == FocusSession::Phase::running;
    if (m_links.integrationErrors)
        state.integrationErrors = m_links.integrationErrors();
    state.categoryKinds = [](Section section) { return categoryKinds(section); };
    state.hasOwnTab = [this](IntegrationKind kind) { return m_facets.navigation.hasOwnTab(kind); };
    const auto& snippets = m_facets.projects.workspace().selected().snippets;
    state.savedNotes = snippets ? static_cast<int>(snippets->size()) : 0;
    return state;
}

std::optional<PanelHeaderPresenter::Badge> NotchRootView::badge(const Tab& tab) const {
    const PanelHeaderPresenter::BadgeState state = badgeState();
    return tab.kind() ? PanelHeaderPresenter::toolBadge(*tab.kind(), state)
                      : PanelHeaderPresenter::badge(tab.section(), state);
}

PanelHeader::View NotchRootView::headerView() const {
    const PanelHeaderPresenter::State state = headerState();
    PanelHeader::View view;
    view.sidebar = m_facets.settings.navigationStyle() == NavigationStyle::sidebar;
    view.title = placeholderText();
    if (PanelHeaderPresenter::showsVerdict(state)) {
        const OverviewVerdictPresenter::View overview =
            OverviewVerdictPresenter::view(overviewVerdictState(m_facets));
        view.verdict = PanelHeader::Verdict{
            QString::fromStdString(OverviewVerdictPresenter::joined(overview.verdict.parts)),
            overview.verdict.tone, overview.verdict.symbol};
        view.detail = QString::fromStdString(OverviewVerdictPresenter::joined(overview.freshness));
    } else {
        view.detail = QString::fromStdString(PanelHeaderPresenter::detail(state));
    }
    // A draft keeps the panel open: the header says so on every page, beside the detail.
    if (const auto reason = PanelHeaderPresenter::holdReason(state))
        view.hold = QString::fromStdString(*reason);
    view.attention = PanelHeaderPresenter::attention(state);
    view.attentionText = QString::fromStdString(state.attentionText);
    view.pinned = m_facets.panel.isPinned();
    const WorkspaceProject& selected = m_facets.projects.workspace().selected();
    view.projectName = QString::fromStdString(selected.name);
    for (const WorkspaceProject& project : m_facets.projects.workspace().projects())
        view.projects.push_back({project.id(), QString::fromStdString(project.name),
                                 project.id() == m_facets.projects.workspace().selectedID()});
    return view;
}

void NotchRootView::tellWhyKeptOpen() {
    if (const auto reason = PanelHeaderPresenter::holdReason(headerState()))
        Announcer::announce(this, QString::fromStdString(*reason));
}

void NotchRootView::refreshBar() {
    CompactBarPresenter::State state = barState();
    if (m_barShown == state)
        return;
    m_bar->render(state, m_facets.panel.cameraWidth(), m_facets.settings.mascotEnabled(),
                  m_facets.panel.alert());
    m_barShown = std::move(state);
}

void NotchRootView::refreshContent() {
    if (!m_contentDirty)
        return;
    m_contentDirty = false;
    if (const auto& error = m_facets.data.storageError()) {
        m_recovery->render(QString::fromStdString(*error),
                           m_links.canRestoreBackup && m_links.canRestoreBackup());
        m_stack->setCurrentWidget(m_recovery);
        return;
    }
    if (m_facets.setup.showOnboarding()) {
        showSetup();
        return;
    }
    endSetup();
    m_stack->setCurrentWidget(m_workspace);
    PanelHeader::View view = headerView();
    if (m_headerShown != view) {
        m_header->render(view);
        m_headerShown = std::move(view);
    }
    applyNavigationStyle();
}

bool NotchRootView::activateShortcut(int index) {
    if (m_facets.data.storageError() || m_facets.setup.showOnboarding())
        return false;
    TabStrip& shown = strip();
    const Section before = m_facets.navigation.section();
    const bool onStrip = QApplication::focusWidget() == &shown;
    if (!openPage([&shown, index] { return shown.activateShortcut(index); }))
        return false;
    // The page opened is named once, as its tab is: the strip holding the keyboard says it as it
    // selects the entry, and a control in the page names only itself.
    if (onStrip || m_facets.navigation.section() == before || index >= shown.paintedItemCount())
        return true;
    const QString name = shown.paintedItem(index).name;
    const auto inPage = [this] {
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && m_page->page() != nullptr && m_page->page()->isAncestorOf(focused);
    };
    if (inPage()) {
        ActionOutcome::tell(m_page, name);
        return true;
    }
    // From a control around the page the keyboard reaches it once its controls show: the name is
    // told then, after the keyboard's place (and not at all when the keyboard went elsewhere).
    auto* arrival = new QObject(this);
    connect(qApp, &QApplication::focusChanged, arrival,
            [this, name, inPage, arrival](QWidget*, QWidget* now) {
                if (now == nullptr)
                    return;
                if (inPage())
                    ActionOutcome::tell(m_page, name);
                QObject::disconnect(qApp, nullptr, arrival, nullptr);
                arrival->deleteLater();
            });
    return true;
}

TabStrip& NotchRootView::strip() const {
    return m_facets.settings.navigationStyle() == NavigationStyle::sidebar ? m_sidebar->strip()
                                                                           : m_tabBar->strip();
}

bool NotchRootView::openPage(const std::function<bool()>& open, QWidget* goes) {
    // The keyboard on the strip follows the choice there, and one in the page goes to the new
    // page's first control as it is built. One on a control around them would stay where it is
    // while the page changed unheard, or, on one that goes with the page it opens (the error
    // pill), fall down Qt's chain on to the pin: it goes to the new page too.
    const TabStrip& shown = strip();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool around = focused && isAncestorOf(focused) && focused != &shown &&
                        !shown.isAncestorOf(focused) && !m_page->isAncestorOf(focused);
    const QWidget* before = m_page->page();
    const Section sectionBefore = m_facets.navigation.section();
    if (!open())
        return false;
    // Another page, or the same page shown for another section (GitHub's and Deploys').
    if (!around || (m_page->page() == before && m_facets.navigation.section() == sectionBefore))
        return true;
    // A control that goes as the page opens lets the keyboard go now: it waits for the page rather
    // than passing down Qt's chain as the control hides.
    if (focused == goes && QApplication::focusWidget() == goes)
        goes->clearFocus();
    // Once the page's controls show: those a page makes as it is built appear on the next pass,
    // and a page shown for another section may make them a few passes later.
    KeyboardHandOff::giveOnceShown(
        this, [this] { return FocusMemory::firstTabStopIn(m_page->page()); }, KeyboardHandOff::lastPress(),
        10);
    return true;
}

void NotchRootView::applyNavigationStyle() {
    auto* column = static_cast<QVBoxLayout*>(m_column->layout());
    if (m_facets.settings.navigationStyle() == NavigationStyle::sidebar) {
        m_sidebar->show();
        m_tabBar->hide();
        column->setContentsMargins(
            root_view_detail::kSidebarColumnPadding, root_view_detail::kSidebarColumnTop,
            root_view_detail::kSidebarColumnPadding, root_view_detail::kSidebarColumnBottom);
        column->setSpacing(static_cast<int>(root_view_detail::kSpacing));
        m_page->setMinimumHeight(0);
        m_page->setMaximumHeight(QWIDGETSIZE_MAX);
        const QString name = QString::fromStdString(m_facets.projects.workspace().selected().name);
        m_sidebarSwitcher->setFace(name, true, !TabPresenter::wideSidebar(m_facets.panel.panelWidth()));
        if (m_headerShown)
            m_sidebarSwitcher->setEntries(m_headerShown->projects);
        return;
    }
    m_sidebar->hide();
    m_tabBar->show();
    const int horizontal = static_cast<int>(Metrics::scaled(root_view_detail::kHorizontalPadding));
    const int vertical = static_cast<int>(Metrics::scaled(root_view_detail::kVerticalPadding));
    column->setContentsMargins(horizontal, vertical, horizontal, vertical);
    column->setSpacing(static_cast<int>(Metrics::scaled(root_view_detail::kSpacing)));
    m_page->setFixedHeight(static_cast<int>(sectionHeight(m_facets.panel.contentHeight())));
}

double NotchRootView::sectionHeight(double contentHeight) {
    const double taken =
        Metrics::scaled(root_view_detail::kTabItemHeight) + 2 * Metrics::scaled(root_view_detail::kSpacing) +
        2 * Metrics::scaled(root_view_detail::kVerticalPadding) + root_view_detail::kFixedRows;
    return std::max(contentHeight - taken, root_view_detail::kMinimumSectionHeight);
}

void NotchRootView::setExpansion(double progress) {
    if (progress == m_expansion)
        return;
    m_expansion = progress;
    placeChildren();
    update();
}

void NotchRootView::setContentOpacity(double opacity) {
    if (opacity == m_content)
        return;
    m_content = opacity;
    applyContentOpacity();
    placeChildren();
    update();
}

void NotchRootView::applyContentOpacity() {
    const bool visible = m_content > 0 && m_facets.panel.isExpanded();
    if (visible && m_panelContent->isHidden()) {
        refreshContent();
        m_panelContent->show();
        // The keyboard comes back to the control that had it when the panel closed; where none
        // had it (the first opening after a start), it goes to the panel's first control. The
        // setup gives it to its step's control itself.
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || !m_panelContent->isAncestorOf(focused)) {
            if (m_closedFocus.held()) {
                // Where the page stood when the panel closed, unless that control is out of sight.
                FocusFollower::returnTo(m_closedFocus.samePlaceIn(m_panelContent));
                KeyboardHandOff::backTo(m_closedFocus, m_panelContent);
            } else if (QWidget* first = FocusMemory::firstTabStopIn(m_panelContent); first && !showingSetup())
                KeyboardHandOff::give(first, KeyboardHandOff::Brought::byPointer);
        } else {
            // It kept the keyboard while the panel was closed: no landing tells of it as the page
            // takes its place again; out of sight, it shows.
            FocusFollower::returnTo(focused);
        }
        m_closedFocus = FocusMemory();
    } else if (!visible && !m_panelContent->isHidden()) {
        m_closedFocus = FocusMemory::of(m_panelContent);
        m_panelContent->hide();
    }
    // Fading draws the content through an offscreen layer; settled, it draws straight.
    if (m_content > 0 && m_content < 1) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_panelContent->graphicsEffect());
        if (effect == nullptr) {
            effect = new QGraphicsOpacityEffect(m_panelContent);
            m_panelContent->setGraphicsEffect(effect);
        }
        effect->setOpacity(m_content);
    } else if (m_panelContent->graphicsEffect() != nullptr) {
        m_panelContent->setGraphicsEffect(nullptr);
    }
}

void NotchRootView::setAppearance(Appearance appearance) {
    if (appearance == m_appearance && testAttribute(Qt::WA_SetPalette))
        return;
    m_appearance = appearance;
    applyPalette();
}

void NotchRootView::applyPalette() {
    // The kit reads the appearance from the window colour; the view itself never fills it.
    const QPalette palette = ViewColors::panelPalette(m_appearance);
    setPalette(palette);
    // Tooltips are windows of their own: they take the kit's look from the application's one
    // tooltip palette.
    QToolTip::setPalette(palette);
    m_headerShown.reset();
    m_contentDirty = true;
    if (!m_panelContent->isHidden())
        refreshContent();
    update();
}

void NotchRootView::setShadowVisible(bool visible) {
    m_shadow = visible;
    update();
}

QRectF NotchRootView::shapeRect() const {
    const double collapsedWidth = m_facets.panel.cameraWidth() + 2 * PanelGeometry::compactWing;
    const double width = root_view_detail::mix(collapsedWidth, m_facets.panel.panelWidth(), m_expansion);
    const double height = m_facets.panel.topHeight() + m_facets.panel.contentHeight() * m_expansion;
    return {(this->width() - width) / 2, 0, width, height};
}

QPainterPath NotchRootView::shapePath() const {
    const QRectF rect = shapeRect();
    const double radius = std::min({root_view_detail::mix(kCollapsedRadius, kExpandedRadius, m_expansion),
                                    rect.height() / 2, rect.width() / 2});
    // Square top corners against the screen edge, rounded bottom corners.
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - radius);
    path.quadTo(rect.bottomRight(), QPointF(rect.right() - radius, rect.bottom()));
    path.lineTo(rect.left() + radius, rect.bottom());
    path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - radius));
    path.closeSubpath();
    return path;
}

QRectF NotchRootView::barRect() const {
    const QRectF shape = shapeRect();
    return {shape.left(), 0, shape.width(), m_facets.panel.topHeight()};
}

QString NotchRootView::placeholderText() const {
    return QString::fromStdString(AppStrings::text(
        m_facets.navigation.title(m_facets.navigation.selectedTab()), m_facets.settings.language()));
}

void NotchRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void NotchRootView::placeChildren() {
    m_bar->setGeometry(barRect().toAlignedRect());
    if (m_barShown && m_barShown->expanded != m_facets.panel.isExpanded())
        refreshBar();
    if (m_panelContent->isHidden())
        return;
    // The content keeps the open panel's size and slides down 6 points while it fades in; the
    // shape, still growing, clips it.
    const double slide = -kContentSlide * (1 - m_content);
    const QRectF content((width() - m_facets.panel.panelWidth()) / 2, m_facets.panel.topHeight() + slide,
                         m_facets.panel.panelWidth(), m_facets.panel.contentHeight());
    m_panelContent->setGeometry(content.toAlignedRect());
    // The content is cut to the shape wherever it reaches the shape's edge or its rounded bottom
    // corners (the tab bar, the sidebar and the pages draw up to there); only content well inside
    // the straight part of the shape goes without a mask.
    const QRectF shape = shapeRect();
    const double radius = std::min(kExpandedRadius, shape.height() / 2);
    if (shape.adjusted(0, 0, 0, -radius).contains(QRectF(m_panelContent->geometry()))) {
        if (!m_panelContent->mask().isEmpty())
            m_panelContent->clearMask();
    } else {
        const QPainterPath clip = shapePath().translated(-QPointF(m_panelContent->pos()));
        const QRegion region(clip.toFillPolygon().toPolygon());
        if (m_panelContent->mask() != region)
            m_panelContent->setMask(region);
    }
}

void NotchRootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = shapePath();

    if (m_shadow && m_expansion > 0) {
        // A soft shadow below the shape: stacked outlines of falling opacity.
        constexpr int kSteps = 8;
        const double opacity = kShadowOpacity * m_expansion;
        painter.setPen(Qt::NoPen);
        for (int step = kSteps; step >= 1; --step) {
            const double spread = kShadowRadius * step / kSteps;
            QPainterPath layer = shape.translated(0, kShadowOffset);
            QPainterPathStroker stroker;
            stroker.setWidth(2 * spread);
            stroker.setJoinStyle(Qt::RoundJoin);
            layer = layer.united(stroker.createStroke(layer));
            painter.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity / kSteps)));
            painter.drawPath(layer);
        }
    }

    painter.setPen(Qt::NoPen);
    if (!m_shadow) {
        // Without a compositor the window is opaque and cut to the shape by a mask of whole
        // pixels: the half-covered pixels along the curves and the bottom edge would show the
        // window's own light background. They show the notch's black instead.
        painter.fillRect(rect(), Qt::black);
    }
    if (m_expansion <= 0) {
        painter.fillPath(shape, Qt::black);
        return;
    }
    // The bar black and the page in the background colour, each filled as a path so the rounded
    // corners keep their smooth edge: a clipped rectangle would cover the edge's half pixels whole
    // and leave a jagged light rim outside the curve.
    const QRectF shapeBounds = shapeRect();
    const double top = m_facets.panel.topHeight();
    QPainterPath bar;
    bar.addRect(QRectF(shapeBounds.left(), 0, shapeBounds.width(), top));
    QPainterPath page;
    page.addRect(QRectF(shapeBounds.left(), top, shapeBounds.width(), shapeBounds.height() - top));
    painter.fillPath(shape.intersected(bar), Qt::black);
    painter.fillPath(shape.intersected(page), Palette::background().resolve(m_appearance));
}

} // namespace quillbrook
