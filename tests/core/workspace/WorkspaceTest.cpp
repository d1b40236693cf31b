/*
 * Checks the in-memory workspace: a list of projects with one selected, changed through calls that
 * keep names distinct and the list within its bounds. The helpers build a workspace by adding
 * projects one after another, and each add selects the newcomer, so many tests rely on the last
 * project being the selected one. Edits that must fail go through a helper that compares the
 * workspace with a copy taken before, since a refusal may not leave half a change. Decoding and
 * import get cases of their own, because names arriving that way do not pass through the form.
 */
#include "core/workspace/Workspace.h"

#include "core/text/MarkLimit.h"
#include "core/workspace/WorkspaceError.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

WorkspaceProject projectNamed(const std::string& name) {
    return WorkspaceProject(name, "", "", "", false);
}

// The first name goes in through the constructor, which does not check it; the others go through
// add and must be valid and distinct. The list must not be empty, as its first entry is read at
// once. The last name ends up selected.
Workspace workspaceOf(std::initializer_list<const char*> names) {
    auto it = names.begin();
    Workspace workspace(projectNamed(*it));
    for (++it; it != names.end(); ++it)
        workspace.add(*it);
    return workspace;
}

// Names run from P0 to P(count - 1). A count of 0 still gives one project, since a workspace
// starts with one, and a count above 100 throws.
Workspace workspaceOfSize(std::size_t count) {
    Workspace workspace(projectNamed("P0"));
    for (std::size_t i = 1; i < count; ++i)
        workspace.add("P" + std::to_string(i));
    return workspace;
}

std::vector<std::string> namesOf(const Workspace& workspace) {
    std::vector<std::string> names;
    for (const WorkspaceProject& project : workspace.projects())
        names.push_back(project.name);
    return names;
}

// Runs `edit`, expects it to fail with `kind`, and the workspace to be unchanged.
template <typename Edit>
void expectRefused(Workspace& workspace, WorkspaceError::Kind kind, Edit edit, const std::string& label) {
    const Workspace before = workspace;
    // An error of another type is not caught here and fails the test through GoogleTest. After a
    // missing error the comparison below still runs, so both findings are reported.
    try {
        edit(workspace);
        ADD_FAILURE() << label << ": no error";
    } catch (const WorkspaceError& error) {
        EXPECT_EQ(error.kind(), kind) << label;
    }
    EXPECT_EQ(workspace, before) << label;
}

TEST(WorkspaceTest, ANewProjectHasAFreshIdentityAndItsAccount) {
    const WorkspaceProject project("Acme", "acme/site", "note", "focus", false);
    // The account follows the project's own identity; when the last argument is true, as for "Old"
    // below, it is the fixed "personal-token" instead.
    EXPECT_EQ(project.credentialAccount(), project.id().text());
    EXPECT_EQ(project.githubRepository, "acme/site");
    EXPECT_FALSE(project.vercel || project.snippets || project.isSample || project.folderBookmark);
    EXPECT_NE(WorkspaceProject("Acme", "", "", "", false).id(), project.id());
    EXPECT_EQ(WorkspaceProject("Old", "", "", "", true).credentialAccount(), "personal-token");

    const Workspace workspace(project);
    EXPECT_EQ(workspace.version(), 1);
    EXPECT_EQ(workspace.selected(), project);
}

TEST(WorkspaceTest, AddValidatesTheNameAndSelectsTheNewProject) {
    Workspace workspace = workspaceOf({"acme"});
    // The name is trimmed before it is checked: what is left is "Acme", so the line break at its
    // end is no fault, and the comparison without regard to case finds "acme".
    expectRefused(
        workspace, WorkspaceError::Kind::duplicateName, [](Workspace& w) { w.add("  Acme \n"); },
        "duplicate in another case");

    // Blank text trims to nothing and is refused, as is a line break inside the name, the Unicode
    // ones included, while an inner tab passes. The bound of 40 counts characters as a reader sees
    // them, so a letter with its combining accent is one.
    const struct {
        const char* name;
        bool valid;
    } names[] = {
        {"", false},
        {" \t\n ", false},
        {"Line\nbreak", false},
        {"Line\u2028separator", false},
        {"Next\u0085line", false},
        {"Carriage\rreturn", false},
        {"Inner\ttab", true},
        {"0123456789012345678901234567890123456789", true},   // 40
        {"01234567890123456789012345678901234567890", false}, // 41
        {"\u00C9t\u00E9 "
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e"
         "\u0301e\u0301"
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
         true}, // 40 characters, many more code points
    };
    for (const auto& c : names) {
        if (c.valid) {
            EXPECT_NO_THROW(workspace.add(c.name)) << c.name;
            EXPECT_EQ(workspace.selected().name, c.name);
        } else {
            expectRefused(
                workspace, WorkspaceError::Kind::invalidName, [&c](Workspace& w) { w.add(c.name); }, c.name);
        }
    }

    workspace.add("  Acme Two \t");
    const WorkspaceProject& added = workspace.selected();
    EXPECT_EQ(added.name, "Acme Two");
    EXPECT_EQ(added.credentialAccount(), added.id().text());
    EXPECT_EQ(added.note, "");
    EXPECT_EQ(added.githubRepository, "");
    EXPECT_EQ(&workspace.projects().back(), &added);
}

TEST(WorkspaceTest, TheProjectLimitComesBeforeTheName) {
    // 99 projects leave room for one, so "Hundredth" is taken and the next add is refused. The
    // empty name would be an error of its own; getting projectLimit for it shows which check comes
    // first.
    Workspace workspace = workspaceOfSize(99);
    workspace.add("Hundredth");
    EXPECT_EQ(workspace.projects().size(), 100u);
    expectRefused(
        workspace, WorkspaceError::Kind::projectLimit, [](Workspace& w) { w.add(""); },
        "invalid name at the limit");
    expectRefused(
        workspace, WorkspaceError::Kind::projectLimit, [](Workspace& w) { w.add("Fine"); },
        "valid name at the limit");
}

TEST(WorkspaceTest, SelectAndUpdateIgnoreUnknownIdentifiers) {
    Workspace workspace = workspaceOf({"A", "B"});
    const Uuid first = workspace.projects()[0].id();
    workspace.select(first);
    EXPECT_EQ(workspace.selectedID(), first);
    const Workspace before = workspace;
    // A random identity matches no project. The call does nothing and gives no error, so the
    // selection stays on a project that exists.
    workspace.select(Uuid::random());
    EXPECT_EQ(workspace, before);

    workspace.updateSelected([](WorkspaceProject& project) { project.note = "changed"; });
    EXPECT_EQ(workspace.projects()[0].note, "changed");
    EXPECT_EQ(workspace.projects()[1].note, "");
}

TEST(WorkspaceTest, RenameKeepsItsOwnNameInAnotherCase) {
    Workspace workspace = workspaceOf({"Other", "acme"});
    // The selected project is left out of the search for duplicates; otherwise changing only the
    // case of "acme" would collide with itself.
    workspace.renameSelected("Acme");
    EXPECT_EQ(workspace.selected().name, "Acme");
    workspace.renameSelected(" ACME ");
    EXPECT_EQ(workspace.selected().name, "ACME");
    expectRefused(
        workspace, WorkspaceError::Kind::duplicateName, [](Workspace& w) { w.renameSelected("oTHER"); },
        "another's name");
    expectRefused(
        workspace, WorkspaceError::Kind::invalidName, [](Workspace& w) { w.renameSelected("a\nb"); },
        "line break");
}

TEST(WorkspaceTest, RenameProblemAgreesWithTheRename) {
    using Kind = WorkspaceError::Kind;
    const Workspace workspace = workspaceOf({"Other", "acme"});
    // No value means the name is accepted. Both the check and the rename run over this table; if
    // they drifted apart, a form could allow a name that the rename then throws on.
    const struct {
        const char* name;
        std::optional<Kind> problem;
    } cases[] = {
        {"Acme", std::nullopt},
        {"  Shop  ", std::nullopt},
        {"oTHER", Kind::duplicateName},
        {"   ", Kind::invalidName},
        {"", Kind::invalidName},
        {"a\nb", Kind::invalidName},
        {"12345678901234567890123456789012345678901", Kind::invalidName},
        {"%1 and %@", std::nullopt},
        // Characters that draw nothing (default-ignorable code points, blanks that show nothing)
        // make no name, and names compare as they read on screen.
        {"\u200B", Kind::invalidName},                   // zero width space
        {"\uFEFF", Kind::invalidName},                   // byte order mark
        {"\u2800", Kind::invalidName},                   // blank Braille pattern
        {"\u3164", Kind::invalidName},                   // Hangul filler
        {"\u115F\u1160\uFFA0", Kind::invalidName},       // the other Hangul fillers
        {"\u00AD\u2060\u180E\u034F", Kind::invalidName}, // soft hyphen, word joiner and kin
        {"\uFE0F\U000E0041", Kind::invalidName},         // a variation selector, a tag
        {"\u200B \u2800\t\u3164", Kind::invalidName},    // mixed with white space
        {"\u200BOther", Kind::duplicateName},
        {"Other\uFEFF", Kind::duplicateName},
        {"Ot\u200Dher", Kind::duplicateName},
        {"\u2800other\u3164", Kind::duplicateName},
        {"Ot her", std::nullopt}, // a space draws a gap
        {"\u200BShop", std::nullopt},
        {"\u0301", std::nullopt}, // a mark draws, even alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workspace.renameProblem(c.name), c.problem) << c.name;
        // A fresh copy per case, so that a rename that goes through does not change which names
        // are taken for the next.
        Workspace renamed = workspace;
        try {
            renamed.renameSelected(c.name);
            EXPECT_FALSE(c.problem) << c.name << ": the rename went through";
        } catch (const WorkspaceError& error) {
            EXPECT_EQ(std::optional<Kind>(error.kind()), c.problem) << c.name;
        }
    }
}

// A name with characters that draw nothing is stored as typed; a file of an earlier version whose
// name has nothing visible still reads, and an import of "\u200BAlpha" beside Alpha takes a number.
TEST(WorkspaceTest, NamesWithCharactersThatDrawNothing) {
    Workspace workspace = workspaceOf({"Alpha"});
    workspace.add("\u200BBeta\u200B");
    EXPECT_EQ(workspace.selected().name, "\u200BBeta\u200B");

    // The constructor skips the name check, so a name the form would refuse can be encoded and
    // read back.
    const Workspace stored(projectNamed("\u200B"));
    EXPECT_EQ(Workspace::decode(stored.encode()).selected().name, "\u200B");

    // The hidden character is ignored when names are compared, so this one meets "Alpha" and takes
    // " (2)", yet it stays in the stored text.
    workspace.importProjects(Workspace(projectNamed("\u200BAlpha")));
    EXPECT_EQ(workspace.selected().name, "\u200BAlpha (2)");
}

TEST(WorkspaceTest, RemovingSelectsTheFirstAndKeepsOneProject) {
    Workspace workspace = workspaceOf({"A", "B", "C"});
    // Removing B from A, B, C selects A, the first of what is left, not C, which followed it.
    // Removing A then leaves C alone, and the next removal is refused because a workspace may not
    // be empty.
    workspace.select(workspace.projects()[1].id());
    workspace.removeSelected();
    EXPECT_EQ(namesOf(workspace), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(workspace.selected().name, "A");
    workspace.removeSelected();
    EXPECT_EQ(namesOf(workspace), (std::vector<std::string>{"C"}));
    expectRefused(
        workspace, WorkspaceError::Kind::lastProject, [](Workspace& w) { w.removeSelected(); },
        "last project");
}

TEST(WorkspaceTest, LegacySamplesAreRemoved) {
    Workspace none = workspaceOf({"A", "B"});
    const Workspace before = none;
    EXPECT_FALSE(none.removeLegacySamples());
    EXPECT_EQ(none, before);

    // updateSelected reaches the selected project, hence the select before each edit. The last
    // edit leaves "Sample 2" selected, so the selected project itself is removed and the selection
    // has to move to "Mine".
    Workspace mixed = workspaceOf({"Sample", "Mine", "Sample 2"});
    mixed.select(mixed.projects()[0].id());
    mixed.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    mixed.select(mixed.projects()[1].id());
    mixed.updateSelected([](WorkspaceProject& p) { p.isSample = false; });
    mixed.select(mixed.projects()[2].id());
    mixed.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    EXPECT_TRUE(mixed.removeLegacySamples());
    EXPECT_EQ(namesOf(mixed), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(mixed.selected().name, "Mine");

    // Here the selected project is no sample, so the selection must stay on it although its place
    // in the list moves from index 2 to 1.
    Workspace keepsSelection = workspaceOf({"Sample", "Mine", "Also mine"});
    keepsSelection.select(keepsSelection.projects()[0].id());
    keepsSelection.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    keepsSelection.select(keepsSelection.projects()[2].id());
    EXPECT_TRUE(keepsSelection.removeLegacySamples());
    EXPECT_EQ(keepsSelection.selected().name, "Also mine");

    WorkspaceProject sample = projectNamed("Sample");
    sample.isSample = true;
    // Removing the last project would leave nothing to select, so a new one with its own identity
    // and account takes the sample's place.
    Workspace allSamples(sample);
    EXPECT_TRUE(allSamples.removeLegacySamples());
    ASSERT_EQ(allSamples.projects().size(), 1u);
    const WorkspaceProject& fresh = allSamples.selected();
    EXPECT_EQ(fresh.name, "My first project");
    EXPECT_NE(fresh.id(), sample.id());
    EXPECT_EQ(fresh.credentialAccount(), fresh.id().text());
}

TEST(WorkspaceTest, SetVercelProjectsSplitsIntoFirstAndFurther) {
    std::vector<VercelConfiguration> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.emplace_back("prj_" + std::to_string(i), "", std::nullopt);
    WorkspaceProject project = projectNamed("A");

    // Of twelve, ten are kept: prj_0 as the first, prj_1 to prj_9 as the nine further ones. prj_10
    // and prj_11 are dropped without an error.
    project.setVercelProjects(twelve);
    EXPECT_EQ(project.vercel->projectID, "prj_0");
    ASSERT_EQ(project.vercelAdditional->size(), 9u);
    EXPECT_EQ(project.vercelAdditional->back().projectID, "prj_9");
    EXPECT_EQ(project.vercelProjects(),
              std::vector<VercelConfiguration>(twelve.begin(), twelve.begin() + 10));

    project.setVercelProjects({twelve[3]});
    EXPECT_EQ(project.vercel, twelve[3]);
    EXPECT_FALSE(project.vercelAdditional);

    project.setVercelProjects({});
    EXPECT_FALSE(project.vercel);
    EXPECT_FALSE(project.vercelAdditional);
    EXPECT_TRUE(project.vercelProjects().empty());
}

TEST(WorkspaceTest, ImportRefusesMoreThanTheLimitCountingSamples) {
    // 98 + 3 makes 101 and is refused, though the sample would not be copied and the result would
    // be exactly 100. The count is taken before samples are left out.
    Workspace target = workspaceOfSize(98);
    Workspace source = workspaceOf({"X", "Y", "Sample"});
    source.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    expectRefused(
        target, WorkspaceError::Kind::projectLimit, [&source](Workspace& w) { w.importProjects(source); },
        "98 + 3");

    // 97 + 3 is exactly the limit and passes; the sample is then skipped, so the result is 97 + 2
    // = 99 projects.
    Workspace fits = workspaceOfSize(97);
    fits.importProjects(source);
    EXPECT_EQ(fits.projects().size(), 99u);
}

// Imported in a project's place: that project goes, its name and its place in the 100 free for
// what comes in; a file of samples only takes nothing's place.
TEST(WorkspaceTest, ImportInAProjectsPlace) {
    Workspace hundred = workspaceOfSize(100);
    Workspace fresh = workspaceOf({"My first project"});
    const Uuid first = fresh.selectedID();
    // The replaced project does not count: 1 - 1 + 100 stays within the limit. Counted in, it
    // would make 101 and be refused.
    fresh.importProjects(hundred, first);
    ASSERT_EQ(fresh.projects().size(), 100u);
    EXPECT_EQ(namesOf(fresh), namesOf(hundred));
    EXPECT_NE(fresh.selectedID(), first);
    EXPECT_EQ(fresh.selected().name, hundred.selected().name);

    Workspace named = workspaceOf({"My first project"});
    // The name of the outgoing project is free again, so the import keeps it without a " (2)".
    named.importProjects(workspaceOf({"My first project", "Other"}), named.selectedID());
    EXPECT_EQ(namesOf(named), (std::vector<std::string>{"My first project", "Other"}));

    Workspace samples = workspaceOf({"Sample"});
    samples.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    Workspace kept = workspaceOf({"My first project"});
    const Workspace before = kept;
    // Nothing comes in, so the project to be replaced must stay; removing it would empty the
    // workspace.
    kept.importProjects(samples, kept.selectedID());
    EXPECT_EQ(kept, before);
}

TEST(WorkspaceTest, ImportCopiesProjectsUnderNewIdentitiesAndFreeNames) {
    const std::string fortyCharacters = "Forty characters of a long project name!";
    ASSERT_EQ(fortyCharacters.size(), 40u);

    // "acme (2)" is there so that the first free number for ACME is 3, and the long name so that a
    // number no longer fits behind it uncut.
    Workspace target = workspaceOf({"Acme", "acme (2)", fortyCharacters.c_str()});
    const Uuid targetSelection = target.selectedID();

    WorkspaceProject acme("ACME", "acme/site", "note", "focus", false);
    acme.vercel = VercelConfiguration("prj_1", "team_1", std::nullopt);
    acme.noteFormatting = "rich";
    acme.snippets = std::vector<CodeSnippet>{CodeSnippet("T", "Text", "body")};
    acme.folderBookmark = "/home/me/acme";
    acme.folderPath = "/home/me/acme";
    acme.isSample = false;
    acme.linearProjectID = "";
    acme.sentryConnected = true;
    acme.sentryProject = "acme/web";
    acme.gitlabConnected = true;
    Workspace source(acme);
    source.add(fortyCharacters);
    // Names in a file need not be unique: this one meets the copy of ACME made just before.
    source.add("Placeholder");
    // updateSelected does not check names, which makes the duplicate possible; add would refuse
    // it.
    source.updateSelected([](WorkspaceProject& p) { p.name = "Acme"; });
    source.add("Fresh");
    source.select(source.projects()[1].id());

    target.importProjects(source);
    ASSERT_EQ(target.projects().size(), 7u);
    // ACME meets "Acme" and "acme (2)" and becomes "ACME (3)"; the later "Acme" meets these three
    // and becomes "Acme (4)". The long name is cut to 32 characters before " (2)" is added, 36 in
    // all, where the full 40 with the number would be 44 and too long.
    EXPECT_EQ(namesOf(target),
              (std::vector<std::string>{"Acme", "acme (2)", fortyCharacters, "ACME (3)",
                                        "Forty characters of a long proje (2)", "Acme (4)", "Fresh"}));
    EXPECT_EQ(target.projects()[4].name.size(), 36u);

    const WorkspaceProject& copy = target.projects()[3];
    EXPECT_NE(copy.id(), acme.id());
    // The account is derived from the new identity, so the copy does not share the one of the
    // project it came from.
    EXPECT_EQ(copy.credentialAccount(), copy.id().text());
    EXPECT_FALSE(copy.folderBookmark);
    EXPECT_FALSE(copy.folderPath);
    EXPECT_FALSE(copy.isSample);
    EXPECT_EQ(copy.githubRepository, "acme/site");
    EXPECT_EQ(copy.vercel, acme.vercel);
    EXPECT_EQ(copy.note, "note");
    EXPECT_EQ(copy.noteFormatting, "rich");
    EXPECT_EQ(copy.focusIntent, "focus");
    EXPECT_EQ(copy.snippets, acme.snippets) << "snippets keep their identifiers";
    EXPECT_EQ(copy.linearProjectID, "");
    // Keys stay behind, so the copy's integrations need connecting again; their scopes remain.
    EXPECT_FALSE(copy.sentryConnected.value_or(false));
    EXPECT_FALSE(copy.gitlabConnected.value_or(false));
    EXPECT_EQ(copy.sentryProject, "acme/web");

    // The other workspace's selected project is selected under its new name.
    EXPECT_NE(target.selectedID(), targetSelection);
    EXPECT_EQ(target.selected().name, "Forty characters of a long proje (2)");
}

TEST(WorkspaceTest, ImportKeepsTheSelectionWhenTheSelectedImportIsASample) {
    Workspace target = workspaceOf({"Mine"});
    Workspace source = workspaceOf({"Theirs", "Sample"});
    source.updateSelected([](WorkspaceProject& p) { p.isSample = true; });
    const Uuid selection = target.selectedID();
    // The project selected in the source is a sample and is not copied, so there is no copy to
    // select and the old selection stays.
    target.importProjects(source);
    EXPECT_EQ(namesOf(target), (std::vector<std::string>{"Mine", "Theirs"}));
    EXPECT_EQ(target.selectedID(), selection);
}

// A name is accepted through the form (add, rename and the pane's check), read from the stored file
// and imported from another's: each gate keeps it to the marks limit of every character, so no
// path leaves the panel a name that costs seconds at each paint. Ordinary text passes unchanged.
TEST(WorkspaceTest, NamesAreCutToTheMarksLimitAtEveryGate) {
    const std::string zalgo = test::zalgo("Zalgo", 40);
    const std::size_t limit = MarkLimit::marksPerCharacter;
    std::string fortyHostile;
    std::string fortyBounded;
    for (int i = 0; i < 40; ++i) {
        fortyHostile += test::withMarks(3'000);
        fortyBounded += test::withMarks(limit);
    }
    // The form trims the spaces around a name; the reader takes a stored name as it stands.
    const struct {
        const char* what;
        // typed is the input, stored the name after the form has trimmed and cut it, read the name
        // after decoding, which cuts but does not trim. In the row with spaces around, stored
        // loses them and read keeps two before and one after.
        std::string typed;
        std::string stored;
        std::string read;
    } cases[] = {
        {"accented", "Caf\u00E9 cafe\u0301", "Caf\u00E9 cafe\u0301", "Caf\u00E9 cafe\u0301"},
        {"zalgo", zalgo, zalgo, zalgo},
        {"3,000 marks", test::withMarks(3'000), test::withMarks(limit), test::withMarks(limit)},
        {"20,000 marks, spaces around", "  " + test::withMarks(20'000) + " ", test::withMarks(limit),
         "  " + test::withMarks(limit) + " "},
        {"forty such characters", fortyHostile, fortyBounded, fortyBounded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace added = workspaceOf({"Acme"});
        added.add(c.typed);
        EXPECT_EQ(added.selected().name, c.stored);

        Workspace renamed = workspaceOf({"Acme"});
        EXPECT_EQ(renamed.renameProblem(c.typed), std::nullopt);
        renamed.renameSelected(c.typed);
        EXPECT_EQ(renamed.selected().name, c.stored);
        // The name as stored is the same name: typing it again is a duplicate.
        EXPECT_EQ(added.renameProblem(c.stored), std::nullopt);
        Workspace other = workspaceOf({"Other"});
        other.add(c.stored);
        // Moves the selection off the new name to "Other", since a project's own name does not
        // count as its duplicate. The typed form is trimmed and cut before comparing, so it meets
        // the stored one.
        other.select(other.projects().front().id());
        EXPECT_EQ(other.renameProblem(c.typed), WorkspaceError::Kind::duplicateName);

        // A stored file holding the name as typed (edited by hand, or written elsewhere).
        Workspace stored = Workspace::decode(
            R"({"version":1,"selectedID":"6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F","projects":[{"id":)"
            R"("6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F","credentialAccount":"a","githubRepository":"",)"
            R"("note":"","focusIntent":"","name":")" +
            c.typed + R"("}]})");
        EXPECT_EQ(stored.selected().name, c.read);

        Workspace imported = workspaceOf({"Acme"});
        imported.importProjects(stored);
        EXPECT_EQ(imported.selected().name, c.read);
    }
    // Past 40 characters a name is still refused, however it came.
    Workspace workspace = workspaceOf({"Acme"});
    // Forty characters with too many marks are cut and accepted, but one letter more makes 41:
    // surplus marks are cut, surplus characters are not.
    expectRefused(
        workspace, WorkspaceError::Kind::invalidName, [&](Workspace& w) { w.add(fortyHostile + "e"); }, "41");
}

TEST(WorkspaceTest, ErrorsCarryTheirSentences) {
    // The bounds of 40 characters and 100 projects are written out in these sentences, so changing
    // a bound means changing its text and this table.
    const struct {
        WorkspaceError::Kind kind;
        const char* sentence;
    } cases[] = {
        {WorkspaceError::Kind::invalidName, "Use a project name between 1 and 40 characters on one line."},
        {WorkspaceError::Kind::duplicateName, "A project already uses this name."},
        {WorkspaceError::Kind::lastProject, "Keep at least one project in your workspace."},
        {WorkspaceError::Kind::invalidArchive,
         "The saved workspace could not be read. Its data has been preserved."},
        {WorkspaceError::Kind::projectLimit, "A workspace can contain up to 100 projects."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(WorkspaceError(c.kind).what(), c.sentence);
}

} // namespace
} // namespace quillbrook
