// Every button that starts work is heard when the work ends, and leaves the keyboard where the
// result shows: the real model over fake sessions that answer or fail, each button pressed from
// the keyboard, then what a screen reader was told and which control holds the keyboard. Where
// Create repository and Add leave it is checked in the real panel by the keyboard walk
// (KeyboardFocusX11Test).
#include "app/integrations/BusinessIntegrations.h"
#include "gui/design/Announcer.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewText.h"
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/GitHubConnectForm.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/github/GitHubPage.h"
#include "gui/pages/github/GitHubPageView.h"
#include "gui/pages/integrations/IntegrationDetailPage.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/overview/OverviewPage.h"
#include "gui/pages/overview/OverviewView.h"

#include "support/GitHubRows.h"
#include "support/ProjectPageFixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace quillbrook {
namespace action_outcomes_test {

using test::ModelHarness;

const std::string kGitHubApi = "https://api.github.com/";
const std::string kGitHubToken = "github_pat_11ABCDEFG0123456789_abcdef";
const std::string kLinearKey = "lin_api_abcdefghijklmnopqrstuvwxyz0123";

// A model in English without automatic refresh, as the pages read it.
struct World {
    World() {
        harness.defaults->setString("language", "en");
        harness.build();
        model().settings().setAutomaticRefresh(false);
    }
    ModelCore& model() { return harness.model->core(); }
    PageSources& sources() { return model().facets(); }
    double now() { return unixSeconds(harness.scheduler.now()); }
    ModelHarness harness;
};

// A page shown with one button that starts work, and where the keyboard must be once it ended
// (looked at here when given).
struct Scene {
    std::unique_ptr<QWidget> page;
    QPushButton* button = nullptr;
    std::function<QWidget*()> holder;
};

struct Case {
    const char* name;
    // Builds the page; the sessions answer the work the button starts (or fail it).
    std::function<Scene(World&, bool fails)> make;
    // What a screen reader must be told once the work ended.
    std::function<QString(World&, bool fails)> heard;
};

GitHubConnectFormView* githubForm(const Scene& scene) {
    return scene.page->findChild<GitHubConnectFormView*>();
}
VercelConnectFormView* vercelForm(const Scene& scene) {
    return scene.page->findChild<VercelConnectFormView*>();
}

// The answers to one refresh of the linked repository: empty lists, else a server error.
void serveGitHubRefresh(World& world, bool fails) {
    const std::string root = kGitHubApi + "repos/quillbrook-test/panel";
    if (fails) {
        world.harness.githubSession->enqueueFor(root + "/pulls?state=open&sort=updated&per_page=20",
                                                HttpResponse{500, {}, "{}"});
        return;
    }
    world.harness.githubSession->enqueueFor(root + "/pulls?state=open&sort=updated&per_page=20",
                                            HttpResponse{200, {}, "[]"});
    world.harness.githubSession->enqueueFor(
        root + "/pulls?state=closed&sort=updated&direction=desc&per_page=10", HttpResponse{200, {}, "[]"});
    world.harness.githubSession->enqueueFor(root + "/actions/runs?per_page=10",
                                            HttpResponse{200, {}, R"({"total_count":0,"workflow_runs":[]})"});
    world.harness.githubSession->enqueue(HttpResponse{200, {}, "[]"});
}

std::vector<Case> cases() {
    const auto failedRefresh = [](World& world, ProviderView& provider) {
        static_cast<void>(world);
        return ViewText::localized(QString::fromStdString(provider.error().value_or("(none)")));
    };
    return {
        {"Load repositories",
         [](World& world, bool fails) {
             world.model().setDraft("github.token", kGitHubToken);
             Scene scene{
                 std::unique_ptr<QWidget>(createGitHubConnectForm(world.sources(), nullptr)), nullptr, {}};
             GitHubConnectFormView* form = githubForm(scene);
             scene.button = form->loadButton();
             scene.holder = [form] { return form->tokenField()->editor(); };
             world.harness.githubSession->enqueueFor(
                 kGitHubApi + "user/repos?per_page=100&sort=pushed&page=1",
                 fails ? HttpResponse{401, {}, "{}"}
                       : HttpResponse{200, {}, test::repositoryRows("acme/site", 12).dump()});
             return scene;
         },
         [](World& world, bool fails) {
             return fails ? QString::fromStdString(world.sources().github.listError().value_or("(none)"))
                          : QStringLiteral("12 repositories this token can read");
         }},
        {"Create repository",
         [](World& world, bool fails) {
             world.model().setDraft("github.token", kGitHubToken);
             Scene scene{
                 std::unique_ptr<QWidget>(createGitHubConnectForm(world.sources(), nullptr)), nullptr, {}};
             GitHubConnectFormView* form = githubForm(scene);
             ModelHarness::deliver();
             form->creatorButton()->click();
             ModelHarness::deliver();
             form->newNameField()->editor()->selectAll();
             QTest::keyClicks(form->newNameField()->editor(), "launch");
             ModelHarness::deliver();
             scene.button = form->createButton();
             world.harness.githubSession->enqueueFor(
                 kGitHubApi + "user/repos",
                 fails
                     ? HttpResponse{422, {}, R"({"message":"Repository creation failed."})"}
                     : HttpResponse{
                           201, {}, R"({"full_name":"acme/launch","private":true,"default_branch":"main"})"});
             return scene;
         },
         [](World& world, bool fails) {
             return fails ? QString::fromStdString(world.sources().github.listError().value_or("(none)"))
                          : QStringLiteral(
                                "Created acme/launch on GitHub. Verify and connect to start watching it.");
         }},
        {"Load projects",
         [](World& world, bool fails) {
             world.model().setDraft("vercel.token", "vcp_token123");
             Scene scene{
                 std::unique_ptr<QWidget>(createVercelConnectForm(world.sources(), nullptr)), nullptr, {}};
             VercelConnectFormView* form = vercelForm(scene);
             scene.button = form->loadButton();
             scene.holder = [form] { return form->tokenField()->editor(); };
             world.harness.vercelSession->enqueueFor(
                 "https://api.vercel.com/v9/projects?limit=100",
                 fails ? HttpResponse{401, {}, "{}"}
                       : HttpResponse{200, {}, R"({"projects":[{"id":"prj_web","name":"web"}]})"});
             world.harness.vercelSession->enqueueFor("https://api.vercel.com/v2/teams?limit=20",
                                                     HttpResponse{fails ? 401 : 200, {}, R"({"teams":[]})"});
             return scene;
         },
         [](World& world, bool fails) {
             return fails ? QString::fromStdString(world.sources().vercel.listError().value_or("(none)"))
                          : QStringLiteral("1 projects this token can read \u00b7 tick every one to watch");
         }},
        {"Add",
         [](World& world, bool fails) {
             Scene scene{
                 std::unique_ptr<QWidget>(createVercelConnectForm(world.sources(), nullptr)), nullptr, {}};
             VercelConnectFormView* form = vercelForm(scene);
             scene.button = form->addButton();
             // Failing: the project was added already.
             if (fails) {
                 QTest::keyClicks(form->projectField()->editor(), "prj_manual");
                 ModelHarness::deliver();
                 form->addButton()->click();
                 ModelHarness::deliver();
             }
             QTest::keyClicks(form->projectField()->editor(), "prj_manual");
             ModelHarness::deliver();
             return scene;
         },
         [](World&, bool fails) {
             return fails ? QStringLiteral("Already ticked: prj_manual") : QStringLiteral("Added prj_manual");
         }},
        {"GitHub page Refresh",
         [](World& world, bool fails) {
             test::serveGitHub(world.harness);
             Scene scene{std::unique_ptr<QWidget>(createGitHubPage(world.sources(), nullptr)), nullptr, {}};
             auto* view = scene.page->findChild<GitHubPageView*>();
             scene.button = view->refreshButton();
             // Disabled while it runs, Refresh hands the keyboard to the refresh line.
             scene.holder = [view] { return static_cast<QWidget*>(view->refreshStatus()); };
             serveGitHubRefresh(world, fails);
             return scene;
         },
         [failedRefresh](World& world, bool fails) {
             return fails ? failedRefresh(world, test::githubView(world.model()))
                          : QStringLiteral("Refreshed");
         }},
        {"Deploys Refresh",
         [](World& world, bool fails) {
             test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             auto page = std::make_unique<DeploymentsPage>(world.sources(), nullptr, nullptr);
             page->flush();
             DeploymentsView* view = page->view();
             Scene scene{std::move(page), view->refreshButton(), {}};
             scene.holder = [view] { return static_cast<QWidget*>(view->refreshStatus()); };
             world.harness.vercelSession->enqueueFor(
                 test::vercelDeploymentsUrl("prj_docs"),
                 fails ? HttpResponse{500, {}, "{}"}
                       : HttpResponse{200,
                                      {},
                                      test::vercelDeploymentsBody(
                                          {{"a", "READY", "production", "main", world.now() - 60}})});
             return scene;
         },
         [failedRefresh](World& world, bool fails) {
             return fails ? failedRefresh(world, test::vercelView(world.model()))
                          : QStringLiteral("Refreshed");
         }},
        {"Overview Refresh",
         [](World& world, bool fails) {
             test::serveGitHub(world.harness);
             auto page = std::make_unique<OverviewPage>(world.sources());
             page->flush();
             OverviewView* view = page->view();
             QPushButton* refresh = nullptr;
             for (QPushButton* candidate : view->statusCard()->findChildren<QPushButton*>())
                 if (candidate->accessibleName() == QStringLiteral("Refresh"))
                     refresh = candidate;
             Scene scene{std::move(page), refresh, [refresh] { return static_cast<QWidget*>(refresh); }};
             serveGitHubRefresh(world, fails);
             return scene;
         },
         [failedRefresh](World& world, bool fails) {
             // The overview names the service that failed.
             return fails ? QStringLiteral("GitHub: ") + failedRefresh(world, test::githubView(world.model()))
                          : QStringLiteral("Refreshed");
         }},
        {"Integration page Refresh",
         [](World& world, bool fails) {
             auto session =
                 std::dynamic_pointer_cast<test::FakeHttpSession>(world.harness.integrationSession);
             const std::string issues =
                 test::readFile(test::projectFixture("linear/assigned_issues_page2.json"));
             for (int answer = 0; answer < 2; ++answer)
                 session->enqueue(HttpResponse{200, {}, issues});
             world.model().integrations().connect(IntegrationKind::linear, kLinearKey, "");
             ModelHarness::deliver();
             EXPECT_TRUE(world.model().integrations().isConnected(IntegrationKind::linear));
             while (session->pendingAnswers() > 0)
                 session->send(HttpRequest{}, CancellationToken());
             auto page =
                 std::make_unique<IntegrationDetailPage>(IntegrationKind::linear, false, world.sources());
             page->recompute();
             IntegrationDetailView* view = page->view();
             Scene scene{std::move(page), view->refreshButton(), {}};
             // Disabled while it runs, Refresh hands the keyboard to the line that says when the
             // data was read.
             scene.holder = [view] { return static_cast<QWidget*>(view->updatedLabel()); };
             session->enqueue(fails ? HttpResponse{500, {}, "{}"} : HttpResponse{200, {}, issues});
             return scene;
         },
         [](World& world, bool fails) {
             return fails
                        ? ViewText::localized(QString::fromStdString(
                              world.model().integrations().error(IntegrationKind::linear).value_or("(none)")))
                        : QStringLiteral("Refreshed");
         }},
    };
}

TEST(ActionOutcomesTest, EachActionIsHeardWhenItEndsAndLeavesTheKeyboardWhereItsResultShows) {
    for (const Case& c : cases()) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", failing" : ", answered"));
            World world;
            Scene scene = c.make(world, fails);
            ASSERT_NE(scene.button, nullptr);
            scene.page->resize(640, 640);
            scene.page->show();
            QApplication::setActiveWindow(scene.page.get());
            ModelHarness::deliver();
            ASSERT_TRUE(scene.button->isEnabled());
            scene.button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), scene.button);
            Announcer::announce(scene.page.get(), QStringLiteral("-"));

            QTest::keyClick(scene.button, Qt::Key_Space);
            ModelHarness::deliver();
            ModelHarness::deliver();

            const QString heard = c.heard(world, fails);
            EXPECT_FALSE(heard.contains(QStringLiteral("(none)")));
            EXPECT_EQ(Announcer::lastMessage(scene.page.get()), heard);
            QWidget* focused = QApplication::focusWidget();
            if (scene.holder) {
                EXPECT_EQ(focused, scene.holder())
                    << "the keyboard is on " << (focused ? focused->metaObject()->className() : "nothing")
                    << " " << (focused ? focused->accessibleName().toStdString() : "");
            }
        }
    }
}

} // namespace action_outcomes_test
} // namespace quillbrook
