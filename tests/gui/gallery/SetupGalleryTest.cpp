// Renders every step of the guided setup as the open panel shows it, over a real model, in both
// appearances, at the three panel sizes and in English and Spanish, to PNGs for people to look
// at. It asserts only that each picture was written.

#include "app/model/AppModel.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/vercel/VercelConfiguration.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupView.h"

#include "support/Gallery.h"
#include "support/ModelHarness.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quillbrook {
namespace setup_gallery_test {

// A new user's project with its folder chosen: the folder has a GitHub remote, no Vercel link.
void chooseFolder(ModelCore& model, test::ModelHarness& harness) {
    const std::filesystem::path folder = QDir::homePath().toStdString() + "/code/my-saas";
    std::filesystem::create_directories(folder / ".git");
    std::ofstream(folder / ".git" / "config")
        << "[remote \"origin\"]\n\turl = git@github.com:acme/my-saas.git\n";
    model.chooseFolder();
    harness.dialogs->answer(folder);
    test::ModelHarness::deliver();
    model.renameProject("my-saas");
}

// The same project with GitHub, Vercel and every integration connected, at the lengths real
// accounts carry: a repository of the longest owner and a 60-character name, five watched Vercel
// projects.
void connectEverything(ModelCore& model) {
    model.updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme-platform-engineering-group-europe1/"
                                   "storefront-web-application-with-checkout-and-admin-dashboard";
        std::vector<VercelConfiguration> watched;
        for (const char* name :
             {"my-saas-web", "my-saas-docs", "my-saas-dashboard", "my-saas-api", "my-saas-status-page"})
            watched.emplace_back(std::string("prj_") + name, "team_Zq9LmN0pQ", std::string(name));
        project.setVercelProjects(watched);
        for (const IntegrationKind kind : kAllIntegrationKinds)
            setConnected(project, kind, true, kind == IntegrationKind::sentry ? "acme/my-saas" : "");
    });
}

void renderSteps(const char* prefix, const std::function<void(ModelCore&, test::ModelHarness&)>& prepare,
                 const std::vector<SetupStep>& steps) {
    for (const test::Gallery::Variant& variant : test::Gallery::variants()) {
        test::ScopedPanelSize panel(variant.size);
        test::Gallery::useLanguage(variant.language);
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        model.settings().setLanguage(variant.language);
        model.settings().setPanelSize(variant.size);
        test::Gallery::useLanguage(variant.language);
        prepare(model, harness);
        for (const SetupStep step : steps) {
            model.setOnboardingStep(static_cast<int>(step));
            std::unique_ptr<QWidget> sheet = test::Gallery::makeSheet(variant.appearance, 0);
            auto* page = new SetupPage(model.facets());
            test::Gallery::columnOf(*sheet)->addWidget(page);
            // The setup takes the whole open panel below the bar.
            const QString name = QStringLiteral("%1-%2-%3")
                                     .arg(QString::fromUtf8(prefix))
                                     .arg(static_cast<int>(step))
                                     .arg(QString::fromUtf8(title(step).data()).toLower());
            EXPECT_TRUE(test::Gallery::saveRegion(
                *sheet, test::Gallery::regionSize(variant.size, test::Gallery::Region::panel),
                QStringLiteral("setup"), name + QLatin1Char('-') + variant.suffix()))
                << name.toStdString() << " " << variant.suffix().toStdString();
        }
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

TEST(SetupGalleryTest, EveryStepOfANewUser) {
    renderSteps("new", [](ModelCore&, test::ModelHarness&) {},
                {SetupStep::welcome, SetupStep::project, SetupStep::github, SetupStep::vercel,
                 SetupStep::integrations, SetupStep::appearance, SetupStep::layout, SetupStep::behavior,
                 SetupStep::ready});
}

TEST(SetupGalleryTest, AFolderChosenAndEverythingConnected) {
    renderSteps("connected",
                [](ModelCore& model, test::ModelHarness& harness) {
                    chooseFolder(model, harness);
                    connectEverything(model);
                },
                {SetupStep::project, SetupStep::github, SetupStep::vercel, SetupStep::integrations,
                 SetupStep::layout, SetupStep::ready});
}

} // namespace setup_gallery_test
} // namespace quillbrook
