/*
 * Checks the connect form's logic without widgets. The list of ticked projects is an ordered
 * selection that static functions change in place: toggle and add for the user's actions,
 * reconcile for a newly loaded project list, while seed builds the first one. present() then turns
 * a whole state into texts, rows and enabled flags. Projects are matched by their ID alone,
 * whatever their team, and the limit of ten holds for ticks and manual entries but not for the
 * folder's project.
 */
#include "gui/pages/deployments/VercelConnectFormPresenter.h"

#include "core/text/Whitespace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace vercel_connect_form_presenter_test {

using Presenter = VercelConnectFormPresenter;

VercelProjectChoice choice(const std::string& id, const std::string& name,
                           std::optional<std::string> framework = {}, std::optional<VercelTeam> team = {}) {
    return {VercelProjectInfo{id, name, std::move(framework)}, std::move(team)};
}

// Keeps the selection's order, so the comparisons check the order of the projects as well as which
// ones are there.
std::vector<std::string> ids(const Presenter::Selection& selected) {
    std::vector<std::string> result;
    for (const VercelConfiguration& entry : selected)
        result.push_back(entry.projectID);
    return result;
}

// Gives prj_0, prj_1 and so on, all without a team, which makes it easy to stand just below the
// limit of ten or right at it.
Presenter::Selection numbered(int count) {
    Presenter::Selection selected;
    for (int i = 0; i < count; ++i)
        selected.emplace_back("prj_" + std::to_string(i), "");
    return selected;
}

TEST(VercelConnectFormPresenterTest, TicksStopAtTenAndUntickEveryEntryOfAProject) {
    Presenter::Selection selected = numbered(9);
    Presenter::toggle(selected, VercelConfiguration("prj_a", ""));
    EXPECT_EQ(selected.size(), 10u);
    // An eleventh tick is ignored.
    Presenter::toggle(selected, VercelConfiguration("prj_b", ""));
    EXPECT_EQ(selected.size(), 10u);
    EXPECT_FALSE(Presenter::isSelected(selected, "prj_b"));
    // The entry was ticked without a team and is unticked with one: the project ID alone decides.
    // Unticking also has to work at the limit, and leaves 10 - 1 = 9.
    Presenter::toggle(selected, VercelConfiguration("prj_a", "team_x"));
    EXPECT_FALSE(Presenter::isSelected(selected, "prj_a"));
    EXPECT_EQ(selected.size(), 9u);
}

// Saved entries take the list's team and name in place; the folder's project is ticked once,
// also past ten; an untick of it stays until the list changes.
TEST(VercelConnectFormPresenterTest, ReconcileKeepsOrderAndTicksTheFolderProject) {
    // One entry that the loaded list knows but that lacks its team and name, and one that the list
    // does not hold.
    Presenter::Selection selected{VercelConfiguration("prj_web", ""), VercelConfiguration("prj_hand", "")};
    const std::vector<VercelProjectChoice> choices{
        choice("prj_api", "api"),
        choice("prj_web", "web", "nextjs", VercelTeam{"team_acme", std::string("Acme"), "acme"}),
    };
    Presenter::reconcile(selected, choices, std::string("prj_api"));
    // The folder's project is appended after the saved entries, which keep their places. prj_hand
    // is missing from the list and stays as it was instead of being dropped.
    EXPECT_EQ(ids(selected), (std::vector<std::string>{"prj_web", "prj_hand", "prj_api"}));
    EXPECT_EQ(selected[0], VercelConfiguration("prj_web", "team_acme", std::string("web")));
    EXPECT_EQ(selected[1], VercelConfiguration("prj_hand", ""));

    // Unticks the folder's project, so that the next reconcile has something to tick again.
    // Dereferencing configuration() relies on "prj_api" being a valid identifier.
    Presenter::toggle(selected, *choices[0].configuration());
    Presenter::reconcile(selected, choices, std::string("prj_api"));
    // Reconciling again with a list that holds it ticks it again: only a change of list does
    // that in the form, which is the form's business.
    EXPECT_TRUE(Presenter::isSelected(selected, "prj_api"));

    // A full selection without the folder's project: reconcile adds it regardless of the limit, so
    // 10 becomes 11 and the button's title has to count 11.
    Presenter::Selection ten = numbered(10);
    Presenter::reconcile(ten, choices, std::string("prj_api"));
    EXPECT_EQ(ten.size(), 11u);
    Presenter::State state;
    state.selected = ten;
    state.token = "vcp_x";
    EXPECT_EQ(Presenter::present(state).connectTitle, TextKey("Verify and connect %lld projects", {11}));
}

TEST(VercelConnectFormPresenterTest, TheConnectButtonCountsInWords) {
    // One project has a text of its own without a number; zero takes the plural text just as two
    // does.
    const struct {
        int selected;
        TextKey title;
    } cases[] = {
        {0, TextKey("Verify and connect %lld projects", {std::size_t{0}})},
        {1, TextKey("Verify and connect 1 project")},
        {2, TextKey("Verify and connect %lld projects", {std::size_t{2}})},
    };
    for (const auto& c : cases) {
        Presenter::State state;
        state.selected = numbered(c.selected);
        state.token = "vcp_x";
        EXPECT_EQ(Presenter::present(state).connectTitle, c.title) << c.selected;
    }
}

// A new form ticks the saved projects, or with none saved the folder's project, then the ones
// added by hand, each once.
TEST(VercelConnectFormPresenterTest, ASeededFormStartsFromTheSavedTheFoldersAndTheAddedProjects) {
    // What detected() should make of the folder's identifiers, and also the detected project given
    // to the cases below.
    const VercelConfiguration folder("prj_site", "team_acme");
    struct Case {
        const char* name;
        Presenter::Selection saved;
        std::optional<VercelConfiguration> detected;
        Presenter::Selection added;
        // The project IDs expected, in order. Where the added list repeats a project, the earlier
        // place wins: saved prj_0 with added prj_hand and prj_0 gives prj_0, prj_hand.
        std::vector<std::string> ticked;
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt, {}, {}},
        {"the folder's project prefills an empty form", {}, folder, {}, {"prj_site"}},
        {"saved projects win over the folder's", numbered(2), folder, {}, {"prj_0", "prj_1"}},
        {"added by hand follow the saved",
         numbered(1),
         std::nullopt,
         {VercelConfiguration("prj_hand", ""), VercelConfiguration("prj_0", "")},
         {"prj_0", "prj_hand"}},
        {"added by hand follow the folder's",
         {},
         folder,
         {VercelConfiguration("prj_site", "")},
         {"prj_site"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(Presenter::seed(c.saved, c.detected, c.added)), c.ticked);
    }
    // The folder's team comes with its project; identifiers that make no configuration give none.
    EXPECT_EQ(Presenter::detected(std::string("prj_site"), std::string("team_acme")), folder);
    // A missing team becomes an empty one and the project still counts. A missing project or one
    // with a space in its ID gives nothing, whatever the team.
    EXPECT_EQ(Presenter::detected(std::string("prj_site"), std::nullopt),
              VercelConfiguration("prj_site", ""));
    EXPECT_EQ(Presenter::detected(std::string("bad id"), std::nullopt), std::nullopt);
    EXPECT_EQ(Presenter::detected(std::nullopt, std::string("team_acme")), std::nullopt);
}

// The draft holds one project per line, with a space and the team after it when there is one. In
// the mixed draft at the end, "bad/id" fails on its slash and "prj_b team x" on the extra space,
// while "prj_a team_y" repeats a project already read.
TEST(VercelConnectFormPresenterTest, ProjectsAddedByHandRoundTripThroughTheirDraft) {
    const Presenter::Selection added{VercelConfiguration("prj_a", ""),
                                     VercelConfiguration("my-app", "team_x")};
    const std::string draft = Presenter::addedDraft(added);
    EXPECT_EQ(draft, "prj_a\nmy-app team_x");
    EXPECT_EQ(Presenter::addedFromDraft(draft), added);
    EXPECT_EQ(Presenter::addedDraft({}), "");
    // Lines that make no configuration are dropped, a repeated project is kept once.
    EXPECT_EQ(ids(Presenter::addedFromDraft("prj_a\n\nbad/id\nprj_b team x\nprj_a team_y\nprj_c")),
              (std::vector<std::string>{"prj_a", "prj_c"}));
}

TEST(VercelConnectFormPresenterTest, ManualEntry) {
    struct Case {
        std::string project;
        std::string team;
        bool projectProblem;
        bool teamProblem;
        bool addEnabled;
    };
    // An empty project is not reported as a problem, but nothing can be added either. Once a team
    // is typed, a fault in either field marks both: "prj ok" with "team_x" and "prj_ok" with "team
    // x" give the same two flags.
    for (const Case& c : std::vector<Case>{{"", "", false, false, false},
                                           {"", "team_x", false, false, false},
                                           {"prj_ok", "", false, false, true},
                                           {"prj ok", "", true, false, false},
                                           {"prj ok", "team_x", true, true, false},
                                           {"prj_ok", "team x", true, true, false}}) {
        SCOPED_TRACE(c.project + " | " + c.team);
        Presenter::State state;
        state.manualProject = c.project;
        state.manualTeam = c.team;
        const Presenter::View view = Presenter::present(state);
        EXPECT_EQ(view.projectProblem.has_value(), c.projectProblem);
        EXPECT_EQ(view.teamProblem.has_value(), c.teamProblem);
        EXPECT_EQ(view.addEnabled, c.addEnabled);
        // The text is compared just where a problem is expected, because reading an empty optional
        // is undefined.
        if (c.projectProblem) {
            EXPECT_EQ(*view.projectProblem,
                      ShownText::key("Enter a Vercel project ID or slug, and optionally a team "
                                     "ID (letters, numbers, - and _)."));
        }
    }

    Presenter::Selection selected;
    // The blanks around the typed project are trimmed before it is stored.
    EXPECT_TRUE(Presenter::add(selected, " prj_web ", "team_acme"));
    EXPECT_EQ(selected, (Presenter::Selection{VercelConfiguration("prj_web", "team_acme")}));
    // Already ticked: nothing changes and the fields keep their text.
    EXPECT_FALSE(Presenter::add(selected, "prj_web", ""));
    EXPECT_EQ(selected.size(), 1u);
    // At ten entries a valid new project is refused by add(), and present() disables the button
    // for the same state, so the two have to agree on the limit.
    Presenter::Selection full = numbered(10);
    EXPECT_FALSE(Presenter::add(full, "prj_new", ""));
    Presenter::State state;
    state.selected = full;
    state.manualProject = "prj_new";
    EXPECT_FALSE(Presenter::present(state).addEnabled);
}

TEST(VercelConnectFormPresenterTest, RowsButtonsAndTexts) {
    Presenter::State state;
    // Of these three, only prj_web is in the loaded list and becomes a ticked picker row. The
    // other two have no row there and are listed as manual rows instead.
    state.selected = {VercelConfiguration("prj_saved", "", std::string("Saved site")),
                      VercelConfiguration("prj_hand", "team_acme"), VercelConfiguration("prj_web", "")};
    state.choices = {choice("prj_web", "web", "nextjs"),
                     choice("prj_api", "<b>api</b>", {}, VercelTeam{"team_acme", std::nullopt, "acme"}),
                     choice("prj_docs", "docs")};
    state.detectedProjectID = "prj_docs";
    Presenter::View view = Presenter::present(state);
    // The header counts the projects loaded, not the ones ticked.
    EXPECT_EQ(view.pickerHeader,
              TextKey("%lld projects this token can read \u00b7 tick every one to watch", {3}));
    ASSERT_EQ(view.pickerRows.size(), 3u);
    EXPECT_EQ(view.pickerRows[0], (Presenter::PickerRow{"prj_web", "web", true, false, "nextjs"}));
    // Without a framework the detail falls back to the team, and as this team has no name, to its
    // slug "acme". The markup in the project's name is passed on unchanged.
    EXPECT_EQ(view.pickerRows[1], (Presenter::PickerRow{"prj_api", "<b>api</b>", false, false, "acme"}));
    // The folder's pill also on an unticked row.
    EXPECT_EQ(view.pickerRows[2], (Presenter::PickerRow{"prj_docs", "docs", false, true, ""}));
    ASSERT_EQ(view.manualRows.size(), 2u);
    // A manual row is labelled with the saved name if there is one, otherwise with the project ID;
    // a team ID follows after a dot.
    EXPECT_EQ(view.manualRows[0].label, "Saved site");
    EXPECT_EQ(view.manualRows[1].label, "prj_hand \u00b7 team_acme");
    // Without a key nothing loads or connects, and no problem shows.
    EXPECT_FALSE(view.loadEnabled);
    EXPECT_FALSE(view.connectEnabled);
    EXPECT_FALSE(view.tokenProblem.has_value());

    // Blanks only count as typed: the model refuses them itself.
    state.token = "   ";
    view = Presenter::present(state);
    EXPECT_TRUE(view.loadEnabled);
    EXPECT_TRUE(view.connectEnabled);

    state.token = "vcp bad";
    // The problem comes in with the state. present() hands it on as plain text, not as a key to
    // translate, and holds back both loading and connecting.
    state.tokenProblem = "The token cannot contain spaces or line breaks.";
    view = Presenter::present(state);
    EXPECT_FALSE(view.loadEnabled);
    EXPECT_FALSE(view.connectEnabled);
    EXPECT_EQ(view.tokenProblem, ShownText::plain("The token cannot contain spaces or line breaks."));

    // Cleared first, so that the disabled button below is not owed to the old problem.
    state.tokenProblem.reset();
    state.verifying = true;
    state.checks = vercelConnectionChecks();
    view = Presenter::present(state);
    EXPECT_EQ(view.connectTitle, TextKey("Verifying\u2026"));
    EXPECT_FALSE(view.connectEnabled);
    EXPECT_TRUE(view.showChecklist);
}

// A provider's names, however long (a megabyte, or one letter under a megabyte of marks), reach
// the picker's and the manual rows' labels bounded, as every provider text on the panel is.
TEST(VercelConnectFormPresenterTest, ProviderNamesAreShownBounded) {
    // The limit in bytes, since size() counts bytes: the number of characters shown times the
    // bytes allowed for each.
    const std::size_t bound = Presenter::kShownCharacters * kExcerptBytesPerCharacter;
    std::string marked = "e";
    // Each mark takes two bytes in UTF-8, so the string has 1 + 2 x 500,000 = 1,000,001 bytes and
    // still reads as a single letter. Counting visible characters alone would let it through
    // whole.
    for (int mark = 0; mark < 500'000; ++mark)
        marked += "\u0301";
    const std::string longName(1'000'000, 'a');
    for (const std::string& name : {longName, marked}) {
        Presenter::State state;
        // The long name serves as project name, framework and team name at once, so every provider
        // text of the row is put to the test.
        state.choices = {choice("prj_web", name, name, VercelTeam{"team_acme", name, "acme"})};
        // prj_hand is not among the choices, which makes it a manual row, labelled with the long
        // name and the team ID.
        state.selected = {VercelConfiguration("prj_hand", "team_Zq9LmN0pQ", name)};
        const Presenter::View view = Presenter::present(state);
        ASSERT_EQ(view.pickerRows.size(), 1u);
        EXPECT_LE(view.pickerRows[0].name.size(), bound);
        // The name has to be shortened, not emptied: it still begins with its first letter.
        EXPECT_EQ(view.pickerRows[0].name.substr(0, 1), name.substr(0, 1));
        EXPECT_LE(view.pickerRows[0].detail.size(), 2 * bound + 3);
        ASSERT_EQ(view.manualRows.size(), 1u);
        EXPECT_LE(view.manualRows[0].label.size(), bound + std::string(" \u00b7 team_Zq9LmN0pQ").size());
        // Just the name is cut. The team ID behind it stays whole, so the end of the label can
        // still be read.
        EXPECT_TRUE(view.manualRows[0].label.ends_with(" \u00b7 team_Zq9LmN0pQ"));
    }
}

} // namespace vercel_connect_form_presenter_test
} // namespace quillbrook
