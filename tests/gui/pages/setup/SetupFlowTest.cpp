/*
 * Checks the setup flow as plain logic, without a window: which step it is on, how each step is
 * marked, what the footer allows and what each page shows. The flow keeps the user's side, such as
 * the current step, the visited steps and the typed name, key and scope. The state of the world
 * comes in separately as Facts, so the tests change a fact and ask again, and the same flow gives
 * a new answer. Steps are numbered from 0 (welcome) to 8 (ready), and the tests often start a flow
 * directly at a number. The small helpers before the first test build facts with a project, a
 * connection or a set of checks.
 */
#include "gui/pages/setup/SetupFlow.h"

#include "core/vercel/VercelConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace setup_flow_test {

using Step = SetupStep;
using Mark = SetupFlow::Mark;
using Forward = SetupFlow::Forward;

// With other projects added, the first one is selected again, so the named project is the selected
// one whatever add() does to the selection.
Workspace workspaceNamed(const std::string& name, std::vector<std::string> others = {}) {
    Workspace workspace(WorkspaceProject(name, "", "", "", false));
    for (const std::string& other : others)
        workspace.add(other);
    if (!others.empty())
        workspace.select(workspace.projects().front().id());
    return workspace;
}

// Without an argument the project carries the placeholder name, as on a first run. Every fact
// apart from the workspace is left at its default, so nothing is connected, failing or being
// checked.
SetupFlow::Facts factsFor(const std::string& name = std::string(SetupFlow::kPlaceholderName)) {
    return SetupFlow::Facts(workspaceNamed(name));
}

// A repository set on the selected project is all that makes GitHub count as connected here; no
// check or token is involved.
void connectGitHub(SetupFlow::Facts& facts) {
    facts.workspace.updateSelected([](WorkspaceProject& project) { project.githubRepository = "acme/web"; });
}

// Sets the Vercel configuration on the selected project only. The last argument, "web", is a name,
// and a test can show a different label through the facts' vercelLabel.
void connectVercel(SetupFlow::Facts& facts) {
    facts.workspace.updateSelected([](WorkspaceProject& project) {
        project.vercel = VercelConfiguration("prj_1", "", std::string("web"));
    });
}

// The first check has always passed, so the state given for the second one decides the outcome of
// the set. Tests that count the checks expect two.
ConnectionChecks checksIn(ConnectionCheck::State state) {
    return {{"format", "Format", std::nullopt, ConnectionCheck::State::passed},
            {"access", "Access", std::nullopt, state}};
}

TEST(SetupFlowTest, StartsAtTheStoredStepOrAtTheWelcome) {
    struct Case {
        int stored;
        Step start;
    };
    // Values outside 0 to 8 go back to the beginning and are not clamped: 9 and 1000 give welcome,
    // not ready.
    for (const Case& c : {Case{0, Step::welcome}, Case{6, Step::layout}, Case{8, Step::ready},
                          Case{9, Step::welcome}, Case{-1, Step::welcome}, Case{1000, Step::welcome}}) {
        SCOPED_TRACE(c.stored);
        const SetupFlow flow(c.stored, "web");
        EXPECT_EQ(flow.step(), c.start);
        // Only the starting step counts as visited. A flow resumed at 6 does not claim that steps
        // 0 to 5 were seen, and this affects how they are marked later.
        EXPECT_EQ(flow.visited(), std::set<Step>{c.start});
    }
    EXPECT_EQ(setupStepFromRaw(4), Step::integrations);
    // The conversion itself reports an unknown number as empty; falling back to welcome is left to
    // the flow.
    EXPECT_FALSE(setupStepFromRaw(9));
}

TEST(SetupFlowTest, ThePlaceholderNameStartsEmptyAnyOtherNameAsItIs) {
    EXPECT_EQ(SetupFlow(0, "My first project").projectName(), "");
    EXPECT_EQ(SetupFlow(0, "Mi primer proyecto").projectName(), "") << "the name in another language";
    // The match is exact, including case. A name that differs from the placeholder only in its
    // capitals is treated as the user's own and kept.
    EXPECT_EQ(SetupFlow(0, "my first project").projectName(), "my first project");
    EXPECT_EQ(SetupFlow(0, "web").projectName(), "web");
}

TEST(SetupFlowTest, FirstRunRailCounterAndFooter) {
    const SetupFlow flow(0, std::string(SetupFlow::kPlaceholderName));
    const SetupFlow::View view = flow.present(factsFor());
    ASSERT_EQ(view.rail.size(), 9U);
    EXPECT_EQ(view.rail[0].mark, Mark::current);
    for (std::size_t index = 1; index < view.rail.size(); ++index)
        EXPECT_EQ(view.rail[index].mark, Mark::pending) << index;
    // The counter is for people and starts at one, so step 0 reads "1/9".
    EXPECT_EQ(view.counter, "1/9");
    EXPECT_FALSE(view.footer.back);
    EXPECT_EQ(view.footer.forward, Forward::getStarted);
    EXPECT_EQ(view.footer.forwardTitle, TextKey("Get started"));
    EXPECT_TRUE(view.footer.prominent);
    EXPECT_TRUE(view.footer.forwardEnabled);
}

TEST(SetupFlowTest, MarksFollowVisitsAndConnections) {
    SetupFlow flow(0, "web");
    SetupFlow::Facts facts = factsFor("web");
    // Moving one step at a time visits everything on the way from 0 to 4. A direct select() would
    // leave the steps between unvisited, and they would then be pending instead of skipped.
    for (int step = 0; step < 4; ++step)
        flow.move(1);
    ASSERT_EQ(flow.step(), Step::integrations);
    // Welcome needs no connection, so a visit is enough for done. GitHub and Vercel were visited
    // but have nothing connected, so they are skipped, and appearance has not been reached.
    EXPECT_EQ(flow.mark(Step::welcome, facts), Mark::done);
    EXPECT_EQ(flow.mark(Step::github, facts), Mark::skipped);
    EXPECT_EQ(flow.mark(Step::vercel, facts), Mark::skipped);
    EXPECT_EQ(flow.mark(Step::integrations, facts), Mark::current);
    EXPECT_EQ(flow.mark(Step::appearance, facts), Mark::pending);

    connectVercel(facts);
    EXPECT_EQ(flow.mark(Step::vercel, facts), Mark::done);
    facts.connectedKinds = {IntegrationKind::stripe};
    // The current step is marked as current whatever its connection, so the flow has to move on
    // before the integrations step can show as done.
    flow.move(1);
    EXPECT_EQ(flow.mark(Step::integrations, facts), Mark::done);
    // Marks are worked out from the facts on each call and not remembered: when the last
    // connection goes, the step falls back from done to skipped.
    facts.connectedKinds.clear();
    EXPECT_EQ(flow.mark(Step::integrations, facts), Mark::skipped);

    // A new setup created at step 6: connections made elsewhere are done before they are seen.
    const SetupFlow later(6, "web");
    // Vercel is still connected from above, so with this call both providers are. The integrations
    // step has no connection and no visit in the new flow, so it is pending and not skipped. The
    // project step is pending too, although the project has a name.
    connectGitHub(facts);
    EXPECT_EQ(later.mark(Step::github, facts), Mark::done);
    EXPECT_EQ(later.mark(Step::vercel, facts), Mark::done);
    EXPECT_EQ(later.mark(Step::integrations, facts), Mark::pending);
    EXPECT_EQ(later.mark(Step::project, facts), Mark::pending);
    EXPECT_EQ(later.mark(Step::layout, facts), Mark::current);
}

// A connection whose provider holds an error is marked as needing attention wherever the setup
// shows it (rail, summary card, chip, ready line), never as done or green; without the error
// the same places show it done.
TEST(SetupFlowTest, AConnectionHoldingAnErrorIsNeverShownDone) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "healthy");
        SetupFlow::Facts facts = factsFor("web");
        connectGitHub(facts);
        connectVercel(facts);
        facts.connectedKinds = {IntegrationKind::stripe, IntegrationKind::linear};
        facts.githubFailing = failing;
        facts.vercelFailing = failing;
        // Only one of the two connected kinds fails. That is enough to mark the whole integrations
        // step, while the chips further down must still tell the failing kind from the healthy
        // one.
        if (failing)
            facts.failingKinds = {IntegrationKind::stripe};
        const Mark connected = failing ? Mark::attention : Mark::done;

        // Starting on the ready step keeps the three connection steps from being the current one,
        // which would otherwise hide the mark under test.
        SetupFlow flow(8, "web");
        EXPECT_EQ(flow.mark(Step::github, facts), connected);
        EXPECT_EQ(flow.mark(Step::vercel, facts), connected);
        EXPECT_EQ(flow.mark(Step::integrations, facts), connected);
        for (const SetupFlow::ReadyLine& line : flow.present(facts).connections) {
            SCOPED_TRACE(line.title.key);
            // A failing connection is still configured, so done stays true and attention is a
            // separate flag beside it. Code that draws a line has to look at both. The project
            // line has no provider behind it and so never asks for attention.
            EXPECT_TRUE(line.done);
            EXPECT_EQ(line.attention, failing && line.step != Step::project);
        }

        flow.select(Step::github);
        ASSERT_TRUE(flow.present(facts).github);
        EXPECT_EQ(flow.present(facts).github->needsAttention, failing);
        flow.select(Step::vercel);
        ASSERT_TRUE(flow.present(facts).vercel);
        EXPECT_EQ(flow.present(facts).vercel->needsAttention, failing);
        flow.select(Step::integrations);
        // The summary describes the chosen kind. A flow starts on Linear, which is healthy here,
        // so the failing kind has to be chosen before its card can ask for attention.
        flow.chooseKind(IntegrationKind::stripe, "");
        const SetupFlow::View integrations = flow.present(facts);
        ASSERT_TRUE(integrations.integrations.summary);
        EXPECT_EQ(integrations.integrations.summary->needsAttention, failing);
        for (const SetupFlow::Category& category : integrations.integrations.categories)
            for (const SetupFlow::Chip& chip : category.chips)
                EXPECT_EQ(chip.needsAttention, failing && chip.kind == IntegrationKind::stripe) << chip.title;
    }
}

TEST(SetupFlowTest, HeadingsOfTheConnectionStepsFollowTheConnection) {
    SetupFlow flow(2, "web");
    SetupFlow::Facts facts = factsFor("web");
    EXPECT_EQ(flow.heading(facts), TextKey("Connect a GitHub repository"));
    // An error without a connection does not change the heading. Whether something is connected is
    // decided first, and only then does the error matter.
    facts.githubFailing = true;
    EXPECT_EQ(flow.heading(facts), TextKey("Connect a GitHub repository"));
    connectGitHub(facts);
    // A connection whose last read failed is never announced as all well.
    EXPECT_EQ(flow.heading(facts), TextKey("GitHub needs attention"));
    facts.githubFailing = false;
    EXPECT_EQ(flow.heading(facts), TextKey("GitHub is connected"));
    flow.move(1);
    EXPECT_EQ(flow.heading(facts), TextKey("Connect a Vercel project"));
    connectVercel(facts);
    facts.vercelFailing = true;
    EXPECT_EQ(flow.heading(facts), TextKey("Vercel needs attention"));
    facts.vercelFailing = false;
    EXPECT_EQ(flow.heading(facts), TextKey("Vercel is connected"));
    // The subheading takes no facts, unlike the heading, so its text cannot depend on what is
    // connected.
    flow.select(Step::ready);
    EXPECT_EQ(flow.heading(facts), TextKey("You're set up"));
    EXPECT_EQ(flow.subheading(), TextKey("A summary of what is configured. Click any row to change it."));
}

TEST(SetupFlowTest, FooterByStepConnectionAndRunningChecks) {
    struct Case {
        const char* name;
        Step step;
        bool github;
        bool integration;
        bool verifying;
        Forward forward;
        bool prominent;
        bool enabled;
    };
    for (const Case& c : {
             // The step and its connection decide what the button says and whether it is
             // prominent; a running check decides only whether it can be pressed. The unconnected
             // GitHub step reads "skip for now" with or without a running check, but is disabled
             // while one runs. The layout row shows that a GitHub check also holds the button back
             // on a step that has nothing to do with GitHub.
             Case{"welcome", Step::welcome, false, false, false, Forward::getStarted, true, true},
             Case{"github unconnected", Step::github, false, false, false, Forward::skipForNow, false, true},
             Case{"github connected", Step::github, true, false, false, Forward::continueOn, true, true},
             Case{"github check running", Step::github, false, false, true, Forward::skipForNow, false,
                  false},
             Case{"vercel unconnected", Step::vercel, false, false, false, Forward::skipForNow, false, true},
             Case{"integrations none", Step::integrations, false, false, false, Forward::skipForNow, false,
                  true},
             Case{"integrations one", Step::integrations, false, true, false, Forward::continueOn, true,
                  true},
             Case{"layout while a read runs", Step::layout, false, false, true, Forward::continueOn, true,
                  false},
             Case{"ready", Step::ready, false, false, false, Forward::openOverview, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The enum values are the stored step numbers, so the cast starts the flow right at the
        // step of the case.
        const SetupFlow flow(static_cast<int>(c.step), "web");
        SetupFlow::Facts facts = factsFor("web");
        if (c.github)
            connectGitHub(facts);
        if (c.integration)
            facts.connectedKinds = {IntegrationKind::linear};
        facts.githubVerifying = c.verifying;
        const SetupFlow::Footer footer = flow.footer(facts);
        EXPECT_EQ(footer.forward, c.forward);
        EXPECT_EQ(footer.prominent, c.prominent);
        EXPECT_EQ(footer.forwardEnabled, c.enabled);
        // Going back depends on the step alone, so it stays possible while a check runs.
        EXPECT_EQ(footer.back, c.step != Step::welcome);
    }
}

TEST(SetupFlowTest, WhileAChecksRunsTheRailStillMoves) {
    SetupFlow flow(2, "web");
    SetupFlow::Facts facts = factsFor("web");
    // Loading integrations blocks the footer even on the GitHub step. select() and move() are not
    // given the facts, so such a block cannot reach them: selecting appearance (5) and moving back
    // by one lands on integrations (4).
    facts.integrationsLoading = true;
    EXPECT_FALSE(flow.footer(facts).forwardEnabled);
    EXPECT_TRUE(flow.select(Step::appearance));
    EXPECT_TRUE(flow.move(-1));
    EXPECT_EQ(flow.step(), Step::integrations);
}

TEST(SetupFlowTest, MovesStayInsideTheNineSteps) {
    SetupFlow flow(0, "web");
    // The result tells whether the step changed. It is false for a move past either end and also
    // for selecting the step already shown.
    EXPECT_FALSE(flow.move(-1));
    EXPECT_EQ(flow.step(), Step::welcome);
    EXPECT_FALSE(flow.select(Step::welcome));
    EXPECT_TRUE(flow.select(Step::ready));
    EXPECT_FALSE(flow.move(1));
    EXPECT_EQ(flow.step(), Step::ready);
    // A move may be longer than one step as long as it lands inside the range: 8 - 8 = 0 is
    // welcome.
    EXPECT_TRUE(flow.move(-8));
    EXPECT_EQ(flow.step(), Step::welcome);
}

TEST(SetupFlowTest, AdvanceRenamesOnTheProjectStepAndARefusalStaysPut) {
    struct Case {
        const char* name;
        std::string typed;
        bool accepted;
        bool renameAsked;
        Step after;
    };
    // An empty or unchanged name asks for no rename, so those cases move on without the callback
    // being called. For a new name the callback's answer decides: true moves to GitHub, false
    // leaves the flow on the project step so the name can be corrected.
    for (const Case& c : {
             Case{"empty name moves on without renaming", "", true, false, Step::github},
             Case{"the current name moves on without renaming", "web", true, false, Step::github},
             Case{"a new name is renamed", "shop", true, true, Step::github},
             Case{"a refused rename stays", "shop", false, true, Step::project},
         }) {
        SCOPED_TRACE(c.name);
        SetupFlow flow(1, "web");
        flow.setProjectName(c.typed);
        std::vector<std::string> asked;
        // The callback captures local variables by reference and its calls are counted right
        // afterwards, so advance() has to call it before returning and not keep it for later.
        const bool moved = flow.advance(factsFor("web"), [&](const std::string& name) {
            asked.push_back(name);
            return c.accepted;
        });
        EXPECT_EQ(moved, c.after != Step::project);
        EXPECT_EQ(flow.step(), c.after);
        EXPECT_EQ(asked.size(), c.renameAsked ? 1U : 0U);
    }
}

TEST(SetupFlowTest, NameProblemsTryACopyOfTheWorkspace) {
    const Workspace workspace = [] {
        Workspace w(WorkspaceProject("web", "", "", "", false));
        w.add("Shop");
        // The first project is selected again, so "web" is the project being renamed and "Shop" is
        // the other one it can collide with.
        w.select(w.projects().front().id());
        return w;
    }();
    // An empty name is no problem because it means that the current name is kept. Three spaces are
    // different: they count as a typed name and are refused. The project's own name is accepted
    // and does not clash with itself.
    EXPECT_FALSE(SetupFlow::nameProblem(workspace, ""));
    EXPECT_FALSE(SetupFlow::nameProblem(workspace, "web"));
    EXPECT_FALSE(SetupFlow::nameProblem(workspace, "blog"));
    EXPECT_TRUE(SetupFlow::nameProblem(workspace, "shop")) << "another project's name in another case";
    EXPECT_TRUE(SetupFlow::nameProblem(workspace, "   "));
    EXPECT_TRUE(SetupFlow::nameProblem(workspace, std::string(41, 'a')));
    EXPECT_TRUE(SetupFlow::nameProblem(workspace, "two\nlines"));
    // Trying a name must leave no trace: after all these attempts, including the acceptable
    // "blog", the real project is still called "web".
    EXPECT_EQ(workspace.selected().name, "web");

    SetupFlow flow(1, "web");
    flow.setProjectName("shop");
    SetupFlow::Facts facts(workspace);
    // The same name rule reaches the user in two places: the footer cannot be pressed, and the
    // project page carries the problem. Both clear as soon as the typed name is acceptable.
    EXPECT_FALSE(flow.footer(facts).forwardEnabled);
    EXPECT_TRUE(flow.present(facts).project.nameProblem);
    flow.setProjectName("blog");
    EXPECT_TRUE(flow.footer(facts).forwardEnabled);
}

TEST(SetupFlowTest, AdoptNameReplacesOnlyAnEmptyNameOrThePlaceholder) {
    struct Case {
        std::string typed;
        std::string after;
    };
    // The placeholder counts as no name only when it matches exactly. The lower-case spelling is
    // the user's own text and is not replaced, just like "shop".
    for (const Case& c : {Case{"", "my-saas"}, Case{"My first project", "my-saas"},
                          Case{"my first project", "my first project"}, Case{"shop", "shop"}}) {
        SCOPED_TRACE(c.typed);
        SetupFlow flow(1, "web");
        flow.setProjectName(c.typed);
        flow.adoptName("my-saas");
        EXPECT_EQ(flow.projectName(), c.after);
    }
    SetupFlow flow(1, std::string(SetupFlow::kPlaceholderName));
    // The placeholder leaves the name field empty, so a neutral folder name is suggested. A typed
    // name is used as it stands, with its space and capitals.
    EXPECT_EQ(flow.suggestedFolderName(), "my-project");
    flow.setProjectName("Shop Front");
    EXPECT_EQ(flow.suggestedFolderName(), "Shop Front");
}

TEST(SetupFlowTest, KindKeyAndScopeRules) {
    SetupFlow flow(4, "web");
    EXPECT_EQ(flow.kind(), IntegrationKind::linear);
    flow.setKey("lin_api_secret");
    flow.setScope("typed");
    // Choosing the kind that is already chosen returns false and touches nothing. The typed key
    // stays, and the saved scope passed in does not overwrite the typed one.
    EXPECT_FALSE(flow.chooseKind(IntegrationKind::linear, "saved"));
    EXPECT_EQ(flow.key(), "lin_api_secret");
    EXPECT_EQ(flow.scope(), "typed");

    EXPECT_TRUE(flow.chooseKind(IntegrationKind::sentry, "acme/web"));
    // A key belongs to one service, so changing the kind clears it. The scope is replaced by the
    // one passed in for the new kind.
    EXPECT_EQ(flow.key(), "");
    EXPECT_EQ(flow.scope(), "acme/web");

    flow.setKey("sntryu_secret");
    // The key is kept for as long as it may still be needed: while checks run, after a failure so
    // the user can try again, and when the checks are withdrawn. It is dropped once a set finishes
    // without a failure, and a warning is enough for that. The scope survives because it is not
    // the secret.
    flow.checksChanged(checksIn(ConnectionCheck::State::running));
    EXPECT_EQ(flow.key(), "sntryu_secret");
    flow.checksChanged(checksIn(ConnectionCheck::State::failed));
    EXPECT_EQ(flow.key(), "sntryu_secret");
    flow.checksChanged(std::nullopt);
    EXPECT_EQ(flow.key(), "sntryu_secret");
    flow.checksChanged(checksIn(ConnectionCheck::State::warning));
    EXPECT_EQ(flow.key(), "");
    EXPECT_EQ(flow.scope(), "acme/web");
}

TEST(SetupFlowTest, IntegrationsPageShowsTheFormUntilAVerificationSucceeded) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<ConnectionChecks> checks;
        bool summary;
        std::size_t summaryChecks;
    };
    // The summary needs a connection and, if there are checks, a set that succeeded. With no
    // checks the connection dates from earlier, so the summary appears with an empty list. A
    // running or failed set brings the form back although the kind is still connected.
    for (const Case& c : {
             Case{"not connected", false, std::nullopt, false, 0},
             Case{"connected earlier", true, std::nullopt, true, 0},
             Case{"connected now", true, checksIn(ConnectionCheck::State::passed), true, 2},
             Case{"last check failed", true, checksIn(ConnectionCheck::State::failed), false, 0},
             Case{"check running", true, checksIn(ConnectionCheck::State::running), false, 0},
         }) {
        SCOPED_TRACE(c.name);
        const SetupFlow flow(4, "web");
        SetupFlow::Facts facts = factsFor("web");
        if (c.connected)
            facts.connectedKinds = {IntegrationKind::linear};
        facts.chosenChecks = c.checks;
        const SetupFlow::IntegrationsView page = flow.present(facts).integrations;
        EXPECT_EQ(page.summary.has_value(), c.summary);
        if (page.summary) {
            EXPECT_EQ(page.summary->title, "Linear");
            EXPECT_EQ(page.summary->checks.size(), c.summaryChecks);
        }
        // The description belongs to the chosen kind, here Linear by default, and is the same
        // whether the form or the summary is shown.
        EXPECT_EQ(page.description, TextKey("Open issues assigned to you"));
    }
}

TEST(SetupFlowTest, IntegrationCategoriesLeaveOutDeployment) {
    SetupFlow flow(4, "web");
    SetupFlow::Facts facts = factsFor("web");
    facts.connectedKinds = {IntegrationKind::stripe};
    flow.chooseKind(IntegrationKind::sentry, "");
    const SetupFlow::IntegrationsView page = flow.present(facts).integrations;
    std::vector<std::string> labels;
    std::size_t chips = 0;
    for (const SetupFlow::Category& category : page.categories) {
        labels.push_back(category.label.key);
        for (const SetupFlow::Chip& chip : category.chips) {
            ++chips;
            // Chosen and connected are independent: here Sentry is chosen but not connected, and
            // Stripe is connected but not chosen.
            EXPECT_EQ(chip.chosen, chip.kind == IntegrationKind::sentry);
            EXPECT_EQ(chip.connected, chip.kind == IntegrationKind::stripe);
        }
    }
    // The order is part of the expectation, as is the absence of a deployment category.
    EXPECT_EQ(labels, (std::vector<std::string>{"CI/CD", "Monitoring", "Infrastructure", "Payments", "Issues",
                                                "AI agents"}));
    // The chips have to add up to the full number of kinds, so a kind that ends up in no listed
    // category makes this fail.
    EXPECT_EQ(chips, kIntegrationKindCount);
}

TEST(SetupFlowTest, TheHomeFolderBecomesATildeOnlyAtAComponentBoundary) {
    struct Case {
        std::string path;
        std::string home;
        std::string shown;
    };
    // The home path must end exactly where a path component ends, so "/home/alice2" is not inside
    // "/home/alice". A trailing slash on the home makes no difference, while one on the path is
    // kept, giving "~/". An empty home or the root shortens nothing; otherwise "/web" would turn
    // into "~/web".
    for (const Case& c : {
             Case{"/home/alice/code/web", "/home/alice", "~/code/web"},
             Case{"/home/alice", "/home/alice", "~"},
             Case{"/home/alice/", "/home/alice", "~/"},
             Case{"/home/alice/web", "/home/alice/", "~/web"},
             Case{"/home/alice2/web", "/home/alice", "/home/alice2/web"},
             Case{"/home/alice2", "/home/alice", "/home/alice2"},
             Case{"/srv/web", "/home/alice", "/srv/web"},
             Case{"/home/alice/web", "", "/home/alice/web"},
             Case{"/web", "/", "/web"},
         }) {
        SCOPED_TRACE(c.path + " in " + c.home);
        EXPECT_EQ(SetupFlow::abbreviatedHome(c.path, c.home), c.shown);
    }
}

TEST(SetupFlowTest, ProjectPageShowsTheFolderAndItsDetections) {
    const SetupFlow flow(1, "web");
    SetupFlow::Facts facts = factsFor("web");
    facts.home = "/home/alice";
    // Without a folder there is nothing to detect from, so the list of detections is empty and
    // does not hold entries marked as missing.
    EXPECT_FALSE(flow.present(facts).project.folder);
    EXPECT_TRUE(flow.present(facts).project.detections.empty());
    facts.workspace.updateSelected(
        [](WorkspaceProject& project) { project.folderPath = std::string("/home/alice/code/my-saas"); });
    facts.detectedRepository = "Acme/My-SaaS";
    const SetupFlow::ProjectView page = flow.present(facts).project;
    EXPECT_EQ(page.folder, "~/code/my-saas");
    // With a folder both detections are listed, found or not. The repository keeps the capitals it
    // was detected with; the Vercel one has no value and gives the text to show in its place.
    ASSERT_EQ(page.detections.size(), 2U);
    EXPECT_EQ(page.detections[0].value, "Acme/My-SaaS");
    EXPECT_FALSE(page.detections[1].value);
    EXPECT_EQ(page.detections[1].none, TextKey("Not linked with vercel link"));
}

TEST(SetupFlowTest, HoverSegmentsAndSectionRows) {
    // The argument is a position along the control as a fraction of its length. 0.4 falls between
    // the second and third segments and belongs to neither, so the result is empty, which is not
    // the same as segment 0.
    EXPECT_EQ(SetupFlow::hoverSegment(0.08), 0);
    EXPECT_EQ(SetupFlow::hoverSegment(0.25), 1);
    EXPECT_EQ(SetupFlow::hoverSegment(0.6), 2);
    EXPECT_FALSE(SetupFlow::hoverSegment(0.4));

    const SetupFlow flow(6, "web");
    SetupFlow::Facts facts = factsFor("web");
    // Overview and settings are available but get no row of their own. The other five appear in
    // the order given here.
    facts.availableSections = {Section::overview, Section::github, Section::deployments, Section::focus,
                               Section::notes,    Section::tools,  Section::settings};
    // A hidden section is named by its identifier, "Deploys", and not by the enum name. Its row
    // remains in the list with visible set to false, so it can be turned on again.
    facts.hiddenSections = {"Deploys"};
    std::vector<std::string> titles;
    for (const SetupFlow::SectionRow& row : flow.present(facts).preferences.sections) {
        titles.push_back(row.title);
        EXPECT_EQ(row.visible, row.title != "Deploys");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"GitHub", "Deploys", "Focus", "Notes", "Tools"}));
}

// Flattens a line's parts into one string for comparison. A translatable part contributes its key
// and not its translation, so the results do not depend on the language in use. Reading
// plainText() is fine once isKey() is false.
std::string joined(const SetupFlow::ReadyLine& line) {
    std::string out;
    for (const ShownText& part : line.value) {
        if (!out.empty())
            out += " · ";
        out += part.isKey() ? part.textKey()->key : *part.plainText();
    }
    return out;
}

TEST(SetupFlowTest, ReadyLinesOfAFreshSetupAndOfAConfiguredOne) {
    SetupFlow::Facts facts = factsFor("web");
    std::vector<SetupFlow::ReadyLine> connections = SetupFlow::connectionLines(facts);
    std::vector<SetupFlow::ReadyLine> preferences = SetupFlow::preferenceLines(facts);
    ASSERT_EQ(connections.size(), 4U);
    ASSERT_EQ(preferences.size(), 5U);
    EXPECT_EQ(joined(connections[0]), "web");
    EXPECT_TRUE(connections[0].done);
    for (std::size_t index = 1; index < 4; ++index) {
        EXPECT_EQ(joined(connections[index]), "Not connected");
        // "Not connected" is interface text and has to be translatable. The repository name
        // further down is the user's data and must be plain, or it could be looked up as a key.
        EXPECT_TRUE(connections[index].value[0].isKey());
        EXPECT_FALSE(connections[index].done);
    }
    EXPECT_EQ(joined(preferences[0]), "System · Mint");
    EXPECT_EQ(joined(preferences[1]), "Tabs below");
    EXPECT_EQ(joined(preferences[2]), "Off · refresh manually");
    EXPECT_EQ(joined(preferences[3]), "Off");
    EXPECT_EQ(joined(preferences[4]), "Off");
    // The first two preferences have a value from the start. Refresh, notifications and media are
    // off, and a switched-off line does not count as done.
    for (std::size_t index = 2; index < 5; ++index)
        EXPECT_FALSE(preferences[index].done);

    connectGitHub(facts);
    connectVercel(facts);
    // This label is shown in place of "web", the name stored in the project's Vercel
    // configuration.
    facts.vercelLabel = "web, docs";
    facts.connectedKinds = {IntegrationKind::stripe, IntegrationKind::linear};
    facts.appearance = "dark";
    facts.accentColor = "graphite";
    facts.navigationStyle = NavigationStyle::sidebar;
    facts.automaticRefresh = true;
    facts.notificationsEnabled = true;
    facts.mediaEnabled = true;
    // The lines are plain values computed from the facts at the time of the call, so both lists
    // have to be built again after the changes.
    connections = SetupFlow::connectionLines(facts);
    preferences = SetupFlow::preferenceLines(facts);
    EXPECT_EQ(joined(connections[1]), "acme/web");
    EXPECT_FALSE(connections[1].value[0].isKey());
    EXPECT_EQ(joined(connections[2]), "web, docs");
    // Stripe was given first above, yet Linear is listed first: the order of the names does not
    // follow the order in which the kinds were written.
    EXPECT_EQ(joined(connections[3]), "Linear, Stripe");
    EXPECT_TRUE(connections[3].done);
    EXPECT_EQ(joined(preferences[0]), "Dark · Graphite");
    EXPECT_EQ(joined(preferences[1]), "Sidebar");
    EXPECT_EQ(joined(preferences[2]), "On");
}

TEST(SetupFlowTest, ReadyLinesLeadBackToTheirSteps) {
    const SetupFlow::Facts facts = factsFor("web");
    std::vector<Step> steps;
    for (const auto& line : SetupFlow::connectionLines(facts))
        steps.push_back(line.step);
    for (const auto& line : SetupFlow::preferenceLines(facts))
        steps.push_back(line.step);
    // Clicking a line opens its step, so the order here has to match the lines: four connections,
    // then five preferences. The last three preferences, refresh, notifications and media, share
    // the behavior step.
    EXPECT_EQ(steps, (std::vector<Step>{Step::project, Step::github, Step::vercel, Step::integrations,
                                        Step::appearance, Step::layout, Step::behavior, Step::behavior,
                                        Step::behavior}));
    // Each word gets a capital and the rest of it is lowered, so a stored value in any case reads
    // the same: "SYSTEM" becomes "System".
    EXPECT_EQ(SetupFlow::capitalised("dark blue"), "Dark Blue");
    EXPECT_EQ(SetupFlow::capitalised("SYSTEM"), "System");
}

} // namespace setup_flow_test
} // namespace quillbrook
