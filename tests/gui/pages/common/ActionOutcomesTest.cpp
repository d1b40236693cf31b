// Every button that starts work is heard when the work ends, and leaves the keyboard where the
// result shows: the real model over fake sessions that answer or fail, each button pressed from
// the keyboard, then what a screen reader was told and which control holds the keyboard. Where
// Create repository and Add leave it is checked in the real panel by the keyboard walk
// (KeyboardFocusX11Test).
#include "app/integrations/BusinessIntegrations.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/ProviderFacts.h"
#include "gui/design/Announcer.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/focus/FocusPage.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/ConnectionCards.h"
#include "gui/pages/github/GitHubConnectForm.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/github/GitHubPage.h"
#include "gui/pages/github/GitHubPageView.h"
#include "gui/pages/integrations/IntegrationConnectForm.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailPage.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/overview/OverviewPage.h"
#include "gui/pages/overview/OverviewView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsPage.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsPage.h"
#include "gui/pages/tools/ToolsView.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchRootView.h"

#include "support/AccessibleEvents.h"
#include "support/GitHubRows.h"
#include "support/HeldExecutor.h"
#include "support/ProjectPageFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace action_outcomes_test {

using test::ModelHarness;

// Ends with a slash, so the paths joined to it begin without one.
const std::string kGitHubApi = "https://api.github.com/";
const std::string kGitHubToken = "github_pat_11ABCDEFG0123456789_abcdef";
const std::string kLinearKey = "lin_api_abcdefghijklmnopqrstuvwxyz0123";

// A model in English without automatic refresh, as the pages read it.
struct World {
    // With `keyringWorker`, the keyring's answers wait on it (a `HeldExecutor` the test releases).
    explicit World(std::shared_ptr<BackgroundExecutor> keyringWorker = nullptr) {
        // The expected sentences are in English, so the language is fixed before the model is
        // built, and the worker is handed over before that as well.
        harness.defaults->setString("language", "en");
        harness.keyringWorker = std::move(keyringWorker);
        harness.build();
        // A refresh that no button started could take the answers queued for the press and put its
        // own message in place of the one under test.
        model().settings().setAutomaticRefresh(false);
    }
    // Pages are built over the references these two return. The tests therefore declare the
    // `World` before the page: locals are destroyed in reverse order, so the page goes while the
    // model is still there.
    ModelCore& model() { return harness.model->core(); }
    PageSources& sources() { return model().facets(); }
    // Reads the harness's scheduler, so a deployment dated `now() - 60` lies one minute before the
    // time the scheduler reports.
    double now() { return unixSeconds(harness.scheduler.now()); }
    ModelHarness harness;
};

// A page shown with one button that starts work, and where the keyboard must be once it ended
// (looked at here when given).
struct Scene {
    // Owns the widgets that `button` and the pointers captured in `holder` refer to, so neither
    // may be used once the page is gone.
    std::unique_ptr<QWidget> page;
    QPushButton* button = nullptr;
    // Called after the work ended, because the control may be reached differently by then. Left
    // empty, the focus check is skipped, as in the "Create repository" and "Add" rows.
    std::function<QWidget*()> holder;
    // Serves the same work once more, for a button that must act again on a second press.
    std::function<void()> again;
};

// One button, run twice by the test: once with `fails` false and once with it true, each time in a
// new `World`. Both functions get the same flag, so the answers queued by `make` and the sentence
// given by `heard` have to agree on what it means.
struct Case {
    const char* name;
    // Builds the page; the sessions answer the work the button starts (or fail it).
    std::function<Scene(World&, bool fails)> make;
    // What a screen reader must be told once the work ended.
    std::function<QString(World&, bool fails)> heard;
};

// The form's view lies below the widget that the create function returns. `findChild` searches
// descendants, not the widget itself, and gives null when there is no such view.
GitHubConnectFormView* githubForm(const Scene& scene) {
    return scene.page->findChild<GitHubConnectFormView*>();
}
VercelConnectFormView* vercelForm(const Scene& scene) {
    return scene.page->findChild<VercelConnectFormView*>();
}

// The answers to one refresh of the linked repository: empty lists, else a server error.
void serveGitHubRefresh(World& world, bool fails) {
    const std::string root = kGitHubApi + "repos/quillbrook-test/panel";
    // When failing, only the request for open pull requests gets an answer, a 500; the answers
    // below are not queued.
    if (fails) {
        world.harness.githubSession->enqueueFor(root + "/pulls?state=open&sort=updated&per_page=20",
                                                HttpResponse{500, {}, "{}"});
        return;
    }
    // Answers are queued under the full URL, query included, so a page size or a sort order
    // changed in the client has to be changed here too.
    world.harness.githubSession->enqueueFor(root + "/pulls?state=open&sort=updated&per_page=20",
                                            HttpResponse{200, {}, "[]"});
    world.harness.githubSession->enqueueFor(
        root + "/pulls?state=closed&sort=updated&direction=desc&per_page=10", HttpResponse{200, {}, "[]"});
    world.harness.githubSession->enqueueFor(root + "/actions/runs?per_page=10",
                                            HttpResponse{200, {}, R"({"total_count":0,"workflow_runs":[]})"});
    // Queued without a URL, unlike the three above it: an empty list that is not bound to one
    // address.
    world.harness.githubSession->enqueue(HttpResponse{200, {}, "[]"});
}

std::vector<Case> cases() {
    // Gives the sentence the model holds for the provider's failure, so the rows compare the
    // announcement with the model instead of repeating the wording. When no error is held it gives
    // `(none)`, which the test rejects. The world is taken but not read; the cast to void silences
    // the warning about that.
    const auto failedRefresh = [](World& world, ProviderView& provider) {
        static_cast<void>(world);
        return ViewText::localized(QString::fromStdString(provider.error().value_or("(none)")));
    };
    return {
        {"Load repositories",
         [](World& world, bool fails) {
             // The token comes from the draft, set before the form is made, since this row types
             // nothing.
             world.model().setDraft("github.token", kGitHubToken);
             Scene scene{std::unique_ptr<QWidget>(createGitHubConnectForm(world.sources(), nullptr)),
                         nullptr,
                         {},
                         {}};
             GitHubConnectFormView* form = githubForm(scene);
             scene.button = form->loadButton();
             // The view's address is captured, not the page's owner: moving the `unique_ptr`
             // inside the Scene leaves the widget where it is. The same field is expected whether
             // the list came or was refused.
             scene.holder = [form] { return form->tokenField()->editor(); };
             // Twelve rows come back for a page of up to 100, and that is the 12 in the expected
             // sentence. The failing run gets a 401 for the same URL.
             world.harness.githubSession->enqueueFor(
                 kGitHubApi + "user/repos?per_page=100&sort=pushed&page=1",
                 fails ? HttpResponse{401, {}, "{}"}
                       : HttpResponse{200, {}, test::repositoryRows("acme/site", 12).dump()});
             return scene;
         },
         [](World& world, bool fails) {
             // The failing sentence is read from the model after the press, so this compares what
             // was announced with what the model kept. Only the answered run spells out the
             // wording.
             return fails ? QString::fromStdString(world.sources().github.listError().value_or("(none)"))
                          : QStringLiteral("12 repositories this token can read");
         }},
        {"Create repository",
         [](World& world, bool fails) {
             world.model().setDraft("github.token", kGitHubToken);
             Scene scene{std::unique_ptr<QWidget>(createGitHubConnectForm(world.sources(), nullptr)),
                         nullptr,
                         {},
                         {}};
             GitHubConnectFormView* form = githubForm(scene);
             // Events are delivered between the steps because each builds on the one before: the
             // creator has to be open before its name field is typed in, and the typed name has to
             // reach the form before Create is pressed.
             ModelHarness::deliver();
             form->creatorButton()->click();
             ModelHarness::deliver();
             // Typing goes in at the cursor. With the text selected first, "launch" replaces a
             // name already standing there instead of being joined to it.
             form->newNameField()->editor()->selectAll();
             QTest::keyClicks(form->newNameField()->editor(), "launch");
             ModelHarness::deliver();
             scene.button = form->createButton();
             // The name announced on success, `acme/launch`, is the `full_name` of this 201
             // answer, owner included, while only "launch" was typed. The failing run is refused
             // with a 422 and a message in its body.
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
             Scene scene{std::unique_ptr<QWidget>(createVercelConnectForm(world.sources(), nullptr)),
                         nullptr,
                         {},
                         {}};
             VercelConnectFormView* form = vercelForm(scene);
             scene.button = form->loadButton();
             scene.holder = [form] { return form->tokenField()->editor(); };
             // One project is listed, which gives the 1 in the expected sentence; the sentence
             // keeps its plural form for it.
             world.harness.vercelSession->enqueueFor(
                 "https://api.vercel.com/v9/projects?limit=100",
                 fails ? HttpResponse{401, {}, "{}"}
                       : HttpResponse{200, {}, R"({"projects":[{"id":"prj_web","name":"web"}]})"});
             // The teams get an answer of their own, and it shares the outcome of the projects'
             // answer: a 401 when failing, otherwise an empty list.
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
             Scene scene{std::unique_ptr<QWidget>(createVercelConnectForm(world.sources(), nullptr)),
                         nullptr,
                         {},
                         {}};
             // This row queues no session answer: whether the ID is taken or refused is decided by
             // what the form has ticked already.
             VercelConnectFormView* form = vercelForm(scene);
             scene.button = form->addButton();
             // Failing: the project was added already.
             if (fails) {
                 // This first round uses `click()` and leaves `prj_manual` ticked, so the same ID
                 // typed again below is a duplicate when the test presses Add. The expected
                 // message names `prj_manual` once, which holds only if the first round empties
                 // the field; text left there would make it `prj_manualprj_manual`.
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
             // The repository is connected before the page is made, so the page opens with its
             // toolbar and Refresh rather than with the connect form.
             test::serveGitHub(world.harness);
             Scene scene{
                 std::unique_ptr<QWidget>(createGitHubPage(world.sources(), nullptr)), nullptr, {}, {}};
             auto* view = scene.page->findChild<GitHubPageView*>();
             scene.button = view->refreshButton();
             // Disabled while it runs, Refresh lends the keyboard to the refresh line, which draws
             // no ring and cannot act: it comes back once the refresh ended.
             scene.holder = [view] { return static_cast<QWidget*>(view->refreshButton()); };
             // Queued once the page stands, so that these answers are there for the press and not
             // for the loading before it.
             serveGitHubRefresh(world, fails);
             // Keeps a reference to the world, which outlives the scene, and a copy of the flag,
             // so the second press meets the same outcome as the first.
             scene.again = [&world, fails] { serveGitHubRefresh(world, fails); };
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
             // Brings the view up to date with the served deployments before its button is taken.
             page->flush();
             // Taken before `page` is moved into the Scene. After the move `page` is null, while
             // this pointer still refers to the same widget.
             DeploymentsView* view = page->view();
             Scene scene{std::move(page), view->refreshButton(), {}, {}};
             scene.holder = [view] { return static_cast<QWidget*>(view->refreshButton()); };
             // Run once now and kept as `again`. The deployment's date is worked out at each call,
             // so the second answer is also dated 60 seconds before the time it is queued.
             const auto serve = [&world, fails] {
                 world.harness.vercelSession->enqueueFor(
                     test::vercelDeploymentsUrl("prj_docs"),
                     fails ? HttpResponse{500, {}, "{}"}
                           : HttpResponse{200,
                                          {},
                                          test::vercelDeploymentsBody(
                                              {{"a", "READY", "production", "main", world.now() - 60}})});
             };
             serve();
             scene.again = serve;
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
             // The card's Refresh is found by the name a screen reader reads, not by its text. If
             // no button carries it the pointer stays null, and the test stops at its null check
             // before pressing anything.
             QPushButton* refresh = nullptr;
             for (QPushButton* candidate : view->statusCard()->findChildren<QPushButton*>())
                 if (candidate->accessibleName() == QStringLiteral("Refresh"))
                     refresh = candidate;
             // There is no `again`, so this button is pressed once; the keyboard is still expected
             // back on it.
             Scene scene{std::move(page), refresh, [refresh] { return static_cast<QWidget*>(refresh); }, {}};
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
             // The cast reaches the members of the fake that the test needs, `enqueue` and
             // `pendingAnswers`.
             auto session =
                 std::dynamic_pointer_cast<test::FakeHttpSession>(world.harness.integrationSession);
             const std::string issues =
                 test::readFile(test::projectFixture("linear/assigned_issues_page2.json"));
             // Two answers are made ready for connecting. They carry no URL, so they are simply
             // taken in turn.
             for (int answer = 0; answer < 2; ++answer)
                 session->enqueue(HttpResponse{200, {}, issues});
             world.model().integrations().connect(IntegrationKind::linear, kLinearKey, "");
             ModelHarness::deliver();
             // An `EXPECT`, since the `ASSERT` macros return without a value and cannot be used in
             // a lambda that returns a Scene.
             EXPECT_TRUE(world.model().integrations().isConnected(IntegrationKind::linear));
             // Takes off what connecting left over. If one of the two answers remained, the press
             // would get that old success first and a failing run would never see its 500. With
             // one left, one dummy request is sent and the loop ends.
             while (session->pendingAnswers() > 0)
                 session->send(HttpRequest{}, CancellationToken());
             // The second argument is false here; the integrations' Disconnect rows further down
             // pass true to build the page as the settings show it.
             auto page =
                 std::make_unique<IntegrationDetailPage>(IntegrationKind::linear, false, world.sources());
             page->recompute();
             IntegrationDetailView* view = page->view();
             Scene scene{std::move(page), view->refreshButton(), {}, {}};
             // Disabled while it runs, Refresh lends the keyboard to the line that says when the
             // data was read, and has it back once the data is.
             scene.holder = [view] { return static_cast<QWidget*>(view->refreshButton()); };
             // Holds its own share of the session and copies of the text and the flag, because it
             // is called again long after this function has returned.
             const auto serve = [session, issues, fails] {
                 session->enqueue(fails ? HttpResponse{500, {}, "{}"} : HttpResponse{200, {}, issues});
             };
             serve();
             scene.again = serve;
             return scene;
         },
         [](World& world, bool fails) {
             // Reads the error after the press, and the lambda runs again after the second one, so
             // each check uses the error of its own refresh.
             return fails
                        ? ViewText::localized(QString::fromStdString(
                              world.model().integrations().error(IntegrationKind::linear).value_or("(none)")))
                        : QStringLiteral("Refreshed");
         }},
    };
}

// Builds each row's page, gives its button the keyboard, presses Space and compares three things:
// the last announcement, the control that holds the keyboard and, for the rows that offer it, a
// second press. The page is shown for real because the focus depends on it.
TEST(ActionOutcomesTest, EachActionIsHeardWhenItEndsAndLeavesTheKeyboardWhereItsResultShows) {
    for (const Case& c : cases()) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", failing" : ", answered"));
            // Eight rows, each answered and failing, make sixteen worlds. With a shared one, an
            // answer left in a queue or an error still held could decide the next run.
            World world;
            Scene scene = c.make(world, fails);
            // An `ASSERT` ends the whole test, later rows included; the `EXPECT` checks further
            // down report and go on.
            ASSERT_NE(scene.button, nullptr);
            scene.page->resize(640, 640);
            scene.page->show();
            // Qt gives the keyboard to a widget of the active window only. Without this the page
            // could stay inactive where no window manager activates it, and `focusWidget()` would
            // not name the button.
            QApplication::setActiveWindow(scene.page.get());
            ModelHarness::deliver();
            // A disabled button ignores Space, so the press below would start nothing.
            ASSERT_TRUE(scene.button->isEnabled());
            // As Tab brings it, its ring shown.
            KeyboardHandOff::give(scene.button, KeyboardHandOff::Brought::byKey);
            ASSERT_EQ(QApplication::focusWidget(), scene.button);
            // Replaces whatever was announced while the page was built. If the press leads to no
            // announcement, the comparison below meets "-" and fails, instead of passing on an
            // older sentence.
            Announcer::announce(scene.page.get(), QStringLiteral("-"));

            QTest::keyClick(scene.button, Qt::Key_Space);
            // The second round gives a turn to whatever was queued while the first one ran.
            ModelHarness::deliver();
            ModelHarness::deliver();

            const QString heard = c.heard(world, fails);
            // `(none)` stands for an error the model does not hold. A failing run in which nothing
            // failed is therefore reported here, even if the announcement happened to agree.
            EXPECT_FALSE(heard.contains(QStringLiteral("(none)")));
            EXPECT_EQ(Announcer::lastMessage(scene.page.get()), heard);
            // Read before the holder is looked up, so the comparison uses the focus as the work
            // left it.
            QWidget* focused = QApplication::focusWidget();
            if (scene.holder) {
                EXPECT_EQ(focused, scene.holder())
                    << "the keyboard is on " << (focused ? focused->metaObject()->className() : "nothing")
                    << " " << (focused ? focused->accessibleName().toStdString() : "");
            }
            // In the rows with `again` the holder is the pressed button itself, so a keyboard that
            // ended elsewhere has been reported above already and a second press would add
            // nothing.
            if (!scene.again || focused != scene.button)
                continue;
            // Back on the button as the keyboard brought it (its ring shows), a second Space acts again.
            EXPECT_TRUE(KeyboardFocus::shows(scene.button));
            // The answers have to be queued before the press, because the first one used up its
            // own.
            scene.again();
            // Both presses can end in the same sentence, "Refreshed" twice when answered. Without
            // a new placeholder the first announcement would satisfy the check for the second.
            Announcer::announce(scene.page.get(), QStringLiteral("-"));
            QTest::keyClick(scene.button, Qt::Key_Space);
            ModelHarness::deliver();
            ModelHarness::deliver();
            EXPECT_EQ(Announcer::lastMessage(scene.page.get()), c.heard(world, fails)) << "a second Space";
            EXPECT_EQ(QApplication::focusWidget(), scene.button) << "after a second Space";
        }
    }
}

// Actions whose outcome is a notice or a new state of the pane rather than the result of work a
// button waits on: each pressed from the keyboard, then what a screen reader was told, and (where
// it matters) every control the keyboard passed through on the way.
struct PaneCase {
    const char* name;
    // Gives the page to the test, which shows it only afterwards. The model has to be in the state
    // the row needs before the page is made.
    std::function<std::unique_ptr<QWidget>(World&)> make;
    // The control the action starts from, given the keyboard first.
    std::function<QWidget*(QWidget* page)> start;
    // Acts from the keyboard on `start`, answering any file panel.
    std::function<void(World&, QWidget* page, QWidget* start)> act;
    // Called after the action, so it can read the message or the active project that the action
    // left in the model.
    std::function<QString(World&)> heard;
    // The one control the keyboard moves to, when the action moves it.
    std::function<QWidget*(QWidget* page)> holder;
};

std::unique_ptr<QWidget> settingsPane(World& world, SettingsPane pane) {
    // The request in the model and the pane handed to the page name the same pane. A row has to
    // pair it with the matching view in `paneOf`: `data` with `DataPaneView`, `projects` with
    // `ProjectsPaneView`.
    world.model().setSettingsPaneRequest(pane);
    return std::unique_ptr<QWidget>(createSettingsPage(pane, world.sources(), nullptr));
}
// `page` has to be the settings screen itself, not a widget around it, because the first cast does
// not search children. The second cast gives null when the screen shows another pane than `Pane`.
template <typename Pane> Pane* paneOf(QWidget* page) {
    return qobject_cast<Pane*>(qobject_cast<SettingsScreenView*>(page)->paneContent());
}
QWidget* importButton(QWidget* page) {
    return paneOf<DataPaneView>(page)->importButton();
}
// Has the signature of both `start` and `holder`, so a rename row can name it twice: the keyboard
// begins in the field and is expected to end there.
QWidget* nameField(QWidget* page) {
    return paneOf<ProjectsPaneView>(page)->nameField();
}
// Space on `control`, then `file` chosen in the file panel it opens.
void answerWith(World& world, QWidget* control, const std::filesystem::path& file) {
    QTest::keyClick(control, Qt::Key_Space);
    // The panel is opened by the press, so the answer can only come after it.
    world.harness.dialogs->answer(file);
}
// A workspace file exported from a model with one project, "Tienda".
std::filesystem::path exportedWorkspace(World& world) {
    // A model of its own does the exporting, so the workspace that will import stays as it was.
    // The file goes into `world`'s folder because `other` ends with this function and the file has
    // to outlast it.
    World other;
    other.model().renameProject("Tienda");
    // The export asks for a place to write first; the answer below supplies it.
    other.model().exportWorkspace();
    const auto file = world.harness.folder.path() / "exported.json";
    other.harness.dialogs->answer(file);
    // Lets the export finish before returning, since the caller hands the path straight to Import.
    ModelHarness::deliver();
    return file;
}
QString localized(const std::optional<std::string>& sentence) {
    return ViewText::localized(QString::fromStdString(sentence.value_or("(none)")));
}

std::vector<PaneCase> paneCases() {
    // Reads the model at the moment it is called, which is after the action. Failure and success
    // of an import both leave their sentence in the same place, so one function serves these rows.
    const auto dataMessage = [](World& world) { return localized(world.model().dataMessage()); };
    // A row ends with its `holder`. Where that is `nullptr`, only the announcement is checked and
    // the test goes on to the next row.
    std::vector<PaneCase> cases{
        {"Export", [](World& world) { return settingsPane(world, SettingsPane::data); },
         [](QWidget* page) -> QWidget* { return paneOf<DataPaneView>(page)->exportButton(); },
         [](World& world, QWidget*, QWidget* start) {
             // The path lies in the harness's own folder, so the row writes nowhere else.
             answerWith(world, start, world.harness.folder.path() / "export.json");
         },
         [](World&) { return QStringLiteral("Workspace exported. Tokens are never included."); }, nullptr},
        {"Import of a damaged file", [](World& world) { return settingsPane(world, SettingsPane::data); },
         importButton,
         [](World& world, QWidget*, QWidget* start) {
             const auto damaged = world.harness.folder.path() / "damaged.json";
             // The array is opened with a bracket and closed with a brace, which is not valid
             // JSON. The stream is a temporary: it is destroyed at the end of this statement, so
             // the text is written and the file closed before Import reads it.
             std::ofstream(damaged) << "{\n  \"projects\": [}\n";
             answerWith(world, start, damaged);
         },
         dataMessage, nullptr},
        // The imported project becomes the active one, which nothing else says.
        {"Import", [](World& world) { return settingsPane(world, SettingsPane::data); }, importButton,
         [](World& world, QWidget*, QWidget* start) { answerWith(world, start, exportedWorkspace(world)); },
         [dataMessage](World& world) {
             // The other model's project was renamed before the export, so the sentence is
             // expected to end in "Active project: Tienda". The name is read from the workspace,
             // which ties the announcement to the project that is really selected.
             return dataMessage(world) + QStringLiteral(" Active project: ") +
                    QString::fromStdString(world.model().workspace().selected().name);
         },
         nullptr},
        {"Erase", [](World& world) { return settingsPane(world, SettingsPane::data); },
         [](QWidget* page) -> QWidget* { return paneOf<DataPaneView>(page)->eraseButton(); },
         [](World&, QWidget* page, QWidget* start) {
             // Erasing takes two presses. The first opens the confirmation sheet, which needs a
             // round of events before its button is asked for; the second, on the sheet's
             // destructive button, erases.
             QTest::keyClick(start, Qt::Key_Space);
             ModelHarness::deliver();
             QWidget* confirm =
                 qobject_cast<SettingsScreenView*>(page)->confirmationSheet()->destructiveButton();
             confirm->setFocus(Qt::TabFocusReason);
             QTest::keyClick(confirm, Qt::Key_Space);
         },
         [dataMessage](World& world) {
             // Read after the erase, so this is the name of the project that is active then, not
             // of the one that was there before.
             return dataMessage(world) + QStringLiteral(" Active project: ") +
                    QString::fromStdString(world.model().workspace().selected().name);
         },
         nullptr},
        {"Rename with Return", [](World& world) { return settingsPane(world, SettingsPane::projects); },
         nameField,
         [](World&, QWidget*, QWidget* start) {
             QTest::keyClicks(start, "Launch");
             // Return is pressed in the field itself, so the keyboard need not move. Holding the
             // same control before and after still passes the focus check.
             QTest::keyClick(start, Qt::Key_Return);
         },
         [](World&) { return QStringLiteral("Renamed to Launch"); }, nameField},
        {"Rename with the button", [](World& world) { return settingsPane(world, SettingsPane::projects); },
         [](QWidget* page) -> QWidget* {
             ProjectsPaneView* projects = paneOf<ProjectsPaneView>(page);
             // The name is typed while the control is being looked up, because the test gives the
             // keyboard only to what is returned here. The row's action is then a single Space on
             // the button.
             QTest::keyClicks(projects->nameField(), "Launch");
             // The button can follow the typed name only after this round. It has to be enabled
             // when it is returned, since a disabled widget does not take the focus the test gives
             // it.
             ModelHarness::deliver();
             return projects->renameButton();
         },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Renamed to Launch"); }, nameField},
        {"Rename refused", [](World& world) { return settingsPane(world, SettingsPane::projects); },
         nameField,
         [](World&, QWidget*, QWidget* start) {
             // A name of 41 characters, which `nameProblem` refuses. Nothing is renamed, and the
             // keyboard stays in the field where the name can be shortened.
             QTest::keyClicks(start, QString(41, QLatin1Char('x')));
             QTest::keyClick(start, Qt::Key_Return);
         },
         [](World& world) {
             // The same function is asked about the same string, so the announcement has to match
             // the form's own reason. The result is read directly, which requires a name that is
             // really refused.
             return ViewText::of(
                 *ProjectsPanePresenter::nameProblem(world.model().workspace(), std::string(41, 'x')));
         },
         nameField},
        // Saved, the button is disabled: the keyboard waits on the result that was saved.
        {"Save as note",
         [](World& world) {
             // The pasted text has to go through a tool before there is something to save, so the
             // Base64 entry is chosen first.
             auto page = std::make_unique<ToolsPage>(world.sources());
             page->view().toolEntry(DeveloperTool::base64Encode)->click();
             // The clipboard is filled before Paste is pressed, because Paste takes what is there
             // at that moment.
             QApplication::clipboard()->setText(QStringLiteral("ship it"));
             page->view().button("Paste")->click();
             return std::unique_ptr<QWidget>(std::move(page));
         },
         [](QWidget* page) -> QWidget* {
             // The static cast rests on this row's own `make`, which returned a `ToolsPage`. The
             // rows below that cast the same way depend on their `make` in the same manner.
             return static_cast<ToolsPage*>(page)->view().button("Save as note");
         },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Saved as a note"); },
         // "Saved" is disabled: the keyboard goes to the input, never on to the read-only result.
         [](QWidget* page) { return static_cast<QWidget*>(static_cast<ToolsPage*>(page)->view().input()); }},
        // The connect card takes the toolbar's place: the keyboard goes straight to its first field.
        {"Vercel Disconnect",
         [](World& world) {
             // Connects Vercel before the page is made; without a connection there would be no
             // Disconnect to press.
             test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             auto page = std::make_unique<DeploymentsPage>(world.sources(), nullptr, nullptr);
             page->flush();
             return std::unique_ptr<QWidget>(std::move(page));
         },
         [](QWidget* page) -> QWidget* {
             // Found by its shown text. If no button has it the row returns null, and the test
             // reports that before it presses anything.
             for (QPushButton* button : page->findChildren<QPushButton*>())
                 if (button->text() == QStringLiteral("Disconnect"))
                     return button;
             return nullptr;
         },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Disconnected from Vercel"); },
         [](QWidget* page) {
             // Looked up only after the disconnection, when the connect form has taken its place.
             // The test calls `holder` after the action for this reason.
             return static_cast<QWidget*>(static_cast<DeploymentsPage*>(page)
                                              ->view()
                                              ->findChild<VercelConnectFormView*>()
                                              ->tokenField()
                                              ->editor());
         }},
        // GitHub's connect card takes the toolbar's place: the keyboard goes straight to its token.
        {"GitHub page Disconnect",
         [](World& world) {
             test::serveGitHub(world.harness);
             auto page = std::unique_ptr<QWidget>(createGitHubPage(world.sources(), nullptr));
             // Lets the page take in the connection before its Disconnect button is given the
             // keyboard.
             ModelHarness::deliver();
             return page;
         },
         [](QWidget* page) -> QWidget* { return page->findChild<GitHubPageView*>()->disconnectButton(); },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Disconnected from GitHub"); },
         [](QWidget* page) {
             return static_cast<QWidget*>(page->findChild<GitHubConnectFormView*>()->tokenField()->editor());
         }},
        // The integrations' cards: the form takes the configuration's place, the keyboard with it.
        {"GitHub card Disconnect",
         [](World& world) {
             test::serveGitHub(world.harness);
             // The card is built alone, without the settings around it. Once disconnected it holds
             // the same kind of connect form as the GitHub page, so the token field is found in
             // the same way.
             auto page = std::unique_ptr<QWidget>(
                 createConnectionCard(world.sources(), ConnectedProvider::github(), nullptr));
             ModelHarness::deliver();
             return page;
         },
         [](QWidget* page) -> QWidget* { return page->findChild<ConnectionCardView*>()->disconnectButton(); },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Disconnected from GitHub"); },
         [](QWidget* page) {
             return static_cast<QWidget*>(page->findChild<GitHubConnectFormView*>()->tokenField()->editor());
         }},
        {"Vercel card Disconnect",
         [](World& world) {
             test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             // The same card function as for GitHub, told apart by the provider alone; what is
             // expected differs in the form and in the name that is heard.
             auto page = std::unique_ptr<QWidget>(
                 createConnectionCard(world.sources(), ConnectedProvider::vercel(), nullptr));
             ModelHarness::deliver();
             return page;
         },
         [](QWidget* page) -> QWidget* { return page->findChild<ConnectionCardView*>()->disconnectButton(); },
         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
         [](World&) { return QStringLiteral("Disconnected from Vercel"); },
         [](QWidget* page) {
             return static_cast<QWidget*>(page->findChild<VercelConnectFormView*>()->tokenField()->editor());
         }},
        {"Search without matches",
         [](World& world) {
             // One note exists, so "zebra" is a search that misses it and not a search in an empty
             // list, which is another state.
             world.model().addSnippet("ship notes");
             return std::unique_ptr<QWidget>(std::make_unique<NotesPage>(world.sources()));
         },
         [](QWidget* page) -> QWidget* { return static_cast<NotesPage*>(page)->view().searchField(); },
         [](World&, QWidget*, QWidget* start) { QTest::keyClicks(start, "zebra"); },
         [](World&) { return QStringLiteral("No notes match this search."); }, nullptr},
        {"Delete note",
         [](World& world) {
             auto page = std::make_unique<NotesPage>(world.sources());
             // Makes the note through the page, so there is one for Delete to act on. This
             // `click()` is preparation; the keyboard presses under test come later.
             page->view().newNoteButton()->click();
             ModelHarness::deliver();
             return std::unique_ptr<QWidget>(std::move(page));
         },
         [](QWidget* page) -> QWidget* { return static_cast<NotesPage*>(page)->view().deleteButton(); },
         [](World&, QWidget* page, QWidget* start) {
             // Deleting asks first, as erasing does: the sheet has to be up before its button is
             // asked for, and only the second Space deletes.
             QTest::keyClick(start, Qt::Key_Space);
             ModelHarness::deliver();
             QWidget* confirm =
                 static_cast<NotesPage*>(page)->view().deleteConfirmation()->destructiveButton();
             confirm->setFocus(Qt::TabFocusReason);
             QTest::keyClick(confirm, Qt::Key_Space);
         },
         [](World&) { return QStringLiteral("Note deleted"); }, nullptr},
    };
    // Every integration's Disconnect on its settings page: the form takes the configuration's
    // place and the user hears that the connection is gone, as GitHub's and Vercel's say.
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        // `name` is a bare pointer, so the characters that `rawValue` refers to have to outlive
        // this statement and end in a null.
        cases.push_back({rawValue(kind).data(),
                         [kind](World& world) {
                             // Only a kind whose facts hold a scope marked as required gets one,
                             // "acme/site". A kind with an optional scope, or with none, is
                             // connected with an empty string.
                             const auto& scope = providerFacts(kind).scope;
                             const std::string project = scope && scope->required ? "acme/site" : "";
                             // Marks the connection straight in the workspace project, without a
                             // request to the service or a key being typed. `kind` is captured by
                             // value in these lambdas, as the loop variable is gone when they run.
                             EXPECT_TRUE(world.model().updateProject(false, [&](WorkspaceProject& connected) {
                                 setConnected(connected, kind, true, project);
                             }));
                             auto page = std::make_unique<IntegrationDetailPage>(kind, true, world.sources());
                             page->recompute();
                             return std::unique_ptr<QWidget>(std::move(page));
                         },
                         [](QWidget* page) -> QWidget* {
                             // Found by object name, so the lookup does not depend on the language
                             // or on the text, which changes while a disconnection runs.
                             return page->findChild<QPushButton*>(QStringLiteral("disconnect"));
                         },
                         [](World&, QWidget*, QWidget* start) { QTest::keyClick(start, Qt::Key_Space); },
                         [kind](World&) {
                             // The title fills the placeholder: for Linear the sentence is
                             // "Disconnected from Linear". Taking it from the facts lets a newly
                             // added kind join the loop without a row of its own.
                             return ViewText::of(
                                 TextKey("Disconnected from %@", {std::string(providerFacts(kind).title)}));
                         },
                         nullptr});
    }
    return cases;
}

// Runs each row once in a world of its own. Besides the last announcement it records where the
// keyboard went during the action, so a control that held it only for a moment is noticed too.
TEST(ActionOutcomesTest, PaneActionsAreHeardAndMoveTheKeyboardAtMostOnce) {
    for (const PaneCase& c : paneCases()) {
        SCOPED_TRACE(c.name);
        World world;
        std::unique_ptr<QWidget> page = c.make(world);
        page->resize(720, 640);
        page->show();
        QApplication::setActiveWindow(page.get());
        ModelHarness::deliver();
        Announcer::announce(page.get(), QStringLiteral("-"));
        QWidget* start = c.start(page.get());
        // Some rows search for their control and can come back with null, which must not be given
        // the focus.
        ASSERT_NE(start, nullptr);
        start->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), start);
        // A control may be destroyed by the very action that moved the keyboard off it. A
        // `QPointer` then reads as null instead of dangling, and the null still counts as a stop
        // other than the holder.
        std::vector<QPointer<QWidget>> passed;
        // Ends the connection when it is destroyed. Declared after `passed` and `page`, it goes
        // before both, so the focus changes caused by closing the page do not reach a vector that
        // no longer exists.
        QObject context;
        // Connected only now, with `start` already holding the keyboard, so that first move is not
        // recorded. A change to no widget at all is recorded as null.
        QObject::connect(qApp, &QApplication::focusChanged, &context,
                         [&passed](QWidget*, QWidget* now) { passed.emplace_back(now); });
        c.act(world, page.get(), start);
        ModelHarness::deliver();
        ModelHarness::deliver();

        const QString heard = c.heard(world);
        EXPECT_FALSE(heard.contains(QStringLiteral("(none)")));
        EXPECT_EQ(Announcer::lastMessage(page.get()), heard);
        // Without a holder the row says nothing about the keyboard, and the recorded moves are not
        // looked at.
        if (!c.holder)
            continue;
        QWidget* holder = c.holder(page.get());
        EXPECT_EQ(QApplication::focusWidget(), holder);
        // Every recorded stop has to be the holder. One move straight to the token field passes; a
        // toolbar button first and the token field second fails for the first of them. An empty
        // list passes as well, which is what a keyboard that stays in the name field leaves.
        for (const QPointer<QWidget>& now : passed)
            EXPECT_EQ(now.data(), holder)
                << "the keyboard passed through " << (now ? now->metaObject()->className() : "nothing");
    }
}

// A form that refuses what was typed shows why under the field; Return says it once, and typing
// says nothing of it.
struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(World&)> make;
    // The control typed in, given the keyboard first.
    std::function<QWidget*(QWidget* page)> field;
    // Typed in full before Return, and chosen so that the form refuses it.
    QString typed;
    // Gets the page as well as the world, because four of the six rows read the sentence from the
    // field that shows it.
    std::function<QString(World&, QWidget* page)> heard;
};

// Reading the reason from the field ties what is heard to what is shown, without fixing its
// wording here. A field that shows no problem gives the marker `(none)`, which the test rejects.
QString problemOf(const ValidatedField* field) {
    return field->problem().value_or(QStringLiteral("(none)"));
}

std::vector<RefusalCase> refusalCases() {
    // Shared by both project name rows. The first of them also captures it by value, because the
    // returned functions run after this local is gone.
    const QString tooLong(41, QLatin1Char('x'));
    return {
        {"Project name in the settings",
         [](World& world) { return settingsPane(world, SettingsPane::projects); }, nameField, tooLong,
         [tooLong](World& world, QWidget*) {
             return ViewText::of(
                 *ProjectsPanePresenter::nameProblem(world.model().workspace(), tooLong.toStdString()));
         }},
        {"Project name in the setup",
         [](World& world) {
             // Both have to be set before the page is made, so that it opens on the step with the
             // project name. The model keeps the step as a number, hence the cast.
             world.model().setShowOnboarding(true);
             world.model().setOnboardingStep(static_cast<int>(SetupStep::project));
             auto page = std::make_unique<SetupPage>(world.sources());
             page->flush();
             return std::unique_ptr<QWidget>(std::move(page));
         },
         [](QWidget* page) -> QWidget* {
             return page->findChild<QLineEdit*>(QStringLiteral("setupProjectName"));
         },
         tooLong,
         [](World&, QWidget* page) {
             // Starts from the same line edit the row typed into, found by its object name.
             QWidget* holder = page->findChild<QLineEdit*>(QStringLiteral("setupProjectName"));
             // The problem belongs to the `ValidatedField` around the line edit, so the loop
             // climbs the parents until one is of that type. It would end with null at the top of
             // the tree, so the line edit has to sit inside such a field.
             while (holder != nullptr && qobject_cast<ValidatedField*>(holder) == nullptr)
                 holder = holder->parentWidget();
             return problemOf(qobject_cast<ValidatedField*>(holder));
         }},
        {"Integration key",
         [](World& world) {
             // This row and the two after it queue no session answer and set no draft: the form
             // refuses the typed text by itself.
             return std::unique_ptr<QWidget>(
                 createIntegrationConnectForm(IntegrationKind::stripe, world.sources(), nullptr));
         },
         [](QWidget* page) -> QWidget* {
             return page->findChild<IntegrationConnectFormView*>()->keyField()->editor();
         },
         QStringLiteral("pk_live_123"),
         [](World&, QWidget* page) {
             return problemOf(page->findChild<IntegrationConnectFormView*>()->keyField());
         }},
        {"GitHub token",
         [](World& world) {
             return std::unique_ptr<QWidget>(createGitHubConnectForm(world.sources(), nullptr));
         },
         [](QWidget* page) -> QWidget* {
             // `field` returns the editor inside the validated field, since that is what receives
             // the typing, while `heard` asks the field around it for the problem.
             return page->findChild<GitHubConnectFormView*>()->tokenField()->editor();
         },
         QStringLiteral("ghp_with space"),
         [](World&, QWidget* page) {
             return problemOf(page->findChild<GitHubConnectFormView*>()->tokenField());
         }},
        {"Vercel project added by ID or name",
         [](World& world) {
             return std::unique_ptr<QWidget>(createVercelConnectForm(world.sources(), nullptr));
         },
         [](QWidget* page) -> QWidget* {
             // Typed into the field for a project's ID or name, which is a different one from the
             // token field that the Vercel rows above look at.
             return page->findChild<VercelConnectFormView*>()->projectField()->editor();
         },
         QStringLiteral("no such/project"),
         [](World&, QWidget* page) {
             return problemOf(page->findChild<VercelConnectFormView*>()->projectField());
         }},
        {"Focus custom length",
         [](World& world) {
             auto page = std::make_unique<FocusPage>(world.sources());
             page->flush();
             // Selects the length shown, so the typed 3 replaces it. Added to a shown 25 it would
             // make 253 or 325 instead of a length below the minimum of 5.
             page->view().stepper()->selectAll();
             return std::unique_ptr<QWidget>(std::move(page));
         },
         [](QWidget* page) -> QWidget* { return static_cast<FocusPage*>(page)->view().stepper(); },
         QStringLiteral("3"),
         [](World&, QWidget*) { return QStringLiteral("Choose a length from 5 to 180 minutes."); }},
    };
}

// Types the refused text, expects silence, then presses Return and expects a single alert. It
// listens to the accessibility events instead of the last announcement, because a last message
// could not show that something was said twice or too early.
TEST(ActionOutcomesTest, AFormsRefusalIsHeardOnceOnReturnAndNotWhileTyping) {
    for (const RefusalCase& c : refusalCases()) {
        SCOPED_TRACE(c.name);
        World world;
        std::unique_ptr<QWidget> page = c.make(world);
        page->resize(900, 640);
        page->show();
        QApplication::setActiveWindow(page.get());
        ModelHarness::deliver();
        QWidget* field = c.field(page.get());
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Starts to record after the page is shown and the field has the keyboard, so alerts from
        // opening the page are not counted.
        test::AccessibleEvents events;
        QTest::keyClicks(field, c.typed);
        ModelHarness::deliver();
        // Counted after a round of events, so an alert that typing had only queued is included.
        EXPECT_EQ(events.count(QAccessible::Alert), 0) << "heard while typing";

        // Goes to the control that holds the keyboard now, as a real key press would, rather than
        // to the one that was typed in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ModelHarness::deliver();
        ModelHarness::deliver();
        // Read after Return, when the field has had the chance to show its reason.
        const QString heard = c.heard(world, page.get());
        EXPECT_FALSE(heard.contains(QStringLiteral("(none)")));
        const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
        // One announcement, the refusal first (Return in the custom length also uses the length
        // the stepper took instead, said with it).
        ASSERT_EQ(alerts.size(), 1U) << alerts.size() << " heard, the last "
                                     << (alerts.empty() ? "" : alerts.back().toStdString());
        EXPECT_TRUE(alerts.front().startsWith(heard)) << alerts.front().toStdString();
    }
}

// Lets a held keyring answer everything asked of it, and the answers land.
void answerKeyring(test::HeldExecutor& keyring) {
    // One answer can lead the model to ask the keyring again. Each round releases what is held and
    // then lets the model react, so a chain of up to four requests, one after the other, is
    // answered; a longer chain would need more rounds.
    for (int round = 0; round < 4; ++round) {
        keyring.releaseAll();
        ModelHarness::deliver();
    }
}

// Where a Disconnect is pressed: the page made ready, the buttons pressed in turn (the last one
// Disconnect) and the provider's title.
struct DisconnectRow {
    const char* where;
    // Run before the panel is opened, so it brings the model to the page and leaves the widgets
    // alone.
    std::function<void(World&)> prepare;
    // Compared with the whole shown text, so a title that ends in an ellipsis has to be written
    // with it.
    std::vector<const char*> presses;
    // Written as the announcement names it, since the expected sentence is put together from it.
    const char* provider;
};

// The panel's measures the Disconnect tests open it at, set before a row prepares its page.
void measurePanel(World& world) {
    // Turned off here and on again by the setup rows, so this has to run before a row's `prepare`;
    // called after it, it would take the setup away.
    world.model().setShowOnboarding(false);
    world.model().setCameraWidth(0);
    world.model().setTopHeight(32);
    world.model().setPanelWidth(780);
    world.model().setContentHeight(470);
}

// The open panel over `world`, shown and active.
std::unique_ptr<NotchRootView> openPanel(World& world) {
    auto view = std::make_unique<NotchRootView>(world.harness.root());
    // Larger than the panel's 780 by 470 from `measurePanel`, which leaves room around the
    // content.
    view->resize(836, 530);
    world.model().setIsExpanded(true);
    world.model().setContentReady(true);
    // Expansion and opacity are put at their full value by hand, so the panel stands open at once.
    // `pressInTurn` takes visible buttons only and does not wait for the panel to open.
    view->setExpansion(1);
    view->setContentOpacity(1);
    view->refreshNow();
    view->show();
    QApplication::setActiveWindow(view.get());
    return view;
}

// Presses the shown buttons titled `presses` in turn from the keyboard; the last one pressed, or
// none when one is not there.
QPushButton* pressInTurn(QWidget& view, const std::vector<const char*>& presses) {
    QPushButton* last = nullptr;
    for (const char* pressed : presses) {
        QPushButton* button = nullptr;
        for (QPushButton* candidate : view.findChildren<QPushButton*>())
            if (candidate->isVisible() && candidate->text() == QString::fromUtf8(pressed))
                button = candidate;
        if (button == nullptr) {
            // Records the failure without leaving the function, so the null that follows can tell
            // the caller to stop.
            ADD_FAILURE() << "no button " << pressed;
            return nullptr;
        }
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        // Delivered after each press, so what it opens is there when the next title is searched.
        ModelHarness::deliver();
        ModelHarness::deliver();
        last = button;
    }
    return last;
}

// Disconnect in the open panel, wherever it is pressed. The page it is pressed on may go with
// the connection (a kind's own tab, a category page that listed nothing else, a provider's page
// made again for the providers left): the user hears that the connection is gone all the same,
// once.
TEST(ActionOutcomesTest, DisconnectIsHeardWhereverThePanelOffersIt) {
    using K = IntegrationKind;
    // Returns a function to be run on a world later, so a row can use it as its `prepare` or call
    // it as one step of a longer one.
    const auto connect = [](K kind) {
        return [kind](World& world) {
            const auto& scope = providerFacts(kind).scope;
            const std::string project = scope && scope->required ? "acme/site" : "";
            // The lambda returns nothing, so an `ASSERT` is allowed here, but it leaves only this
            // lambda: the test records the failure and goes on with the row.
            ASSERT_TRUE(world.model().updateProject(
                false, [&](WorkspaceProject& connected) { setConnected(connected, kind, true, project); }));
        };
    };
    const auto inSettings = [connect](K kind) {
        return [connect, kind](World& world) {
            // Connects first, so that the pane has a connection to show. The integration chosen
            // next and the requested pane are set before navigating, since they decide what the
            // settings open on.
            connect(kind)(world);
            world.model().facets().navigation.setLastIntegration(SettingsConnection::of(kind));
            world.model().setSettingsPaneRequest(SettingsPane::integrations);
            world.model().navigate(Section::settings);
        };
    };
    const auto underItsCategory = [connect](K kind) {
        return [connect, kind](World& world) {
            // This is the only connection in the row's world, so the category is left without a
            // provider when it goes, and the page with the pressed button goes with it.
            connect(kind)(world);
            world.model().navigate(categorySection(kind));
        };
    };
    const auto cardInSettings = [](bool github) {
        return [github](World& world) {
            // The flag chooses the provider twice, for the connection and for the card to be
            // opened; both have to name the same one.
            if (github)
                test::serveGitHub(world.harness);
            else
                test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
            world.model().facets().navigation.setLastIntegration(github ? SettingsConnection::github()
                                                                        : SettingsConnection::vercel());
            world.model().setSettingsPaneRequest(SettingsPane::integrations);
            world.model().navigate(Section::settings);
        };
    };
    // Takes the way of connecting as an argument, because GitHub and Vercel are served through
    // their fake sessions while an integration is marked as connected. It is kept by value, as the
    // returned function outlives this call.
    const auto inSetup = [](SetupStep step, std::function<void(World&)> connected) {
        return [step, connected](World& world) {
            connected(world);
            world.model().setShowOnboarding(true);
            world.model().setOnboardingStep(static_cast<int>(step));
        };
    };
    using Row = DisconnectRow;
    const std::vector<Row> rows{
        {"Stripe's own tab, the form's Disconnect",
         [connect](World& world) {
             connect(K::stripe)(world);
             // Gives Stripe a tab of its own before that tab is selected. The tab ends with the
             // connection, so the announcement must not depend on the page inside it.
             world.model().setOwnTab(K::stripe, true);
             world.model().select(Tab::tool(K::stripe));
         },
         {"Connection\u2026", "Disconnect"},
         "Stripe"},
        {"Stripe under Payments, the form's Disconnect",
         underItsCategory(K::stripe),
         {"Connection\u2026", "Disconnect"},
         "Stripe"},
        {"GitLab under CI/CD, the form's Disconnect",
         underItsCategory(K::gitlab),
         {"Connection\u2026", "Disconnect"},
         "GitLab"},
        {"the GitHub page",
         [](World& world) {
             test::serveGitHub(world.harness);
             world.model().navigate(Section::github);
         },
         {"Disconnect"},
         "GitHub"},
        {"the GitHub page beside GitLab's",
         [connect](World& world) {
             // With GitLab connected as well, the category still has a provider after GitHub is
             // gone. The page is then made again for GitLab instead of being left empty.
             connect(K::gitlab)(world);
             test::serveGitHub(world.harness);
             world.model().navigate(Section::github);
         },
         {"Disconnect"},
         "GitHub"},
        {"the Deploys page",
         [](World& world) {
             test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             world.model().navigate(Section::deployments);
         },
         {"Disconnect"},
         "Vercel"},
        {"Linear in the settings", inSettings(K::linear), {"Disconnect"}, "Linear"},
        {"Linear in the settings, the form's Disconnect",
         inSettings(K::linear),
         {"Replace key\u2026", "Disconnect"},
         "Linear"},
        {"the settings' GitHub card", cardInSettings(true), {"Disconnect"}, "GitHub"},
        {"the settings' Vercel card", cardInSettings(false), {"Disconnect"}, "Vercel"},
        {"the setup's GitHub step",
         inSetup(SetupStep::github, [](World& world) { test::serveGitHub(world.harness); }),
         {"Disconnect"},
         "GitHub"},
        {"the setup's Vercel step",
         inSetup(
             SetupStep::vercel,
             [](World& world) {
                 test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             }),
         {"Disconnect"},
         "Vercel"},
        {"the setup's integrations step",
         inSetup(SetupStep::integrations, connect(K::linear)),
         {"Disconnect"},
         "Linear"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        World world;
        measurePanel(world);
        // Comes before the panel is opened, so the panel opens directly on the page the row
        // describes.
        row.prepare(world);
        const std::unique_ptr<NotchRootView> view = openPanel(world);
        ModelHarness::deliver();
        // Set up once the panel is open and settled, so only alerts caused by the presses are
        // recorded.
        test::AccessibleEvents events;
        ASSERT_NE(pressInTurn(*view, row.presses), nullptr);
        const QString heard = QStringLiteral("Disconnected from ") + QString::fromUtf8(row.provider);
        const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
        // An alert may say more than the sentence, hence `contains`, but the sentence has to
        // appear in exactly one of them. None means the outcome was lost with its page; two mean
        // it was told twice.
        EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(),
                                [&heard](const QString& alert) { return alert.contains(heard); }),
                  1)
            << (alerts.empty() ? std::string("nothing heard") : "heard " + alerts.back().toStdString());
    }
}

// The keyring answers a Disconnect late: meanwhile the button says it is busy, a second press
// starts nothing and the panel goes on; the outcome is heard when it comes. An answer that comes
// after the page went still ends the connection, and is told nowhere.
TEST(ActionOutcomesTest, ADisconnectionTheKeyringAnswersLateIsBusyThenHeard) {
    for (const bool pageGoes : {false, true}) {
        SCOPED_TRACE(pageGoes ? "the page went meanwhile" : "the page stays");
        // Shared between the test and the world: the model hands its keyring work to it, and the
        // test decides when that work is released.
        auto keyring = std::make_shared<test::HeldExecutor>();
        World world(keyring);
        const auto answer = [&keyring] { answerKeyring(*keyring); };
        test::serveGitHub(world.harness);
        // Releases what connecting asked of the keyring. The page then opens as connected, and the
        // count of held work below starts from zero.
        answer();
        auto page = std::unique_ptr<QWidget>(createGitHubPage(world.sources(), nullptr));
        page->resize(720, 640);
        page->show();
        QApplication::setActiveWindow(page.get());
        ModelHarness::deliver();
        QPushButton* disconnect = page->findChild<GitHubPageView*>()->disconnectButton();
        ASSERT_TRUE(disconnect->isVisible());
        disconnect->setFocus(Qt::TabFocusReason);
        test::AccessibleEvents events;

        QTest::keyClick(disconnect, Qt::Key_Space);
        ModelHarness::deliver();
        // Exactly one removal is waiting. The checks up to the next release look at the state in
        // between.
        EXPECT_EQ(keyring->held(), 1u);
        EXPECT_EQ(disconnect->text(), QStringLiteral("Disconnecting\u2026"));
        EXPECT_EQ(QApplication::focusWidget(), disconnect) << "the keyboard waits where it was";
        // The connection stands until the keyring has answered; dropping it on the press would
        // show as gone something that may yet stay.
        EXPECT_TRUE(world.sources().provider(ConnectedProvider::github()).connected());
        // Tries once more with the mouse and once with Return. Either would raise the count to 2
        // if a running disconnection could be started again.
        QTest::mouseClick(disconnect, Qt::LeftButton);
        QTest::keyClick(disconnect, Qt::Key_Return);
        EXPECT_EQ(keyring->held(), 1u) << "a second press starts a second removal";

        // Destroys the page while the removal is still held. In this case `disconnect` no longer
        // points at a living button, and it is not used below.
        if (pageGoes)
            page.reset();
        // The late answer arrives here in both runs, with the page still shown in one and already
        // gone in the other.
        answer();
        EXPECT_FALSE(world.sources().provider(ConnectedProvider::github()).connected());
        // The workspace gives up the repository too, whether or not a page was left to show it.
        EXPECT_TRUE(world.model().workspace().selected().githubRepository.empty());
        const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
        EXPECT_EQ(
            std::count_if(alerts.begin(), alerts.end(),
                          [](const QString& alert) { return alert.contains("Disconnected from GitHub"); }),
            pageGoes ? 0 : 1);
    }
}

// Every Disconnect shows it runs where it was pressed, the form it was pressed in staying open
// meanwhile; a keyring that keeps the key is told naming the provider and the project, in words
// of its own, and the failure stands where the Disconnect was.
TEST(ActionOutcomesTest, EveryDisconnectShowsItRunsAndWhyItStaysWhereItWasPressed) {
    using K = IntegrationKind;
    // Connects with an empty project, which serves for the two kinds used here, Stripe and Linear.
    const auto connect = [](World& world, K kind) {
        ASSERT_TRUE(world.model().updateProject(
            false, [&](WorkspaceProject& connected) { setConnected(connected, kind, true, ""); }));
    };
    using Row = DisconnectRow;
    const std::vector<Row> rows{
        {"the Deploys page",
         [](World& world) {
             test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
             world.model().navigate(Section::deployments);
         },
         {"Disconnect"},
         "Vercel"},
        {"Stripe's own tab, the form's Disconnect",
         [connect](World& world) {
             connect(world, K::stripe);
             world.model().setOwnTab(K::stripe, true);
             world.model().select(Tab::tool(K::stripe));
         },
         {"Connection\u2026", "Disconnect"},
         "Stripe"},
        {"the setup's integrations step",
         [connect](World& world) {
             connect(world, K::linear);
             world.model().setShowOnboarding(true);
             world.model().setOnboardingStep(static_cast<int>(SetupStep::integrations));
         },
         {"Disconnect"},
         "Linear"},
        {"the setup's GitHub step",
         [](World& world) {
             test::serveGitHub(world.harness);
             world.model().setShowOnboarding(true);
             world.model().setOnboardingStep(static_cast<int>(SetupStep::github));
         },
         {"Disconnect"},
         "GitHub"},
    };
    // Looks at visible labels only, so a failure written on a hidden page does not count. The text
    // may be part of a longer label.
    const auto visibleText = [](QWidget& root, const QString& text) {
        for (QLabel* label : root.findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text))
                return true;
        return false;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        auto keyring = std::make_shared<test::HeldExecutor>();
        World world(keyring);
        const auto answer = [&keyring] { answerKeyring(*keyring); };
        measurePanel(world);
        row.prepare(world);
        // Whatever connecting asked of the keyring is answered before the panel opens, and what
        // opening asks is answered after it. What is held once the button was pressed then belongs
        // to the disconnection.
        answer();
        const std::unique_ptr<NotchRootView> view = openPanel(world);
        answer();
        test::AccessibleEvents events;
        const QPointer<QPushButton> last = pressInTurn(*view, row.presses);
        // The removal is waiting, so the next checks see the button while the disconnection runs:
        // still there, still visible and with its changed text.
        EXPECT_GE(keyring->held(), 1U);
        ASSERT_FALSE(last.isNull()) << "the Disconnect pressed went before the keyring answered";
        EXPECT_TRUE(last->isVisible()) << "the Disconnect pressed went before the keyring answered";
        EXPECT_EQ(last->text(), QStringLiteral("Disconnecting\u2026"));

        // Set while the removal is held and before it is released, so it meets this removal. Set
        // earlier, it could also have met removals made during the preparation.
        world.harness.secrets->failRemovalsWith = SecretStatus::kInteractionNotAllowed;
        answer();
        // Filled with the provider and then the project, as in "Could not disconnect Vercel from"
        // followed by the name of the selected project. The selection does not change in this
        // test, so it is still the project the press was for.
        const QString told = QStringLiteral("Could not disconnect %1 from %2.")
                                 .arg(QString::fromUtf8(row.provider),
                                      QString::fromStdString(world.model().workspace().selected().name));
        const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
        // An alert that contains "-25" is left out of the count, so the sentence has to be told
        // without it, and told once.
        EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(),
                                [&told](const QString& alert) {
                                    return alert.contains(told) && !alert.contains(QStringLiteral("-25"));
                                }),
                  1)
            << (alerts.empty() ? std::string("nothing heard") : "heard " + alerts.back().toStdString());
        // The alert alone is not enough: the reason has to stand as text in the panel too, for a
        // user who does not hear it.
        EXPECT_TRUE(visibleText(*view, QStringLiteral("Not disconnected: the system keyring is locked.")))
            << "the failure stands where Disconnect was pressed";
    }
}

// A disconnection that lands while another project is shown names the project it was pressed for.
TEST(ActionOutcomesTest, ADisconnectionLandingUnderAnotherProjectNamesItsProject) {
    auto keyring = std::make_shared<test::HeldExecutor>();
    World world(keyring);
    const auto answer = [&keyring] { answerKeyring(*keyring); };
    measurePanel(world);
    // Gives the first project a known name, since the expected sentence contains it.
    ASSERT_TRUE(world.model().renameProject("Alpha"));
    test::serveVercel(world.harness, {{"a", "READY", "production", "main", world.now() - 60}});
    world.model().navigate(Section::deployments);
    answer();
    // Kept to show further down that the selection really moved; otherwise the test could pass
    // with Alpha still in view.
    const Uuid alpha = world.model().workspace().selectedID();
    const std::unique_ptr<NotchRootView> view = openPanel(world);
    answer();
    test::AccessibleEvents events;
    ASSERT_NE(pressInTurn(*view, {"Disconnect"}), nullptr);
    // Adds a second project while the removal is held. The new project becomes the selected one,
    // so the answer arrives under Beta.
    ASSERT_TRUE(world.model().addProject("Beta"));
    ModelHarness::deliver();
    answer();
    EXPECT_NE(world.model().workspace().selectedID(), alpha);
    const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
    // The wording differs from the usual "Disconnected from Vercel": with another project in view
    // the sentence has to say whose connection ended. Reading the selected project when the answer
    // lands would name Beta instead.
    EXPECT_EQ(
        std::count_if(alerts.begin(), alerts.end(),
                      [](const QString& alert) { return alert.contains("Disconnected Vercel from Alpha"); }),
        1)
        << (alerts.empty() ? std::string("nothing heard") : "heard " + alerts.back().toStdString());
}

} // namespace action_outcomes_test
} // namespace quillbrook

namespace quillbrook {
namespace action_outcomes_test {

// "Verify and connect" is heard when the connection is made, though the form it was pressed in
// may go with it. Another project chosen while the key is still being stored drops the attempt:
// nothing then claims a connection.
TEST(ActionOutcomesTest, AConnectionMadeIsHeardAndOneDroppedByAProjectSwitchIsNot) {
    for (const bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "another project shown" : "its project shown");
        auto keyring = std::make_shared<test::HeldExecutor>();
        World world(keyring);
        const auto answer = [&keyring] {
            // Used three times: before the button is looked for it settles what opening the panel
            // asked for, and after the press it lets the stored key's answer land.
            answerKeyring(*keyring);
            QCoreApplication::processEvents();
        };
        measurePanel(world);
        // The connection is looked for under this name at the end, whichever project is selected
        // by then.
        ASSERT_TRUE(world.model().renameProject("Alpha"));
        auto session = std::dynamic_pointer_cast<test::FakeHttpSession>(world.harness.integrationSession);
        const std::string issues = test::readFile(test::projectFixture("linear/assigned_issues_page2.json"));
        // The answers Linear gives to the attempt. They are queued in both runs, so the runs
        // differ only in the project switch.
        for (int answered = 0; answered < 2; ++answered)
            session->enqueue(HttpResponse{200, {}, issues});
        world.model().facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::linear));
        world.model().setSettingsPaneRequest(SettingsPane::integrations);
        world.model().navigate(Section::settings);
        // The key comes from the draft, so the button can be pressed without typing.
        world.model().setDraft("linear.key", kLinearKey);
        const std::unique_ptr<NotchRootView> view = openPanel(world);
        answer();
        test::AccessibleEvents events;
        QPushButton* verify = nullptr;
        // Searches the whole panel, since the form sits deep inside the settings; hidden buttons
        // with the same text are skipped.
        for (QPushButton* candidate : view->findChildren<QPushButton*>())
            if (candidate->isVisible() && candidate->text() == QStringLiteral("Verify and connect"))
                verify = candidate;
        ASSERT_NE(verify, nullptr);
        verify->setFocus(Qt::TabFocusReason);
        QTest::keyClick(verify, Qt::Key_Space);
        // Linear answered; the key waits on the keyring while another project may be chosen.
        ModelHarness::deliver();
        // The switch falls between the service's answer and the keyring's. Once the key was stored
        // the attempt would be over, and before the press there would be none to drop.
        if (switched) {
            ASSERT_TRUE(world.model().addProject("Beta"));
        }
        answer();
        bool connected = false;
        // Goes through all the projects, because the selected one is Beta after the switch and
        // would say nothing about Alpha.
        for (const WorkspaceProject& project : world.model().workspace().projects())
            connected =
                connected || (project.name == "Alpha" && isConnected(project, IntegrationKind::linear));
        // Connected when its project stayed in view, not connected after the switch: the attempt
        // is dropped and not finished in the background.
        EXPECT_EQ(connected, !switched);
        const std::vector<QString> alerts = events.namesOf(QAccessible::Alert);
        // Gathers the alerts only for the failure message, where they are joined into one line.
        QStringList heard;
        for (const QString& alert : alerts)
            heard << alert;
        // Counts the alerts that contain the sentence, so it can be asked for both wordings below.
        const auto told = [&](const QString& sentence) {
            return std::count_if(alerts.begin(), alerts.end(),
                                 [&](const QString& alert) { return alert.contains(sentence); });
        };
        EXPECT_EQ(told(QStringLiteral("Connected to Linear")), switched ? 0 : 1)
            << "heard: " << heard.join(QStringLiteral(" | ")).toStdString();
        // Expected in neither run. "Connected to Linear" does not contain "Connected Linear", so
        // this count is independent of the one above and would catch a wording that names the
        // provider without "to".
        EXPECT_EQ(told(QStringLiteral("Connected Linear")), 0);
    }
}

} // namespace action_outcomes_test
} // namespace quillbrook
