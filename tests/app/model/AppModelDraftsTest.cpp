#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quillbrook {
namespace {

class AppModelDraftsTest : public ::testing::Test {
protected:
    void SetUp() override { harness.build(); }
    ModelCore& model() { return harness.model->core(); }

    test::ModelHarness harness;
};

TEST_F(AppModelDraftsTest, FieldBackAtItsDefaultHasNoEntry) {
    model().setDraft("vercel.token", "vcp_abc");
    EXPECT_EQ(model().draft("vercel.token"), "vcp_abc");
    EXPECT_EQ(model().connectionDrafts().count(model().workspace().selectedID().text() + "|vercel.token"),
              1u);
    EXPECT_TRUE(model().holdsConnectionDraft());

    model().setDraft("vercel.token", "");
    EXPECT_TRUE(model().connectionDrafts().empty());
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().draft("vercel.token"), "");
}

TEST_F(AppModelDraftsTest, FieldWithASavedValue) {
    model().setDraft("sentry.scope", "acme/web", "acme/web");
    EXPECT_TRUE(model().connectionDrafts().empty());
    EXPECT_EQ(model().draft("sentry.scope", "acme/web"), "acme/web");

    // Emptying the field is a draft of its own: it reads empty but holds nothing open.
    model().setDraft("sentry.scope", "", "acme/web");
    EXPECT_EQ(model().draft("sentry.scope", "acme/web"), "");
    EXPECT_EQ(model().connectionDrafts().size(), 1u);
    EXPECT_FALSE(model().holdsConnectionDraft());
}

TEST_F(AppModelDraftsTest, DraftsBelongToTheirProjectAndClearByPrefix) {
    const Uuid first = model().workspace().selectedID();
    model().setDraft("github.token", "ghp_1");
    model().setDraft("github.repository", "octo/site");
    model().setDraft("githubber.key", "other provider");
    model().setDraft("vercel.token", "vcp_1");
    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().draft("github.token"), "");
    model().setDraft("github.token", "ghp_2");

    model().selectProject(first);
    EXPECT_EQ(model().draft("github.token"), "ghp_1");
    model().clearDrafts("github");
    EXPECT_EQ(model().draft("github.token"), "");
    EXPECT_EQ(model().draft("github.repository"), "");
    EXPECT_EQ(model().draft("githubber.key"), "other provider");
    EXPECT_EQ(model().draft("vercel.token"), "vcp_1");
    // The other project's draft survives.
    EXPECT_EQ(model().connectionDrafts().size(), 3u);
}

// A value the form offers (a repository found in the project folder) is used like a draft but
// holds the panel open only once the user changes the field; what holds it is named by its key.
TEST_F(AppModelDraftsTest, PrefillHoldsNothingUntilTheUserChangesIt) {
    model().prefillDraft("github.repository", "acme/site", "");
    EXPECT_EQ(model().draft("github.repository", ""), "acme/site");
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().heldDraft(), std::nullopt);

    model().setDraft("github.repository", "acme/site2", "");
    EXPECT_TRUE(model().holdsConnectionDraft());
    EXPECT_EQ(model().heldDraft(), std::optional<std::string>("github.repository"));

    // Typed back to the offered value, it is still the user's.
    model().setDraft("github.repository", "acme/site", "");
    EXPECT_TRUE(model().holdsConnectionDraft());

    // A prefill beside a typed token: the token holds.
    model().clearDrafts("github");
    model().prefillDraft("github.repository", "acme/site", "");
    model().setDraft("vercel.token", "vcp_1");
    EXPECT_EQ(model().heldDraft(), std::optional<std::string>("vercel.token"));
    // Every held draft is told, not only the first.
    model().setDraft("datafast.key", "df_1");
    EXPECT_EQ(model().heldDrafts(), (std::vector<std::string>{"datafast.key", "vercel.token"}));
}

TEST_F(AppModelDraftsTest, DraftsAreNeverStored) {
    model().setDraft("github.token", "ghp_secret");
    model().saveWorkspace(false);
    ASSERT_TRUE(harness.defaults->flush());
    EXPECT_EQ(test::readFile(harness.store->file()).find("ghp_secret"), std::string::npos);
    EXPECT_EQ(test::readFile(harness.defaults->path()).find("ghp_secret"), std::string::npos);
    harness.model.reset();
    EXPECT_TRUE(harness.build().connectionDrafts().empty());
}

// Whatever a shown form reads while the selected project changes, and whenever it reads it, is the
// new project's own: the folder's repository or Vercel project of the previous project is never
// offered to the new one, nor any draft typed there. A form reads the model whenever it announces
// a change, as the connect forms do: the GitHub form writes the detected repository into an empty
// field, the Vercel form ticks the detected project, an integration's form shows its key draft.
TEST(AppModelProjectChangeTest, FormsOfTheNewProjectHoldOnlyWhatIsItsOwn) {
    enum class Form { github, vercel, integration };
    enum class Change { select, add, remove, import };
    struct Seen {
        std::string project;
        std::optional<std::string> repository;
        std::optional<std::string> vercelProject;
        std::string integrationKey;
    };
    const auto writeFile = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    for (const Change change : {Change::select, Change::add, Change::remove, Change::import}) {
        for (const Form form : {Form::github, Form::vercel, Form::integration}) {
            const std::string label = "change " + std::to_string(static_cast<int>(change)) + ", form " +
                                      std::to_string(static_cast<int>(form));
            test::ModelHarness harness;
            ModelCore& model = harness.build();
            const std::filesystem::path site = harness.folder.path() / "my-saas";
            std::filesystem::create_directories(site / ".git");
            std::filesystem::create_directories(site / ".vercel");
            writeFile(site / ".git" / "config",
                      "[remote \"origin\"]\n\turl = https://github.com/acme/my-saas.git\n");
            writeFile(site / ".vercel" / "project.json",
                      R"({"projectId": "prj_saas", "orgId": "team_acme"})");
            const auto linkFolder = [&] {
                model.chooseFolder();
                harness.dialogs->answer(site);
            };
            const std::filesystem::path exported = harness.folder.path() / "export.json";

            // The project with the folder is selected, with a key typed for an integration; what
            // follows selects another one, which has no folder.
            switch (change) {
            case Change::select:
            case Change::add:
            case Change::import:
                linkFolder();
                if (change == Change::select) {
                    ASSERT_TRUE(model.addProject("shop-int"));
                    model.selectProject(model.workspace().projects().front().id());
                }
                break;
            case Change::remove:
                ASSERT_TRUE(model.addProject("my-saas"));
                linkFolder();
                break;
            }
            if (change == Change::import)
                writeFile(exported, model.workspace().encodeForExport());
            harness.deliver();
            const std::string source = model.workspace().selectedID().text();
            ASSERT_EQ(model.facets().projects.detectedRepository(), "acme/my-saas") << label;
            model.setDraft("linear.key", "lin_api_of_my_saas");

            std::vector<Seen> seen;
            const auto look = [&] {
                if (form == Form::github && model.draft("github.repository", "").empty())
                    if (const auto& detected = model.facets().projects.detectedRepository())
                        model.prefillDraft("github.repository", *detected, "");
                seen.push_back(
                    {model.workspace().selectedID().text(), model.facets().projects.detectedRepository(),
                     model.facets().projects.detectedVercelProjectID(), model.draft("linear.key")});
            };
            QObject listener;
            QObject::connect(&model, &ModelCore::published, &listener, look);
            QObject::connect(&model.githubFlow(), &ConnectFlow::changed, &listener, look);
            QObject::connect(&model.vercelFlow(), &ConnectFlow::changed, &listener, look);

            switch (change) {
            case Change::select:
                model.selectProject(model.workspace().projects().back().id());
                break;
            case Change::add:
                ASSERT_TRUE(model.addProject("shop-int"));
                break;
            case Change::remove:
                model.removeProject();
                break;
            case Change::import:
                model.importWorkspace();
                harness.dialogs->answer(exported);
                break;
            }
            harness.deliver();

            const std::string target = model.workspace().selectedID().text();
            ASSERT_NE(target, source) << label;
            for (const Seen& entry : seen) {
                if (entry.project != target)
                    continue;
                EXPECT_EQ(entry.repository, std::nullopt) << label;
                EXPECT_EQ(entry.vercelProject, std::nullopt) << label;
                EXPECT_EQ(entry.integrationKey, "") << label;
            }
            for (const auto& [key, text] : model.connectionDrafts())
                EXPECT_FALSE(key.starts_with(target + "|")) << label << ": " << key << " = " << text;
            EXPECT_EQ(model.draft("github.repository", ""), "") << label;
        }
    }
}

} // namespace
} // namespace quillbrook
