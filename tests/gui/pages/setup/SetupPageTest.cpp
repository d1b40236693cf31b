// The guided setup over a real model: walking the steps, renaming, folders, skipping and
// finishing, and the typed integration key, which lives in the setup's view alone.
#include "gui/pages/setup/SetupPage.h"

#include "app/model/AppModel.h"
#include "core/text/AppStrings.h"
#include "core/transport/CurlSession.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/setup/SetupSteps.h"
#include "gui/pages/setup/SetupView.h"
#include "support/LoopbackServer.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillbrook {
namespace setup_page_test {

using Step = SetupStep;

const std::string kStripeKey = "rk_live_0123456789abcdefghijklmnopqrstuvwxyz";
// A key of the right form that Stripe refuses.
const std::string kRefusedStripeKey = "rk_live_refused789abcdefghijklmnopqrstuvwxyz";

// Every message logged while it lives.
class LogCapture {
public:
    LogCapture() {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            s_lines.push_back(text.toStdString());
        });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static bool mentions(const std::string& text) {
        for (const std::string& line : s_lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static inline std::vector<std::string> s_lines;
    QtMessageHandler m_previous;
};

// Whether any file under `folder` holds `text`.
bool filesHold(const std::filesystem::path& folder, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        if (bytes.str().find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Whether any widget under `root` names `text` for screen readers.
bool accessibleNamesHold(const QWidget& root, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->accessibleName().contains(wanted) || widget->accessibleDescription().contains(wanted) ||
            widget->toolTip().contains(wanted))
            return true;
    return false;
}

// The widgets of type T under `root` (the setup's own widgets carry no meta-object).
template <typename T> std::vector<T*> childrenOf(const QWidget& root) {
    std::vector<T*> found;
    for (QWidget* widget : root.findChildren<QWidget*>())
        if (auto* typed = dynamic_cast<T*>(widget); typed && widget->isVisibleTo(&root))
            found.push_back(typed);
    return found;
}

// Sends Stripe's requests to the loopback server.
class LoopbackStripeSession : public HttpSession {
public:
    explicit LoopbackStripeSession(std::string base) : m_base(std::move(base)) {}
    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override {
        HttpRequest local = request;
        const std::string stripe = "https://api.stripe.com";
        if (local.url.rfind(stripe, 0) == 0)
            local.url = m_base + local.url.substr(stripe.size());
        return m_curl.send(local, cancellation);
    }

private:
    std::string m_base;
    CurlSession m_curl{CurlSession::Options{true}};
};

class SetupPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto empty = [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Authorization").find(kRefusedStripeKey) != std::string::npos) {
                response.status = 401;
                response.set_content(R"({"error":{"type":"invalid_request_error"}})", "application/json");
                return;
            }
            response.set_content(R"({"object":"list","url":"/v1/x","has_more":false,"data":[]})",
                                 "application/json");
        };
        server.server().Get("/v1/balance_transactions", empty);
        server.server().Get("/v1/subscriptions", empty);
        server.server().Get("/v1/customers", empty);
        server.start();
        harness.integrationSession = std::make_shared<LoopbackStripeSession>(server.url(""));
        model = &harness.build();
    }

    std::unique_ptr<SetupPage> makePage() {
        auto page = std::make_unique<SetupPage>(model->facets());
        page->resize(900, 420);
        return page;
    }

    // The page in an active window, so key presses reach the focused control.
    std::unique_ptr<SetupPage> makeShownPage() {
        auto page = makePage();
        page->show();
        QApplication::setActiveWindow(page.get());
        return page;
    }

    void openStep(SetupPage& page, Step step) {
        page.view().railEntries()[static_cast<std::size_t>(step)]->click();
        settle(page);
    }

    // The shown widget under `root` that screen readers name `name`.
    static QWidget* named(QWidget& root, const QString& name) {
        for (QWidget* widget : root.findChildren<QWidget*>())
            if (widget->accessibleName() == name && widget->isVisible())
                return widget;
        return nullptr;
    }

    void settle(SetupPage& page) {
        test::ModelHarness::deliver();
        page.flush();
    }

    void forward(SetupPage& page) {
        page.view().forwardButton()->click();
        settle(page);
    }

    QLineEdit* nameEditor(SetupPage& page) {
        for (QLineEdit* editor : childrenOf<QLineEdit>(page))
            if (editor->objectName() == QStringLiteral("setupProjectName"))
                return editor;
        return nullptr;
    }

    IntegrationConnectFormView* integrationForm(SetupPage& page) {
        const auto forms = childrenOf<IntegrationConnectFormView>(page);
        return forms.empty() ? nullptr : forms.front();
    }

    test::LoopbackServer server;
    test::ModelHarness harness;
    ModelCore* model = nullptr;
};

TEST_F(SetupPageTest, AFirstLaunchShowsTheSetupAtItsWelcome) {
    EXPECT_TRUE(model->showOnboarding());
    auto page = makePage();
    EXPECT_EQ(page->flow().step(), Step::welcome);
    EXPECT_EQ(page->view().counterText(), "1/9");
    EXPECT_EQ(page->view().forwardButton()->text(), "Get started");
    EXPECT_TRUE(page->view().backButton()->isHidden());
}

TEST_F(SetupPageTest, TabReachesEachStepsControlsBeforeBackAndContinue) {
    auto page = makePage();
    SetupView& view = page->view();
    for (std::size_t step = 0; step < view.railEntries().size(); ++step) {
        view.railEntries()[step]->click();
        settle(*page);
        // The Tab stops in order, from the window round to itself.
        std::vector<QWidget*> order;
        for (QWidget* at = page->nextInFocusChain(); at != page.get(); at = at->nextInFocusChain())
            if (at->focusPolicy() & Qt::TabFocus)
                order.push_back(at);
        const auto where = [&](const QWidget* widget) {
            return std::find(order.begin(), order.end(), widget) - order.begin();
        };
        const auto back = where(view.backButton());
        const auto forward = where(view.forwardButton());
        EXPECT_LT(back, forward) << "step " << step;
        int controls = 0;
        for (QWidget* widget : order) {
            if (view.page()->isAncestorOf(widget)) {
                ++controls;
                EXPECT_LT(where(widget), back)
                    << "step " << step << ": " << widget->metaObject()->className();
            }
        }
        if (step == 1) {
            EXPECT_GT(controls, 0) << "the project step has fields";
            // The folder choices above the name come before it, though made after it.
            QWidget* create = nullptr;
            for (QWidget* widget : order)
                if (widget->accessibleName() == QStringLiteral("Create a new folder"))
                    create = widget;
            ASSERT_NE(create, nullptr);
            EXPECT_LT(where(create), where(nameEditor(*page)));
        }
    }
}

TEST_F(SetupPageTest, WalkingTheStepsRecordsTheStepAndRenamesTheProject) {
    auto page = makePage();
    forward(*page);
    ASSERT_EQ(page->flow().step(), Step::project);
    EXPECT_EQ(model->onboardingStep(), 1);
    QLineEdit* name = nameEditor(*page);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "") << "the placeholder project starts with an empty name";
    QTest::keyClicks(name, "my-saas");
    settle(*page);
    forward(*page);
    EXPECT_EQ(page->flow().step(), Step::github);
    EXPECT_EQ(model->workspace().selected().name, "my-saas");
    EXPECT_EQ(page->view().headingText(), "Connect a GitHub repository");
    EXPECT_EQ(page->view().forwardButton()->text(), "Skip for now");

    // The rail reaches any step, and the ready step's lines lead back.
    page->view().railEntries()[8]->click();
    settle(*page);
    EXPECT_EQ(model->onboardingStep(), 8);
    EXPECT_EQ(page->view().forwardButton()->text(), "Open overview");
    std::vector<SetupSummaryLine*> lines = childrenOf<SetupSummaryLine>(*page);
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0]->valueText(), "my-saas");
    lines[6]->click();
    settle(*page);
    EXPECT_EQ(page->flow().step(), Step::behavior);
    EXPECT_EQ(page->view().railEntries()[1]->mark(), SetupFlow::Mark::done);
    EXPECT_EQ(page->view().railEntries()[2]->mark(), SetupFlow::Mark::skipped);
    EXPECT_EQ(page->view().railEntries()[5]->mark(), SetupFlow::Mark::pending);
}

TEST_F(SetupPageTest, ARefusedRenameStaysOnTheProjectStep) {
    model->addProject("Shop");
    model->selectProject(model->workspace().projects().front().id());
    auto page = makePage();
    page->view().railEntries()[1]->click();
    settle(*page);
    QTest::keyClicks(nameEditor(*page), "shop");
    settle(*page);
    EXPECT_FALSE(page->view().forwardButton()->isEnabled());
    ValidatedField* field = childrenOf<ValidatedField>(*page).front();
    EXPECT_TRUE(field->problemShown());
    forward(*page);
    EXPECT_EQ(page->flow().step(), Step::project);
}

TEST_F(SetupPageTest, AChosenFolderNamesTheProjectAndIsShownFromHome) {
    auto page = makePage();
    page->view().railEntries()[1]->click();
    settle(*page);
    const std::filesystem::path folder = harness.folder.path() / "my-saas";
    std::filesystem::create_directories(folder);
    page->view().intents().chooseFolder();
    ASSERT_TRUE(harness.dialogs->isOpen());
    harness.dialogs->answer(folder);
    settle(*page);
    EXPECT_EQ(nameEditor(*page)->text(), "my-saas");
    EXPECT_EQ(page->flow().projectName(), "my-saas");
    ASSERT_TRUE(model->workspace().selected().folderPath);
    // The folder's buttons say what they act on.
    for (const QString& name :
         {QStringLiteral("Project folder: Change\u2026"), QStringLiteral("Project folder: Remove")}) {
        const auto buttons = page->findChildren<QPushButton*>();
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&name](QPushButton* button) {
            return button->accessibleName() == name;
        })) << name.toStdString();
    }

    // With a typed name, "Create a new folder" suggests it, and the folder's name does not replace it.
    page->view().intents().removeFolder();
    settle(*page);
    nameEditor(*page)->clear();
    QTest::keyClicks(nameEditor(*page), "Shop");
    settle(*page);
    page->view().intents().createFolder();
    EXPECT_EQ(harness.dialogs->prefilledName, "Shop");
    harness.dialogs->answer(harness.folder.path() / "shop-folder");
    settle(*page);
    EXPECT_EQ(page->flow().projectName(), "Shop");
}

TEST_F(SetupPageTest, AFolderAnswerAfterTheSetupClosedChangesNothingOfIt) {
    auto page = makePage();
    page->view().intents().chooseFolder();
    page.reset();
    std::filesystem::create_directories(harness.folder.path() / "late");
    harness.dialogs->answer(harness.folder.path() / "late");
    test::ModelHarness::deliver();
    EXPECT_TRUE(model->workspace().selected().folderPath);
}

TEST_F(SetupPageTest, SkipSetupWritesTheKeysAndKeepsTheSection) {
    model->navigate(Section::focus);
    auto page = makePage();
    page->view().railEntries()[5]->click();
    settle(*page);
    page->view().skipButton()->click();
    EXPECT_FALSE(model->showOnboarding());
    EXPECT_EQ(model->onboardingStep(), 0);
    EXPECT_EQ(harness.defaults->boolValue("onboardingComplete"), std::optional<bool>(true));
    EXPECT_FALSE(harness.defaults->boolValue("onboardingForced"));
    EXPECT_EQ(model->section(), Section::focus);
}

TEST_F(SetupPageTest, OpenOverviewFinishesAndSelectsTheOverview) {
    model->navigate(Section::focus);
    auto page = makePage();
    page->view().railEntries()[8]->click();
    settle(*page);
    page->view().forwardButton()->click();
    EXPECT_FALSE(model->showOnboarding());
    EXPECT_EQ(harness.defaults->boolValue("onboardingComplete"), std::optional<bool>(true));
    EXPECT_EQ(model->section(), Section::overview);
}

TEST_F(SetupPageTest, ATypedKeyLivesOnlyInTheViewAndLeavesOnSuccessAndOnAKindChange) {
    LogCapture logs;
    auto page = makePage();
    page->view().railEntries()[4]->click();
    settle(*page);
    page->view().intents().chooseKind(IntegrationKind::stripe);
    settle(*page);
    IntegrationConnectFormView* form = integrationForm(*page);
    ASSERT_NE(form, nullptr);
    QLineEdit* key = form->keyField()->editor();
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);

    // A kind change empties the field.
    QTest::keyClicks(key, QString::fromStdString(kStripeKey));
    settle(*page);
    EXPECT_EQ(page->flow().key(), kStripeKey);
    page->view().intents().chooseKind(IntegrationKind::resend);
    settle(*page);
    EXPECT_EQ(page->flow().key(), "");
    EXPECT_EQ(integrationForm(*page)->keyField()->editor()->text(), "");

    // Typed again and verified: the check passes and the field empties.
    page->view().intents().chooseKind(IntegrationKind::stripe);
    settle(*page);
    form = integrationForm(*page);
    QTest::keyClicks(form->keyField()->editor(), QString::fromStdString(kStripeKey));
    settle(*page);
    EXPECT_TRUE(model->facets().projects.connectionDrafts().empty()) << "the setup writes no drafts";
    EXPECT_FALSE(accessibleNamesHold(*page, kStripeKey));
    form->verifyButton()->click();
    for (int round = 0; round < 20 && !model->facets().integrations.isConnected(IntegrationKind::stripe);
         ++round)
        settle(*page);
    settle(*page);
    ASSERT_TRUE(model->facets().integrations.isConnected(IntegrationKind::stripe));
    EXPECT_EQ(page->flow().key(), "");
    EXPECT_EQ(page->view().forwardButton()->text(), "Continue");
    EXPECT_EQ(childrenOf<SetupSummaryCard>(*page).size(), 1U);

    harness.defaults->flush();
    EXPECT_FALSE(filesHold(harness.folder.path(), kStripeKey)) << "settings, workspace or drafts";
    EXPECT_FALSE(LogCapture::mentions(kStripeKey));
    EXPECT_TRUE(model->facets().projects.connectionDrafts().empty());
}

// A service tried and then left for another keeps nothing of the attempt: no failed checklist or
// error waits on its Settings card while the catalogue says it is not connected.
TEST_F(SetupPageTest, AServiceLeftForAnotherKeepsNothingOfItsAttempt) {
    const auto stripe = IntegrationKind::stripe;
    IntegrationConnections& integrations = model->facets().integrations;
    auto page = makePage();
    openStep(*page, Step::integrations);
    page->view().intents().chooseKind(stripe);
    settle(*page);
    QTest::keyClicks(integrationForm(*page)->keyField()->editor(), QString::fromStdString(kRefusedStripeKey));
    settle(*page);
    integrationForm(*page)->verifyButton()->click();
    for (int round = 0; round < 20 && integrations.loading(stripe); ++round)
        settle(*page);
    ASSERT_TRUE(integrations.checks(stripe).has_value());
    ASSERT_TRUE(model->facets().provider(ConnectedProvider::of(stripe)).error().has_value());

    page->view().intents().chooseKind(IntegrationKind::resend);
    settle(*page);
    EXPECT_FALSE(integrations.checks(stripe).has_value());
    EXPECT_FALSE(model->facets().provider(ConnectedProvider::of(stripe)).error().has_value());
    EXPECT_FALSE(integrations.isConnected(stripe));
}

TEST_F(SetupPageTest, TheVercelStepIsPrefilledFromTheFolderAndKeepsWhatTheUserAdds) {
    // The project step promised that the folder's Vercel link fills the next step.
    const std::filesystem::path folder = harness.folder.path() / "site";
    std::filesystem::create_directories(folder / ".vercel");
    std::ofstream(folder / ".vercel" / "project.json") << R"({"projectId":"prj_site","orgId":"team_acme"})";
    auto page = makePage();
    page->view().railEntries()[1]->click();
    settle(*page);
    page->view().intents().chooseFolder();
    harness.dialogs->answer(folder);
    settle(*page);
    page->view().railEntries()[3]->click();
    settle(*page);
    auto forms = childrenOf<VercelConnectFormView>(*page);
    ASSERT_EQ(forms.size(), 1U);
    VercelConnectFormView* form = forms.front();
    ASSERT_NE(form->manualRow("prj_site"), nullptr);
    EXPECT_EQ(form->connectButton()->text(), "Verify and connect 1 project");

    // A project added by hand outlives the step's form: the Deploys page's form still ticks it.
    QTest::keyClicks(form->projectField()->editor(), "my-app");
    settle(*page);
    form->addButton()->click();
    settle(*page);
    ASSERT_NE(form->manualRow("my-app"), nullptr);
    page->view().skipButton()->click();
    page.reset();
    std::unique_ptr<QWidget> deploys(createDeploymentsPage(model->facets(), nullptr));
    test::ModelHarness::deliver();
    auto* later = deploys->findChild<VercelConnectFormView*>();
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->manualRow("prj_site"), nullptr);
    EXPECT_NE(later->manualRow("my-app"), nullptr);
    EXPECT_EQ(later->connectButton()->text(), "Verify and connect 2 projects");

    // Unticked, it stays gone from the next form.
    QPushButton* remove = nullptr;
    for (QPushButton* candidate : later->manualRow("my-app")->findChildren<QPushButton*>())
        remove = candidate;
    ASSERT_NE(remove, nullptr);
    remove->click();
    test::ModelHarness::deliver();
    deploys.reset(createDeploymentsPage(model->facets(), nullptr));
    test::ModelHarness::deliver();
    later = deploys->findChild<VercelConnectFormView*>();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->manualRow("my-app"), nullptr);
    EXPECT_EQ(later->connectButton()->text(), "Verify and connect 1 project");
}

// A connection step given up by "Skip for now" or Back keeps nothing typed into it: no draft
// holds the panel open once the setup has ended, and no failed checklist waits on the GitHub page.
TEST_F(SetupPageTest, AConnectionStepGivenUpDropsWhatWasTypedIntoIt) {
    struct Case {
        const char* name;
        Step step;
        bool back;
    };
    const Case cases[] = {
        {"GitHub, Skip for now", Step::github, false},
        {"GitHub, Back", Step::github, true},
        {"Vercel, Skip for now", Step::vercel, false},
        {"Vercel, Back", Step::vercel, true},
        {"Integrations, Skip for now", Step::integrations, false},
        {"Integrations, Back", Step::integrations, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = makePage();
        openStep(*page, c.step);
        if (c.step == Step::github) {
            auto forms = childrenOf<GitHubConnectFormView>(*page);
            ASSERT_EQ(forms.size(), 1U);
            QTest::keyClicks(forms.front()->tokenField()->editor(),
                             "ghp_0123456789abcdefABCDEF0123456789abcd");
            QTest::keyClicks(forms.front()->repositoryField()->editor(), "acme/shop");
            settle(*page);
            for (int answer = 0; answer < 8; ++answer)
                harness.githubSession->enqueue(401, {}, R"({"message":"Bad credentials"})");
            ASSERT_TRUE(forms.front()->connectButton()->isEnabled());
            forms.front()->connectButton()->click();
            for (int turn = 0; turn < 5; ++turn)
                settle(*page);
            ASSERT_FALSE(model->facets().github.verifying());
            ASSERT_FALSE(model->facets().github.checks().empty()) << "the failed checklist shows";
        } else if (c.step == Step::vercel) {
            auto forms = childrenOf<VercelConnectFormView>(*page);
            ASSERT_EQ(forms.size(), 1U);
            QTest::keyClicks(forms.front()->tokenField()->editor(), "vercel_token_0123456789abcdef");
            settle(*page);
        } else {
            QTest::keyClicks(integrationForm(*page)->keyField()->editor(),
                             QString::fromStdString(kStripeKey));
            settle(*page);
            ASSERT_EQ(page->flow().key(), kStripeKey);
        }
        if (c.step != Step::integrations) {
            ASSERT_TRUE(model->facets().projects.heldDraft().has_value());
        }

        QPushButton* leave = c.back ? page->view().backButton() : page->view().forwardButton();
        if (!c.back) {
            ASSERT_EQ(leave->text(), "Skip for now");
        }
        leave->click();
        settle(*page);
        EXPECT_NE(page->flow().step(), c.step);
        EXPECT_EQ(model->facets().projects.heldDraft(), std::nullopt);
        EXPECT_TRUE(model->facets().projects.connectionDrafts().empty());
        EXPECT_TRUE(model->facets().github.checks().empty());
        EXPECT_EQ(page->flow().key(), "");

        // Coming back, the step's form starts empty.
        openStep(*page, c.step);
        if (c.step == Step::github) {
            auto forms = childrenOf<GitHubConnectFormView>(*page);
            ASSERT_EQ(forms.size(), 1U);
            EXPECT_EQ(forms.front()->tokenField()->editor()->text(), "");
        } else if (c.step == Step::vercel) {
            auto forms = childrenOf<VercelConnectFormView>(*page);
            ASSERT_EQ(forms.size(), 1U);
            EXPECT_EQ(forms.front()->tokenField()->editor()->text(), "");
        } else {
            EXPECT_EQ(integrationForm(*page)->keyField()->editor()->text(), "");
        }
        page->view().skipButton()->click();
        EXPECT_EQ(model->facets().projects.heldDraft(), std::nullopt);
    }
}

TEST_F(SetupPageTest, ClosingTheSetupEmptiesTheKeyField) {
    auto page = makePage();
    page->view().railEntries()[4]->click();
    settle(*page);
    QLineEdit* key = integrationForm(*page)->keyField()->editor();
    QTest::keyClicks(key, "lin_api_secret_typed_here");
    settle(*page);
    page->view().skipButton()->click();
    EXPECT_EQ(key->text(), "");
    EXPECT_EQ(page->flow().key(), "");
}

TEST_F(SetupPageTest, StepsChangeTheModelAtOnce) {
    auto page = makePage();
    page->view().railEntries()[5]->click();
    settle(*page);
    page->view().intents().accent("violet");
    page->view().intents().panelSize(PanelSize::large);
    page->view().railEntries()[6]->click();
    settle(*page);
    page->view().intents().navigation(NavigationStyle::sidebar);
    page->view().intents().sectionVisible(Section::tools, false);
    page->view().railEntries()[7]->click();
    settle(*page);
    page->view().intents().hoverDelay(0.6);
    page->view().intents().automaticRefresh(true);
    settle(*page);
    EXPECT_EQ(model->settings().accentColor(), "violet");
    EXPECT_EQ(model->settings().panelSize(), PanelSize::large);
    EXPECT_EQ(model->settings().navigationStyle(), NavigationStyle::sidebar);
    EXPECT_EQ(model->settings().hiddenSections().count("Tools"), 1U);
    EXPECT_DOUBLE_EQ(model->settings().hoverDelay(), 0.6);
    EXPECT_TRUE(model->settings().automaticRefresh());
    page->view().skipButton()->click();
    EXPECT_EQ(model->settings().accentColor(), "violet") << "skipping keeps what was changed";
}

// A language or panel size chosen on the appearance step reaches the whole setup at once, its
// rail, heading and footer included, and the steps already walked keep their marks.
TEST_F(SetupPageTest, LanguageAndSizeReachTheWholeSetupAtOnce) {
    const test::ScopedPanelSize restoreSize(PanelSize::regular);
    auto page = makePage();
    page->view().railEntries()[5]->click();
    settle(*page);
    const auto es = [](const char* key) { return QString::fromStdString(AppStrings::text(key, "es")); };
    const auto heading = [&page]() -> const QLabel* {
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == page->view().headingText() && label->isVisibleTo(page.get()))
                return label;
        return nullptr;
    };
    ASSERT_NE(heading(), nullptr);
    const double regularHeight = QFontMetricsF(heading()->font()).height();
    const auto marks = [&page] {
        std::vector<SetupFlow::Mark> out;
        for (const SetupRailEntry* entry : page->view().railEntries())
            out.push_back(entry->mark());
        return out;
    };
    const std::vector<SetupFlow::Mark> walked = marks();

    page->view().intents().language("es");
    settle(*page);
    EXPECT_EQ(page->view().skipButton()->text(), es("Skip setup"));
    EXPECT_EQ(page->view().backButton()->text(), es("Back"));
    EXPECT_EQ(page->view().forwardButton()->text(), es("Continue"));
    bool railTitle = false;
    for (const QLabel* label : page->findChildren<QLabel*>())
        railTitle = railTitle || (label->text() == es("SETUP") && label->isVisibleTo(page.get()));
    EXPECT_TRUE(railTitle);
    EXPECT_EQ(marks(), walked);

    page->view().intents().panelSize(PanelSize::large);
    settle(*page);
    ASSERT_NE(heading(), nullptr);
    EXPECT_GT(QFontMetricsF(heading()->font()).height(), regularHeight);
    EXPECT_EQ(page->flow().step(), Step::appearance);
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

// What has the keyboard, for a failure's message.
std::string focusName() {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        return "nothing";
    return std::string(focused->metaObject()->className()) + " \"" + focused->accessibleName().toStdString() +
           "\"";
}

// A chip chosen with Space, a click or the arrows keeps the keyboard, though the form under the
// chips is made anew; the chips are one Tab stop.
TEST_F(SetupPageTest, AChosenServiceChipKeepsTheKeyboard) {
    auto page = makeShownPage();
    openStep(*page, Step::integrations);
    const auto stops = [&page] {
        int count = 0;
        for (const char* service :
             {"Linear", "Stripe", "GitLab", "DataFast", "Sentry", "Supabase", "Resend", "Claude Code"})
            if (QWidget* chip = named(*page, QString::fromUtf8(service));
                chip && (chip->focusPolicy() & Qt::TabFocus))
                ++count;
        return count;
    };
    EXPECT_EQ(stops(), 1);

    QWidget* sentry = named(*page, "Sentry");
    ASSERT_NE(sentry, nullptr);
    sentry->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sentry, Qt::Key_Space);
    settle(*page);
    EXPECT_EQ(page->flow().kind(), IntegrationKind::sentry);
    EXPECT_EQ(QApplication::focusWidget(), named(*page, "Sentry")) << focusName();
    EXPECT_TRUE(AccessibleControl::isChosen(named(*page, "Sentry")));

    QTest::mouseClick(named(*page, "Stripe"), Qt::LeftButton);
    settle(*page);
    EXPECT_EQ(page->flow().kind(), IntegrationKind::stripe);
    EXPECT_EQ(QApplication::focusWidget(), named(*page, "Stripe")) << focusName();

    // The arrows move along the chips and choose; the next Return still goes on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    settle(*page);
    EXPECT_EQ(page->flow().kind(), IntegrationKind::linear);
    EXPECT_EQ(QApplication::focusWidget(), named(*page, "Linear")) << focusName();
    EXPECT_EQ(stops(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(page->view().page()->isAncestorOf(QApplication::focusWidget()))
        << "Tab leaves the chips for the form: " << focusName();
}

// Where the keyboard goes when the step changes: the new step's first control, from the page or
// the footer; the rail keeps it, one Tab stop walked with the arrows.
TEST_F(SetupPageTest, ANewStepGivesTheKeyboardToItsFirstControl) {
    struct Row {
        const char* what;
        Step from;
        std::function<void(SetupPage&)> act;
        Step to;
    };
    const std::vector<Row> rows = {
        {"Return in the project's name", Step::project,
         [](SetupPage& page) {
             QLineEdit* name = nullptr;
             for (QLineEdit* editor : page.findChildren<QLineEdit*>())
                 if (editor->objectName() == QStringLiteral("setupProjectName"))
                     name = editor;
             name->setFocus(Qt::MouseFocusReason);
             QTest::keyClicks(name, "my-saas");
             QTest::keyClick(name, Qt::Key_Return);
         },
         Step::github},
        {"Space on Get started", Step::welcome,
         [](SetupPage& page) {
             page.view().forwardButton()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(page.view().forwardButton(), Qt::Key_Space);
         },
         Step::project},
        {"Space on Back", Step::appearance,
         [](SetupPage& page) {
             page.view().backButton()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(page.view().backButton(), Qt::Key_Space);
         },
         Step::integrations},
        {"Space on Back to the first step", Step::project,
         [](SetupPage& page) {
             page.view().backButton()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(page.view().backButton(), Qt::Key_Space);
         },
         Step::welcome},
        // The last step's rows lead back: the keyboard waits on "Open overview", drawn as the default.
        {"Space on Continue into the last step", Step::behavior,
         [](SetupPage& page) {
             page.view().forwardButton()->setFocus(Qt::TabFocusReason);
             QTest::keyClick(page.view().forwardButton(), Qt::Key_Space);
         },
         Step::ready},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto page = makeShownPage();
        openStep(*page, row.from);
        row.act(*page);
        // The step drawn, before the event loop runs again: the keyboard is on it already, so a key
        // typed right after the change reaches the step, never nothing.
        page->flush();
        ASSERT_EQ(page->flow().step(), row.to);
        QWidget* first = FocusMemory::firstTabStopIn(page->view().page());
        if (row.to == Step::ready)
            first = nullptr;
        EXPECT_EQ(QApplication::focusWidget(), first != nullptr ? first : page->view().forwardButton())
            << focusName();
        settle(*page);
        EXPECT_EQ(QApplication::focusWidget(), first != nullptr ? first : page->view().forwardButton())
            << focusName();
    }

    // The rail: one stop; the arrows move along it, Return opens the step and the keyboard stays.
    auto page = makeShownPage();
    openStep(*page, Step::layout);
    const auto& entries = page->view().railEntries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const QWidget* entry) { return (entry->focusPolicy() & Qt::TabFocus) != 0; }),
              1);
    entries[6]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(entries[6], Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), entries[4]) << focusName();
    EXPECT_EQ(page->flow().step(), Step::layout) << "the arrows only move";
    QTest::keyClick(entries[4], Qt::Key_Return);
    settle(*page);
    EXPECT_EQ(page->flow().step(), Step::integrations);
    EXPECT_EQ(QApplication::focusWidget(), entries[4]) << focusName();
}

// Keypad Enter on a card or a line of the steps is Return: it runs what the card offers, never the
// step's forward button (which went on, or ended the setup from the last step).
TEST_F(SetupPageTest, KeypadEnterOnACardDoesWhatReturnDoes) {
    struct Row {
        const char* what;
        Step step;
        std::function<QWidget*(SetupPage&)> card;
        // The step shown after the key, and whether the card is chosen then.
        Step after;
        bool chosen;
    };
    const std::vector<Row> rows = {
        {"the layout step's Sidebar card", Step::layout,
         [](SetupPage& page) { return named(page, QStringLiteral("Sidebar")); }, Step::layout, true},
        {"the layout step's Tabs below card", Step::layout,
         [](SetupPage& page) { return named(page, QStringLiteral("Tabs below")); }, Step::layout, true},
        {"the last step's line of the project", Step::ready,
         [](SetupPage& page) -> QWidget* {
             for (SetupSummaryLine* line : childrenOf<SetupSummaryLine>(page))
                 if (line->step() == Step::project)
                     return line;
             return nullptr;
         },
         Step::project, false},
        {"the last step's line of the appearance", Step::ready,
         [](SetupPage& page) -> QWidget* {
             for (SetupSummaryLine* line : childrenOf<SetupSummaryLine>(page))
                 if (line->step() == Step::appearance)
                     return line;
             return nullptr;
         },
         Step::appearance, false},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Row& row : rows)
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(row.what) + ", " + key.name);
            auto page = makeShownPage();
            openStep(*page, row.step);
            QWidget* card = row.card(*page);
            ASSERT_NE(card, nullptr);
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, key.key, key.modifiers);
            settle(*page);
            EXPECT_EQ(page->flow().step(), row.after);
            if (row.chosen) {
                QWidget* shown = row.card(*page);
                ASSERT_NE(shown, nullptr);
                EXPECT_TRUE(AccessibleControl::isChosen(shown));
            }
        }
}

// A connection made on the step: its summary takes the form's place and the keyboard the forward
// button, never the summary's "Disconnect"; a part the step makes later still comes before Back
// and Continue for Tab.
TEST_F(SetupPageTest, AfterVerifyTheKeyboardGoesOnAndTabReadsTheStepBeforeTheFooter) {
    auto page = makeShownPage();
    openStep(*page, Step::integrations);
    page->view().intents().chooseKind(IntegrationKind::stripe);
    settle(*page);
    IntegrationConnectFormView* form = integrationForm(*page);
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->keyField()->editor(), QString::fromStdString(kStripeKey));
    settle(*page);
    form->verifyButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->verifyButton(), Qt::Key_Space);
    for (int round = 0; round < 20 && !model->facets().integrations.isConnected(IntegrationKind::stripe);
         ++round)
        settle(*page);
    settle(*page);
    ASSERT_EQ(childrenOf<SetupSummaryCard>(*page).size(), 1U);
    EXPECT_EQ(QApplication::focusWidget(), page->view().forwardButton()) << focusName();
    EXPECT_EQ(page->view().forwardButton()->text(), "Continue");

    // A control the step adds after it was drawn.
    auto* late = new QPushButton(QStringLiteral("Later"), childrenOf<SetupSummaryCard>(*page).front());
    late->show();
    page->view().backButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->view().backButton(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), late) << focusName();
    QTest::keyClick(late, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->view().backButton()) << focusName();
}

// The accents are one Tab stop; an arrow chooses the next, and the keyboard stays on it in the
// setup built again for the new accent.
TEST_F(SetupPageTest, TheAccentsAreOneStopChosenWithTheArrows) {
    auto page = makeShownPage();
    openStep(*page, Step::appearance);
    const auto swatches = [&page] {
        std::vector<AccentSwatch*> found;
        for (AccentSwatch* swatch : page->findChildren<AccentSwatch*>())
            if (swatch->isVisible())
                found.push_back(swatch);
        return found;
    };
    ASSERT_EQ(swatches().size(), 8U);
    const auto stops = swatches();
    EXPECT_EQ(
        std::count_if(stops.begin(), stops.end(),
                      [](const QWidget* swatch) { return (swatch->focusPolicy() & Qt::TabFocus) != 0; }),
        1);
    const std::string before = model->settings().accentColor();
    AccentSwatch* chosen = nullptr;
    for (AccentSwatch* swatch : swatches())
        if (swatch->isMarked())
            chosen = swatch;
    ASSERT_NE(chosen, nullptr);
    chosen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chosen, Qt::Key_Right);
    settle(*page);
    EXPECT_NE(model->settings().accentColor(), before);
    const auto* focused = dynamic_cast<AccentSwatch*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << focusName();
    EXPECT_TRUE(focused->isMarked());
    EXPECT_TRUE(AccessibleControl::isChosen(focused));
}

// The layout step's two navigation cards are one Tab stop; an arrow chooses the other card and
// the keyboard goes with it.
TEST_F(SetupPageTest, TheNavigationCardsAreOneStopChosenWithTheArrows) {
    auto page = makeShownPage();
    openStep(*page, Step::layout);
    QWidget* tabs = named(*page, "Tabs below");
    QWidget* sidebar = named(*page, "Sidebar");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(((tabs->focusPolicy() & Qt::TabFocus) != 0) + ((sidebar->focusPolicy() & Qt::TabFocus) != 0),
              1);
    ASSERT_EQ(model->settings().navigationStyle(), NavigationStyle::tabs);
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Right);
    settle(*page);
    EXPECT_EQ(model->settings().navigationStyle(), NavigationStyle::sidebar);
    EXPECT_EQ(QApplication::focusWidget(), named(*page, "Sidebar")) << focusName();
    EXPECT_TRUE(AccessibleControl::isChosen(named(*page, "Sidebar")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    settle(*page);
    EXPECT_EQ(model->settings().navigationStyle(), NavigationStyle::tabs);
}

} // namespace setup_page_test
} // namespace quillbrook
