/*
 * Checks what the model makes of the state it finds when it is built. A test first seeds the
 * settings store, the workspace file or both, then calls harness.build() and compares the model
 * with what was seeded and with what now lies on disk. The cases run from a first launch through
 * migration of older entries to damaged data, where the rule is that unreadable workspace data is
 * left as it is and an error is shown instead. Settings, focus sessions, refresh schedules and
 * project folders are read back in the same way. Seeding has to come before the build, since this
 * is when the model reads.
 */
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/workspace/ProjectFolder.h"
#include "support/ModelHarness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace quillbrook {
namespace {

using test::ModelHarness;

// Unlike a fixture that builds its model in SetUp, this one leaves the build to each test, because
// the state has to be seeded first. Building again on the same harness plays the part of the next
// launch.
class AppModelStartupTest : public ::testing::Test {
protected:
    // Writes the bytes directly, past the store's own encoding, so that a test can plant content
    // the store would not produce. The directory is made first because a file stream does not
    // create it.
    void writeWorkspaceFile(const std::string& bytes) {
        std::filesystem::create_directories(harness.store->directory());
        std::ofstream(harness.store->file(), std::ios::binary) << bytes;
    }
    // A missing key gives a JSON null, which is not equal to an empty object. Tests rely on this
    // to tell a record that was written empty from one that was not written.
    nlohmann::json stored(const std::string& key) {
        const auto text = harness.defaults->jsonText(key);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    ModelHarness harness;
};

// The first project is named in the user's language when it is made; from then on the name is
// the user's text and stays as stored, whatever the language.
TEST_F(AppModelStartupTest, TheFirstProjectIsNamedInTheLanguageOfItsMaking) {
    harness.defaults->setString("language", "es");
    ModelCore& model = harness.build();
    EXPECT_EQ(model.workspace().selected().name, "Mi primer proyecto");
    // Loaded from the file again, so the name is known to have been saved and not just shown.
    EXPECT_EQ(harness.store->load().selected().name, "Mi primer proyecto");

    // Changes the stored language between two builds. The project already exists by then, so its
    // Spanish name must survive in a model that runs in English.
    harness.defaults->setString("language", "en");
    ModelCore& reopened = harness.build();
    EXPECT_EQ(reopened.workspace().selected().name, "Mi primer proyecto");

    // An erase makes a new one, in the language of that moment.
    reopened.eraseLocalData();
    harness.deliver();
    EXPECT_EQ(reopened.workspace().selected().name, "My first project");
    // Assigned before the erase, so the project which the erase creates takes the Spanish name.
    // The earlier erase gave the English one.
    reopened.settings().setLanguage("es");
    reopened.eraseLocalData();
    harness.deliver();
    EXPECT_EQ(reopened.workspace().selected().name, "Mi primer proyecto");
}

// With nothing stored, the start creates one project, saves it to the file at once and asks for
// the guided setup, without reporting a storage error.
TEST_F(AppModelStartupTest, FirstLaunchSavesOneProjectAndAsksForTheGuidedSetup) {
    ModelCore& model = harness.build();

    ASSERT_EQ(model.workspace().projects().size(), 1u);
    EXPECT_EQ(model.workspace().selected().name, "My first project");
    // A project made by a first launch uses its own id as the name of its credential account. One
    // migrated from the older keys uses a fixed account name instead.
    EXPECT_EQ(model.workspace().selected().credentialAccount(), model.workspace().selectedID().text());
    ASSERT_TRUE(harness.store->exists());
    EXPECT_EQ(harness.store->load(), model.workspace());
    EXPECT_TRUE(model.showOnboarding());
    EXPECT_EQ(model.storageError(), std::nullopt);
    EXPECT_EQ(model.settings().language(), "system");
    EXPECT_EQ(model.settings().panelSize(), PanelSize::regular);
    EXPECT_FALSE(model.settings().automaticRefresh());
    EXPECT_EQ(model.settings().notificationPreferences(), NotificationPreferences{});
    // The two schedule records are written at start even when there is nothing in them, unlike the
    // settings checked below, which stay absent until assigned.
    EXPECT_EQ(stored("refresh.github.v1"), nlohmann::json::object());
    EXPECT_EQ(stored("refresh.vercel.v1"), nlohmann::json::object());
    // No setting is written back at start.
    EXPECT_FALSE(harness.defaults->contains("language"));
    EXPECT_FALSE(harness.defaults->contains("automaticRefresh"));

    // The clock runs, one second at a time, for as long as the model lives.
    const std::size_t pending = harness.scheduler.pendingCount();
    // At least the clock's next tick is waiting. The exact number is not fixed here, as other work
    // may be scheduled too.
    EXPECT_GE(pending, 1u);
    harness.scheduler.advance(5);
    // After five one-second ticks the count is the same: each tick is replaced by one successor,
    // neither lost nor piling up.
    EXPECT_EQ(harness.scheduler.pendingCount(), pending);
    harness.model.reset();
    // Destroying the model must withdraw its scheduled work, or a later tick would call into an
    // object that is gone.
    EXPECT_EQ(harness.scheduler.pendingCount(), 0u);
}

// A save cut off in an earlier run left a hidden copy of the workspace: the start removes it.
TEST_F(AppModelStartupTest, TheStartRemovesTemporariesOfInterruptedSaves) {
    // This first build makes the directory and a valid workspace file. The model is then destroyed
    // so that the files below are planted between two launches.
    harness.build();
    harness.model.reset();
    // What marks a file as the program's own temporary is the quillbrook-partial part of its name.
    // The three files below resemble it in prefix or suffix but lack that part, so they must be
    // kept.
    const std::filesystem::path leftover =
        harness.store->directory() / ".workspace.json.quillbrook-partial-k1LL3d";
    // The user's own files, one of them named as temporaries once were.
    const std::filesystem::path others[] = {harness.store->directory() / "workspace.json.k1LL3d",
                                            harness.store->directory() / ".workspace.json.backup",
                                            harness.store->directory() / ".workspace.json.k1LL3d"};
    std::ofstream(leftover, std::ios::binary) << "{}";
    for (const auto& path : others)
        std::ofstream(path, std::ios::binary) << "{}";
    harness.build();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    for (const auto& path : others)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // The cleanup must not take the workspace file itself, whose name the leftover contains.
    EXPECT_TRUE(harness.store->exists());
}

// Forcing shows the setup whatever else is stored. Without it, the setup appears if it was not
// completed and the project is still untouched.
TEST_F(AppModelStartupTest, GuidedSetupRule) {
    struct Case {
        const char* name;
        // An empty optional means the key is not written at all, which is different from storing
        // false.
        std::optional<bool> complete;
        std::optional<bool> forced;
        bool touchedProject;
        bool shown;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, false, true},
        {"completed", true, std::nullopt, false, false},
        {"completed but forced", true, true, false, true},
        {"project already has a note", std::nullopt, std::nullopt, true, false},
        {"forced with a used project", std::nullopt, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, since a build saves a workspace that would no longer
        // count as a first launch for the next case.
        ModelHarness h;
        if (c.complete)
            h.defaults->setBool("onboardingComplete", *c.complete);
        if (c.forced)
            h.defaults->setBool("onboardingForced", *c.forced);
        // The scratchpad is one of the older single-project keys. The migration turns it into the
        // project's note, and this makes the project count as used.
        if (c.touchedProject)
            h.defaults->setString("scratchpad", "ideas");
        EXPECT_EQ(h.build().showOnboarding(), c.shown) << c.name;
    }
}

// The text is cut off in the middle of the project list and so is not valid JSON. The model shows
// a placeholder project in its place, and that placeholder must not reach the disk.
TEST_F(AppModelStartupTest, DamagedWorkspaceFileGivesThePlaceholderAndIsNeverOverwritten) {
    const std::string damaged = "{\"version\": 1, \"projects\": [trunc";
    writeWorkspaceFile(damaged);
    // Forcing the guided setup normally wins, so this shows that a storage error outranks it: the
    // setup stays hidden below.
    harness.defaults->setBool("onboardingForced", true);

    ModelCore& model = harness.build();

    EXPECT_EQ(model.storageError(), std::string(ModelCore::kUnreadableWorkspaceFileError));
    ASSERT_EQ(model.workspace().projects().size(), 1u);
    EXPECT_EQ(model.workspace().selected().name, "My first project");
    EXPECT_FALSE(model.showOnboarding());

    // Edits and saves are refused while the error stands.
    model.setNote("typed anyway");
    model.saveWorkspace(false);
    EXPECT_FALSE(model.addProject("Another"));
    // Gives a delayed save of the note time to run, in case one was scheduled in spite of the
    // refusal.
    harness.scheduler.advance(2);
    // Compares the bytes, so even a rewrite with equivalent content would be noticed. The missing
    // backup tells the same from the other side.
    EXPECT_EQ(test::readFile(harness.store->file()), damaged);
    EXPECT_FALSE(std::filesystem::exists(harness.store->backup()));
}

// What stands in the workspace's place and cannot be read is told as unreadable, whatever it is,
// and left as it is: no first start is made over it, and no save fails against it.
TEST(AppModelUnreadablePlaceTest, WhatCannotBeReadInTheWorkspacesPlaceIsToldAsUnreadable) {
    namespace fs = std::filesystem;
    // Each row pairs a way to put something unreadable in place with a check that it is still
    // there. The checks look at the entry itself and do not follow links, because following the
    // looping one would fail.
    const struct {
        const char* what;
        void (*make)(const fs::path& file);
        bool (*kept)(const fs::path& file);
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); },
         [](const fs::path& file) { return fs::is_directory(fs::symlink_status(file)); }},
        {"a FIFO", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); },
         [](const fs::path& file) { return fs::is_fifo(fs::symlink_status(file)); }},
        {"a loop of links", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         [](const fs::path& file) { return fs::read_symlink(file) == file.filename(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ModelHarness harness;
        fs::create_directories(harness.store->directory());
        // The FIFO has no writer, so an ordinary blocking open for reading would wait forever.
        // That the build returns at all is part of what this row checks. The looping link names
        // itself as its target and cannot be opened either.
        row.make(harness.store->file());

        ModelCore& model = harness.build();
        harness.deliver();
        EXPECT_EQ(model.storageError(), std::string(ModelCore::kUnreadableWorkspaceFileError));
        model.setNote("typed anyway");
        harness.scheduler.advance(2);
        harness.deliver();
        // Still the same text after an edit and two seconds: a save attempted against the obstacle
        // would have replaced it with an error of its own.
        EXPECT_EQ(model.storageError(), std::string(ModelCore::kUnreadableWorkspaceFileError));
        EXPECT_TRUE(row.kept(harness.store->file()));
        EXPECT_FALSE(fs::exists(harness.store->backup()));
    }
}

// A workspace kept in the settings is copied to the file, and the old entry is left where it was.
// The project carries a note and a repository, and the guided setup is not shown.
TEST_F(AppModelStartupTest, StoredWorkspaceEntryMigratesToTheFileAndStays) {
    Workspace old(WorkspaceProject("Shop", "acme/shop", "notes", "", false));
    ASSERT_TRUE(harness.defaults->setJsonText("workspace.v1", old.encode()));

    ModelCore& model = harness.build();

    EXPECT_EQ(model.workspace(), old);
    EXPECT_EQ(harness.store->load(), old);
    EXPECT_TRUE(harness.defaults->contains("workspace.v1"));
    EXPECT_FALSE(model.showOnboarding());
}

// Passing false builds the model without a workspace store. The same data then goes to the
// settings entry, and no file appears.
TEST_F(AppModelStartupTest, WithoutAStoreTheWorkspaceLivesInTheSettings) {
    // The id is copied out, since the second build replaces the model it came from. Finding the
    // same id later shows that the project was read and not made afresh.
    const Uuid first = harness.build(false).workspace().selectedID();
    ASSERT_TRUE(harness.defaults->jsonText("workspace.v1"));
    EXPECT_EQ(Workspace::decode(*harness.defaults->jsonText("workspace.v1")),
              harness.model->core().workspace());
    EXPECT_FALSE(harness.store->exists());

    // The next launch reads it back.
    EXPECT_EQ(harness.build(false).workspace().selectedID(), first);
}

// The entry is valid JSON, but its project list is empty, and this is refused as unreadable. The
// error differs from the one for a damaged file, so the user can be told which of the two places
// is at fault.
TEST_F(AppModelStartupTest, DamagedStoredWorkspaceEntryGivesTheSecondTextAndStaysUntouched) {
    ASSERT_TRUE(harness.defaults->setJsonText("workspace.v1", R"({"version": 1, "projects": []})"));
    const auto before = harness.defaults->jsonText("workspace.v1");

    ModelCore& model = harness.build();

    EXPECT_EQ(model.storageError(), std::string(ModelCore::kUnreadableStoredWorkspaceError));
    EXPECT_EQ(model.workspace().selected().name, "My first project");
    EXPECT_EQ(harness.defaults->jsonText("workspace.v1"), before);
    // A placeholder saved to the file would be found by the next launch and would hide the entry
    // that still holds the original data.
    EXPECT_FALSE(harness.store->exists());
    EXPECT_FALSE(model.showOnboarding());
}

// Three separate keys are gathered into one project, whose name is the part of the repository
// after the slash: octo/site gives site. The account is personal-token and not the project's id,
// as it is for a new project.
TEST_F(AppModelStartupTest, OlderSingleProjectKeysBecomeOneProjectWithTheOlderAccount) {
    harness.defaults->setString("repository", "octo/site");
    harness.defaults->setString("scratchpad", "remember the milk");
    harness.defaults->setString("focusIntent", "ship it");

    ModelCore& model = harness.build();

    const WorkspaceProject& project = model.workspace().selected();
    EXPECT_EQ(project.name, "site");
    EXPECT_EQ(project.githubRepository, "octo/site");
    EXPECT_EQ(project.note, "remember the milk");
    EXPECT_EQ(project.focusIntent, "ship it");
    EXPECT_EQ(project.credentialAccount(), "personal-token");
    EXPECT_EQ(model.note(), "remember the milk");
    EXPECT_EQ(model.focusIntent(), "ship it");
    EXPECT_FALSE(model.showOnboarding());
    EXPECT_EQ(harness.store->load(), model.workspace());
}

// The name is derived from the repository, then trimmed and checked. If it does not pass, the
// default name is used, but the migration still goes through without an error.
TEST(AppModelMigrationTest, ADerivedNameMustPassTheProjectNameRule) {
    struct Case {
        const char* repository;
        const char* name;
    };
    // Without a slash the whole text serves as the name, so solo stays solo. The long case has 42
    // letters after the slash, two over the limit. The padded case is trimmed before it is judged
    // and therefore passes.
    for (const Case& c : {Case{"octo/site", "site"}, Case{"solo", "solo"},
                          // Nothing after the slash, a name over 40 characters, a line break.
                          Case{"octo/", "My first project"},
                          Case{"octo/abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", "My first project"},
                          Case{"octo/two\nlines", "My first project"}, Case{"octo/  padded ", "padded"}}) {
        SCOPED_TRACE(c.repository);
        ModelHarness harness;
        const std::string repository = c.repository;
        harness.defaults->setString("repository", repository);
        ModelCore& model = harness.build();
        EXPECT_EQ(model.workspace().selected().name, c.name);
        // Just the name is adjusted. The repository is kept exactly as stored, with its spaces or
        // line break, also where the name fell back to the default.
        EXPECT_EQ(model.workspace().selected().githubRepository, repository);
        EXPECT_FALSE(model.storageError().has_value());
        EXPECT_EQ(harness.store->load(), model.workspace()) << "the migrated workspace is saved";
    }
}

// A backup without its main file means that a workspace existed before. Treating this as a first
// launch would save a placeholder, and a later save could then replace the last good copy.
TEST_F(AppModelStartupTest, MissingFileBesideItsBackupIsNoFirstRunAndWritesNothing) {
    const std::string backup = Workspace(WorkspaceProject("Shop", "acme/shop", "notes", "", false)).encode();
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->backup(), std::ios::binary) << backup;
    harness.defaults->setString("repository", "octo/site"); // older keys are not migrated over it

    ModelCore& model = harness.build();

    EXPECT_EQ(model.storageError(), std::string(ModelCore::kUnreadableWorkspaceFileError));
    EXPECT_EQ(model.workspace().selected().name, "My first project");
    EXPECT_FALSE(model.showOnboarding());
    model.setNote("typed anyway");
    // Waits for a delayed save and then asks for one directly, so both ways of writing are tried
    // before the file is checked.
    harness.scheduler.advance(2);
    model.saveWorkspace(false);
    EXPECT_FALSE(harness.store->exists()) << "no placeholder is written";
    EXPECT_EQ(test::readFile(harness.store->backup()), backup);
    EXPECT_EQ(harness.store->restoreBackup().selected().name, "Shop") << "restoring is the way out";
}

// A sample project saved earlier is dropped at start, and the file is rewritten without it.
TEST_F(AppModelStartupTest, SampleProjectsAreRemovedAndTheResultSaved) {
    Workspace withSample(WorkspaceProject("Mine", "", "", "", false));
    withSample.add("Sample");
    // The project just added is the selected one, so the flag lands on Sample and not on Mine. Its
    // removal also has to move the selection back to a project that remains.
    withSample.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    harness.store->save(withSample);

    ModelCore& model = harness.build();

    ASSERT_EQ(model.workspace().projects().size(), 1u);
    EXPECT_EQ(model.workspace().selected().name, "Mine");
    EXPECT_EQ(harness.store->load(), model.workspace());
}

// The session was started 1500 seconds, or 25 minutes, before a deadline that passed an hour ago.
// The log entry must carry that deadline and not the time of the launch.
TEST_F(AppModelStartupTest, FocusSessionThatRanOutWhileClosedIsLoggedAtItsDeadline) {
    const Date now = harness.scheduler.now();
    const Date deadline = now - Seconds(3600);
    FocusSession running(25);
    running.start(deadline - Seconds(1500));
    // Confirms the arithmetic of the seeded session, so that a failure further down points at the
    // model and not at the setup.
    ASSERT_EQ(running.deadline(), deadline);
    ASSERT_TRUE(harness.defaults->setJsonText("focus", running.toJson().dump()));

    ModelCore& model = harness.build();

    EXPECT_EQ(model.focus().phase(), FocusSession::Phase::completed);
    ASSERT_EQ(model.focusLog().records().size(), 1u);
    EXPECT_EQ(model.focusLog().records()[0].minutes, 25);
    EXPECT_EQ(model.focusLog().records()[0].finishedAt, deadline);
    // Both the completed session and its log entry are saved during the start. Otherwise the next
    // launch would find the session still running and log it a second time.
    EXPECT_EQ(FocusSession::fromJson(stored("focus")), model.focus());
    EXPECT_EQ(FocusLog::fromJson(stored("focus.log.v1")), model.focusLog());
}

// The paused session began 7200 seconds ago and was stopped after 200. Had it run on, its 25
// minutes would have ended 5700 seconds ago, so a check that looked at the start time alone would
// wrongly complete it.
TEST_F(AppModelStartupTest, PausedOrReadySessionsAreLeftAlone) {
    FocusSession paused(25);
    paused.start(harness.scheduler.now() - Seconds(7200));
    paused.pause(harness.scheduler.now() - Seconds(7000));
    for (const FocusSession& session : {paused, FocusSession(40)}) {
        ModelHarness h;
        ASSERT_TRUE(h.defaults->setJsonText("focus", session.toJson().dump()));
        ModelCore& model = h.build();
        EXPECT_EQ(model.focus(), session);
        EXPECT_TRUE(model.focusLog().records().empty());
        // Checks for the key itself: not even an empty log is written when nothing has finished.
        EXPECT_FALSE(h.defaults->contains("focus.log.v1"));
    }
}

// The key is no valid id and the value is no schedule. The record is dropped and overwritten with
// an empty object, in contrast to a damaged workspace, which is preserved.
TEST_F(AppModelStartupTest, UndecodableScheduleRecordIsReplacedByAnEmptyMap) {
    ASSERT_TRUE(harness.defaults->setJsonText("refresh.github.v1", R"({"not-a-uuid": 3})"));
    ModelCore& model = harness.build();
    EXPECT_TRUE(model.channel(ConnectedProvider::github()).schedules().empty());
    EXPECT_EQ(stored("refresh.github.v1"), nlohmann::json::object());
}

TEST_F(AppModelStartupTest, StoredSchedulesAreReadBack) {
    // A random id that belongs to no project in the workspace. Its schedule is read back all the
    // same, so the start does not filter the records by known projects.
    const Uuid id = Uuid::random();
    RefreshSchedule schedule;
    schedule.failed(harness.scheduler.now(), std::nullopt, true);
    ASSERT_TRUE(
        harness.defaults->setJsonText("refresh.vercel.v1", refreshSchedulesToJson({{id, schedule}}).dump()));
    EXPECT_EQ(harness.build().channel(ConnectedProvider::vercel()).schedules(),
              (RefreshSchedules{{id, schedule}}));
}

// Each bad entry falls back on its own without spoiling its neighbours, and none of them stops the
// start.
TEST_F(AppModelStartupTest, StoredSettingsOfTheWrongKindReadAsDefaults) {
    SettingsStore& d = *harness.defaults;
    d.setString("panelSize", "huge");
    // The value differs from the accepted one by its capital letter alone, so the comparison is
    // case-sensitive and the style falls back to tabs.
    d.setString("navigationStyle", "Sidebar");
    d.setDouble("compactStyle", 3);
    // Of the right kind but not a known choice: the setting keeps the name, and the palette paints
    // mint.
    d.setString("accentColor", "teal");
    d.setString("showDeployCard", "no");
    // A valid entry among the bad ones, to show that good values are still taken.
    d.setBool("showFocusCard", false);
    d.setString("hoverDelay", "fast");
    d.setString("soundVolume", "loud");
    d.setDouble("language", 2);
    d.setString("sectionOrder", "Overview");
    d.setString("automaticRefresh", "yes");
    // Valid JSON that lacks the other fields. The preferences fall back as a whole, so even the
    // enabled flag given here is lost.
    ASSERT_TRUE(d.setJsonText("notifications.preferences.v1", R"({"enabled": true})"));
    ASSERT_TRUE(d.setJsonText("focus", R"({"phase": "sprinting"})"));

    ModelCore& model = harness.build();

    EXPECT_EQ(model.settings().panelSize(), PanelSize::regular);
    EXPECT_EQ(model.settings().navigationStyle(), NavigationStyle::tabs);
    EXPECT_EQ(model.settings().compactStyle(), CompactStyle::status);
    EXPECT_EQ(model.settings().accentColor(), "teal");
    EXPECT_EQ(Palette::accentChoice(), AccentChoice::mint);
    EXPECT_TRUE(model.settings().showDeployCard());
    EXPECT_FALSE(model.settings().showFocusCard());
    EXPECT_EQ(model.settings().hoverDelay(), 0.25);
    EXPECT_EQ(model.settings().soundVolume(), 0.5);
    EXPECT_EQ(model.settings().language(), "system");
    EXPECT_TRUE(model.settings().sectionOrder().empty());
    // Only the automatic-refresh switch is read leniently.
    EXPECT_TRUE(model.settings().automaticRefresh());
    EXPECT_EQ(model.settings().notificationPreferences(), NotificationPreferences{});
    // An unknown phase discards the stored session, and a fresh one of 25 minutes takes its place.
    EXPECT_EQ(model.focus(), FocusSession(25));
    // Bad entries stay stored until the setting is next assigned.
    EXPECT_EQ(d.stringValue("panelSize"), "huge");
}

// No setter is called here, so the accent, the scale and the sound player must take their values
// from the store while the model is built.
TEST_F(AppModelStartupTest, StoredSettingsAreReadAndTheThemeFollowsThem) {
    SettingsStore& d = *harness.defaults;
    d.setString("panelSize", "compact");
    d.setString("navigationStyle", "sidebar");
    d.setString("compactStyle", "minimal");
    d.setString("accentColor", "violet");
    d.setDouble("hoverDelay", 5);
    d.setStringList("hiddenSections", {"Notes", "Focus"});
    d.setBool("soundEnabled", false);
    d.setDouble("soundVolume", 0.8);

    ModelCore& model = harness.build();

    EXPECT_EQ(model.settings().panelSize(), PanelSize::compact);
    EXPECT_EQ(model.settings().navigationStyle(), NavigationStyle::sidebar);
    EXPECT_EQ(model.settings().compactStyle(), CompactStyle::minimal);
    EXPECT_EQ(Palette::accentChoice(), AccentChoice::violet);
    EXPECT_DOUBLE_EQ(Metrics::scale(), 0.92);
    EXPECT_TRUE(Metrics::isCompact());
    EXPECT_EQ(model.settings().hoverDelay(), 5);
    EXPECT_EQ(model.settings().hiddenSections(), (std::set<std::string>{"Focus", "Notes"}));
    EXPECT_FALSE(model.sounds().enabled);
    EXPECT_EQ(model.sounds().volume, 0.8);
    EXPECT_FALSE(model.demoData());
}

TEST_F(AppModelStartupTest, SoundsAreQuietInTheNotificationQuietHours) {
    // The harness clock starts at 22:13 UTC, inside the default quiet hours (22 to 8).
    ModelCore& model = harness.build();
    EXPECT_TRUE(model.sounds().isQuiet());
    NotificationPreferences preferences;
    // Switching the quiet hours off takes effect at once on the running model, with the clock
    // still at the same hour.
    preferences.quietHours = false;
    model.settings().setNotificationPreferences(preferences);
    EXPECT_FALSE(model.sounds().isQuiet());
}

TEST_F(AppModelStartupTest, FolderOfTheSelectedProjectIsReadAtStart) {
    const auto site = harness.folder.path() / "site";
    std::filesystem::create_directories(site / ".git");
    // A hand-written config is enough, as the repository is worked out from the remote's address,
    // with the host and the .git ending removed.
    std::ofstream(site / ".git" / "config") << "[remote \"origin\"]\n\turl = git@github.com:octo/site.git\n";
    Workspace linked(WorkspaceProject("Site", "", "", "", false));
    linked.updateSelected([&](WorkspaceProject& p) {
        // The bookmark and the plain path are both set on the project and saved through the store,
        // so the model meets the link as a later launch would.
        p.folderBookmark = ProjectFolder::bookmark(site);
        p.folderPath = site.string();
    });
    harness.store->save(linked);

    // Read straight after the build, without advancing the clock, so the detection must be
    // complete by the time build() returns.
    EXPECT_EQ(harness.build().facets().projects.detectedRepository(), "octo/site");
}

} // namespace
} // namespace quillbrook
