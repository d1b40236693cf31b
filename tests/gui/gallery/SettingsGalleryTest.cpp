// The settings screen with each of its panes, filled with realistic values, in both appearances,
// the three panel sizes and both languages, written under the build's screenshots folder.
#include "app/design/Palette.h"
#include "core/state/PanelSize.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/settings/SoftwareUpdateSettings.h"
#include "support/Gallery.h"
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

QWidget* projectsPane() {
    auto* pane = new ProjectsPaneView;
    ProjectsPanePresenter::State state;
    state.projectName = "Acme Storefront";
    state.rename = "acme";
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
    pane->render({AppearancePanePresenter::themes("system"), AppearancePanePresenter::accents("violet"),
                  AppearancePanePresenter::languages("es"), true});
    return pane;
}

QWidget* layoutPane() {
    auto* pane = new LayoutPaneView;
    pane->render({AppearancePanePresenter::navigationStyles(NavigationStyle::tabs),
                  AppearancePanePresenter::panelSizes(PanelSize::regular),
                  AppearancePanePresenter::compactStyles(CompactStyle::status), true, true, false, true});
    return pane;
}

QWidget* sectionsPane() {
    auto* pane = new SectionsPaneView;
    SectionsPanePresenter::State state;
    state.language = resolve(TextKey{"Overview"}) == "Overview" ? "en" : "es";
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
    state.hiddenSections = {"Notes"};
    state.hasCustomOrder = true;
    state.connectedKinds = {IntegrationKind::sentry, IntegrationKind::datafast, IntegrationKind::stripe};
    state.ownTabs = {IntegrationKind::sentry};
    state.categoryProviderCount = [](IntegrationKind kind) -> std::size_t {
        return kind == IntegrationKind::stripe ? 1 : 2;
    };
    pane->render(SectionsPanePresenter::present(state));
    return pane;
}

QWidget* behaviorPane(bool barRequired) {
    static const std::optional<UpdaterHooks> noUpdater;
    auto* updates = new SoftwareUpdateSettings(SoftwareUpdateSettings::Source{
        []() -> const std::optional<UpdaterHooks>& { return noUpdater; },
        [] { return std::string("system"); }, [] { return std::string("en"); }});
    auto* pane = new BehaviorPaneView(updates);
    BehaviorPanePresenter::State state;
    state.hoverDelay = 0.25;
    state.preferredDisplay = "2";
    state.displays = {{"0", "eDP-1 · BOE 0x095F"}, {"1", "DP-2 · Dell U2720Q"}};
    state.hasGitHubRepository = true;
    state.hasVercel = true;
    state.githubStatus = "Checked 2 min ago · next in about a minute";
    state.vercelStatus = "Automatic refresh is off";
    BehaviorPaneView::View view;
    view.rules = BehaviorPanePresenter::present(state);
    view.mediaEnabled = true;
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
    state.soundVolume = 0.29;
    NotificationsPaneView::View view;
    view.rules = NotificationsPanePresenter::present(state);
    pane->render(view);
    return pane;
}

QWidget* dataPane(const std::string& message) {
    auto* pane = new DataPaneView;
    pane->render(DataPanePresenter::present({message, "1.0.0", "212"}));
    return pane;
}

class SettingsGalleryTest : public ::testing::Test {
protected:
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }
    using Gallery = test::Gallery;

    static void render(SettingsPane shown, const char* name, const PaneBuilder& build,
                       std::optional<SettingsScreenPresenter::Confirmation> confirmation = std::nullopt) {
        const QString folder = Gallery::directory(QStringLiteral("settings"));
        for (const Gallery::Variant& variant : Gallery::variants()) {
            const PanelSize size = variant.size;
            test::ScopedPanelSize panel(size);
            Gallery::useLanguage(variant.language);
            SettingsScreenView screen;
            screen.setPalette(Gallery::paletteFor(variant.appearance));
            screen.setAutoFillBackground(true);
            screen.setAttribute(Qt::WA_DontShowOnScreen);
            SettingsScreenView::View view;
            view.sidebar = SettingsScreenPresenter::sidebar(shown);
            view.settingsWriteFailed = shown == SettingsPane::layout;
            view.confirmation = confirmation;
            QWidget* content = build();
            screen.showPane(shown, content);
            const int width = static_cast<int>(quillbrook::width(size)) - 48;
            screen.resize(width, 400);
            screen.show();
            screen.render(view);
            QCoreApplication::processEvents();
            // Tall enough for the whole pane, so the picture shows all of it.
            const int height = std::max(
                420, content->heightForWidth(
                         screen.paneScrollArea() ? screen.paneScrollArea()->viewport()->width() : width) +
                         40);
            screen.resize(width, std::max(height, content->sizeHint().height() + 40));
            QCoreApplication::processEvents();
            QImage image(screen.size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(screen.palette().color(QPalette::Window));
            screen.QWidget::render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QString::fromUtf8(name) + QLatin1Char('-') +
                                   variant.suffix() + QStringLiteral(".png")))
                << name;
        }
    }
};

TEST_F(SettingsGalleryTest, Projects) {
    render(SettingsPane::projects, "projects", projectsPane);
}
TEST_F(SettingsGalleryTest, RemovalConfirmation) {
    render(SettingsPane::projects, "projects-remove", projectsPane,
           SettingsScreenPresenter::removal("Acme Storefront"));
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
        return dataPane("Import failed. Existing projects were preserved: the file is damaged at line 9.");
    });
}
TEST_F(SettingsGalleryTest, EraseConfirmation) {
    render(
        SettingsPane::data, "data-erase",
        [] { return dataPane("Workspace exported. Tokens are never included."); },
        SettingsScreenPresenter::erase());
}

} // namespace settings_gallery
} // namespace quillbrook
