// The settings screen with each of its panes, filled with realistic values, in both appearances,
// the three panel sizes and both languages, written under the build's screenshots folder.
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/PanelSize.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/settings/SoftwareUpdateSettings.h"
#include "support/Gallery.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>

namespace quillbrook {
// Named, not anonymous: a unity batch puts this file beside the kit's gallery.
namespace settings_gallery {

// The pane as the settings screen shows it, with the sidebar beside it.
using PaneBuilder = std::function<QWidget*()>;

// Like the other pane builders, returns a new widget without a parent, which the caller has to
// place in a screen. The typed name differs from the project's name and comes with a problem, so
// the field is shown in its rejected state. The long repository name tests how the row copes with
// little room.
QWidget* projectsPane() {
    auto* pane = new ProjectsPaneView;
    ProjectsPanePresenter::State state;
    state.projectName = "Acme Storefront";
    state.rename = "acme";
    // A key and not finished text, so it can be resolved in the language being rendered.
    state.nameProblem = TextKey{"A project already uses this name."};
    state.folderPath = "/home/ana/code/acme-storefront";
    state.githubRepository = "ana-builds/acme-storefront-with-a-rather-long-repository-name";
    state.vercelLabel = "acme-web, acme-docs";
    state.connectedKinds = {IntegrationKind::stripe, IntegrationKind::sentry, IntegrationKind::agents};
    state.projectCount = 3;
    pane->render(ProjectsPanePresenter::present(state), state.rename);
    return pane;
}

QWidget* appearancePane() {
    auto* pane = new AppearancePaneView;
    // The chosen values are fixed: Spanish is marked as the selected language even in the English
    // images.
    pane->render({AppearancePanePresenter::themes("system"), AppearancePanePresenter::accents("violet"),
                  AppearancePanePresenter::languages("es"), true});
    return pane;
}

QWidget* layoutPane() {
    auto* pane = new LayoutPaneView;
    // The marked panel size is regular in all images, whatever size the gallery is drawing at. The
    // arguments are positional, so their order has to follow the fields of the view's struct.
    pane->render({AppearancePanePresenter::navigationStyles(NavigationStyle::tabs),
                  AppearancePanePresenter::panelSizes(PanelSize::regular),
                  AppearancePanePresenter::compactStyles(CompactStyle::status), true, true, false, true});
    return pane;
}

QWidget* sectionsPane() {
    auto* pane = new SectionsPaneView;
    SectionsPanePresenter::State state;
    // Finds the current language by resolving a known key: if "Overview" comes back unchanged it
    // is English, otherwise Spanish. This holds as long as the Spanish text for that key is a
    // different word.
    state.language = resolve(TextKey{"Overview"}) == "Overview" ? "en" : "es";
    // Sentry appears as a tool tab of its own, in step with ownTabs below, while Stripe is reached
    // through the payments section.
    state.availableTabs = {
        {Tab::of(Section::overview), "Overview", std::nullopt},
        {Tab::of(Section::github), "GitHub", ConnectedProvider::github()},
        {Tab::of(Section::deployments), "Deploys", std::nullopt},
        {Tab::of(Section::monitoring), "Monitoring", std::nullopt},
        {Tab::tool(IntegrationKind::sentry), "Sentry", ConnectedProvider::of(IntegrationKind::sentry)},
        {Tab::of(Section::payments), "Stripe", ConnectedProvider::of(IntegrationKind::stripe)},
        {Tab::of(Section::focus), "Focus", std::nullopt},
        {Tab::of(Section::notes), "Notes", std::nullopt},
        {Tab::of(Section::tools), "Tools", std::nullopt},
        {Tab::of(Section::settings), "Settings", std::nullopt},
    };
    // Notes is also among the available tabs above, so the pane has one hidden section to show
    // beside the visible ones.
    state.hiddenSections = {"Notes"};
    state.hasCustomOrder = true;
    // DataFast is connected but has no tab in the list above, so connected tools with and without
    // their own tab are both covered.
    state.connectedKinds = {IntegrationKind::sentry, IntegrationKind::datafast, IntegrationKind::stripe};
    state.ownTabs = {IntegrationKind::sentry};
    // Stripe is the sole provider in its category, while the other kinds share theirs with a
    // second one, so the pane gets both cases.
    state.categoryProviderCount = [](IntegrationKind kind) -> std::size_t {
        return kind == IntegrationKind::stripe ? 1 : 2;
    };
    pane->render(SectionsPanePresenter::present(state));
    return pane;
}

QWidget* behaviorPane(bool barRequired) {
    // Static because the source below returns a reference to it, and that function can be called
    // after this one has returned. Empty means that no updater is available.
    static const std::optional<UpdaterHooks> noUpdater;
    auto* updates = new SoftwareUpdateSettings(SoftwareUpdateSettings::Source{
        []() -> const std::optional<UpdaterHooks>& { return noUpdater; },
        [] { return std::string("system"); }, [] { return std::string("en"); }});
    auto* pane = new BehaviorPaneView(updates);
    BehaviorPanePresenter::State state;
    state.hoverDelay = 0.25;
    // Matches neither of the ids listed below, "0" and "1": the case of a preferred display that
    // is not plugged in.
    state.preferredDisplay = "2";
    state.displays = {{"0", "eDP-1 · BOE 0x095F"}, {"1", "DP-2 · Dell U2720Q"}};
    state.hasGitHubRepository = true;
    state.hasVercel = true;
    state.githubStatus = "Checked 2 min ago · next in about a minute";
    state.vercelStatus = "Automatic refresh is off";
    BehaviorPaneView::View view;
    view.rules = BehaviorPanePresenter::present(state);
    view.mediaEnabled = true;
    // The two flags are opposites here: when the bar is required the overlay setting is off, yet
    // the row has to present the bar as staying on.
    view.overlayEnabled = !barRequired;
    view.barRequired = barRequired;
    pane->render(view);
    return pane;
}

QWidget* notificationsPane() {
    auto* pane = new NotificationsPaneView;
    NotificationsPanePresenter::State state;
    state.enabled = true;
    state.permissionText = "Allowed by the desktop";
    state.canRequest = true;
    // In double arithmetic 0.29 * 100 is 28.999999999999996, so a percentage that is cut off
    // instead of rounded would read 28.
    state.soundVolume = 0.29;
    NotificationsPaneView::View view;
    view.rules = NotificationsPanePresenter::present(state);
    pane->render(view);
    return pane;
}

// The same pane serves success and failure: the message is passed through as given, and the flag
// alone tells which of the two it is. Version and build are fixed, so the images do not change
// with the build under test.
QWidget* dataPane(const std::string& message, bool failure = false) {
    auto* pane = new DataPaneView;
    DataPanePresenter::State state;
    state.dataMessage = message;
    state.version = "1.0.0";
    state.build = "212";
    state.dataMessageIsFailure = failure;
    pane->render(DataPanePresenter::present(state));
    return pane;
}

// A model for a pane in the gallery's language and panel size (read before the model installs
// its own), its project named; `prepare` sets the harness up before the model is built.
test::ModelHarness& paneModel(std::vector<std::unique_ptr<test::ModelHarness>>& harnesses,
                              const std::function<void(test::ModelHarness&)>& prepare = {}) {
    const std::string language = AppStrings::languageCode();
    // Works the size back from the metrics. Compact is asked first, so its scale does not matter;
    // after that a scale above 1 means large, and a scale of exactly 1 means regular.
    const PanelSize size = Metrics::isCompact()   ? PanelSize::compact
                           : Metrics::scale() > 1 ? PanelSize::large
                                                  : PanelSize::regular;
    // The vector owns the harness, which has to live on after this function because the pane uses
    // its model. The reference stays valid when more harnesses are added, since growing the vector
    // moves the pointers and not the objects.
    test::ModelHarness& harness = *harnesses.emplace_back(std::make_unique<test::ModelHarness>());
    // An empty function converts to false, so callers that need no preparation can leave it out.
    if (prepare)
        prepare(harness);
    ModelCore& model = harness.build();
    // Puts back the language and size read at the top, so that the pane is drawn in the variant
    // the gallery asked for and not in the new model's own settings.
    model.settings().setLanguage(language);
    model.settings().setPanelSize(size);
    test::ScopedPanelSize::apply(size);
    model.renameProject("Acme Storefront");
    return harness;
}

// The Integrations pane over a model of its own: the catalogue with `pick` chosen. GitHub is
// connected with a stored token (its card shows the connection, its long repository name given
// way in the middle); Vercel is not (its card shows the connect form).
QWidget* integrationsPane(std::vector<std::unique_ptr<test::ModelHarness>>& harnesses,
                          const SettingsConnection& pick) {
    // The gallery's language and panel size, read before the model installs its own.
    test::ModelHarness& harness = paneModel(harnesses);
    ModelCore& model = harness.root().core();
    // Stripe is marked as connected too, so the catalogue has a connected tool besides GitHub.
    model.updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme-platform/storefront-web-application";
        setConnected(project, IntegrationKind::stripe, true, "");
    });
    // The token is stored under the selected project's account, the place where the status is
    // looked up. It has to be there before loadCredentialStatus, or GitHub would appear without a
    // token.
    harness.keychain->save("github_pat_11ABCDEFG0123456789_k3Zq", KeychainStore::Provider::github,
                           model.workspace().selected().credentialAccount());
    model.loadCredentialStatus();
    // The pane receives no choice as an argument; it gets it through the navigation facet, so this
    // has to be set before the pane is created.
    harness.root().facets().navigation.setLastIntegration(pick);
    test::ModelHarness::deliver();
    // The pane works on the harness's facets, so the caller must keep the vector of harnesses
    // until the pane is gone.
    return createIntegrationsPane(harness.root().facets(), nullptr);
}

class SettingsGalleryTest : public ::testing::Test {
protected:
    // The language environment is global to the process. Resetting it after each test, also after
    // a failed one, keeps a language set by a gallery or a model from reaching the next test.
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }
    using Gallery = test::Gallery;

    // The settings screen as the panel shows it: filling the content area, the pane beside the
    // sidebar.
    static void render(SettingsPane shown, const char* name, const PaneBuilder& build,
                       std::optional<SettingsScreenPresenter::Confirmation> confirmation = std::nullopt) {
        // The callback makes a new screen and a new pane each time it runs, so build must return a
        // fresh widget on each call and not a shared one. It captures by reference, so it may run
        // only while render is still active.
        Gallery::renderRegion(QStringLiteral("settings"), QString::fromUtf8(name), [&] {
            auto* screen = new SettingsScreenView;
            SettingsScreenView::View view;
            view.sidebar = SettingsScreenPresenter::sidebar(shown);
            // The notice about settings that could not be saved is switched on for the layout pane
            // alone, so that image covers it and the others stay without it.
            view.settingsWriteFailed = shown == SettingsPane::layout;
            view.confirmation = confirmation;
            screen->showPane(shown, build());
            screen->render(view);
            return screen;
        });
    }
};

TEST_F(SettingsGalleryTest, Projects) {
    render(SettingsPane::projects, "projects", projectsPane);
}
TEST_F(SettingsGalleryTest, RemovalConfirmation) {
    // The name has to be the one projectsPane shows, so that the question and the page behind it
    // speak of the same project.
    render(SettingsPane::projects, "projects-remove", projectsPane,
           SettingsScreenPresenter::removal("Acme Storefront"));
}
// The removal confirmed, its keys still being removed.
TEST_F(SettingsGalleryTest, RemovalUnderWay) {
    SettingsScreenPresenter::Confirmation removing = SettingsScreenPresenter::removal("Acme Storefront");
    // Starts from the ordinary removal question and changes just this flag, so the two images
    // differ only in the work being under way.
    removing.busy = true;
    render(SettingsPane::projects, "projects-removing", projectsPane, removing);
}
TEST_F(SettingsGalleryTest, IntegrationsWithGitHubConnected) {
    // Declared outside the lambda so the models outlive the panes built on them. One harness is
    // added for each page built, and all are released when the test ends.
    std::vector<std::unique_ptr<test::ModelHarness>> harnesses;
    render(SettingsPane::integrations, "integrations-github",
           [&harnesses] { return integrationsPane(harnesses, SettingsConnection::github()); });
}
TEST_F(SettingsGalleryTest, IntegrationsWithVercelToConnect) {
    std::vector<std::unique_ptr<test::ModelHarness>> harnesses;
    // Nothing stores a Vercel token in integrationsPane, so picking Vercel there leads to the
    // connect form.
    render(SettingsPane::integrations, "integrations-vercel",
           [&harnesses] { return integrationsPane(harnesses, SettingsConnection::vercel()); });
}
TEST_F(SettingsGalleryTest, Appearance) {
    render(SettingsPane::appearance, "appearance", appearancePane);
}
TEST_F(SettingsGalleryTest, Layout) {
    render(SettingsPane::layout, "layout", layoutPane);
}
TEST_F(SettingsGalleryTest, Sections) {
    render(SettingsPane::sections, "sections", sectionsPane);
}
TEST_F(SettingsGalleryTest, Behavior) {
    // No bar is required here, so the overlay setting is on and can be changed freely.
    render(SettingsPane::behavior, "behavior", [] { return behaviorPane(false); });
}
// A desktop without a tray: the compact bar stays on, and its row says why.
TEST_F(SettingsGalleryTest, BehaviorWithoutATray) {
    render(SettingsPane::behavior, "behavior-no-tray", [] { return behaviorPane(true); });
}
TEST_F(SettingsGalleryTest, Notifications) {
    render(SettingsPane::notifications, "notifications", notificationsPane);
}
TEST_F(SettingsGalleryTest, Data) {
    render(SettingsPane::data, "data",
           [] { return dataPane("Workspace exported. Tokens are never included."); });
}
TEST_F(SettingsGalleryTest, DataImportFailed) {
    render(SettingsPane::data, "data-import-failed", [] {
        // The flag marks the text as a failure; without it this long message would be styled like
        // the export notice.
        return dataPane("Import failed. Existing projects were preserved: the file is damaged at line 9.",
                        true);
    });
}
TEST_F(SettingsGalleryTest, EraseConfirmation) {
    // The question lies over the same pane and message as in the Data test.
    render(
        SettingsPane::data, "data-erase",
        [] { return dataPane("Workspace exported. Tokens are never included."); },
        SettingsScreenPresenter::erase());
}

} // namespace settings_gallery
} // namespace quillbrook
