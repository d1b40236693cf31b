// The GitHub connect form end to end: the real model and GitHub client over the fake GitHub API
// of the model harness; the user types, clicks and presses Return in the form's own widgets.
#include "gui/design/ChecklistView.h"
#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/GitHubConnectForm.h"
#include "gui/pages/github/GitHubConnectFormView.h"

#include "support/GitHubRows.h"
#include "support/ModelHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace quillbrook {
namespace connect_form_flow_test {

using test::ModelHarness;

const std::string kApi = "https://api.github.com/";
const std::string kToken = "github_pat_11ABCDEFG0123456789_abcdef";

HttpResponse answer(std::string body, int status = 200) {
    return HttpResponse{status, {}, std::move(body)};
}

class ConnectFormFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
        form.reset(createGitHubConnectForm(harness.model->core().facets(), nullptr));
        view = form->findChild<GitHubConnectFormView*>();
        ASSERT_NE(view, nullptr);
        settle();
    }
    static void settle() { ModelHarness::deliver(); }
    void type(ValidatedField* field, const std::string& text) {
        QTest::keyClicks(field->editor(), QString::fromStdString(text));
        settle();
    }

    ModelHarness harness;
    std::unique_ptr<QWidget> form;
    GitHubConnectFormView* view = nullptr;
};

TEST_F(ConnectFormFlowTest, ListFilterCreateAndConnect) {
    // Nothing typed: nothing to load, nothing to connect.
    EXPECT_FALSE(view->loadButton()->isEnabled());
    EXPECT_FALSE(view->connectButton()->isEnabled());

    type(view->tokenField(), kToken);
    EXPECT_EQ(harness.model->core().draft("github.token"), kToken);
    ASSERT_TRUE(view->loadButton()->isEnabled());
    nlohmann::json rows = test::repositoryRows("acme/site", 2);
    rows.push_back(test::repositoryRows("me/notes", 1)[0]);
    harness.githubSession->enqueueFor(kApi + "user/repos?per_page=100&sort=pushed&page=1",
                                      answer(rows.dump()));
    QTest::mouseClick(view->loadButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(view->pickerRows().size(), 3u);

    // A filter in capitals finds the small-letter names.
    QTest::keyClicks(view->filterField(), "ACME");
    settle();
    EXPECT_EQ(view->pickerRows().size(), 2u);

    // Creating: the POST is sent, the new repository comes first and is picked.
    QTest::mouseClick(view->creatorButton(), Qt::LeftButton);
    settle();
    view->newNameField()->editor()->selectAll();
    type(view->newNameField(), "launch");
    harness.githubSession->enqueueFor(
        kApi + "user/repos",
        answer(R"({"full_name":"acme/launch","private":true,"default_branch":"main"})", 201));
    ASSERT_TRUE(view->createButton()->isEnabled());
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    settle();
    const HttpRequest created = harness.githubSession->requests().back();
    EXPECT_EQ(created.method, "POST");
    EXPECT_EQ(harness.model->facets().github.repositories().front().fullName, "acme/launch");
    EXPECT_EQ(view->repositoryField()->text(), QStringLiteral("acme/launch"));
    EXPECT_EQ(harness.model->core().draft("github.repository"), "acme/launch");

    // Return in the repository field verifies and connects; the checklist shows the steps.
    const std::string repository = kApi + "repos/acme/launch";
    harness.githubSession->enqueueFor(
        repository, answer(R"({"full_name":"acme/launch","private":true,"default_branch":"main"})"));
    harness.githubSession->enqueueFor(repository + "/pulls?state=open&sort=updated&per_page=20",
                                      answer("[]"));
    harness.githubSession->enqueueFor(
        repository + "/pulls?state=closed&sort=updated&direction=desc&per_page=10", answer("[]"));
    harness.githubSession->enqueueFor(repository + "/actions/runs?per_page=10",
                                      answer(R"({"total_count":0,"workflow_runs":[]})"));
    harness.githubSession->enqueue(answer("[]"));
    QTest::keyClick(view->repositoryField()->editor(), Qt::Key_Return);
    settle();
    settle();
    EXPECT_TRUE(succeeded(harness.model->facets().github.checks()));
    EXPECT_FALSE(view->checklist()->isHidden());
    EXPECT_EQ(harness.model->core().workspace().selected().githubRepository, "acme/launch");
    // The drafts went with the stored connection; the field shows the saved repository.
    EXPECT_FALSE(harness.model->core().holdsConnectionDraft());
    EXPECT_EQ(view->repositoryField()->text(), QStringLiteral("acme/launch"));
}

// A saved repository shows in the field without a draft, so nothing holds the panel open; a
// repository detected in the project folder is written as a draft.
TEST_F(ConnectFormFlowTest, SavedRepositoryMakesNoDraft) {
    form.reset();
    ASSERT_TRUE(harness.model->core().updateProject(
        false, [](WorkspaceProject& project) { project.githubRepository = "acme/site"; }));
    form.reset(createGitHubConnectForm(harness.model->core().facets(), nullptr));
    view = form->findChild<GitHubConnectFormView*>();
    settle();
    EXPECT_EQ(view->repositoryField()->text(), QStringLiteral("acme/site"));
    EXPECT_FALSE(harness.model->core().holdsConnectionDraft());
    EXPECT_TRUE(view->connectButton()->isEnabled());
}

// A creation that fails says so where the user is: beside "Create repository", in view of the
// scrolled form, whether it was clicked or pressed with Space or Return.
TEST_F(ConnectFormFlowTest, AFailedCreationShowsInViewBesideTheCreateButton) {
    enum class Road { click, space, returnKey };
    for (const Road road : {Road::click, Road::space, Road::returnKey}) {
        SCOPED_TRACE(road == Road::click ? "click" : road == Road::space ? "Space" : "Return");
        harness.model->core().clearDrafts("github");
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setWidget(createGitHubConnectForm(harness.model->core().facets(), nullptr));
        view = area.widget()->findChild<GitHubConnectFormView*>();
        ASSERT_NE(view, nullptr);
        area.resize(420, 140);
        area.show();
        settle();
        type(view->tokenField(), kToken);
        QTest::mouseClick(view->creatorButton(), Qt::LeftButton);
        settle();
        view->newNameField()->editor()->selectAll();
        type(view->newNameField(), "launch");
        harness.githubSession->enqueueFor(kApi + "user/repos",
                                          answer(R"({"message":"Repository creation failed."})", 422));
        ASSERT_TRUE(view->createButton()->isEnabled());
        area.ensureWidgetVisible(view->createButton(), 0, 0);
        QPushButton* create = view->createButton();
        switch (road) {
        case Road::click:
            QTest::mouseClick(create, Qt::LeftButton);
            break;
        case Road::space:
            create->setFocus(Qt::TabFocusReason);
            QTest::keyClick(create, Qt::Key_Space);
            break;
        case Road::returnKey:
            create->setFocus(Qt::TabFocusReason);
            QTest::keyClick(create, Qt::Key_Return);
            break;
        }
        settle();
        ASSERT_TRUE(harness.model->facets().github.listError().has_value());
        QTest::qWait(100);
        settle();

        const QRect viewport = area.viewport()->rect();
        bool shown = false;
        std::string places;
        for (const Notice* notice : view->findChildren<Notice*>()) {
            if (!notice->isVisible() || notice->label()->text().isEmpty())
                continue;
            const QRect place(notice->mapTo(area.viewport(), QPoint(0, 0)), notice->size());
            places += " " + std::to_string(place.top()) + ".." + std::to_string(place.bottom());
            shown = shown || viewport.contains(place);
        }
        EXPECT_TRUE(shown) << "the failure is out of view: notices at" << places << " in a view of "
                           << viewport.height();
    }
}

// The forms shown while another project is selected start afresh for it: the folder's Vercel
// project ticked for the previous project is not ticked for the new one, nor is its repository
// offered.
TEST(ConnectFormProjectSwitchTest, FormsShownAcrossASwitchHoldOnlyTheNewProjectsOwn) {
    ModelHarness harness;
    harness.defaults->setString("language", "en");
    ModelCore& model = harness.build();
    const std::filesystem::path site = harness.folder.path() / "my-saas";
    std::filesystem::create_directories(site / ".git");
    std::filesystem::create_directories(site / ".vercel");
    std::ofstream(site / ".git" / "config")
        << "[remote \"origin\"]\n\turl = https://github.com/acme/my-saas.git\n";
    std::ofstream(site / ".vercel" / "project.json") << R"({"projectId": "prj_saas", "orgId": "team_acme"})";
    model.chooseFolder();
    harness.dialogs->answer(site);
    model.setDraft("vercel.token", "vcp_token");
    std::unique_ptr<QWidget> github(createGitHubConnectForm(model.facets(), nullptr));
    std::unique_ptr<QWidget> vercel(createVercelConnectForm(model.facets(), nullptr));
    ModelHarness::deliver();
    auto* githubView = github->findChild<GitHubConnectFormView*>();
    auto* vercelView = vercel->findChild<VercelConnectFormView*>();
    ASSERT_EQ(githubView->repositoryField()->text(), QStringLiteral("acme/my-saas"));
    ASSERT_TRUE(vercelView->connectButton()->isEnabled()) << "the folder's project is ticked";

    ASSERT_TRUE(model.addProject("shop-int"));
    model.setDraft("vercel.token", "vcp_token");
    ModelHarness::deliver();
    EXPECT_EQ(githubView->repositoryField()->text(), QString());
    EXPECT_FALSE(vercelView->connectButton()->isEnabled()) << "nothing of shop-int's is ticked";
}

// The panel builds the page anew when the workspace is announced, before the new project's folder
// is read: the form made then ticks the folder's project once the folder is read.
TEST(ConnectFormProjectSwitchTest, AFormBuiltInTheMiddleOfASwitchTicksTheFoldersProject) {
    ModelHarness harness;
    harness.defaults->setString("language", "en");
    ModelCore& model = harness.build();
    const Uuid first = model.workspace().selectedID();
    ASSERT_TRUE(model.addProject("site"));
    const Uuid site = model.workspace().selectedID();
    const std::filesystem::path folder = harness.folder.path() / "site";
    std::filesystem::create_directories(folder / ".vercel");
    std::ofstream(folder / ".vercel" / "project.json")
        << R"({"projectId": "prj_site", "orgId": "team_acme"})";
    model.chooseFolder();
    harness.dialogs->answer(folder);
    model.selectProject(first);
    ModelHarness::deliver();

    std::unique_ptr<QWidget> form;
    QObject builder;
    QObject::connect(&model, &ModelCore::published, &builder, [&](ModelField field) {
        if (field == ModelField::workspace && !form)
            form.reset(createVercelConnectForm(model.facets(), nullptr));
    });
    model.selectProject(site);
    ModelHarness::deliver();
    ASSERT_NE(form, nullptr);
    auto* view = form->findChild<VercelConnectFormView*>();
    EXPECT_NE(view->manualRow("prj_site"), nullptr);
    EXPECT_EQ(view->connectButton()->text(), QStringLiteral("Verify and connect 1 project"));
}

} // namespace connect_form_flow_test
} // namespace quillbrook
