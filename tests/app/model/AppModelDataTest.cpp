/*
 * Drives the commands that act on the whole workspace: restoring the backup, exporting, importing
 * and erasing, plus the opening of the desktop's notification settings. A test starts a command on
 * the model, answers the harness's dialog where one opens, and calls deliver() so that queued
 * outcomes arrive before it checks anything. An edit only schedules its save, so the scheduler has
 * to be advanced before deliver() when the saved file matters. Most checks look at the workspace
 * in memory and at the stored bytes, because a refused command must leave both alone. The erase
 * fixture fills an installation first; the removal fixture holds the storage jobs to choose the
 * order of their answers.
 */
#include "app/model/DataFailure.h"
#include "app/platform/NotificationSettingsLauncher.h"
#include "core/workspace/WorkspaceError.h"
#include "support/EventWait.h"
#include "support/HeldExecutor.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace quillbrook {
namespace {

using test::ModelHarness;
using Provider = KeychainStore::Provider;

// Common ground for the data tests: one model on a harness, with short ways to its store, folder,
// dialogs and keyring. model() asks the harness on each call instead of keeping a reference,
// because several tests build again in mid-test.
class AppModelDataTest : public ::testing::Test {
protected:
    // The language is set before the model is built, because later checks compare English text
    // such as the name of the first project.
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
        QObject::connect(&model(), &ModelCore::dialogChanged, &listener,
                         [this](bool open) { dialogChanges.push_back(open); });
    }
    ModelCore& model() { return harness.model->core(); }
    // Loads from the store, so a check against it sees only what a save has really written and not
    // an edit still waiting in memory.
    Workspace saved() const { return harness.store->load(); }
    std::filesystem::path path(const std::string& name) const { return harness.folder.path() / name; }
    // The stream is a temporary: it is flushed and closed when the statement ends, so the next
    // step already sees the whole file. Earlier content is replaced, and binary mode keeps the
    // bytes exactly as given.
    static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A valid workspace of `count` projects named after `prefix`.
    static Workspace workspaceOf(int count, const std::string& prefix) {
        // The constructor supplies project 1, which is why the loop starts at 2: a count of 2 with
        // the prefix "Imported" gives "Imported 1" and "Imported 2". The project added last ends
        // up selected, and tests that call updateSelected afterwards depend on that.
        Workspace workspace(WorkspaceProject(prefix + " 1", "", "", "", false));
        for (int i = 2; i <= count; ++i)
            workspace.add(prefix + " " + std::to_string(i));
        return workspace;
    }
    // Imports `file` through the open panel and delivers the outcome.
    void importFrom(const std::filesystem::path& file) {
        // The panel has to be open before it can be answered. The answer starts the reading, and
        // the message and the merged projects are there only after deliver().
        model().importWorkspace();
        ASSERT_TRUE(harness.dialogs->isOpen());
        harness.dialogs->answer(file);
        harness.deliver();
    }
    // Puts the key directly into the secret store, under the service name that KeychainStore uses.
    // KeychainStore can therefore find it, but its own cache has not seen it.
    void storeKey(Provider provider, const std::string& account, const std::string& key) {
        harness.secrets->items[{harness.keychain->serviceName(provider), account}] = key;
    }

    ModelHarness harness;
    // One entry for each change of the dialog state, in order: a panel that opens and is then
    // answered or cancelled adds true, then false.
    std::vector<bool> dialogChanges;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

// ---- restore ----

TEST_F(AppModelDataTest, BackupCanBeRestoredOnlyWithAStoreThatHoldsOne) {
    EXPECT_FALSE(model().canRestoreBackup()) << "the first save has no earlier file to keep";
    // This second save has a file before it, and that earlier file becomes the backup.
    ASSERT_TRUE(model().addProject("Second"));
    harness.deliver();
    EXPECT_TRUE(model().canRestoreBackup());

    // build(false) makes a model without a store. Asking it to restore must do nothing at all, so
    // not even a storage error may appear.
    ModelHarness withoutStore;
    EXPECT_FALSE(withoutStore.build(false).canRestoreBackup());
    withoutStore.model->core().restoreWorkspaceBackup();
    EXPECT_FALSE(withoutStore.model->core().storageError().has_value());
}

TEST_F(AppModelDataTest, RestoringTheBackupReplacesAnUnreadableFileAndSavingResumes) {
    ASSERT_TRUE(model().addProject("Kept"));
    harness.deliver();
    // Taken before the next save, because that save turns exactly this state into the backup. It
    // holds the project "Kept" but not the note typed below.
    const Workspace backup = saved();
    model().setNote("lost with the damaged file");
    // Saves at once, without the scheduler. The file with the note is now the current one, and the
    // state copied above has moved to the backup.
    model().saveWorkspace(false);
    harness.deliver();
    writeFile(harness.store->file(), "{damaged");
    // Building again loads the damaged file, as a new start of the application would, and the
    // model comes up with the storage error set.
    ModelCore& reopened = harness.build();
    ASSERT_EQ(reopened.storageError(), std::string(ModelCore::kUnreadableWorkspaceFileError));

    reopened.restoreWorkspaceBackup();
    harness.deliver();

    EXPECT_FALSE(reopened.storageError().has_value());
    EXPECT_EQ(reopened.workspace(), backup);
    EXPECT_EQ(reopened.workspace().selected().name, "Kept");
    EXPECT_EQ(saved(), backup);
    // Restoring must not destroy the unreadable file. Exactly one recovery copy is expected,
    // holding the damaged bytes unchanged, so a second copy or a rewritten one fails here.
    int recoveryCopies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(harness.store->directory()))
        if (entry.path().filename().string().starts_with("workspace.recovery-")) {
            ++recoveryCopies;
            EXPECT_EQ(test::readFile(entry.path()), "{damaged");
        }
    EXPECT_EQ(recoveryCopies, 1) << "the damaged file is kept aside";

    // A cleared error alone would not show that saving works again. This edit goes the usual way,
    // through the scheduler and the worker, and has to reach the file.
    reopened.setNote("saved again");
    harness.scheduler.advance(1);
    harness.deliver();
    EXPECT_EQ(saved().selected().note, "saved again");
}

TEST_F(AppModelDataTest, WritesRefusedAfterAFailedSaveGoThroughAgainOnceTheBackupIsRestored) {
    ASSERT_TRUE(model().addProject("Kept"));
    harness.deliver();
    // Kept in memory because the folder, with the file in it, is deleted in the next step.
    const std::string backupBytes = test::readFile(harness.store->file());
    // The folder becomes a file: the next save fails and every write after it is skipped.
    std::filesystem::remove_all(harness.store->directory());
    // A regular file now has the folder's name, so nothing can be created below it and the save
    // fails whatever rights the test runs with.
    writeFile(harness.store->directory(), "not a folder");
    model().setNote("typed");
    harness.scheduler.advance(1);
    harness.deliver();
    ASSERT_EQ(model().storageError(), std::string(ModelCore::kSaveFailedError));

    // The folder comes back with a backup only and no current workspace file, so the restore must
    // also work when there is nothing to set aside.
    std::filesystem::remove(harness.store->directory());
    std::filesystem::create_directories(harness.store->directory());
    writeFile(harness.store->backup(), backupBytes);
    model().restoreWorkspaceBackup();
    harness.deliver();
    ASSERT_FALSE(model().storageError().has_value());
    // The failed save made the model skip later writes. This second edit shows that the restore
    // lifted that block and did not merely clear the error text.
    model().setNote("after the restore");
    harness.scheduler.advance(1);
    harness.deliver();
    EXPECT_FALSE(model().storageError().has_value());
    EXPECT_EQ(saved().selected().note, "after the restore");
}

TEST_F(AppModelDataTest, BackupThatDoesNotReadLeavesEverythingAsItWas) {
    writeFile(harness.store->file(), "{damaged");
    // An empty array is valid JSON but no workspace, so the backup fails on its content and not on
    // its syntax.
    writeFile(harness.store->backup(), "[]");
    ModelCore& reopened = harness.build();
    const Workspace before = reopened.workspace();

    reopened.restoreWorkspaceBackup();

    // Nothing was delivered since the call, so the failure must already stand when
    // restoreWorkspaceBackup returns.
    EXPECT_EQ(reopened.storageError(), std::string(ModelCore::kRestoreFailedError));
    // A failed restore may not touch anything: the workspace in memory, the damaged file and the
    // backup all have to be as they were.
    EXPECT_EQ(reopened.workspace(), before);
    EXPECT_EQ(test::readFile(harness.store->file()), "{damaged");
    EXPECT_EQ(test::readFile(harness.store->backup()), "[]");
}

// ---- export ----

TEST_F(AppModelDataTest, ExportFlushesThePendingEditAndWritesIndentedSortedJsonWithoutKeys) {
    // Planted with a recognisable text, so that the exported bytes can be searched for it at the
    // end.
    storeKey(Provider::github, model().workspace().selected().credentialAccount(), "ghp_secret_key");
    model().setNote("edited just now");
    ASSERT_TRUE(model().hasPendingSave());

    model().exportWorkspace();
    // Checked before deliver(): the export itself takes over the waiting save instead of leaving
    // it to the scheduler.
    EXPECT_FALSE(model().hasPendingSave());
    harness.deliver();
    EXPECT_EQ(saved().selected().note, "edited just now") << "the waiting save was written first";
    EXPECT_TRUE(model().dialogOpen());
    EXPECT_EQ(harness.dialogs->prefilledName, "Quillbrook-workspace.json");

    const auto target = path("export.json");
    harness.dialogs->answer(target);
    harness.deliver();

    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kExportedMessage));
    const std::string bytes = test::readFile(target);
    // The bytes must match the export encoding, begin with an opened and indented object, and
    // decode to the same workspace. The search for the planted key then shows that the export
    // leaves keys out.
    EXPECT_EQ(bytes, model().workspace().encodeForExport());
    EXPECT_TRUE(bytes.starts_with("{\n"));
    EXPECT_EQ(Workspace::decode(bytes), model().workspace());
    EXPECT_EQ(bytes.find("ghp_secret_key"), std::string::npos);
    struct stat status {};
    // The mask drops the file type bits and keeps the permissions. What remains must be 0600: the
    // owner reads and writes, nobody else has access.
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(AppModelDataTest, ExportThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    model().exportWorkspace();
    // The parent folder does not exist. The export has to report that and may not create the
    // folder on the way.
    harness.dialogs->answer(path("missing-folder") / "export.json");
    harness.deliver();
    EXPECT_EQ(model().dataMessage(), std::string(DataFailure::kExportMissingFolder));
    EXPECT_FALSE(std::filesystem::exists(path("missing-folder")));
}

// A failure is told in whole sentences of the text tables; the system's own words stay in the log.
TEST(DataFailureTest, SystemErrorsBecomePlainSentences) {
    // Text and path are the same for each error, so only the error code can decide which sentence
    // is chosen.
    const auto systemError = [](std::errc code) {
        return std::filesystem::filesystem_error("Cannot open the file", "/home/someone/x.json",
                                                 std::make_error_code(code));
    };
    struct Case {
        std::errc code;
        const char* imported;
        const char* exported;
        const char* erased;
    };
    // The same code can need a different sentence for each action: no_such_file_or_directory means
    // a missing file to an import but a missing folder to an export. A full disk or a read-only
    // file system says little about reading, so the import falls back to its general sentence. The
    // erase tells only the missing permission apart.
    const Case cases[] = {
        {std::errc::permission_denied, DataFailure::kImportNoPermission, DataFailure::kExportNoPermission,
         DataFailure::kEraseNoPermission},
        {std::errc::no_such_file_or_directory, DataFailure::kImportMissing, DataFailure::kExportMissingFolder,
         DataFailure::kEraseFilesFailed},
        {std::errc::no_space_on_device, DataFailure::kImportUnreadable, DataFailure::kExportDiskFull,
         DataFailure::kEraseFilesFailed},
        {std::errc::read_only_file_system, DataFailure::kImportUnreadable, DataFailure::kExportReadOnly,
         DataFailure::kEraseFilesFailed},
        {std::errc::io_error, DataFailure::kImportUnreadable, DataFailure::kExportUnwritable,
         DataFailure::kEraseFilesFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::make_error_code(c.code).message());
        EXPECT_EQ(DataFailure::forImport(systemError(c.code)), c.imported);
        EXPECT_EQ(DataFailure::forExport(systemError(c.code)), c.exported);
        EXPECT_EQ(DataFailure::forErase(systemError(c.code)), c.erased);
    }
    // A keyring that did not answer erased nothing yet: Erase says so, never that a key stayed.
    constexpr std::int32_t kRefused = -25293;
    // The first two statuses have sentences of their own. kRefused is neither of them and stands
    // for the remaining ones, which share the general sentence.
    for (const auto& [status, sentence] :
         {std::pair<std::int32_t, const char*>{SecretStatus::kInteractionNotAllowed,
                                               DataFailure::kEraseKeyringLocked},
          {SecretStatus::kServiceFailure, DataFailure::kEraseKeyringUnanswered},
          {kRefused, DataFailure::kEraseKeyringFailed}}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(DataFailure::forKeyring(status), sentence);
    }
}

TEST_F(AppModelDataTest, PanelsThatAreCancelledOrNotOfferedChangeNothing) {
    const Workspace before = model().workspace();
    // Each panel is opened and then closed without a file, which gives the four dialog changes
    // checked below but no message.
    model().exportWorkspace();
    harness.dialogs->answer(std::nullopt);
    model().importWorkspace();
    harness.dialogs->answer(std::nullopt);
    harness.deliver();
    EXPECT_EQ(dialogChanges, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(model().dataMessage(), std::nullopt);
    EXPECT_EQ(model().workspace(), before);

    // While the storage error stands neither panel opens; the export still asks for the flush.
    model().setNote("waiting");
    // The error is set by hand while an edit waits. The count of opened panels must stay at the 2
    // from the cancelled ones above, yet the waiting save must be gone after the export was asked
    // for.
    model().setStorageError(std::string("broken"));
    model().exportWorkspace();
    model().importWorkspace();
    EXPECT_EQ(harness.dialogs->opened, 2);
    EXPECT_FALSE(model().hasPendingSave());
}

// ---- import ----

TEST_F(AppModelDataTest, ImportAddsTheFilesProjectsAsNewOnesAndSavesThem) {
    Workspace other = workspaceOf(2, "Imported");
    // "Imported 2" is selected and receives these values. The note is content and should travel,
    // while the folder path and the GitLab connection are true only on the computer that wrote the
    // file.
    other.updateSelected([](WorkspaceProject& project) {
        project.note = "from the other computer";
        project.folderPath = "/home/someone/site";
        project.gitlabConnected = true;
        project.gitlabProject = "someone/site";
    });
    const auto file = path("other.json");
    writeFile(file, other.encodeForExport());
    const std::string ownName = model().workspace().selected().name;

    importFrom(file);

    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kImportedMessage));
    const Workspace& merged = model().workspace();
    // One project of its own and two from the file make 3. The file fits beside the untouched
    // first project, so that project stays; it gives way only where the limits leave no room, as a
    // later test shows.
    ASSERT_EQ(merged.projects().size(), 3u);
    EXPECT_EQ(merged.projects()[0].name, ownName);
    EXPECT_EQ(merged.selected().name, "Imported 2") << "the file's selection is selected";
    EXPECT_EQ(merged.selected().note, "from the other computer");
    // A path of another computer means nothing here, so it is dropped on import.
    EXPECT_EQ(merged.selected().folderPath, std::nullopt);
    // Keys are found by this account. The imported project gets a new one, so it cannot pick up a
    // key stored for the project it was copied from.
    EXPECT_NE(merged.selected().credentialAccount(), other.selected().credentialAccount());
    EXPECT_EQ(model().note(), "from the other computer");
    // Its GitLab key stayed on the other computer: GitLab waits to be connected again.
    EXPECT_FALSE(model().isIntegrationConnected(IntegrationKind::gitlab));
    EXPECT_TRUE(model().providers(Section::github).empty());
    // Only the connection is dropped. The project's GitLab name is kept, so the user does not have
    // to type it again.
    EXPECT_EQ(merged.selected().gitlabProject, "someone/site");
    harness.deliver();
    EXPECT_EQ(saved(), merged);
}

TEST_F(AppModelDataTest, FileOfSampleProjectsOnlySaysNothingWasImported) {
    Workspace samples = workspaceOf(2, "Sample");
    // The ids are copied into the list before the loop starts. Each project must be selected in
    // turn, because updateSelected changes only the selected one.
    for (const Uuid& id : {samples.projects()[0].id(), samples.projects()[1].id()}) {
        samples.select(id);
        samples.updateSelected([](WorkspaceProject& project) { project.isSample = true; });
    }
    writeFile(path("samples.json"), samples.encodeForExport());
    // Lets the first save finish, so that there is a stored file whose bytes can be compared after
    // the import.
    harness.deliver();
    const Workspace before = model().workspace();
    const std::string savedBytes = test::readFile(harness.store->file());

    importFrom(path("samples.json"));

    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kNothingImportedMessage));
    EXPECT_EQ(model().workspace(), before);
    EXPECT_EQ(test::readFile(harness.store->file()), savedBytes);
}

TEST_F(AppModelDataTest, ImportIsRefusedAsAWholeWhenItBreaksALimitOrDoesNotRead) {
    // Gives the user a second project, so that a refused import has something of the user's to
    // preserve.
    ASSERT_TRUE(model().addProject("Own"));
    harness.deliver();
    const Workspace before = model().workspace();
    const std::string savedBytes = test::readFile(harness.store->file());
    const std::string archive = WorkspaceError(WorkspaceError::Kind::invalidArchive).what();

    // A valid file padded with white space to an exact size.
    const auto padded = [](const Workspace& workspace, std::size_t size) {
        // White space after the document keeps the JSON valid, so only the size can decide. The
        // size asked for must not be smaller than the encoded workspace, because the unsigned
        // subtraction would wrap around.
        std::string bytes = workspace.encode();
        bytes.append(size - bytes.size(), ' ');
        return bytes;
    };
    ::mkfifo(path("pipe.json").c_str(), 0600);
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string bytes; // written unless empty
        std::string description;
    };
    const std::string damaged = "{\n  \"version\": 1,\n  \"projects\": [\n    {\"name\": \"Site\"\n    }}\n";
    // "{", "  \"projects\": [", "    {", then the first key cut off.
    const std::string cut = workspaceOf(1, "Cut").encodeForExport().substr(0, 36);
    // The first three lines take 2, 16 and 6 characters with their line ends, 24 in all. The
    // remaining 12 of the 36 lie on line four, which is the line the message has to name.
    ASSERT_EQ(std::count(cut.begin(), cut.end(), '\n'), 3);
    // An export as a later build would write it.
    std::string later = workspaceOf(1, "Later").encodeForExport();
    const std::size_t version = later.find("\"version\"");
    ASSERT_NE(version, std::string::npos);
    // The search for the digit starts at the version key, so a 1 that stands earlier, as in the
    // name "Later 1", is not hit. Without the check above, a missing key would make replace throw.
    later.replace(later.find('1', version), 1, "999");
    // Each row names a file and the sentence it must produce. Text that is no JSON and JSON of
    // another program get the same one. Damaged JSON names its line. Version 999 is told apart as
    // newer, while version 0 is reported like a broken limit.
    const std::vector<Case> cases{
        {"one byte over 15 MB", path("big.json"), padded(workspaceOf(1, "Big"), 15'000'001),
         DataFailure::kImportTooLarge},
        {"not JSON", path("text.json"), "hello", DataFailure::kImportNotAnExport},
        {"JSON of another program", path("package.json"), R"({"name":"site","version":"1.0.0"})",
         DataFailure::kImportNotAnExport},
        {"a JSON object broken on its fifth line", path("damaged.json"), damaged,
         "Import failed. Existing projects were preserved: the file is damaged at line 5."},
        {"an export cut short on its fourth line", path("short.json"), cut,
         "Import failed. Existing projects were preserved: the file is damaged at line 4."},
        {"a workspace that breaks a limit", path("empty.json"),
         R"({"version":1,"projects":[],"selectedID":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})",
         DataFailure::kImportBreaksLimits},
        {"an export of a later version", path("later.json"), later, DataFailure::kImportNewerVersion},
        {"a workspace of an unknown earlier version", path("earlier.json"),
         R"({"version":0,"projects":[],"selectedID":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})",
         DataFailure::kImportBreaksLimits},
        {"a FIFO, never opened for long", path("pipe.json"), "", DataFailure::kImportNotAFile},
        {"a device", "/dev/zero", "", DataFailure::kImportNotAFile},
        {"a folder", harness.folder.path(), "", DataFailure::kImportNotAFile},
        {"a missing file", path("gone.json"), "", DataFailure::kImportMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No bytes means the path is used as it is. The FIFO in particular must not be written
        // here, because opening it for writing would wait until somebody reads.
        if (!c.bytes.empty())
            writeFile(c.file, c.bytes);
        // Without this, a case that set no message could pass on the one left by the case before
        // it.
        model().setDataMessage(std::nullopt);
        importFrom(c.file);
        EXPECT_EQ(model().dataMessage(), c.description);
        // Nothing of the JSON reader's or the system's own words reaches the user.
        EXPECT_EQ(model().dataMessage()->find("json.exception"), std::string::npos);
        // The import is all or nothing: whichever check refuses the file, neither the workspace
        // nor the stored bytes may differ.
        EXPECT_EQ(model().workspace(), before);
        EXPECT_EQ(test::readFile(harness.store->file()), savedBytes);
    }

    // Exactly 15,000,000 bytes is still read.
    writeFile(path("limit.json"), padded(workspaceOf(1, "Limit"), 15'000'000));
    // Together with the first row this pins the limit from both sides: 15,000,000 bytes pass and
    // 15,000,001 do not. The result has three projects: the first one, "Own" and "Limit 1".
    importFrom(path("limit.json"));
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kImportedMessage));
    EXPECT_EQ(model().workspace().projects().size(), 3u);
}

TEST_F(AppModelDataTest, AFailureIsForgottenWhenAnotherProjectIsChosenAnOutcomeIsNot) {
    // The added project is selected, so choosing the first one below is a real change of project.
    ASSERT_TRUE(model().addProject("Second"));
    const Uuid first = model().workspace().projects()[0].id();
    const Uuid second = model().workspace().projects()[1].id();
    writeFile(path("text.json"), "hello");
    importFrom(path("text.json"));
    ASSERT_EQ(model().dataMessage(), std::string(DataFailure::kImportNotAnExport));

    // The failure concerned an attempt that is over, so changing the project clears it. The
    // export's success message further down must survive the same change.
    model().selectProject(first);
    EXPECT_EQ(model().dataMessage(), std::nullopt);

    model().exportWorkspace();
    harness.dialogs->answer(path("export.json"));
    harness.deliver();
    model().selectProject(second);
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kExportedMessage));
}

TEST_F(AppModelDataTest, ImportStaysWithinAHundredProjects) {
    const auto file = path("projects.json");
    {
        ModelHarness sixty;
        // Saved before the model is built, so that build() loads the sixty projects instead of
        // starting with a single one.
        sixty.store->save(workspaceOf(60, "Mine"));
        ModelCore& model = sixty.build();
        ASSERT_EQ(model.workspace().projects().size(), 60u);

        // 60 and 41 would make 101, one too many. The whole file is refused and none of its
        // projects is taken in part.
        writeFile(file, workspaceOf(41, "Theirs").encodeForExport());
        model.importWorkspace();
        sixty.dialogs->answer(file);
        sixty.deliver();
        EXPECT_EQ(model.dataMessage(), std::string(DataFailure::kImportProjectLimit));
        EXPECT_EQ(model.workspace().projects().size(), 60u);
        EXPECT_EQ(sixty.store->load().projects().size(), 60u);

        // 60 and 40 make exactly 100, which is still allowed.
        writeFile(file, workspaceOf(40, "Theirs").encodeForExport());
        model.importWorkspace();
        sixty.dialogs->answer(file);
        sixty.deliver();
        EXPECT_EQ(model.dataMessage(), std::string(ModelCore::kImportedMessage));
        EXPECT_EQ(model.workspace().projects().size(), 100u);
        EXPECT_EQ(sixty.store->load().projects().size(), 100u);
    }
}

// What the panel wrote at its own limits is its user's backup: it imports into a fresh
// installation and into one just erased, where the untouched first project gives way to it. An
// import that would truly pass the size limit says so.
TEST_F(AppModelDataTest, ExportAtTheLimitsImportsIntoAFreshOrErasedInstallation) {
    // Fifteen projects whose notes fill the stored file to exactly 15 MB: no room at all.
    Workspace full(WorkspaceProject("Full 0", "", "", "", false));
    // Fourteen projects with a note of 1,000,000 characters each come to a little over 14,000,000
    // bytes. The first project's note stays empty for now and takes up the rest.
    for (int p = 1; p < 15; ++p) {
        full.add("Full " + std::to_string(p));
        full.updateSelected([](WorkspaceProject& project) { project.note = std::string(1'000'000, 'n'); });
    }
    full.select(full.projects().front().id());
    const std::size_t stored = full.encode().size();
    // Must hold before the subtraction below, which is unsigned and would wrap around if the notes
    // already passed the limit.
    ASSERT_LT(stored, Workspace::maxDocumentBytes);
    full.updateSelected(
        [&](WorkspaceProject& project) { project.note.append(Workspace::maxDocumentBytes - stored, 'p'); });
    // Each letter added to the note is one byte in the JSON and needs no escape, so the length can
    // be met exactly.
    ASSERT_EQ(full.encode().size(), Workspace::maxDocumentBytes);
    writeFile(path("full.json"), full.encodeForExport());
    writeFile(path("hundred.json"), workspaceOf(100, "Mine").encodeForExport());

    struct Case {
        const char* label;
        const char* file;
        std::size_t projects;
        bool erased;
    };
    // Both files are imported into a new installation and into one that was just erased. The two
    // must behave alike, because an erase also leaves a single untouched project.
    for (const Case c :
         {Case{"no room, fresh", "full.json", 15, false}, Case{"no room, erased", "full.json", 15, true},
          Case{"100 projects, fresh", "hundred.json", 100, false},
          Case{"100 projects, erased", "hundred.json", 100, true}}) {
        SCOPED_TRACE(c.label);
        ModelHarness installation;
        installation.defaults->setString("language", "en");
        ModelCore& model = installation.build();
        // The added project makes sure the erase has something to remove. Afterwards exactly one
        // new project must be there, the same starting point as in a fresh installation.
        if (c.erased) {
            ASSERT_TRUE(model.addProject("Before the erase"));
            installation.deliver();
            model.eraseLocalData();
            installation.deliver();
            ASSERT_EQ(model.workspace().projects().size(), 1u);
        }
        model.importWorkspace();
        installation.dialogs->answer(path(c.file));
        installation.deliver();
        EXPECT_EQ(model.dataMessage(), std::string(ModelCore::kImportedMessage));
        // The count is that of the file and not one more: the untouched first project made room
        // for the import.
        ASSERT_EQ(model.workspace().projects().size(), c.projects);
        // Compared with what the file holds, by position, name and note. Whole projects cannot be
        // compared, because an import gives them new key accounts.
        const Workspace exported = Workspace::decode(test::readFile(path(c.file)));
        for (std::size_t i = 0; i < c.projects; ++i) {
            EXPECT_EQ(model.workspace().projects()[i].name, exported.projects()[i].name);
            EXPECT_EQ(model.workspace().projects()[i].note, exported.projects()[i].note);
        }
        installation.deliver();
        EXPECT_EQ(installation.store->load(), model.workspace());
    }

    // Beside a project of the user's own, the same file passes the limit: that is what is said,
    // and the project stays as it was.
    model().setNote("mine");
    // With a note of its own the first project is no longer untouched, so it may not be replaced.
    // The full file then finds no room beside it.
    harness.deliver();
    const Workspace before = model().workspace();
    importFrom(path("full.json"));
    EXPECT_EQ(model().dataMessage(), std::string(DataFailure::kImportPassesSizeLimit));
    EXPECT_EQ(model().workspace(), before);
}

TEST_F(AppModelDataTest, EditMadeWhileTheFileIsReadIsKept) {
    const auto file = path("other.json");
    writeFile(file, workspaceOf(1, "Imported").encodeForExport());
    model().importWorkspace();
    harness.dialogs->answer(file); // read and merged on the worker; the result waits in the queue
    // The merge already happened on the worker without this project. Taking that result over as it
    // is would lose the project, so the outcome has to be combined with the workspace as it is on
    // delivery.
    ASSERT_TRUE(model().addProject("Added meanwhile"));
    harness.deliver();

    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kImportedMessage));
    std::vector<std::string> names;
    for (const WorkspaceProject& project : model().workspace().projects())
        names.push_back(project.name);
    // The first project, the one added meanwhile and the imported one: none is lost and none
    // appears twice.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(std::find(names.begin(), names.end(), "Added meanwhile"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Imported 1"), names.end());
}

// ---- erase ----

class AppModelEraseTest : public AppModelDataTest {
protected:
    // Three projects, each with a key of every provider, and every record the erase removes.
    void fill() {
        // Two and Three join the first project. Four is added, saved and removed again, which
        // leaves three projects and earlier versions of the file for the erase to find.
        ASSERT_TRUE(model().addProject("Two"));
        ASSERT_TRUE(model().addProject("Three"));
        harness.deliver();
        ASSERT_TRUE(model().addProject("Four"));
        harness.deliver();
        model().removeProject(); // leaves a backup and an earlier generation
        harness.deliver();
        ASSERT_EQ(model().workspace().projects().size(), 3u);
        for (const WorkspaceProject& project : model().workspace().projects()) {
            // Remembered here because the projects themselves are gone after the erase, when the
            // tests still need their accounts.
            accounts.push_back(project.credentialAccount());
            for (const Provider provider : KeychainStore::allCases())
                storeKey(provider, project.credentialAccount(), "key");
        }
        writeFile(harness.store->directory() / "workspace.recovery-1.json", "old");
        // Entries of the settings that the erase has to remove. Their value does not matter, only
        // that they exist beforehand.
        for (const char* key : {"repository", "scratchpad", "focusIntent", "workspace.v1"})
            harness.defaults->setString(key, "old");
        harness.defaults->setJsonText("notifications.ledger.v1", R"({"seen":["a"]})");
        FocusLog log;
        log.add(25, harness.scheduler.now());
        model().setFocusLog(log);
        harness.defaults->setJsonText("focus.log.v1", log.toJson().dump());
        model().settings().setAutomaticRefresh(true);
        NotificationPreferences preferences = model().settings().notificationPreferences();
        // The two preferences are treated differently: the erase switches notifications off but
        // keeps the quiet hour of 20. Both are changed here so that the difference can be seen.
        preferences.enabled = true;
        preferences.quietStart = 20;
        model().settings().setNotificationPreferences(preferences);
        RefreshSchedules schedules;
        schedules[model().workspace().selectedID()] = RefreshSchedule();
        model().channel(ConnectedProvider::github()).setSchedules(schedules);
        model().channel(ConnectedProvider::vercel()).setSchedules(schedules);
        model().setDraft("github.token", "ghp_draft");
        FocusSession focus(50);
        // The session is running when the erase comes. It must end up ready again while keeping
        // its length of 50 minutes.
        focus.start(harness.scheduler.now());
        model().setFocus(focus);
        harness.defaults->setString("appearance", "dark");
        // The last step on purpose: no save follows it here, so each test that calls fill() begins
        // with an edit still waiting.
        model().setNote("pending edit");
        QObject::connect(&model(), &ModelCore::localDataReset, &resetListener, [this] { ++resets; });
    }
    std::vector<std::string> accounts;
    int resets = 0;
    QObject resetListener;
};

TEST_F(AppModelEraseTest, EraseRemovesEveryKeyFileAndRecordAndStartsOver) {
    fill();
    // No project names this account. An erase that went through the projects and removed their
    // keys would miss it.
    storeKey(Provider::github, "account-of-no-project", "left behind");
    const int removalsBefore = harness.secrets->removals;

    model().eraseLocalData();
    // Gives a save that was still scheduled the chance to run. If the erase had not cancelled it,
    // the old note would show up in the new file.
    harness.scheduler.advance(1);
    harness.deliver();

    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kErasedMessage));
    // Keys: every key of the application, one sweep per provider: also those of an account no
    // project names any more (a removal the keyring once refused leaves them).
    EXPECT_EQ(harness.secrets->removals - removalsBefore, static_cast<int>(KeychainStore::kProviderCount));
    // The secret store is empty, and the reads through KeychainStore below must find nothing
    // either, which also rules out an answer from its cache.
    EXPECT_TRUE(harness.secrets->items.empty());
    for (const std::string& account : accounts)
        EXPECT_EQ(harness.keychain->read(Provider::github, account, false), std::nullopt);

    // Files: only the new workspace, holding one new project; no backup or recovery copy.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(harness.store->directory()))
        files.push_back(entry.path().filename().string());
    // An exact list: a backup, an earlier version or the planted recovery copy would each appear
    // as a second name.
    EXPECT_EQ(files, std::vector<std::string>{"workspace.json"});
    const Workspace fresh = saved();
    ASSERT_EQ(fresh.projects().size(), 1u);
    EXPECT_EQ(fresh.selected().name, "My first project");
    EXPECT_EQ(fresh.selected().note, "") << "the edit waiting for its save was dropped";
    EXPECT_EQ(model().workspace(), fresh);
    // The new project must not reuse an old account, or a key stored again under that account
    // would belong to it.
    EXPECT_EQ(std::find(accounts.begin(), accounts.end(), fresh.selected().credentialAccount()),
              accounts.end());

    // Records and settings.
    for (const char* key : {"workspace.v1", "repository", "scratchpad", "focusIntent",
                            "notifications.ledger.v1", "focus.log.v1"})
        EXPECT_FALSE(harness.defaults->contains(key)) << key;
    EXPECT_TRUE(model().focusLog().records().empty());
    EXPECT_EQ(harness.defaults->boolValue("automaticRefresh"), false);
    EXPECT_FALSE(model().settings().automaticRefresh());
    EXPECT_FALSE(model().settings().notificationPreferences().enabled);
    EXPECT_EQ(model().settings().notificationPreferences().quietStart, 20) << "the other choices stay";
    // Unlike the entries above, the refresh records are not removed but written as empty objects,
    // and the schedules in memory have to agree with them.
    EXPECT_EQ(harness.defaults->jsonText("refresh.github.v1"), "{}");
    EXPECT_EQ(harness.defaults->jsonText("refresh.vercel.v1"), "{}");
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).schedules().empty());
    EXPECT_TRUE(model().connectionDrafts().empty());
    EXPECT_EQ(model().focus().phase(), FocusSession::Phase::ready);
    // The session's 50 minutes are held in seconds, so 3000 is expected.
    EXPECT_EQ(model().focus().duration(), 50 * 60.0) << "a ready session of its length";
    ASSERT_TRUE(harness.defaults->jsonText("focus").has_value());
    EXPECT_EQ(*harness.defaults->jsonText("focus"), model().focus().toJson().dump());
    EXPECT_EQ(harness.defaults->stringValue("appearance"), "dark");
    EXPECT_EQ(harness.defaults->stringValue("language"), "en");
    // One erase announces itself once, however many records it removes.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(model().storageError().has_value());
}

TEST_F(AppModelEraseTest, KeyringFailureOnTheFirstKeyLeavesEveryFileAndSettingInPlace) {
    fill();
    // fill() leaves an edit waiting. It is saved first, because advancing the scheduler below
    // would otherwise write it and change the files being compared.
    model().saveWorkspace(false);
    harness.deliver();
    // The settings are compared as bytes on disk, so what is still in memory has to be written
    // before the copy is taken.
    harness.defaults->flush();
    const std::string settingsBefore = test::readFile(harness.defaults->path());
    // File names with their contents: comparing two such maps finds a file that is missing, added
    // or changed.
    std::map<std::string, std::string> filesBefore;
    for (const auto& entry : std::filesystem::directory_iterator(harness.store->directory()))
        filesBefore[entry.path().filename().string()] = test::readFile(entry.path());
    const Workspace workspaceBefore = model().workspace();
    const auto itemsBefore = harness.secrets->items;
    harness.secrets->failRemovalsWith = SecretStatus::kServiceFailure;
    const int removalsBefore = harness.secrets->removals;

    model().eraseLocalData();
    harness.scheduler.advance(1);
    harness.deliver();

    EXPECT_EQ(model().dataMessage(), std::string(DataFailure::kEraseKeyringUnanswered));
    // Keys go first, and files and settings follow only when every sweep worked. One refused
    // removal therefore ends the erase while everything else is still in place.
    EXPECT_EQ(harness.secrets->removals - removalsBefore, 1) << "the erase stops at the first failure";
    EXPECT_EQ(harness.secrets->items, itemsBefore);
    std::map<std::string, std::string> filesAfter;
    for (const auto& entry : std::filesystem::directory_iterator(harness.store->directory()))
        filesAfter[entry.path().filename().string()] = test::readFile(entry.path());
    EXPECT_EQ(filesAfter, filesBefore);
    // Written out once more, so that a setting changed only in memory would show in the bytes.
    harness.defaults->flush();
    EXPECT_EQ(test::readFile(harness.defaults->path()), settingsBefore);
    EXPECT_EQ(model().workspace(), workspaceBefore);
    EXPECT_TRUE(model().settings().automaticRefresh());
    // Nothing was reset, so nobody may be told that it was.
    EXPECT_EQ(resets, 0);
}

TEST_F(AppModelEraseTest, EditWaitingForItsSaveIsStillSavedWhenTheEraseFails) {
    // Left unsaved: the erase may drop this edit only once it succeeds.
    model().setNote("not lost");
    harness.secrets->items[{harness.keychain->serviceName(Provider::github),
                            model().workspace().selected().credentialAccount()}] = "key";
    harness.secrets->failRemovalsWith = SecretStatus::kInteractionNotAllowed;

    model().eraseLocalData();
    // The scheduler is not advanced yet, so the edit is still waiting when the failure is
    // reported.
    harness.deliver();

    EXPECT_EQ(model().dataMessage(), std::string(DataFailure::kEraseKeyringLocked));
    // Still waiting for its save, which nothing cancelled.
    harness.scheduler.advance(1);
    harness.deliver();
    EXPECT_EQ(saved().selected().note, "not lost");
}

TEST_F(AppModelEraseTest, WhileTheWorkspaceIsUnreadableEveryKeyOfTheApplicationGoes) {
    fill();
    harness.defaults->setJsonText("notifications.ledger.v1", "{}");
    writeFile(harness.store->file(), "{damaged");
    // The damaged file gives the new model a placeholder workspace. The old accounts are then
    // unknown to it, and the erase cannot go by the projects.
    ModelCore& reopened = harness.build();
    ASSERT_TRUE(reopened.storageError().has_value());
    // The placeholder stands in for the real projects, whose accounts cannot be read.
    for (const std::string& account : accounts)
        ASSERT_NE(reopened.workspace().selected().credentialAccount(), account);
    // A key read earlier is in the cache; the erase drops it too.
    ASSERT_EQ(harness.keychain->read(Provider::stripe, accounts[1], false), "key");
    // A key under a service name that is not this application's. The sweep must pass it by, so it
    // is the only item left at the end.
    harness.secrets->items[{"org.example.other-application", "account"}] = "not ours";

    reopened.eraseLocalData();
    harness.deliver();

    EXPECT_EQ(reopened.dataMessage(), std::string(ModelCore::kErasedMessage));
    EXPECT_FALSE(reopened.storageError().has_value());
    ASSERT_EQ(harness.secrets->items.size(), 1u);
    EXPECT_EQ(harness.secrets->items.begin()->first.first, "org.example.other-application");
    // The same key was read before the erase. Finding nothing now shows that the cached value went
    // along with the stored one.
    EXPECT_EQ(harness.keychain->read(Provider::stripe, accounts[1], false), std::nullopt);
    EXPECT_EQ(saved(), reopened.workspace());
    EXPECT_FALSE(std::filesystem::exists(harness.store->backup()));
}

TEST_F(AppModelEraseTest, LockedKeyOfAnUnreadableWorkspaceStopsTheErase) {
    fill();
    writeFile(harness.store->file(), "{damaged");
    ModelCore& reopened = harness.build();
    // A single locked key, of one provider and one account, has to be enough to stop the erase.
    // The damaged file must then still be there with its bytes, because the files come after the
    // keys.
    harness.secrets->locked.insert({harness.keychain->serviceName(Provider::resend), accounts[2]});

    reopened.eraseLocalData();
    harness.deliver();

    EXPECT_EQ(reopened.dataMessage(), std::string(DataFailure::kEraseKeyringLocked));
    EXPECT_EQ(test::readFile(harness.store->file()), "{damaged");
    EXPECT_TRUE(reopened.storageError().has_value());
}

TEST_F(AppModelEraseTest, WithoutAStoreTheSettingsEntryHoldsTheNewWorkspace) {
    // Needs a harness of its own, as the one of the fixture was built with a store.
    ModelHarness h;
    ModelCore& m = h.build(false);
    ASSERT_TRUE(m.addProject("Second"));
    const std::string account = m.workspace().selected().credentialAccount();
    h.secrets->items[{h.keychain->serviceName(Provider::vercel), account}] = "key";

    m.eraseLocalData();
    h.deliver();

    EXPECT_EQ(m.dataMessage(), std::string(ModelCore::kErasedMessage));
    EXPECT_TRUE(h.secrets->items.empty());
    // Without a store this settings entry is where the workspace lives. Here the erase must write
    // the new workspace into it, whereas with a store it removes the entry.
    const Workspace stored = Workspace::decode(*h.defaults->jsonText("workspace.v1"));
    ASSERT_EQ(stored.projects().size(), 1u);
    EXPECT_EQ(stored.selected().name, "My first project");
    // The erase may not create a workspace file where the model works without one.
    EXPECT_FALSE(h.store->exists());
}

// ---- notification settings ----

TEST(NotificationSettingsLauncherTest, ChoosesTheDesktopsOwnProgram) {
    // Builds a lookup that knows only the given programs and answers with an empty string for
    // others. The set is captured by value, because the parameter is gone when the lookup is
    // called.
    const auto found = [](std::set<std::string> programs) {
        return [programs](const std::string& name) {
            return programs.count(name) != 0 ? "/usr/bin/" + name : std::string();
        };
    };
    using Command = NotificationSettingsLauncher::Command;
    struct Case {
        const char* desktops;
        std::set<std::string> installed;
        std::optional<Command> expected;
    };
    // The desktops form a list separated by colons, and a later name counts when an earlier one is
    // unknown, as in "Budgie:GNOME". Names match whole and regardless of case: "kde" works,
    // "GNOME-Flashback" does not. KDE accepts either of two programs. A program that belongs to
    // another desktop is not used, even when it is the only one installed.
    const std::vector<Case> cases{
        {"GNOME", {"gnome-control-center"}, Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        {"ubuntu:GNOME",
         {"gnome-control-center"},
         Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        {"KDE", {"systemsettings"}, Command{"/usr/bin/systemsettings", {"kcm_notifications"}}},
        {"KDE", {"systemsettings5"}, Command{"/usr/bin/systemsettings5", {"kcm_notifications"}}},
        {"kde", {"systemsettings"}, Command{"/usr/bin/systemsettings", {"kcm_notifications"}}},
        {"XFCE", {"xfce4-notifyd-config"}, Command{"/usr/bin/xfce4-notifyd-config", {}}},
        {"X-Cinnamon", {"cinnamon-settings"}, Command{"/usr/bin/cinnamon-settings", {"notifications"}}},
        {"Budgie:GNOME",
         {"gnome-control-center"},
         Command{"/usr/bin/gnome-control-center", {"notifications"}}},
        {"GNOME", {"systemsettings"}, std::nullopt},
        {"i3", {"gnome-control-center", "systemsettings"}, std::nullopt},
        {"", {"gnome-control-center"}, std::nullopt},
        {"GNOME-Flashback", {"gnome-control-center"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktops);
        EXPECT_EQ(NotificationSettingsLauncher::commandFor(c.desktops, found(c.installed)), c.expected);
    }
    // A program found under a relative path is never started.
    EXPECT_EQ(NotificationSettingsLauncher::commandFor("GNOME", [](const std::string&) { return "bin/gcc"; }),
              std::nullopt);
}

TEST_F(AppModelDataTest, NotificationSettingsOpenOnlyWhereTheDesktopHasAProgram) {
    EXPECT_FALSE(model().canOpenNotificationSettings());
    model().openNotificationSettings(); // nothing to open, nothing happens

    // The program is started detached with its argument as given, never through a shell.
    const auto program = path("settings-program");
    const auto record = path("started-with");
    // The script writes its arguments, one per line, to a temporary name and then renames it. The
    // record therefore appears complete, and waiting for its existence is enough.
    writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + ".tmp' && mv '" +
                           record.string() + ".tmp' '" + record.string() + "'\n");
    // Makes the script executable for its owner; without that it could not be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    harness.notificationSettings = std::make_shared<NotificationSettingsLauncher>(
        NotificationSettingsLauncher::Command{program.string(), {"notifications; touch injected"}});
    ModelCore& withProgram = harness.build();
    EXPECT_TRUE(withProgram.canOpenNotificationSettings());
    withProgram.openNotificationSettings();
    // The program runs detached and finishes in its own time, so the test has to wait for the
    // record.
    ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(record); }));
    // One line means one argument, with the semicolon still in it. A shell would have split the
    // text there and run touch, which would have left a file named "injected" in the current
    // folder.
    EXPECT_EQ(test::readFile(record), "notifications; touch injected\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "injected"));

    harness.notificationSettings = std::make_shared<NotificationSettingsLauncher>(std::nullopt);
    EXPECT_FALSE(harness.build().canOpenNotificationSettings());
}

// ---- while a removal is being saved ----

// The storage worker holds each job until the test releases it: the removal's save and an import's
// read can answer in any order the user could cause.
class AppModelRemovalUnderWayTest : public AppModelDataTest {
protected:
    // Takes the place of the base class's SetUp, so dialog changes are not recorded here. The
    // worker must be handed over before build(), or the model would not use it. "Doomed" is then
    // the selected project, the one removeProject() removes.
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.storageWorker = worker;
        harness.build();
        ASSERT_TRUE(model().addProject("Doomed"));
        settle();
    }
    // Releases every waiting job and delivers what each answers, until nothing waits.
    void settle() {
        // Delivering an answer can put a new job on the worker, so one round may not be enough.
        // The body runs at least once, because answers can be waiting even when no job is held.
        do {
            worker->releaseAll();
            harness.deliver();
        } while (worker->held() > 0);
    }
    // Sorted, so that the tests compare which projects exist and not their order.
    std::vector<std::string> names(const Workspace& workspace) const {
        std::vector<std::string> result;
        for (const WorkspaceProject& project : workspace.projects())
            result.push_back(project.name);
        std::sort(result.begin(), result.end());
        return result;
    }

    // Shared with the harness: the model puts its jobs here, and the test counts them and lets
    // them go.
    std::shared_ptr<test::HeldExecutor> worker = std::make_shared<test::HeldExecutor>();
};

TEST_F(AppModelRemovalUnderWayTest, ImportAnsweredWhileTheRemovalIsSavedKeepsItsProjects) {
    // The first project survives; the selected "Doomed" is the one being removed.
    const std::string kept = model().workspace().projects().front().name;
    const auto file = path("other.json");
    writeFile(file, workspaceOf(2, "Imported").encodeForExport());
    model().importWorkspace();
    harness.dialogs->answer(file); // the read waits on the worker
    model().removeProject();       // once its keys are gone, its save waits behind the read
    harness.deliver();
    // The import's read came first and the removal's save second. The steps below rely on this
    // order, because releaseOne() lets go the job that has waited longest.
    ASSERT_EQ(worker->held(), 2u);

    worker->releaseOne(); // the import's answer arrives while the removal is being saved
    harness.deliver();
    EXPECT_NE(model().dataMessage(), std::string(ModelCore::kImportedMessage))
        << "not reported before the projects are in the workspace";
    worker->releaseOne(); // the removal's save answers
    harness.deliver();
    settle();

    // In sorted order, as names() returns them. The removed project is absent, and both imported
    // ones must survive the save that was already under way.
    const std::vector<std::string> expected{"Imported 1", "Imported 2", kept};
    EXPECT_EQ(names(model().workspace()), expected);
    EXPECT_EQ(names(saved()), expected) << "the file holds the imported projects too";
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kImportedMessage));
}

TEST_F(AppModelRemovalUnderWayTest, ImportReadWhenTheRemovalFailsChangesNothing) {
    const auto file = path("other.json");
    writeFile(file, workspaceOf(1, "Imported").encodeForExport());
    model().importWorkspace();
    harness.dialogs->answer(file);
    model().removeProject();
    // Lets only the import's read finish. Its answer is then there before the fate of the removal
    // is known.
    worker->releaseOne();
    harness.deliver();
    // The store's folder is replaced by a file: the removal's save fails.
    std::filesystem::remove_all(harness.store->directory());
    writeFile(harness.store->directory(), "not a folder");
    settle();

    EXPECT_EQ(model().storageError(), std::string(ModelCore::kSaveFailedError));
    // The first project and "Doomed". The import was waiting for the removal to be saved, so when
    // that save fails its projects are not added either.
    EXPECT_EQ(model().workspace().projects().size(), 2u) << "neither the removal nor the import happened";
    EXPECT_NE(model().dataMessage(), std::string(ModelCore::kImportedMessage));
}

TEST_F(AppModelRemovalUnderWayTest, EraseRestoreAndImportSayWhyTheyAreRefused) {
    struct Case {
        const char* name;
        std::function<void(ModelCore&)> action;
    };
    const std::vector<Case> cases{
        {"erase", [](ModelCore& m) { m.eraseLocalData(); }},
        {"restore", [](ModelCore& m) { m.restoreWorkspaceBackup(); }},
        {"import", [](ModelCore& m) { m.importWorkspace(); }},
    };
    for (const Case& c : cases) {
        // Each round uses up a project, as its removal completes at the end, so a new one is added
        // and saved first.
        ASSERT_TRUE(model().addProject(std::string("Doomed ") + c.name));
        settle();
        model().setDataMessage(std::nullopt);
        const Workspace before = model().workspace();
        // The count of panels so far; the import may not raise it while the removal is under way.
        const int opened = harness.dialogs->opened;
        model().removeProject(); // its save waits on the worker

        c.action(model());
        // The action follows the removal directly, with nothing delivered in between, so the
        // refusal has to apply from the moment removeProject() returns.
        EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kRemovalUnderWayMessage)) << c.name;
        EXPECT_EQ(model().workspace(), before) << c.name;
        EXPECT_EQ(harness.dialogs->opened, opened) << c.name << ": no panel opens";

        // Lets the held jobs run: the refused action must not have disturbed the removal, which
        // now leaves one project fewer in memory and in the file.
        settle();
        EXPECT_EQ(model().workspace().projects().size(), before.projects().size() - 1)
            << c.name << ": the removal itself completes";
        EXPECT_EQ(names(saved()), names(model().workspace())) << c.name;
    }
}

} // namespace
} // namespace quillbrook
