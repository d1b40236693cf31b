/*
 * Drives a ModelCore through edits of notes, snippets and projects and checks two sides of each
 * result: the workspace in memory and what the store reads back from disk. Time stands still
 * unless a test moves it: harness.scheduler.advance() lets the quiet period after an edit run out,
 * and harness.deliver() brings in answers from the storage worker. Text edits wait for that quiet
 * period, while adding, renaming, selecting or removing a project saves without it. The limit
 * tests pair a value at the limit with one just over it, and check that a refusal leaves the
 * stored state as it was.
 */
#include "app/model/KeyringOutcome.h"
#include "core/text/MarkLimit.h"
#include "core/workspace/WorkspaceError.h"
#include "support/MarkedText.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quillbrook {
namespace {

using test::ModelHarness;
using Provider = KeychainStore::Provider;

class AppModelEditingTest : public ::testing::Test {
protected:
    // The language is set before the model is built because tests compare with English names such
    // as "New project 3".
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
    }
    // Dereferences harness.model, so it must not be called after a test resets the model, until
    // build() has made another.
    ModelCore& model() { return harness.model->core(); }
    // Reads the workspace afresh from the store, so it shows what was written, not what the model
    // holds. It needs no model and still works after the model is destroyed.
    Workspace saved() const { return harness.store->load(); }
    // Turns the store's folder into a file, so that every later save fails.
    void breakStore() {
        // The folder has to go first: an output stream cannot open a path that is a directory, and
        // the plain file must take exactly that path to block later saves.
        std::filesystem::remove_all(harness.store->directory());
        std::ofstream(harness.store->directory()) << "not a folder";
    }
    // The fake keyring's items are keyed by service name and account, so tests need this name to
    // look a key up directly.
    std::string keyService(Provider provider) const { return harness.keychain->serviceName(provider); }

    ModelHarness harness;
};

// The edits fall at 0.0, 0.1 up to 0.9 s and the loop ends at 1.0 s. That is longer than the quiet
// period, so a timer that did not restart on each edit would already have saved an earlier draft.
// The two advances after it reach 0.34 s and 0.36 s after the last edit, which places the quiet
// period between them.
TEST_F(AppModelEditingTest, BurstOfEditsEndsInOneSaveAfterTheQuietPeriod) {
    for (int i = 0; i < 10; ++i) {
        model().setNote("draft " + std::to_string(i));
        harness.scheduler.advance(0.1);
    }
    EXPECT_TRUE(model().hasPendingSave());
    EXPECT_EQ(saved().selected().note, "");
    harness.scheduler.advance(0.24); // 0.34 s after the last edit
    EXPECT_EQ(saved().selected().note, "");
    harness.scheduler.advance(0.02);
    EXPECT_EQ(saved().selected().note, "draft 9");
    EXPECT_FALSE(model().hasPendingSave());
}

TEST_F(AppModelEditingTest, ImmediateSaveSupersedesTheWaitingOne) {
    model().setFocusIntent("ship the beta");
    ASSERT_TRUE(model().hasPendingSave());
    // Neither the scheduler nor deliver() runs after this call, so the write is finished when it
    // returns, and the waiting save is dropped with it.
    model().saveWorkspace(false);
    EXPECT_FALSE(model().hasPendingSave());
    EXPECT_EQ(saved().selected().focusIntent, "ship the beta");
}

TEST_F(AppModelEditingTest, WithoutAStoreTheSaveWritesTheSettingsEntry) {
    // The fixture's model already has a store, so this test needs a harness of its own, built
    // without one.
    ModelHarness h;
    ModelCore& m = h.build(false);
    m.setNote("kept in settings");
    m.saveWorkspace(false);
    EXPECT_EQ(Workspace::decode(*h.defaults->jsonText("workspace.v1")).selected().note, "kept in settings");
    EXPECT_FALSE(h.store->exists());
}

TEST_F(AppModelEditingTest, FailedSaveSetsTheStorageErrorAndStopsLaterSaves) {
    breakStore();
    model().setNote("not lost");
    // One second is well past the quiet period, so the save has certainly started. Its failure is
    // known to the model only after the delivery that follows.
    harness.scheduler.advance(1);
    harness.deliver(); // the write's answer comes back from the storage worker
    EXPECT_EQ(model().storageError(), std::string(ModelCore::kSaveFailedError));
    EXPECT_EQ(model().workspace().selected().note, "not lost");

    // From now on nothing is saved or edited.
    std::filesystem::remove(harness.store->directory());
    // The file that blocked the folder is gone, so a write could now succeed. That the store still
    // does not exist afterwards shows that the model itself has stopped saving.
    model().saveWorkspace(false);
    model().saveWorkspace(true);
    harness.scheduler.advance(1);
    EXPECT_FALSE(harness.store->exists());
    const Workspace before = model().workspace();
    EXPECT_FALSE(model().addProject("Second"));
    EXPECT_FALSE(model().renameProject("Renamed"));
    // Refused without the size-limit message: the storage error is the cause.
    EXPECT_EQ(model().addSnippet("body"), std::nullopt);
    EXPECT_EQ(model().workspaceError(), std::nullopt);
    // After a storage error the text in the field and the workspace part ways: note() follows the
    // typing so that the user's text does not vanish, while the workspace stays equal to the
    // earlier copy.
    model().setNote("typed later");
    EXPECT_EQ(model().note(), "typed later");
    EXPECT_EQ(model().workspace(), before);
}

TEST_F(AppModelEditingTest, AddRenameAndSelectProjects) {
    const Uuid first = model().workspace().selectedID();
    ASSERT_TRUE(model().addProject("Shop"));
    EXPECT_EQ(model().workspace().selected().name, "Shop");
    // A new project is selected and saved at once; no time has passed here.
    EXPECT_EQ(saved(), model().workspace());

    // Names are compared without regard to case, so "SHOP" collides with "Shop". The refusal sets
    // the message and adds nothing.
    EXPECT_FALSE(model().addProject("SHOP"));
    EXPECT_EQ(model().workspaceError(),
              std::string(WorkspaceError(WorkspaceError::Kind::duplicateName).what()));
    EXPECT_EQ(model().workspace().projects().size(), 2u);

    // A project does not collide with itself, and the accepted rename also clears the message left
    // by the refused one.
    EXPECT_TRUE(model().renameProject("Shop")); // its own name
    EXPECT_EQ(model().workspaceError(), std::nullopt);
    EXPECT_FALSE(model().renameProject("my first project"));
    EXPECT_TRUE(model().renameProject("Storefront"));
    EXPECT_EQ(saved().selected().name, "Storefront");

    model().selectProject(first);
    EXPECT_EQ(model().workspace().selectedID(), first);
    EXPECT_EQ(saved().selectedID(), first);
}

// The two names taken differ in case, yet both count: "New project" and "new project 2" are
// skipped and the next free number is 3.
TEST_F(AppModelEditingTest, UntitledProjectsCountPastTakenNames) {
    ASSERT_TRUE(model().addProject("New project"));
    ASSERT_TRUE(model().addProject("new project 2"));
    ASSERT_TRUE(model().addUntitledProject());
    EXPECT_EQ(model().workspace().selected().name, "New project 3");
}

// note() is a mirror of the selected project's note. Loading it on a switch must not pass for an
// edit: that would schedule a save, and could write one project's text into the other, which is
// why the second project's note is checked as well.
TEST_F(AppModelEditingTest, SwitchingProjectsLoadsTheMirrorsWithoutWritingBack) {
    model().setNote("first note");
    model().saveWorkspace(false);
    const Uuid first = model().workspace().selectedID();
    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_EQ(model().note(), "");
    model().selectProject(first);
    EXPECT_EQ(model().note(), "first note");
    EXPECT_FALSE(model().hasPendingSave());
    EXPECT_EQ(model().workspace().projects()[1].note, "");
}

TEST_F(AppModelEditingTest, RemovingAProjectDeletesItsKeysAndSchedules) {
    const Uuid keep = model().workspace().selectedID();
    ASSERT_TRUE(model().addProject("Doomed"));
    const Uuid doomed = model().workspace().selectedID();
    const std::string account = model().workspace().selected().credentialAccount();
    // The doomed project gets a key for each provider, and the kept project gets one under its own
    // account. The removal must therefore pick by account, not clear a whole service.
    for (const Provider provider : KeychainStore::allCases())
        harness.keychain->save("key-" + KeychainStore::rawValue(provider), provider, account);
    harness.keychain->save("kept", Provider::github, keep.text());
    model()
        .channel(ConnectedProvider::github())
        .setSchedules({{doomed, RefreshSchedule{}}, {keep, RefreshSchedule{}}});
    // This channel has a schedule for the doomed project alone, so it must end up empty, while the
    // GitHub channel keeps the other project's entry.
    model().channel(ConnectedProvider::vercel()).setSchedules({{doomed, RefreshSchedule{}}});

    model().removeProject();
    harness.deliver(); // the removal completes when its save has answered

    EXPECT_EQ(model().workspace().projects().size(), 1u);
    EXPECT_EQ(model().workspace().selectedID(), keep);
    EXPECT_EQ(saved(), model().workspace());
    // count() is used because operator[] would insert an empty item for a missing key and so
    // change the keyring being checked.
    for (const Provider provider : KeychainStore::allCases())
        EXPECT_EQ(harness.secrets->items.count({keyService(provider), account}), 0u)
            << KeychainStore::rawValue(provider);
    EXPECT_EQ((harness.secrets->items[{keyService(Provider::github), keep.text()}]), "kept");
    EXPECT_EQ(model().channel(ConnectedProvider::github()).schedules(),
              (RefreshSchedules{{keep, RefreshSchedule{}}}));
    EXPECT_TRUE(model().channel(ConnectedProvider::vercel()).schedules().empty());

    // The last project cannot be removed.
    model().removeProject();
    harness.deliver(); // the removal completes when its save has answered
    EXPECT_EQ(model().workspace().projects().size(), 1u);
}

TEST_F(AppModelEditingTest, ProjectWhoseRemovalCannotBeSavedKeepsItsKeys) {
    ASSERT_TRUE(model().addProject("Doomed"));
    const std::string account = model().workspace().selected().credentialAccount();
    harness.keychain->save("ghp_secret", Provider::github, account);
    const Workspace before = model().workspace();
    // The store is broken only now because addProject saves at once and has to succeed first.
    breakStore();

    model().removeProject();
    harness.deliver(); // the removal completes when its save has answered

    EXPECT_EQ(model().storageError(), std::string(ModelCore::kSaveFailedError));
    EXPECT_EQ(model().workspace(), before);
    // The project stays in the workspace, so its key must stay too; otherwise the user would keep
    // a project that has lost its connection.
    EXPECT_EQ((harness.secrets->items[{keyService(Provider::github), account}]), "ghp_secret");
}

// A key the keyring does not remove keeps its project, which still names the key's account; the
// keyring is asked once, not once per provider.
TEST_F(AppModelEditingTest, KeyThatCannotBeDeletedKeepsTheProject) {
    ASSERT_TRUE(model().addProject("Doomed"));
    const Workspace before = model().workspace();
    harness.secrets->failRemovalsWith = SecretStatus::kServiceFailure;

    model().removeProject();
    harness.deliver();

    EXPECT_EQ(model().workspace(), before);
    // The file must still name both projects as well, or the next start would lose the project
    // whose key is still in the keyring.
    EXPECT_EQ(saved().projects().size(), 2u);
    EXPECT_EQ(model().workspaceError(),
              KeyringOutcome::sentence(KeyringOutcome::Action::removeProject, SecretStatus::kServiceFailure));
    EXPECT_EQ(harness.secrets->removals, 1);
    // The mark of a removal under way has to be taken back on failure too, not just when the
    // project goes.
    EXPECT_FALSE(model().removingProject());
}

TEST_F(AppModelEditingTest, SnippetLimits) {
    // Fills the list to 199 directly, so that the next addSnippet makes the 200th note, the last
    // one accepted, and the one after it is refused.
    model().updateProject(false, [](WorkspaceProject& p) {
        p.snippets.emplace();
        for (int i = 0; i < 199; ++i)
            p.snippets->emplace_back("", "Text", "");
    });
    const auto added = model().addSnippet("");
    ASSERT_TRUE(added);
    EXPECT_EQ(model().workspace().selected().snippets->size(), 200u);
    EXPECT_EQ(model().workspace().selected().snippets->back().language, "Text");
    EXPECT_EQ(saved(), model().workspace());

    EXPECT_EQ(model().addSnippet(""), std::nullopt);
    EXPECT_EQ(model().workspaceError(), std::string(ModelCore::kSnippetLimitMessage));

    // Frees a place, so that the refusal below can come only from the body's size and not from the
    // count. Both limits share one message, which is why it is cleared before the next attempt.
    model().removeSnippet(*added);
    EXPECT_EQ(saved().selected().snippets->size(), 199u);
    model().setWorkspaceError(std::nullopt);
    EXPECT_EQ(model().addSnippet(std::string(100'001, 'x')), std::nullopt);
    EXPECT_EQ(model().workspaceError(), std::string(ModelCore::kSnippetLimitMessage));
    EXPECT_TRUE(model().addSnippet(std::string(100'000, 'x')));
    // The refusal was news of that one note: a note taken afterwards ends it, and leaves another
    // page's message alone.
    EXPECT_EQ(model().workspaceError(), std::nullopt);
    model().setWorkspaceError("A project with that name already exists.");
    // The 100,000-byte note brought the list back to 200, so one has to go before another can be
    // added.
    model().removeSnippet(model().workspace().selected().snippets->back().id());
    EXPECT_TRUE(model().addSnippet("kept"));
    EXPECT_EQ(model().workspaceError(), "A project with that name already exists.");
}

TEST_F(AppModelEditingTest, SnippetUpdatesAreCheckedAndSavedDebounced) {
    const Uuid id = *model().addSnippet("body");
    CodeSnippet snippet = model().workspace().selected().snippets->front();

    struct Case {
        const char* name;
        std::string title;
        std::size_t bodyBytes;
        std::size_t formattingBytes;
        bool accepted;
    };
    const Case cases[] = {
        {"101-character title", std::string(101, 't'), 4, 0, false},
        {"100 characters of two bytes each",
         [] {
             // These 100 characters take 200 bytes in UTF-8. Accepting them shows that the title
             // limit counts characters, not bytes.
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += "é";
             return s;
         }(),
         4, 0, true},
        {"body over 100 KB", "t", 100'001, 0, false},
        {"formatting over 400 KB", "t", 4, 400'001, false},
        {"at every limit", std::string(100, 't'), 100'000, 400'000, true},
    };
    for (const Case& c : cases) {
        model().setWorkspaceError(std::nullopt);
        CodeSnippet edit = snippet;
        edit.title = c.title;
        edit.body = std::string(c.bodyBytes, 'b');
        // Zero bytes stands for no formatting at all, not for an empty string.
        edit.formatting = c.formattingBytes ? std::optional<std::string>(std::string(c.formattingBytes, 'f'))
                                            : std::nullopt;
        model().updateSnippet(edit);
        harness.scheduler.advance(0.36);
        const CodeSnippet stored = saved().selected().snippets->front();
        // Works in both directions: an accepted edit must be stored whole, and a refused one must
        // leave the file different from the edit.
        EXPECT_EQ(stored == edit, c.accepted) << c.name;
        EXPECT_EQ(model().workspaceError().has_value(), !c.accepted) << c.name;
        // Takes up what the model now holds, so that each case starts from the last accepted note
        // and not from a refused edit.
        snippet = model().workspace().selected().snippets->front();
    }
    EXPECT_EQ(snippet.id(), id);
}

// The focus intention, a note's title and the body of a note the model makes are drawn in rows,
// titles and the editor: each character is kept to the marks limit as the model takes it, and the
// intention, which has no limit of its own, to a line's bytes; ordinary accented text stays as
// typed.
TEST_F(AppModelEditingTest, DrawnTextsAreCutToTheMarksLimitAsTheyAreTaken) {
    // The hostile text has far more combining marks on a character than the limit allows; the
    // bounded one has exactly the limit and is what must remain of it.
    const std::string hostile = test::withMarks(20'000);
    const std::string bounded = test::withMarks(MarkLimit::marksPerCharacter);
    const Uuid id = *model().addSnippet("body");
    const struct {
        // Each row names a way in and a way to read the result. The same reader is used on the
        // model's workspace and on the saved one, so a cut made only on saving would show up as a
        // difference.
        const char* what;
        std::function<void(const std::string&)> take;
        std::function<std::string(const Workspace&)> stored;
    } fields[] = {
        {"focus intention", [&](const std::string& text) { model().setFocusIntent(text); },
         [](const Workspace& w) { return w.selected().focusIntent; }},
        {"note title",
         [&](const std::string& text) {
             CodeSnippet note = model().workspace().selected().snippets->front();
             note.title = text;
             model().updateSnippet(note);
         },
         [](const Workspace& w) { return w.selected().snippets->front().title; }},
        // A result saved from the tools brings a body no editor has cut.
        {"new note's body", [&](const std::string& text) { model().addSnippet(text); },
         [](const Workspace& w) { return w.selected().snippets->back().body; }},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.what);
        // The first pair must come through unchanged, with its accent both as one character and as
        // a letter plus a mark. The second must lose just the surplus marks.
        for (const auto& [typed, kept] :
             {std::pair{std::string("Caf\u00E9 cafe\u0301"), std::string("Caf\u00E9 cafe\u0301")},
              std::pair{"Ship " + hostile, "Ship " + bounded}}) {
            field.take(typed);
            harness.scheduler.advance(0.36);
            EXPECT_EQ(field.stored(model().workspace()), kept);
            EXPECT_EQ(field.stored(saved()), kept);
        }
    }
    EXPECT_EQ(model().focusIntent(), "Ship " + bounded);
    model().setFocusIntent(std::string(1'000'000, 'i'));
    EXPECT_EQ(model().focusIntent(), std::string(MarkLimit::lineBytes, 'i'));
    // New notes are appended, so the note made at the start is still the first, and cutting its
    // title did not replace it.
    EXPECT_EQ(model().workspace().selected().snippets->front().id(), id);
}

TEST_F(AppModelEditingTest, NoteOverTheLimitIsRevertedWithAMessage) {
    model().setNote("before");
    model().setNote(std::string(1'000'001, 'n'));
    EXPECT_EQ(model().note(), "before");
    EXPECT_EQ(model().workspaceError(), std::string(ModelCore::kNoteLimitMessage));
    // The refused text must not cancel the save still waiting from the accepted edit before it, so
    // "before" reaches the file.
    harness.scheduler.advance(0.4);
    EXPECT_EQ(saved().selected().note, "before");

    model().setNote(std::string(1'000'000, 'n'));
    harness.scheduler.advance(0.4);
    EXPECT_EQ(saved().selected().note.size(), 1'000'000u);
}

TEST_F(AppModelEditingTest, NoteFormattingOverTheLimitIsRevertedSilently) {
    model().setNoteFormatting(std::string("rich"));
    // One byte over the limit of 4,000,000. Set alone, formatting falls back without a message;
    // setNotePair reports the same excess with one.
    model().setNoteFormatting(std::string(4'000'001, 'f'));
    EXPECT_EQ(model().noteFormatting(), std::string("rich"));
    EXPECT_EQ(model().workspaceError(), std::nullopt);
    model().setNoteFormatting(std::nullopt);
    harness.scheduler.advance(0.4);
    EXPECT_EQ(saved().selected().noteFormatting, std::nullopt);
}

TEST_F(AppModelEditingTest, CompletingTheGuidedSetup) {
    harness.defaults->setBool("onboardingForced", true);
    // A step other than 0 makes the reset on completion visible.
    model().setOnboardingStep(5);
    ASSERT_TRUE(model().showOnboarding());
    model().completeOnboarding();
    EXPECT_EQ(harness.defaults->boolValue("onboardingComplete"), true);
    EXPECT_FALSE(harness.defaults->contains("onboardingForced"));
    EXPECT_EQ(model().onboardingStep(), 0);
    EXPECT_FALSE(model().showOnboarding());
}

// A workspace 4 KB under the file cap whose selected project holds a few MB of notes: a keystroke
// in any of them is measured by what it changes, never by encoding the project, and the cap holds
// to the byte. (The room is no more than the focus intention, a line, can hold, so that its row
// fills it too.)
TEST_F(AppModelEditingTest, EditsNearTheFileCapAreMeasuredByWhatTheyChangeAndExactly) {
    constexpr std::size_t kRoom = MarkLimit::lineBytes;
    // The open project comes to about 4.4 MB: 0.9 MB of note, 1.5 MB of formatting and twenty
    // notes of 100,000 bytes. Encoding it for a keystroke would far exceed the budgets set further
    // down.
    Workspace full(WorkspaceProject("Open", "", "", "", false));
    full.updateSelected([](WorkspaceProject& project) {
        project.note = std::string(900'000, 'n');
        project.noteFormatting = std::string(1'500'000, 'f');
        auto& snippets = project.snippets.emplace();
        snippets.push_back(CodeSnippet("Small", "Text", "9 bytes!!"));
        for (int i = 0; i < 20; ++i)
            snippets.push_back(CodeSnippet("Large", "Text", std::string(100'000, 's')));
    });
    for (int i = 1; i <= 10; ++i) {
        full.add("Full " + std::to_string(i));
        full.updateSelected([](WorkspaceProject& project) { project.note = std::string(995'000, 'o'); });
    }
    // The last project's note takes up what is left; one byte of it is one byte stored.
    full.add("Rest");
    std::string bytes = full.encode();
    // Also guards the subtraction below: the sizes are unsigned, so a document already past this
    // point would wrap round to a huge append.
    ASSERT_LT(bytes.size(), Workspace::maxDocumentBytes - kRoom);
    full.updateSelected([&](WorkspaceProject& project) {
        project.note.append(Workspace::maxDocumentBytes - kRoom - bytes.size(), 'r');
    });
    // The filler has to respect the limit of a single note as well as the size of the file.
    ASSERT_LE(full.selected().note.size(), 1'000'000u);
    full.select(full.projects().front().id());
    bytes = full.encode();
    ASSERT_EQ(bytes.size(), Workspace::maxDocumentBytes - kRoom);
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->file(), std::ios::binary) << bytes;
    ModelCore& model = harness.build();
    ASSERT_FALSE(model.storageError().has_value());
    // Returns a copy, so the rows below can change a note freely and hand it to updateSnippet
    // without touching the workspace.
    const auto snippet = [&model](std::size_t index) {
        return model.workspace().selected().snippets->at(index);
    };

    // One typed character in each text of the project, and the most of the stored form its
    // measure may write: a saved note is written before and after the key, the scratchpad and its
    // formatting (a megabyte and more) never.
    const struct {
        const char* label;
        std::function<void()> type;
        std::uint64_t mostWritten;
    } keystrokes[] = {
        {"small note",
         [&] {
             CodeSnippet typed = snippet(0);
             typed.body += "x";
             model.updateSnippet(typed);
         },
         1'000},
        {"large note",
         [&] {
             // This body is already at its limit of 100,000 bytes, so the keystroke replaces a
             // character instead of adding one. Writing the note before and after costs about
             // 200,000 bytes, and the budget leaves 10,000 for its other fields.
             CodeSnippet typed = snippet(1);
             typed.body.back() = 'x';
             model.updateSnippet(typed);
         },
         210'000},
        {"focus intention", [&] { model.setFocusIntent(model.focusIntent() + "x"); }, 1'000},
        {"scratchpad", [&] { model.setNote(model.note() + "x"); }, 1'000},
        {"scratchpad with its formatting",
         [&] { model.setNotePair(model.note() + "y", *model.noteFormatting() + "y"); }, 1'000},
    };
    for (const auto& keystroke : keystrokes) {
        // The counters are running totals shared by all workspaces, so only the difference across
        // one keystroke counts. The scheduler is not advanced in this loop, which keeps the
        // waiting save from adding its own encoding.
        const std::uint64_t encoded = Workspace::projectsEncoded();
        const std::uint64_t written = Workspace::bytesEncoded();
        keystroke.type();
        EXPECT_EQ(Workspace::projectsEncoded(), encoded) << keystroke.label << ": the edit encoded a project";
        EXPECT_LE(Workspace::bytesEncoded() - written, keystroke.mostWritten) << keystroke.label;
        EXPECT_EQ(model.workspaceError(), std::nullopt) << keystroke.label;
    }
    const WorkspaceProject typed = model.workspace().selected();
    EXPECT_EQ(typed.snippets->at(0).body, "9 bytes!!x");
    EXPECT_EQ(typed.snippets->at(1).body.back(), 'x');
    EXPECT_EQ(typed.focusIntent, "x");
    // The "x" comes from the scratchpad row and the "y" from the row that sets text and formatting
    // together.
    EXPECT_TRUE(typed.note.ends_with("xy"));
    EXPECT_TRUE(typed.noteFormatting->ends_with("y"));

    // Each edit below grows the file by what is left to the cap, in characters stored escaped or
    // in several bytes; one byte more is refused.
    WorkspaceProject withOne("Probe", "", "", "", false);
    // One note is present already, so the difference to two notes is a single record with its
    // separator and leaves out the cost of the list itself.
    withOne.snippets = {CodeSnippet("", "Text", "")};
    WorkspaceProject withTwo = withOne;
    withTwo.snippets->push_back(CodeSnippet("", "Text", ""));
    // What a new empty note takes in the file besides its body.
    const std::size_t record = Workspace(withTwo).encode().size() - Workspace(withOne).encode().size();
    // Stored size differs from typed size: a quote is escaped to 2 bytes and the control character
    // to 6, while the accented letter takes 2 bytes in both forms. The new note's row drops as
    // many characters from its body as the empty record takes, so that record and body together
    // fill the room.
    const struct {
        const char* label;
        std::string piece;  // repeated to fill
        std::size_t stored; // bytes one piece takes stored
        std::function<void(const std::string&)> append;
    } edits[] = {
        {"quotes in the focus intention", "\"", 2,
         [&](const std::string& text) { model.setFocusIntent(model.focusIntent() + text); }},
        {"control characters in the scratchpad", "\x01", 6,
         [&](const std::string& text) { model.setNote(model.note() + text); }},
        {"accents in a saved note", "\u00e9", 2,
         [&](const std::string& text) {
             CodeSnippet edited = snippet(0);
             edited.body += text;
             model.updateSnippet(edited);
         }},
        {"a new note", "a", 1, [&](const std::string& text) { model.addSnippet(text.substr(record)); }},
    };
    // Measured again because the keystrokes above have used up part of the room.
    const std::size_t room = Workspace::maxDocumentBytes - model.workspace().encode().size();
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.label);
        const WorkspaceProject before = model.workspace().selected();
        std::string text;
        // Adds pieces while another still fits, then fills the rest with one-byte letters. With
        // room for 11 bytes and a piece stored in 6, one piece goes in, a second would make 12,
        // and five letters bring the total to exactly 11.
        while (text.size() / edit.piece.size() * edit.stored + edit.stored <= room)
            text += edit.piece;
        text.append(room - text.size() / edit.piece.size() * edit.stored, 'a');

        edit.append(text + "a");
        EXPECT_EQ(model.workspaceError(), std::string(ModelCore::kWorkspaceFullMessage));
        EXPECT_EQ(model.workspace().selected(), before) << "one byte over the cap is refused";

        model.setWorkspaceError(std::nullopt);
        edit.append(text);
        EXPECT_EQ(model.workspaceError(), std::nullopt);
        EXPECT_EQ(model.workspace().encode().size(), Workspace::maxDocumentBytes)
            << "the file fills to the byte";

        // Back to where the row started, for the next one.
        model.setFocusIntent(before.focusIntent);
        model.setNote(before.note);
        // Only the new note's row leaves an extra note behind; the other rows skip this.
        if (model.workspace().selected().snippets->size() > before.snippets->size())
            model.removeSnippet(model.workspace().selected().snippets->back().id());
        model.updateSnippet(before.snippets->front());
        // The room was measured once, before the loop, so a row that did not start from the same
        // state would miss the cap by the difference.
        ASSERT_EQ(model.workspace().selected(), before);
    }
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

TEST_F(AppModelEditingTest, RemovingAProjectSavesOnceAndTheBackupKeepsTheWorkspaceBeforeIt) {
    ASSERT_TRUE(model().addProject("Doomed"));
    // Taken from the file after the add has saved, because that file is what the next save moves
    // into the backup.
    const Workspace before = saved();
    ASSERT_EQ(before.projects().size(), 2u);

    model().removeProject();
    harness.deliver();

    ASSERT_EQ(model().workspace().projects().size(), 1u);
    EXPECT_EQ(saved(), model().workspace());
    EXPECT_EQ(Workspace::decode(test::readFile(harness.store->backup())), before)
        << "a second save would have rotated the smaller workspace into the backup";
}

TEST_F(AppModelEditingTest, DestroyingTheModelWritesThePendingSave) {
    model().setNote("last words");
    ASSERT_TRUE(model().hasPendingSave());
    // No time passes before this, so the quiet period cannot have written the note; destroying the
    // model must do it.
    harness.model.reset(); // quit, logout and SIGTERM end here
    EXPECT_EQ(saved().selected().note, "last words");
}

TEST_F(AppModelEditingTest, TheScratchpadsTextAndFormattingAreOneEdit) {
    model().setNotePair("before", std::string("blob of before"));
    harness.scheduler.advance(0.4);
    EXPECT_EQ(saved().selected().note, "before");
    EXPECT_EQ(saved().selected().noteFormatting, std::string("blob of before"));

    // In each row just one half is too large, so taking the halves separately would let the other
    // one through and pair a text with formatting that is not its own.
    const struct {
        std::string text;
        std::optional<std::string> formatting;
        const char* message;
    } refused[] = {
        {std::string(1'000'001, 'n'), std::string("blob of the long text"), ModelCore::kNoteLimitMessage},
        {"after", std::string(4'000'001, 'f'), ModelCore::kNoteFormattingLimitMessage},
    };
    for (const auto& c : refused) {
        model().setWorkspaceError(std::nullopt);
        model().setNotePair(c.text, c.formatting);
        // Neither half is taken: the stored formatting still belongs to the stored text.
        EXPECT_EQ(model().note(), "before");
        EXPECT_EQ(model().noteFormatting(), std::string("blob of before"));
        EXPECT_EQ(model().workspace().selected().note, "before");
        EXPECT_EQ(model().workspace().selected().noteFormatting, std::string("blob of before"));
        EXPECT_EQ(model().workspaceError(), std::string(c.message));
    }

    // Formatting left out is cleared and not kept, since the old one described the old text.
    model().setNotePair("after", std::nullopt);
    EXPECT_EQ(model().note(), "after");
    EXPECT_EQ(model().noteFormatting(), std::nullopt);
    harness.scheduler.advance(0.4);
    EXPECT_EQ(saved().selected().note, "after");
    EXPECT_EQ(saved().selected().noteFormatting, std::nullopt);
}

TEST_F(AppModelEditingTest, EditThatWouldPassTheFileCapIsRefusedAndSmallerOnesStillSave) {
    // Fifteen projects of nearly 1 MB of note each fill the file up to about 100 KB below its cap.
    Workspace full(WorkspaceProject("Open", "", "", "", false));
    for (int i = 1; i <= 15; ++i) {
        full.add("Full " + std::to_string(i));
        full.updateSelected([](WorkspaceProject& project) { project.note = std::string(993'000, 'n'); });
    }
    full.select(full.projects().front().id());
    const std::string bytes = full.encode();
    // Makes sure that at least 90,000 bytes are free, so the 50,000-byte note below is bound to
    // fit.
    ASSERT_LT(bytes.size(), Workspace::maxDocumentBytes - 90'000);
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->file(), std::ios::binary) << bytes;
    ModelCore& model = harness.build();
    ASSERT_FALSE(model.storageError().has_value());

    // Well within the limit for a single note, so the refusal can come only from the size of the
    // whole file, and the message says so.
    model.setNote(std::string(200'000, 'x'));
    EXPECT_EQ(model.workspaceError(), std::string(ModelCore::kWorkspaceFullMessage));
    EXPECT_EQ(model.note(), "") << "the refused text goes back to what is stored";
    EXPECT_EQ(model.workspace().selected().note, "");

    // Unlike a storage error, a refusal for size does not stop editing: the next change is
    // measured on its own.
    model.setNote(std::string(50'000, 'y'));
    EXPECT_EQ(model.workspace().selected().note.size(), 50'000u) << "what fits is still taken";
    EXPECT_TRUE(model.hasPendingSave()) << "and saved";
}

} // namespace
} // namespace quillbrook
