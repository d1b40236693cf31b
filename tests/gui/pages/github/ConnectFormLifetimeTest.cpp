// How long the GitHub and Vercel connect forms live in the pages that show them: a form shown
// again (after "Done", "Cancel" or a disconnection) is a new one, which starts from what is
// saved and the model's drafts, never from what the previous one held on screen.
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/ConnectionCards.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/github/GitHubPage.h"
#include "gui/pages/github/GitHubPageView.h"

#include "gui/design/ValidatedField.h"

#include "support/ProjectPageFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace {

using test::ModelHarness;

class ConnectFormLifetimeTest : public test::ProjectPageTest {
protected:
    // The card the catalogue shows for its GitHub or Vercel pick.
    static ConnectionCardView* card(QWidget* root) { return root->findChild<ConnectionCardView*>(); }
};

TEST_F(ConnectFormLifetimeTest, AGitHubFormReopenedStartsWithoutItsFilterAndPanel) {
    ASSERT_TRUE(model().updateProject(
        false, [](WorkspaceProject& project) { project.githubRepository = "acme/site"; }));
    model().githubFlow().setRepositories(
        {{"acme/site", true, "main"}, {"acme/docs", false, "main"}, {"me/notes", false, "main"}});

    struct Host {
        const char* name;
        std::function<QWidget*()> make;
        // The button that opens the form on a connected project, and the one that closes it.
        std::function<QPushButton*(QWidget*)> open;
        std::function<QPushButton*(QWidget*)> close;
    };
    const Host hosts[] = {
        {"the GitHub page", [this] { return createGitHubPage(model().facets(), nullptr); },
         [](QWidget* root) { return root->findChild<GitHubPageView*>()->connectionButton(); },
         [](QWidget* root) { return root->findChild<GitHubPageView*>()->doneButton(); }},
        {"the GitHub connection card",
         [this] { return createConnectionCard(model().facets(), ConnectedProvider::github(), nullptr); },
         [](QWidget* root) { return card(root)->changeButton(); },
         [](QWidget* root) { return card(root)->cancelButton(); }},
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        std::unique_ptr<QWidget> root(host.make());
        ModelHarness::deliver();
        EXPECT_EQ(root->findChild<GitHubConnectFormView*>(), nullptr) << "no form while connected";

        host.open(root.get())->click();
        ModelHarness::deliver();
        auto* form = root->findChild<GitHubConnectFormView*>();
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form->filterField(), "acme");
        form->creatorButton()->click();
        ModelHarness::deliver();
        ASSERT_EQ(form->pickerRows().size(), 2u);
        ASSERT_EQ(form->creatorButton()->text(), "Cancel new repository");

        host.close(root.get())->click();
        ModelHarness::deliver();
        EXPECT_EQ(root->findChild<GitHubConnectFormView*>(), nullptr);
        host.open(root.get())->click();
        ModelHarness::deliver();
        form = root->findChild<GitHubConnectFormView*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->filterField()->text(), "");
        EXPECT_EQ(form->pickerRows().size(), 3u);
        EXPECT_EQ(form->creatorButton()->text(), "New repository\u2026");
    }
}

TEST_F(ConnectFormLifetimeTest, AVercelFormShownAfterADisconnectStartsFromTheSavedProjects) {
    struct Host {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QPushButton*(QWidget*)> disconnect;
    };
    const Host hosts[] = {
        {"the Vercel connection card",
         [this] { return createConnectionCard(model().facets(), ConnectedProvider::vercel(), nullptr); },
         [](QWidget* root) { return card(root)->disconnectButton(); }},
        {"the deployments page", [this] { return createDeploymentsPage(model().facets(), nullptr); },
         [](QWidget* root) { return button(root->findChild<DeploymentsView*>(), "Disconnect"); }},
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
            project.setVercelProjects(
                {VercelConfiguration("prj_web", ""), VercelConfiguration("prj_docs", "")});
        }));
        std::unique_ptr<QWidget> root(host.make());
        ModelHarness::deliver();
        QPushButton* disconnect = host.disconnect(root.get());
        ASSERT_NE(disconnect, nullptr);
        disconnect->click();
        ModelHarness::deliver();
        ASSERT_TRUE(model().workspace().selected().vercelProjects().empty());
        auto* form = root->findChild<VercelConnectFormView*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->manualRow("prj_web"), nullptr);
        EXPECT_EQ(form->manualRow("prj_docs"), nullptr);
        EXPECT_EQ(form->connectButton()->text(), "Verify and connect 0 projects");
    }
}

// "Cancel" on a card whose connection was being changed drops what the form held: a key that
// failed verification no longer keeps the panel open.
TEST_F(ConnectFormLifetimeTest, CancelAfterAFailedVerificationReleasesTheFormsDrafts) {
    ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme/site";
        project.setVercelProjects({VercelConfiguration("prj_web", "")});
    }));
    struct Case {
        const char* name;
        ConnectedProvider provider;
        std::function<QLineEdit*(QWidget*)> token;
        std::function<QPushButton*(QWidget*)> verify;
        std::shared_ptr<test::FakeHttpSession> session;
    };
    const Case cases[] = {
        {"GitHub", ConnectedProvider::github(),
         [](QWidget* root) { return root->findChild<GitHubConnectFormView*>()->tokenField()->editor(); },
         [](QWidget* root) { return root->findChild<GitHubConnectFormView*>()->connectButton(); },
         harness.githubSession},
        {"Vercel", ConnectedProvider::vercel(),
         [](QWidget* root) { return root->findChild<VercelConnectFormView*>()->tokenField()->editor(); },
         [](QWidget* root) { return root->findChild<VercelConnectFormView*>()->connectButton(); },
         harness.vercelSession},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> root(createConnectionCard(model().facets(), c.provider, nullptr));
        ModelHarness::deliver();
        card(root.get())->changeButton()->click();
        ModelHarness::deliver();
        QLineEdit* token = c.token(root.get());
        ASSERT_NE(token, nullptr);
        QTest::keyClicks(token, std::string(c.name) == "GitHub" ? "ghp_0123456789abcdefABCDEF0123456789abcd"
                                                                : "vercel_token_0123456789abcdef");
        ModelHarness::deliver();
        ASSERT_TRUE(model().heldDraft().has_value());
        for (int answer = 0; answer < 8; ++answer)
            c.session->enqueue(401, {}, R"({"message":"Bad credentials"})");
        QPushButton* verify = c.verify(root.get());
        ASSERT_TRUE(verify->isEnabled());
        verify->click();
        for (int turn = 0; turn < 5; ++turn)
            ModelHarness::deliver();
        ASSERT_GT(c.session->requestCount(), 0u) << "the key was checked";
        ASSERT_FALSE(model().heldDraft() == std::nullopt) << "a failed check keeps the form's drafts";

        card(root.get())->cancelButton()->click();
        ModelHarness::deliver();
        EXPECT_EQ(model().heldDraft(), std::nullopt);
        EXPECT_TRUE(model().connectionDrafts().empty());
    }
}

// "Change connection…" opens the form at its top with the key field in view, however far the
// configuration was scrolled and however much taller than the card the form is.
TEST_F(ConnectFormLifetimeTest, ChangingTheConnectionOpensTheFormAtItsTop) {
    ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme/site";
        project.setVercelProjects({VercelConfiguration("prj_web", "")});
    }));
    for (const bool github : {true, false}) {
        SCOPED_TRACE(github ? "GitHub" : "Vercel");
        std::unique_ptr<QWidget> root(createConnectionCard(
            model().facets(), github ? ConnectedProvider::github() : ConnectedProvider::vercel(), nullptr));
        root->setAttribute(Qt::WA_DontShowOnScreen);
        root->resize(420, 300);
        root->show();
        // Active, as the open panel is: the click gives the button the keyboard, which the form
        // takes over when it replaces the configuration.
        QApplication::setActiveWindow(root.get());
        ModelHarness::deliver();
        QTest::mouseClick(card(root.get())->changeButton(), Qt::LeftButton);
        ASSERT_TRUE(card(root.get())->changeButton()->hasFocus());
        ModelHarness::deliver();
        QWidget* field = nullptr;
        if (auto* form = root->findChild<GitHubConnectFormView*>())
            field = form->tokenField()->editor();
        else if (auto* vercel = root->findChild<VercelConnectFormView*>())
            field = vercel->tokenField()->editor();
        ASSERT_NE(field, nullptr);
        // What the card's body shows of the field: all of it.
        EXPECT_EQ(field->visibleRegion().boundingRect(), field->rect());
    }
}

} // namespace
} // namespace quillbrook
