/*
 * Runs the workspace store against a real file system: saving, loading, restoring from the backup,
 * erasing and clearing up after cut-off writes. The small helpers write and inspect files without
 * going through the store, so a test can put the disk in an awkward state, call the store, and
 * compare bytes, names and permission bits afterwards. Much of it checks one promise: an operation
 * that fails or is refused leaves the current file and the backup as they were. A good save moves
 * the previous workspace into the backup, which a restore brings back.
 */
#include "core/workspace/WorkspaceStore.h"

#include "core/json/StrictJson.h"
#include "core/workspace/WorkspaceError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <system_error>

namespace quillbrook {
namespace {

namespace fs = std::filesystem;

// Each call makes a project with a fresh identity, so two workspaces of the same name are not
// equal. A test that compares after a load keeps the object it saved.
Workspace workspaceNamed(const std::string& name) {
    return Workspace(WorkspaceProject(name, "", "", "", false));
}

// Replaces the whole file, follows a link if one stands there, and closes the stream at the end of
// the statement, so the bytes can be read back as soon as this returns.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Hidden names are listed too, so a temporary left behind by the store shows up in a comparison.
// The set takes away the unspecified order in which a directory is read.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The order is whatever the directory gives, so a caller that expects more than one copy must tell
// them apart by name.
std::vector<fs::path> recoveryCopies(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("workspace.recovery-"))
            copies.push_back(entry.path());
    }
    return copies;
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky: a
// regular file's 0100600 comes out as 0600. A link is followed, so the mode is that of its target.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class WorkspaceStoreTest : public ::testing::Test {
protected:
    // Declaration order matters: m_folder is built from m_root and m_store from m_folder, and
    // members are initialised in the order they are declared.
    test::TemporaryFolder m_root;
    fs::path m_folder = m_root.path() / "data" / "Quillbrook";
    WorkspaceStore m_store{m_folder};
};

TEST_F(WorkspaceStoreTest, NamesItsFiles) {
    EXPECT_EQ(m_store.directory(), m_folder);
    EXPECT_EQ(m_store.file(), m_folder / "workspace.json");
    EXPECT_EQ(m_store.backup(), m_folder / "workspace.backup.json");
    EXPECT_FALSE(fs::exists(m_folder)) << "making a store touches nothing";
}

TEST_F(WorkspaceStoreTest, FirstSaveMakesAPrivateFolderAndNoBackup) {
    EXPECT_FALSE(m_store.exists());
    const Workspace first = workspaceNamed("First");
    m_store.save(first);
    EXPECT_TRUE(m_store.exists());
    EXPECT_EQ(entriesOf(m_folder), std::set<std::string>{"workspace.json"});
    // Under the common umask of 022 plain creation would give 0755 and 0644, so these exact modes
    // show that the store asks for owner-only access itself.
    EXPECT_EQ(modeOf(m_folder), 0700u);
    EXPECT_EQ(modeOf(m_store.file()), 0600u);
    EXPECT_EQ(test::readFile(m_store.file()), first.encode());
    EXPECT_EQ(m_store.load(), first);
}

TEST_F(WorkspaceStoreTest, EachSaveKeepsOneBackupGeneration) {
    const Workspace first = workspaceNamed("First");
    const Workspace second = workspaceNamed("Second");
    const Workspace third = workspaceNamed("Third");
    // Current and backup move as a pair: after the second save they hold Second and First, after
    // the third Third and Second. First is then gone, as one older generation is kept.
    m_store.save(first);
    m_store.save(second);
    EXPECT_EQ(Workspace::decode(test::readFile(m_store.backup())), first);
    EXPECT_EQ(m_store.load(), second);
    m_store.save(third);
    EXPECT_EQ(Workspace::decode(test::readFile(m_store.backup())), second);
    EXPECT_EQ(m_store.load(), third);
    EXPECT_EQ(modeOf(m_store.backup()), 0600u);
    EXPECT_EQ(entriesOf(m_folder), (std::set<std::string>{"workspace.json", "workspace.backup.json"}));
}

// With no current file there is nothing to move into the backup. Replacing the older one here
// would destroy what may be the last copy of the user's data.
TEST_F(WorkspaceStoreTest, AFirstSaveLeavesAnOlderBackupAlone) {
    fs::create_directories(m_folder);
    const std::string olderBackup = workspaceNamed("Older").encode();
    writeText(m_store.backup(), olderBackup);
    m_store.save(workspaceNamed("New"));
    EXPECT_EQ(test::readFile(m_store.backup()), olderBackup);
}

TEST_F(WorkspaceStoreTest, AnUnreadableCurrentFileIsNeverOverwritten) {
    fs::create_directories(m_folder);
    const std::string backup = workspaceNamed("Backup").encode();
    writeText(m_store.backup(), backup);
    // Three ways to be unreadable: JSON cut off in the middle, well-formed JSON whose content is
    // refused, and a file one byte over the size cap. Save must read the current file before
    // replacing it, or it would not notice.
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"not JSON", "{\"version\": 1, \"proj"},
        {"a breach of a limit",
         "{\"version\":2,\"projects\":[],\"selectedID\":\"6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F\"}"},
        {"over the size cap", std::string(Workspace::maxDocumentBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        writeText(m_store.file(), c.bytes);
        EXPECT_ANY_THROW(m_store.load()) << c.label;
        EXPECT_ANY_THROW(m_store.save(workspaceNamed("New"))) << c.label;
        EXPECT_EQ(test::readFile(m_store.file()), c.bytes) << c.label;
        EXPECT_EQ(test::readFile(m_store.backup()), backup) << c.label;
    }
    writeText(m_store.file(), "garbage");
    EXPECT_THROW(m_store.save(workspaceNamed("New")), DecodingError);
}

// The store skips decoding only bytes it decoded or wrote itself: a file it wrote and someone
// then damaged (same length, same folder entry) is still checked and kept.
TEST_F(WorkspaceStoreTest, AFileDamagedAfterTheStoreWroteItIsNeverOverwritten) {
    m_store.save(workspaceNamed("First"));
    m_store.save(workspaceNamed("Second"));
    const std::string backup = test::readFile(m_store.backup());
    std::string damaged = test::readFile(m_store.file());
    // One changed byte at the front breaks the JSON while the length stays the same, so a
    // comparison by size would miss it.
    damaged[0] = '[';
    {
        // Opening for both reading and writing does not truncate, so the byte is changed inside
        // the existing file. The block closes the stream, and so flushes it, before the store
        // looks again.
        std::fstream inPlace(m_store.file(), std::ios::in | std::ios::out | std::ios::binary);
        inPlace.write(damaged.data(), 1);
    }
    // A copied store may carry along what the original knows about the file, so both are asked to
    // save and both must refuse.
    const WorkspaceStore copy = m_store;
    EXPECT_THROW(copy.save(workspaceNamed("Third")), DecodingError);
    EXPECT_THROW(m_store.save(workspaceNamed("Third")), DecodingError);
    EXPECT_EQ(test::readFile(m_store.file()), damaged);
    EXPECT_EQ(test::readFile(m_store.backup()), backup);

    // Mended by hand, the file is decoded again and saving goes on.
    const Workspace mended = workspaceNamed("Mended");
    const Workspace fourth = workspaceNamed("Fourth");
    writeText(m_store.file(), mended.encode());
    m_store.save(fourth);
    // The backup holds Mended, not Second: it is made from what is on disk at the time of the
    // save, not from what this store last wrote.
    EXPECT_EQ(Workspace::decode(test::readFile(m_store.backup())), mended);
    EXPECT_EQ(m_store.load(), fourth);
}

TEST_F(WorkspaceStoreTest, AWorkspaceBreakingALimitIsNeverWritten) {
    Workspace workspace = workspaceNamed("Big note");
    // The edit itself takes the oversized note without an error, so the refusal has to come from
    // save, and before its first step on disk.
    workspace.updateSelected([](WorkspaceProject& project) { project.note = std::string(1'000'001, 'x'); });
    try {
        m_store.save(workspace);
        ADD_FAILURE() << "saved";
    } catch (const WorkspaceError& error) {
        EXPECT_EQ(error.kind(), WorkspaceError::Kind::invalidArchive);
    }
    EXPECT_FALSE(fs::exists(m_folder)) << "not even the folder is made";
}

TEST_F(WorkspaceStoreTest, AFailedWriteReportsItsErrorAndKeepsTheFiles) {
    const Workspace first = workspaceNamed("First");
    m_store.save(first);
    // The backup cannot be written where a folder stands: the current file is not touched.
    fs::create_directory(m_store.backup());
    writeText(m_store.backup() / "keep", "kept");
    EXPECT_THROW(m_store.save(workspaceNamed("Second")), std::system_error);
    // The current file must still hold First, so the backup has to succeed before the current file
    // is replaced.
    EXPECT_EQ(m_store.load(), first);
    EXPECT_EQ(test::readFile(m_store.backup() / "keep"), "kept");
    EXPECT_EQ(entriesOf(m_folder), (std::set<std::string>{"workspace.json", "workspace.backup.json"}))
        << "no temporary file is left";

    // The folder cannot be made under a regular file.
    writeText(m_root.path() / "plain", "plain");
    WorkspaceStore underFile(m_root.path() / "plain" / "Quillbrook");
    EXPECT_THROW(underFile.save(first), std::system_error);
    EXPECT_EQ(test::readFile(m_root.path() / "plain"), "plain");
}

TEST_F(WorkspaceStoreTest, AReadOnlyFolderRefusesTheSave) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the folder-in-the-way case covers failed writes";
    const Workspace first = workspaceNamed("First");
    m_store.save(first);
    ::chmod(m_folder.c_str(), 0500);
    // Mode 0500 allows reading and entering the folder but no new entries. An EXPECT lets the test
    // go on after a failure, so the mode is put back and the folder can be emptied.
    EXPECT_THROW(m_store.save(workspaceNamed("Second")), std::system_error);
    ::chmod(m_folder.c_str(), 0700);
    EXPECT_EQ(m_store.load(), first);
}

TEST_F(WorkspaceStoreTest, LoadPassesOnFileErrors) {
    EXPECT_THROW(m_store.load(), std::system_error);
    fs::create_directories(m_folder);
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // here. Save has to read the current file before replacing it and meets the same refusal.
    ASSERT_EQ(::mkfifo(m_store.file().c_str(), 0600), 0);
    EXPECT_THROW(m_store.load(), std::system_error) << "a FIFO is refused, not waited on";
    EXPECT_THROW(m_store.save(workspaceNamed("New")), std::system_error);
}

TEST_F(WorkspaceStoreTest, RestoreMakesTheBackupCurrentAndKeepsARecoveryCopy) {
    const Workspace first = workspaceNamed("First");
    const Workspace second = workspaceNamed("Second");
    m_store.save(first);
    m_store.save(second);
    writeText(m_folder / "workspace.recovery-earlier.json", "earlier");
    const std::string replaced = test::readFile(m_store.file());

    EXPECT_EQ(m_store.restoreBackup(), first);
    EXPECT_EQ(m_store.load(), first);
    EXPECT_EQ(test::readFile(m_store.backup()), test::readFile(m_store.file()));
    const std::vector<fs::path> copies = recoveryCopies(m_folder);
    ASSERT_EQ(copies.size(), 2u);
    const fs::path fresh = copies[0].filename() == "workspace.recovery-earlier.json" ? copies[1] : copies[0];
    EXPECT_EQ(test::readFile(fresh), replaced);
    EXPECT_EQ(modeOf(fresh), 0600u);
    const std::string name = fresh.filename().string();
    // The name is a prefix of 19 characters, a UUID of 36 and the 5 of ".json", 60 in all. Another
    // length stops the test before substr asks for positions that may not exist.
    ASSERT_EQ(name.size(), std::string("workspace.recovery-").size() + 36 + 5);
    EXPECT_TRUE(Uuid::parse(name.substr(19, 36))) << name;
    EXPECT_TRUE(name.ends_with(".json"));

    // An unreadable current file is what the recovery copy is for.
    writeText(m_store.file(), "unreadable");
    EXPECT_EQ(m_store.restoreBackup(), first);
    EXPECT_EQ(recoveryCopies(m_folder).size(), 3u);
}

TEST_F(WorkspaceStoreTest, RestoreWithoutACurrentFileMakesNoRecoveryCopy) {
    fs::create_directories(m_folder);
    const Workspace first = workspaceNamed("First");
    writeText(m_store.backup(), first.encode());
    EXPECT_EQ(m_store.restoreBackup(), first);
    EXPECT_EQ(entriesOf(m_folder), (std::set<std::string>{"workspace.json", "workspace.backup.json"}));
}

TEST_F(WorkspaceStoreTest, AFailedRestoreChangesNothing) {
    EXPECT_THROW(m_store.restoreBackup(), std::system_error) << "no folder";
    m_store.save(workspaceNamed("First"));
    const std::string current = test::readFile(m_store.file());
    EXPECT_THROW(m_store.restoreBackup(), std::system_error) << "no backup";
    // Well-formed JSON but no workspace. Nothing may be set aside before the backup has been
    // decoded, or a recovery copy would turn up below.
    writeText(m_store.backup(), "{}");
    EXPECT_THROW(m_store.restoreBackup(), DecodingError);
    EXPECT_EQ(test::readFile(m_store.file()), current);
    EXPECT_EQ(test::readFile(m_store.backup()), "{}");
    EXPECT_TRUE(recoveryCopies(m_folder).empty());
}

// Setting the current file aside is cut off: here by a full disk (writes past a size fail); a kill
// leaves the same half-written file. Nothing is left under a recovery copy's name, where the
// fragment would pass for the whole original and nothing would remove it; the files stay as they
// were.
TEST_F(WorkspaceStoreTest, ARestoreCutOffWhileSettingTheCurrentFileAsideLeavesNoPartialCopy) {
    const Workspace first = workspaceNamed("First");
    m_store.save(first);
    m_store.save(workspaceNamed("Second"));
    // Unreadable, as the files a restore is for are: copied byte for byte, never decoded.
    const std::string current(64 * 1024, 'x');
    writeText(m_store.file(), current);
    const std::string backup = test::readFile(m_store.backup());

    rlimit before{};
    // Only the soft limit is lowered, so the process can raise it again without special rights.
    // The old values are kept because the limit belongs to the whole process and would carry over
    // into later tests.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 16 * 1024;
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with an error that the store can report.
    const sighandler_t beyond = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // An EXPECT and not an ASSERT: leaving the test at this point would skip putting back the
    // limit and the signal handler.
    EXPECT_ANY_THROW(m_store.restoreBackup());
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, beyond);

    EXPECT_TRUE(recoveryCopies(m_folder).empty()) << "a partial copy passes for the original";
    EXPECT_EQ(entriesOf(m_folder), (std::set<std::string>{"workspace.json", "workspace.backup.json"}))
        << "no temporary file is left";
    EXPECT_EQ(test::readFile(m_store.file()), current);
    EXPECT_EQ(test::readFile(m_store.backup()), backup);

    // With room again, the same restore keeps the whole original aside.
    EXPECT_EQ(m_store.restoreBackup(), first);
    const std::vector<fs::path> copies = recoveryCopies(m_folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::readFile(copies[0]), current);
    EXPECT_EQ(modeOf(copies[0]), 0600u);
}

TEST_F(WorkspaceStoreTest, EraseRemovesOnlyWorkspaceFiles) {
    EXPECT_NO_THROW(m_store.erase()) << "a missing folder is fine";
    fs::create_directories(m_folder);
    // The first six are the store's own, with even an empty text allowed between
    // "workspace.recovery-" and ".json"; the other five must stay. All hold "x", which is no
    // workspace, so erase has to go by name and not by content.
    for (const char* name :
         {"workspace.json", "workspace.backup.json", "workspace.recovery-A.json", "workspace.recovery-B.json",
          "workspace.recovery-.json", ".workspace.json.quillbrook-partial-Ab12Cd", "notes.txt",
          "workspace.json.txt", "workspace.recovery-A.json.bak", ".hidden", ".workspace.json.backup"})
        writeText(m_folder / name, "x");
    m_store.erase();
    EXPECT_EQ(entriesOf(m_folder),
              (std::set<std::string>{"notes.txt", "workspace.json.txt", "workspace.recovery-A.json.bak",
                                     ".hidden", ".workspace.json.backup"}));
    EXPECT_FALSE(m_store.exists());
}

// Cut-off saves leave hidden copies of the workspace; only those, by their exact name, go. A
// user's own hidden copy, named in the form temporaries once had, stays.
TEST_F(WorkspaceStoreTest, RemovesOnlyTheTemporariesOfInterruptedWrites) {
    EXPECT_EQ(m_store.removeInterruptedWrites(), 0u) << "a missing folder is fine";
    fs::create_directories(m_folder);
    const std::string partial = ".quillbrook-partial-";
    // The accepted form is a dot, the full name of a workspace file, the mark and then six letters
    // or digits.
    const std::set<std::string> removed = {".workspace.json" + partial + "Ab12Cd",
                                           ".workspace.backup.json" + partial + "x9Y8z7",
                                           ".workspace.recovery-A.json" + partial + "000000"};
    // Several miss that form by one point: no ending, five or seven characters, a dash among the
    // six, no leading dot or two of them, another file's name, a mark without its last dash.
    const std::set<std::string> kept = {"workspace.json",
                                        "workspace.backup.json",
                                        "workspace.recovery-A.json",
                                        ".workspace.json",
                                        ".workspace.json" + partial,
                                        ".workspace.json" + partial + "Ab12C",
                                        ".workspace.json" + partial + "Ab12Cde",
                                        ".workspace.json" + partial + "Ab-2Cd",
                                        "workspace.json" + partial + "Ab12Cd",
                                        ".settings.json" + partial + "Ab12Cd",
                                        "..workspace.json" + partial + "Ab12Cd",
                                        ".notes.txt" + partial + "Ab12Cd",
                                        ".workspace.json.Ab12Cd",
                                        ".workspace.json.backup",
                                        ".workspace.json.quillbrook-partialAb12Cd",
                                        ".hidden"};
    for (const std::set<std::string>* names : {&removed, &kept})
        for (const std::string& name : *names)
            writeText(m_folder / name, "x");
    // Named like a temporary but not one of ours: a folder, and a link to a file elsewhere.
    fs::create_directories(m_folder / (".workspace.json" + partial + "Dir123") / "inside");
    // Dir123 and Link12 have six characters each, so the names match and only the kind of entry
    // keeps them.
    writeText(m_root.path() / "elsewhere", "x");
    fs::create_symlink(m_root.path() / "elsewhere", m_folder / (".workspace.json" + partial + "Link12"));

    EXPECT_EQ(m_store.removeInterruptedWrites(), removed.size());
    std::set<std::string> expected = kept;
    expected.insert({".workspace.json" + partial + "Dir123", ".workspace.json" + partial + "Link12"});
    EXPECT_EQ(entriesOf(m_folder), expected);
    EXPECT_TRUE(fs::exists(m_root.path() / "elsewhere"));
}

// "workspace.json" kept as a link into a dotfiles folder stays a link through saves and a
// restore: the file it leads to holds the workspace, the backup and the recovery copy are made
// from it, and a save cut off there leaves its temporary there, where the next start removes it.
TEST_F(WorkspaceStoreTest, AWorkspaceKeptAsALinkStaysOne) {
    const fs::path dotfiles = m_root.path() / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(m_folder);
    fs::create_symlink(dotfiles / "quillbrook.json", m_store.file());
    EXPECT_FALSE(m_store.exists()) << "a link to nothing is no workspace yet";

    const Workspace first = workspaceNamed("First");
    const Workspace second = workspaceNamed("Second");
    m_store.save(first);
    m_store.save(second);
    // symlink_status looks at the entry itself. A save that renamed its temporary over
    // workspace.json would have left a regular file here and cut the tie to the dotfiles folder.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_store.file())));
    EXPECT_EQ(Workspace::decode(test::readFile(dotfiles / "quillbrook.json")), second);
    EXPECT_EQ(m_store.load(), second);
    EXPECT_EQ(Workspace::decode(test::readFile(m_store.backup())), first);

    EXPECT_EQ(m_store.restoreBackup(), first);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_store.file())));
    EXPECT_EQ(Workspace::decode(test::readFile(dotfiles / "quillbrook.json")), first);
    const std::vector<fs::path> copies = recoveryCopies(m_folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Workspace::decode(test::readFile(copies[0])), second);

    // Named after the link's target, not after workspace.json, since the temporary stands beside
    // the file it would have replaced.
    const std::string partial = ".quillbrook.json.quillbrook-partial-Ab12Cd";
    writeText(dotfiles / partial, "cut off");
    writeText(dotfiles / "notes.txt", "mine");
    EXPECT_EQ(m_store.removeInterruptedWrites(), 1u);
    EXPECT_EQ(entriesOf(dotfiles), (std::set<std::string>{"quillbrook.json", "notes.txt"}));
}

// A loop of links in the workspace's place is there, and unreadable, as a FIFO or a folder is: not
// taken for a first start and saved over.
TEST_F(WorkspaceStoreTest, ALoopOfLinksIsAnUnreadableWorkspace) {
    fs::create_directories(m_folder);
    // The relative target is looked up from the link's own folder, so the link points at itself.
    // Following it ends in an error, unlike a link to nothing, which exists() reports as absent.
    fs::create_symlink("workspace.json", m_store.file());
    EXPECT_TRUE(m_store.exists());
    EXPECT_THROW(m_store.load(), std::system_error);
    EXPECT_THROW(m_store.save(workspaceNamed("New")), std::system_error);
    EXPECT_EQ(fs::read_symlink(m_store.file()), "workspace.json");
}

// Erase deletes the data where a link leads, not only the link, and leaves the link as the user
// made it; a link to nothing or a loop holds no data and goes. Nothing beside the target is touched.
TEST_F(WorkspaceStoreTest, EraseDeletesWhatALinkLeadsTo) {
    const fs::path dotfiles = m_root.path() / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(m_folder);
    fs::create_symlink(dotfiles / "quillbrook.json", m_store.file());
    fs::create_symlink(dotfiles / "gone.json", m_store.backup());
    m_store.save(workspaceNamed("Mine"));
    writeText(dotfiles / "notes.txt", "mine");
    ASSERT_TRUE(fs::exists(dotfiles / "quillbrook.json"));

    m_store.erase();
    EXPECT_EQ(entriesOf(dotfiles), (std::set<std::string>{"notes.txt"}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_store.file())));
    EXPECT_FALSE(m_store.exists());
    const Workspace fresh = workspaceNamed("Fresh");
    m_store.save(fresh);
    EXPECT_EQ(Workspace::decode(test::readFile(dotfiles / "quillbrook.json")), fresh);

    fs::remove(m_store.file());
    fs::create_symlink("workspace.json", m_store.file());
    EXPECT_NO_THROW(m_store.erase());
    // Asks about the link itself, as following a loop would give an error instead of an answer.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_store.file())));
}

TEST_F(WorkspaceStoreTest, EraseStopsAtTheFirstFileItCannotDelete) {
    fs::create_directories(m_folder / "workspace.json" / "inside"); // a folder that is not empty
    writeText(m_store.backup(), "x");
    EXPECT_THROW(m_store.erase(), std::system_error);
    EXPECT_TRUE(fs::exists(m_folder / "workspace.json" / "inside"));
}

} // namespace
} // namespace quillbrook
