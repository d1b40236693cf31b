/*
 * Links project folders through the model and checks what it stores and detects. The usual test
 * has two steps: `chooseFolder` or `createFolder` opens a panel of the fake dialogs, then
 * `dialogs.answer` plays the user, with a path or with nothing for a cancel, and the results can
 * be read at once. The folders and files are real ones under the harness's temporary folder, so
 * detection reads an actual Git configuration and Vercel link file. Assertions look at the
 * workspace in memory, the store on disk, the detected values and the folder message.
 */
#include "core/workspace/ProjectFolder.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillbrook {
namespace {

class AppModelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.build();
        QObject::connect(&model(), &ModelCore::dialogChanged, &listener,
                         [this](bool open) { dialogChanges.push_back(open); });
        site = harness.folder.path() / "projects" / "site";
        // Both directories come before the files, since an output stream does not create missing
        // parents.
        std::filesystem::create_directories(site / ".git");
        std::filesystem::create_directories(site / ".vercel");
        writeFile(site / ".git" / "config",
                  "[remote \"origin\"]\n\turl = https://github.com/octo/site.git\n");
        writeFile(site / ".vercel" / "project.json", R"({"projectId": "prj_123", "orgId": "team_9"})");
    }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        // Binary mode writes the bytes as given, with no line end translation, which keeps file
        // sizes exact for the limit test. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }
    ModelCore& model() { return harness.model->core(); }

    test::ModelHarness harness;
    // Bound while the fixture is constructed, before `SetUp` builds the model, so `harness` has to
    // stay declared above it.
    test::FakeFolderDialogs& dialogs = *harness.dialogs;
    std::filesystem::path site;
    std::vector<bool> dialogChanges;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

TEST_F(AppModelFolderTest, ChosenFolderIsLinkedSavedAndRead) {
    std::optional<std::string> suggested;
    model().chooseFolder([&](std::string name) { suggested = name; });
    EXPECT_TRUE(model().dialogOpen());
    dialogs.answer(site);

    EXPECT_FALSE(model().dialogOpen());
    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false}));
    // Loaded again from disk rather than taken from the model, so a link that was only kept in
    // memory would fail here.
    const WorkspaceProject saved = harness.store->load().selected();
    EXPECT_EQ(saved.folderPath, site.string());
    EXPECT_EQ(saved.folderBookmark, ProjectFolder::bookmark(site));
    EXPECT_EQ(model().facets().projects.detectedRepository(), "octo/site");
    EXPECT_EQ(model().facets().projects.detectedVercelProjectID(), "prj_123");
    EXPECT_EQ(model().facets().projects.detectedVercelTeamID(), "team_9");
    EXPECT_EQ(model().folderName(), "site");
    EXPECT_EQ(suggested, "site");
}

TEST_F(AppModelFolderTest, CancelledPanelChangesNothingButTheDialogFlag) {
    model().chooseFolder();
    dialogs.answer(std::nullopt);
    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(model().workspace().selected().folderPath, std::nullopt);
}

TEST_F(AppModelFolderTest, PanelsStayShutWhileTheStorageErrorStands) {
    model().setStorageError(std::string("broken"));
    model().chooseFolder();
    model().createFolder("site");
    // Two requests, no panel: the storage error is checked before the dialog opens, not when its
    // answer arrives.
    EXPECT_EQ(dialogs.opened, 0);
    EXPECT_FALSE(model().dialogOpen());
}

TEST_F(AppModelFolderTest, FilesOverTheirLimitAreSkipped) {
    // A Git configuration padded with a comment to exactly the limit is read; one byte more is not.
    const std::string remote = "[remote \"origin\"]\n\turl = git@github.com:octo/site.git\n";
    const auto padded = [&](std::size_t size) {
        // The remote, one `#` and the filler add up to `size`; a size below `remote.size() + 1`
        // would wrap around, as the subtraction is unsigned.
        return remote + "#" + std::string(size - remote.size() - 1, 'x');
    };
    const std::string link = R"({"projectId": "prj_123"})";
    // Blanks after a JSON value are legal, so only the length changes.
    const auto paddedLink = [&](std::size_t size) { return link + std::string(size - link.size(), ' '); };
    model().chooseFolder();
    dialogs.answer(site);

    struct Case {
        std::size_t gitBytes;
        std::size_t linkBytes;
        bool gitRead;
        bool linkRead;
    };
    // The second round also shows that skipping clears: the values read at 200,000 and 100,000
    // bytes must be gone after one byte more each.
    for (const Case c : {Case{200'000, 100'000, true, true}, Case{200'001, 100'001, false, false}}) {
        writeFile(site / ".git" / "config", padded(c.gitBytes));
        writeFile(site / ".vercel" / "project.json", paddedLink(c.linkBytes));
        model().detectFromFolder();
        EXPECT_EQ(model().facets().projects.detectedRepository().has_value(), c.gitRead) << c.gitBytes;
        EXPECT_EQ(model().facets().projects.detectedVercelProjectID().has_value(), c.linkRead) << c.linkBytes;
    }
}

TEST_F(AppModelFolderTest, ConfigWithoutAGitHubRemoteStillReadsTheVercelLink) {
    writeFile(site / ".git" / "config", "[remote \"origin\"]\n\turl = git@gitlab.com:octo/site.git\n");
    model().chooseFolder();
    dialogs.answer(site);
    EXPECT_EQ(model().facets().projects.detectedRepository(), std::nullopt);
    EXPECT_EQ(model().facets().projects.detectedVercelProjectID(), "prj_123");
}

TEST_F(AppModelFolderTest, FolderThatWentAwayAsksToBeChosenAgain) {
    model().chooseFolder();
    dialogs.answer(site);
    std::filesystem::remove_all(site);
    model().detectFromFolder();
    EXPECT_EQ(model().folderMessage(), std::string(ModelCore::kFolderUnavailableMessage));
    EXPECT_EQ(model().facets().projects.detectedRepository(), std::nullopt);
    EXPECT_EQ(model().facets().projects.detectedVercelProjectID(), std::nullopt);
    EXPECT_EQ(model().facets().projects.detectedVercelTeamID(), std::nullopt);
}

TEST_F(AppModelFolderTest, ProjectWithoutAFolderKeepsTheMessage) {
    // With no folder linked, detection clears the stale `octo/old` but has nothing new to say
    // about a folder, so the message stays.
    model().setFolderMessage(std::string("earlier problem"));
    model().githubFlow().setDetectedRepository(std::string("octo/old"));
    model().detectFromFolder();
    EXPECT_EQ(model().facets().projects.detectedRepository(), std::nullopt);
    EXPECT_EQ(model().folderMessage(), std::string("earlier problem"));
}

TEST_F(AppModelFolderTest, NewFolderIsCreatedAndLinked) {
    std::optional<std::string> suggested;
    model().createFolder("Launch Site", [&](std::string name) { suggested = name; });
    EXPECT_EQ(dialogs.prefilledName, "Launch Site");
    // The user picks another name than the prefilled one, so the suggestion must come from the
    // path, `launch`, not from `Launch Site`.
    const auto created = harness.folder.path() / "projects" / "launch";
    dialogs.answer(created);
    EXPECT_TRUE(std::filesystem::is_directory(created));
    EXPECT_EQ(model().workspace().selected().folderPath, created.string());
    EXPECT_EQ(suggested, "launch");
    EXPECT_EQ(model().folderMessage(), std::nullopt);
}

TEST_F(AppModelFolderTest, UnfitSuggestedNamesPrefillTheDefault) {
    // An empty name, one of 101 characters and one with a leading dot: each falls back to
    // `my-project` instead of being passed on.
    for (const std::string& name : {std::string(), std::string(101, 'a'), std::string(".hidden")}) {
        model().createFolder(name);
        EXPECT_EQ(dialogs.prefilledName, "my-project") << name;
        dialogs.answer(std::nullopt);
    }
}

TEST_F(AppModelFolderTest, UnfitNewFolderNamesAreRefusedBeforeAnythingIsCreated) {
    for (const std::string name : {".hidden", "a:b", "two\nlines"}) {
        // Cleared in each round so that the message found below belongs to this name and not to
        // the one before.
        model().setFolderMessage(std::nullopt);
        model().createFolder("site");
        const auto target = harness.folder.path() / "projects" / name;
        dialogs.answer(target);
        EXPECT_EQ(model().folderMessage(), std::string(ModelCore::kFolderNameMessage)) << name;
        EXPECT_FALSE(std::filesystem::exists(target)) << name;
    }
    EXPECT_EQ(model().workspace().selected().folderPath, std::nullopt);
}

TEST_F(AppModelFolderTest, ExistingFolderCannotBeCreatedAndTheLinkStays) {
    model().chooseFolder();
    dialogs.answer(site);
    model().createFolder("site");
    dialogs.answer(site);
    ASSERT_TRUE(model().folderMessage());
    EXPECT_NE(model().folderMessage()->find("could not be created"), std::string::npos);
    EXPECT_EQ(model().workspace().selected().folderPath, site.string());
}

TEST_F(AppModelFolderTest, RemovingTheLinkUnderAStorageErrorKeepsItStored) {
    model().chooseFolder();
    dialogs.answer(site);
    model().setStorageError(std::string("broken"));
    model().setFolderMessage(std::string("something"));
    // The link stays because its removal cannot be saved; the detected values and the message are
    // dropped all the same. Once the error is lifted, the same call reaches the disk.
    model().removeFolder();
    EXPECT_EQ(model().workspace().selected().folderPath, site.string());
    EXPECT_EQ(model().facets().projects.detectedRepository(), std::nullopt);
    EXPECT_EQ(model().facets().projects.detectedVercelProjectID(), std::nullopt);
    EXPECT_EQ(model().folderMessage(), std::nullopt);

    model().setStorageError(std::nullopt);
    model().removeFolder();
    EXPECT_EQ(harness.store->load().selected().folderPath, std::nullopt);
    EXPECT_EQ(harness.store->load().selected().folderBookmark, std::nullopt);
}

TEST_F(AppModelFolderTest, FolderNameIsTheLastComponentOfThePath) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt},
        {"/home/me/site", "site"},
        {"/home/me/site/", "site"},
        {"/", "/"},
    };
    for (const auto& [path, name] : cases) {
        // Paths are set as text and no folder is made for them, so the name comes from the path
        // alone. A trailing slash is ignored, except that the root keeps `/` as its name.
        model().updateProject(false, [&](WorkspaceProject& p) { p.folderPath = path; });
        EXPECT_EQ(model().folderName(), name) << path.value_or("(none)");
    }
}

} // namespace
} // namespace quillbrook
