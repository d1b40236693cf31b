// A new user's first launch on a real X server: the panel opens onto the guided setup, and the
// nine steps are walked with the pointer and the keyboard driven through XTest, connecting GitHub
// against a fake GitHub API on loopback. Finishing writes the keys that make the next launch
// start collapsed. Each step's panel is saved under build/screenshots/setup-walk/.
#include "app/model/AppModel.h"
#include "core/transport/CurlSession.h"
#include "gui/design/ValidatedField.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/setup/SetupSteps.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/Files.h"
#include "support/LoopbackServer.h"
#include "support/ModelHarness.h"
#include "support/TestPaths.h"
#include "x11/OpenedPanel.h"
#include "x11/X11Session.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>
#include <httplib.h>

namespace quillbrook {
namespace guided_setup_x11_test {

using test::X11Session;

// Runs the whole setup in one test process: SetUp fills a loopback server with canned JSON, hands
// its address to the harness and builds the model, and the test then opens the panel over that
// model. Widgets are looked up in the live widget tree and acted on through the X server, so input
// arrives as events and each click is followed by a settle before anything is checked. The same
// harness is built a second time at the end to stand for the next launch.
std::string githubFixture(const char* name) {
    return test::readFile(test::projectFixture(std::string("github/") + name));
}

// Global coordinates, because the pointer is moved on the screen and not inside a widget. A 100 by
// 40 widget whose corner is at (300, 200) gives (349, 219), as the rect's centre is (49, 19).
QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

class GuidedSetupX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the null model and controller are
        // not touched.
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        const std::string repository = "/repos/quillbrook-test/panel";
        // The body is captured by value: the handler runs when a request comes, after SetUp's own
        // strings are gone.
        const auto answer = [](std::string body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "application/json");
            };
        };
        server.server().Get(repository, answer(githubFixture("repository.json")));
        server.server().Get(repository + "/pulls", [](const httplib::Request& request,
                                                      httplib::Response& response) {
            // Any state other than "open", a missing one included, gets an empty list.
            response.set_content(request.get_param_value("state") == "open" ? githubFixture("pulls-open.json")
                                                                            : "[]",
                                 "application/json");
        });
        server.server().Get(repository + "/actions/runs", answer(githubFixture("actions-runs.json")));
        server.server().Get(repository + "/commits", answer("[]"));
        // The routes are all registered before the server starts, so no request can find one
        // missing.
        server.start();
        harness.githubTransport = std::make_shared<CurlSession>(CurlSession::Options{true});
        harness.githubApiRoot = server.url("/");
        X11Session::movePointer({100, 900});
        model = &harness.build();
    }

    void openPanel() {
        // The application opens the panel at start while the setup waits.
        controller = test::openedPanel(harness);
    }

    // Looked up afresh at each call, so a check reads the view that is visible now.
    SetupView& setup() {
        SetupView* view = test::visibleChild<SetupView>(controller->rootView());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // Lets the page's burst of changes and any answer arrive.
    void settle(int milliseconds = 150) {
        // X events are handled first, then what the harness holds is delivered, and the short
        // second wait takes in the events that the delivery causes.
        X11Session::settle(milliseconds);
        test::ModelHarness::deliver();
        X11Session::settle(30);
    }

    void click(const QWidget* widget) {
        // A fatal failure here leaves only this helper; the calling test goes on to its next
        // check.
        ASSERT_NE(widget, nullptr);
        X11Session::click(centreOf(widget));
        settle();
    }

    void shoot(const char* name) {
        QDir().mkpath(QStringLiteral(QB_SCREENSHOTS_DIR "/setup-walk"));
        EXPECT_TRUE(controller->panel().grab().save(QStringLiteral(QB_SCREENSHOTS_DIR "/setup-walk/") +
                                                    QString::fromUtf8(name) + QStringLiteral(".png")));
    }

    // Members are destroyed in reverse order: the controller goes before the harness whose model
    // it shows, and the server goes last.
    test::LoopbackServer server;
    test::ModelHarness harness;
    ModelCore* model = nullptr;
    std::unique_ptr<NotchController> controller;
};

TEST_F(GuidedSetupX11Test, ANewUserWalksTheNineStepsAndTheNextLaunchStartsCollapsed) {
    ASSERT_TRUE(model->showOnboarding()) << "a first launch with an empty home";
    openPanel();
    ASSERT_TRUE(model->isExpanded());

    // 1 Welcome.
    EXPECT_EQ(setup().counterText(), "1/9");
    shoot("1-welcome");
    click(setup().forwardButton());

    // 2 Project: the name typed, then Return.
    ASSERT_EQ(setup().counterText(), "2/9");
    QLineEdit* name = nullptr;
    // The name alone is not enough: an editor that is hidden does not count.
    for (QLineEdit* editor : controller->rootView().findChildren<QLineEdit*>())
        if (editor->objectName() == QStringLiteral("setupProjectName") && editor->isVisible())
            name = editor;
    ASSERT_NE(name, nullptr);
    // The click gives the field the keyboard focus that the typed letters need.
    click(name);
    X11Session::type("panel");
    settle();
    EXPECT_EQ(name->text(), "panel");
    shoot("2-project");
    X11Session::pressKey(0xff0d); // Return
    settle();
    ASSERT_EQ(setup().counterText(), "3/9");
    EXPECT_EQ(model->workspace().selected().name, "panel");

    // 3 GitHub: a public repository typed and verified against the loopback API.
    EXPECT_EQ(setup().headingText(), "Connect a GitHub repository");
    GitHubConnectFormView* form = test::visibleChild<GitHubConnectFormView>(controller->rootView());
    ASSERT_NE(form, nullptr);
    click(form->repositoryField()->editor());
    X11Session::type("quillbrook-test/panel");
    settle();
    click(form->connectButton());
    // The answer reaches the model only through deliver(), so the condition delivers on each poll.
    // The wait ends once the repository is set, or fails after 10 s.
    ASSERT_TRUE(X11Session::waitUntil(
        [&] {
            test::ModelHarness::deliver();
            return !model->workspace().selected().githubRepository.empty();
        },
        10000));
    // The wait above watched the model, so the view gets time to follow.
    settle(300);
    EXPECT_EQ(setup().headingText(), "GitHub is connected");
    EXPECT_EQ(setup().forwardButton()->text(), "Continue");
    // Rail entries count from zero, so index 2 is step 3. It stays current while its page is
    // shown, even when connected, and turns to done only after the walk moves on.
    EXPECT_EQ(setup().railEntries()[2]->mark(), SetupFlow::Mark::current);
    EXPECT_NE(test::visibleChild<SetupSummaryCard>(controller->rootView()), nullptr);
    shoot("3-github-connected");
    click(setup().forwardButton());

    // 4 Vercel and 5 integrations, skipped.
    ASSERT_EQ(setup().counterText(), "4/9");
    EXPECT_EQ(setup().forwardButton()->text(), "Skip for now");
    shoot("4-vercel");
    click(setup().forwardButton());
    ASSERT_EQ(setup().counterText(), "5/9");
    EXPECT_EQ(setup().railEntries()[2]->mark(), SetupFlow::Mark::done);
    EXPECT_EQ(setup().railEntries()[3]->mark(), SetupFlow::Mark::skipped);
    shoot("5-integrations");
    click(setup().forwardButton());

    // 6 Appearance, 7 layout, 8 behaviour.
    ASSERT_EQ(setup().counterText(), "6/9");
    // The counter is asserted before each further click, so a step that failed to advance stops
    // the walk there.
    shoot("6-appearance");
    click(setup().forwardButton());
    ASSERT_EQ(setup().counterText(), "7/9");
    shoot("7-layout");
    click(setup().forwardButton());
    ASSERT_EQ(setup().counterText(), "8/9");
    shoot("8-behavior");
    click(setup().forwardButton());

    // 9 Ready: the GitHub line leads back, the rail returns, "Open overview" finishes.
    ASSERT_EQ(setup().counterText(), "9/9");
    shoot("9-ready");
    SetupSummaryLine* githubLine = nullptr;
    for (QWidget* widget : controller->rootView().findChildren<QWidget*>())
        if (auto* line = dynamic_cast<SetupSummaryLine*>(widget);
            line && line->isVisible() && line->step() == SetupStep::github)
            githubLine = line;
    ASSERT_NE(githubLine, nullptr);
    EXPECT_EQ(githubLine->valueText(), "quillbrook-test/panel");
    // Both jumps skip the steps between: the line goes from 9 to 3, and rail index 8 goes straight
    // back to 9.
    click(githubLine);
    EXPECT_EQ(setup().counterText(), "3/9");
    click(setup().railEntries()[8]);
    ASSERT_EQ(setup().counterText(), "9/9");
    click(setup().forwardButton());

    EXPECT_FALSE(model->showOnboarding());
    EXPECT_EQ(model->section(), Section::overview);
    // Comparing with an optional makes an absent key fail just as a stored false does.
    EXPECT_EQ(harness.defaults->boolValue("onboardingComplete"), std::optional<bool>(true));
    // The settings are written out and the panel is closed before the second build, which has to
    // read them back.
    harness.defaults->flush();
    controller.reset();

    // The next launch reads the same settings and workspace: no setup, so it starts collapsed.
    model = &harness.build();
    EXPECT_FALSE(model->showOnboarding());
    EXPECT_EQ(model->workspace().selected().githubRepository, "quillbrook-test/panel");
}

} // namespace guided_setup_x11_test
} // namespace quillbrook
