// What the model holds for the selected project belongs to that project: whichever way another
// project becomes the selected one, none of the previous project's values is left for it, and an
// answer to a request of the previous project that arrives after the change adds none either.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "core/state/RefreshSchedule.h"
#include "core/vercel/VercelConfiguration.h"
#include "support/Files.h"
#include "support/HeldExecutor.h"
#include "support/IntegrationRoutes.h"
#include "support/ModelHarness.h"
#include "support/RoutedSession.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace project_change_test {

using K = IntegrationKind;
using test::ModelHarness;
using test::RoutedSession;

constexpr const char* kGitHubToken = "github_pat_11ABCDEFG0123456789_abcdef";
constexpr const char* kVercelToken = "vcp_token123";
constexpr const char* kRepository = "quillbrook-test/panel";
// One Vercel project the token lists, and the folder's link names.
constexpr const char* kVercelList = R"({"projects":[{"id":"prj_site","name":"site"}]})";

std::string fixture(const std::string& name) {
    return test::readFile(test::projectFixture(name));
}

// One value of the selected project as the pages read it: empty while it holds nothing, else a
// word on what it holds.
struct Value {
    const char* name;
    std::function<std::string(ModelFacets&)> read;
};

std::string said(bool holds, const std::string& what = "set") {
    return holds ? what : std::string();
}
std::string said(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}
// The kinds for which `holds` is true, by raw value.
std::string kinds(const std::function<bool(K)>& holds) {
    std::string result;
    for (const K kind : kAllIntegrationKinds)
        if (holds(kind))
            result += (result.empty() ? "" : " ") + std::string(rawValue(kind));
    return result;
}
std::string schedule(const ProviderView& view) {
    const RefreshSchedule schedule = view.schedule().value_or(RefreshSchedule{});
    return said(schedule.lastFinishedAt.has_value() || schedule.failureCount > 0,
                "failures " + std::to_string(schedule.failureCount));
}

// Every value the model, its faces and the integrations hold for the selected project.
std::vector<Value> projectValues() {
    const auto github = [](ModelFacets& f) -> ProviderView& {
        return f.provider(ConnectedProvider::github());
    };
    const auto vercel = [](ModelFacets& f) -> ProviderView& {
        return f.provider(ConnectedProvider::vercel());
    };
    return {
        // Data, failures, requests and schedules (with the providers' pauses) of GitHub and Vercel.
        {"GitHub data", [=](ModelFacets& f) { return said(github(f).hasData()); }},
        {"GitHub failure", [=](ModelFacets& f) { return said(github(f).error()); }},
        {"GitHub loading", [=](ModelFacets& f) { return said(github(f).loading()); }},
        {"GitHub schedule", [=](ModelFacets& f) { return schedule(github(f)); }},
        {"GitHub key", [](ModelFacets& f) { return said(f.github.hasToken()); }},
        {"Vercel data", [=](ModelFacets& f) { return said(vercel(f).hasData()); }},
        {"Vercel failure", [=](ModelFacets& f) { return said(vercel(f).error()); }},
        {"Vercel loading", [=](ModelFacets& f) { return said(vercel(f).loading()); }},
        {"Vercel schedule", [=](ModelFacets& f) { return schedule(vercel(f)); }},
        // The connection flows: checklists, lists, their requests and failures, masks.
        {"GitHub checklist", [](ModelFacets& f) { return said(!f.github.checks().empty()); }},
        {"GitHub verifying", [](ModelFacets& f) { return said(f.github.verifying()); }},
        {"GitHub repositories", [](ModelFacets& f) { return said(!f.github.repositories().empty()); }},
        {"GitHub list loading", [](ModelFacets& f) { return said(f.github.listLoading()); }},
        {"GitHub list failure", [](ModelFacets& f) { return said(f.github.listError()); }},
        {"GitHub created", [](ModelFacets& f) { return said(f.github.created()); }},
        {"GitHub mask", [](ModelFacets& f) { return said(f.github.maskedKey()); }},
        {"Vercel checklist", [](ModelFacets& f) { return said(!f.vercel.checks().empty()); }},
        {"Vercel verifying", [](ModelFacets& f) { return said(f.vercel.verifying()); }},
        {"Vercel choices", [](ModelFacets& f) { return said(!f.vercel.choices().empty()); }},
        {"Vercel list loading", [](ModelFacets& f) { return said(f.vercel.listLoading()); }},
        {"Vercel list failure", [](ModelFacets& f) { return said(f.vercel.listError()); }},
        {"Vercel mask", [](ModelFacets& f) { return said(f.vercel.maskedKey()); }},
        // What the folder names, drafts and messages.
        {"detected repository", [](ModelFacets& f) { return said(f.projects.detectedRepository()); }},
        {"detected Vercel project",
         [](ModelFacets& f) { return said(f.projects.detectedVercelProjectID()); }},
        {"detected Vercel team", [](ModelFacets& f) { return said(f.projects.detectedVercelTeamID()); }},
        {"drafts", [](ModelFacets& f) { return said(!f.projects.heldDrafts().empty()); }},
        {"folder message", [](ModelFacets& f) { return said(f.projects.folderMessage()); }},
        {"workspace error", [](ModelFacets& f) { return said(f.data.workspaceError()); }},
        {"failed data operation",
         [](ModelFacets& f) { return f.data.dataMessageIsFailure() ? said(f.data.dataMessage()) : ""; }},
        {"note", [](ModelFacets& f) { return f.notes.note(); }},
        {"note formatting", [](ModelFacets& f) { return said(f.notes.noteFormatting()); }},
        {"focus intention", [](ModelFacets& f) { return f.focus.focusIntent(); }},
        // Selections: the provider a page was asked for, the tab shown, DataFast's website.
        {"requested provider",
         [](ModelFacets& f) { return said(f.navigation.requestedProvider().has_value()); }},
        {"own tab shown",
         [](ModelFacets& f) {
             const std::optional<K> kind = f.navigation.toolTab();
             return kind ? std::string(rawValue(*kind)) : std::string();
         }},
        {"DataFast website", [](ModelFacets& f) { return said(f.integrations.datafastSite().has_value()); }},
        // The further integrations, kind by kind.
        {"integration data",
         [](ModelFacets& f) {
             return kinds([&](K kind) { return f.provider(ConnectedProvider::of(kind)).hasData(); });
         }},
        {"integration failures",
         [](ModelFacets& f) {
             return kinds(
                 [&](K kind) { return f.provider(ConnectedProvider::of(kind)).error().has_value(); });
         }},
        {"integration loading",
         [](ModelFacets& f) { return kinds([&](K kind) { return f.integrations.loading(kind); }); }},
        {"integration checklists",
         [](ModelFacets& f) {
             return kinds([&](K kind) { return f.integrations.checks(kind).has_value(); });
         }},
        {"integration masks",
         [](ModelFacets& f) {
             return kinds([&](K kind) { return f.integrations.maskedKey(kind).has_value(); });
         }},
        {"DataFast websites", [](ModelFacets& f) { return said(!f.integrations.datafastSites().empty()); }},
    };
}

// Every way another project becomes the selected one; `other` is a second project that exists
// beside the first from the start.
struct Way {
    const char* name;
    std::function<void(ModelHarness&, const Uuid& other)> change;
};

// How the first project stands when another one is selected: its answers in, or its reads, or its
// connections still on their way.
enum class Stage { settled, reading, connecting };

class ProjectChange {
public:
    ProjectChange() {
        harness.defaults->setString("language", "en");
        harness.githubTransport = github;
        harness.vercelTransport = vercel;
        harness.integrationSession = integrations;
        harness.networkPool = network;
        test::routeIntegrations(*integrations);
        github->route(kRepository, 200, fixture("github/repository.json"));
        github->route("/pulls?state=open", 200, fixture("github/pulls-open.json"));
        github->route("/pulls?state=closed", 200, "[]");
        github->route("/actions/runs", 200, fixture("github/actions-runs.json"));
        github->route("/commits", 200, "[]");
        github->route("user/repos", 201, fixture("github/repository.json"));
        github->route("user/repos?per_page", 200, "[" + fixture("github/repository.json") + "]");
        vercel->route("v2/teams", 200, R"({"teams":[]})");
        vercel->route("v9/projects?limit=100", 200, kVercelList);
        vercel->route("v7/deployments", 200, R"({"deployments":[]})");
        harness.build();
    }

    ModelCore& model() { return harness.model->core(); }
    ModelFacets& faces() { return model().facets(); }

    // Lets every request answer, and whatever the answers start.
    void settle() {
        do {
            network->releaseAll();
            ModelHarness::deliver();
        } while (network->held() > 0);
    }

    // What each value holds now; masks are read first, so a value a read brings is there.
    std::map<std::string, std::string> read() {
        for (const Value& value : projectValues())
            value.read(faces());
        ModelHarness::deliver();
        std::map<std::string, std::string> held;
        for (const Value& value : projectValues())
            held[value.name] = value.read(faces());
        return held;
    }

    // The first project, linked to a folder, connected to everything, with a failed read and a
    // refused attempt, a drafted form, a note and a page of its own shown; then as `stage` says.
    void fill(Stage stage) {
        const std::filesystem::path folder = harness.folder.path() / "site";
        std::filesystem::create_directories(folder / ".git");
        std::filesystem::create_directories(folder / ".vercel");
        std::ofstream(folder / ".git" / "config")
            << "[remote \"origin\"]\n\turl = https://github.com/acme/site.git\n";
        std::ofstream(folder / ".vercel" / "project.json")
            << R"({"projectId":"prj_site","orgId":"team_acme"})";
        model().chooseFolder();
        harness.dialogs->answer(folder);

        const VercelConfiguration site("prj_site", "team_acme", "site");
        faces().github.connect(kRepository, kGitHubToken);
        faces().vercel.connect({site}, kVercelToken);
        faces().github.loadRepositories(kGitHubToken);
        settle();
        const auto connect = [this](K kind, const std::string& key, const std::string& scope = {}) {
            faces().integrations.connect(kind, key, scope);
            settle();
        };
        connect(K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz");
        connect(K::stripe, "rk_test_abcdefghijklmnopqrstuvwxyz");
        connect(K::gitlab, "glpat-abcdefghijklmnopqrst", "group/app");
        connect(K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev");
        connect(K::sentry, "sntrys_abcdefghijklmnopqrstuv", "acme/checkout");
        connect(K::agents, "sk-ant-admin01-abcdefghijklmnopqrstuvwxyz");
        integrations->route("api.resend.com/emails", 401, "{}");
        connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
        integrations->route("sentry.io/api/0/projects/", 500, "{}");
        faces().provider(ConnectedProvider::of(K::sentry)).refresh();
        settle();

        faces().navigation.setOwnTab(K::datafast, true);
        faces().navigation.select(Tab::tool(K::datafast));
        faces().navigation.setRequestedProvider(ConnectedProvider::of(K::sentry));
        faces().projects.setDraft("github.token", "ghp_typed");
        faces().notes.setNote("launch list");
        faces().notes.setNoteFormatting(std::string("{}"));
        faces().focus.setFocusIntent("ship it");
        model().setFolderMessage(std::string("The folder could not be created."));
        model().setWorkspaceError(std::string("A project with this name already exists."));
        model().setDataMessage(std::string("The export failed."), true);

        switch (stage) {
        case Stage::settled:
            // A repository made here, GitHub's and Vercel's reads failing, Vercel's list empty;
            // only the newest DataFast website list is still on its way.
            faces().github.createRepository("new-site", false, kGitHubToken);
            github->route("/pulls?state=open", 500, "{}");
            vercel->route("v7/deployments", 500, "{}");
            vercel->route("v9/projects?limit=100", 200, R"({"projects":[]})");
            faces().provider(ConnectedProvider::github()).refresh();
            faces().provider(ConnectedProvider::vercel()).refresh();
            faces().vercel.loadProjects(kVercelToken);
            settle();
            faces().provider(ConnectedProvider::of(K::datafast)).refresh();
            ModelHarness::deliver();
            network->releaseOne(); // the data; the website list is asked next
            ModelHarness::deliver();
            ASSERT_EQ(network->held(), 1U);
            return;
        case Stage::reading:
            // A repository that could not be made, Vercel's projects listed, then reads on their way.
            github->route("user/repos", 422, R"({"message":"name already exists on this account"})");
            faces().github.createRepository("site", false, kGitHubToken);
            faces().vercel.loadProjects(kVercelToken);
            settle();
            faces().provider(ConnectedProvider::github()).refresh();
            faces().provider(ConnectedProvider::vercel()).refresh();
            faces().vercel.loadProjects(kVercelToken);
            faces().provider(ConnectedProvider::of(K::linear)).refresh();
            faces().integrations.connect(K::supabase, "sbp_abcdefghijklmnopqrstuvwxyz", "");
            break;
        case Stage::connecting:
            faces().github.loadRepositories(kGitHubToken);
            faces().github.connect(kRepository, kGitHubToken);
            faces().vercel.connect({site}, kVercelToken);
            break;
        }
        ModelHarness::deliver();
        ASSERT_GT(network->held(), 0U);
    }

    ModelHarness harness;
    std::shared_ptr<RoutedSession> github = std::make_shared<RoutedSession>();
    std::shared_ptr<RoutedSession> vercel = std::make_shared<RoutedSession>();
    std::shared_ptr<RoutedSession> integrations = std::make_shared<RoutedSession>();
    std::shared_ptr<test::HeldExecutor> network = std::make_shared<test::HeldExecutor>();
};

std::vector<Way> ways() {
    return {
        {"the switcher",
         [](ModelHarness& h, const Uuid& other) { h.model->facets().projects.selectProject(other); }},
        // A notification's click: its project, then its page.
        {"a notification",
         [](ModelHarness& h, const Uuid& other) {
             h.model->facets().projects.selectProject(other);
             h.model->facets().navigation.navigate(Section::deployments);
         }},
        {"a new project",
         [](ModelHarness& h, const Uuid&) { h.model->facets().projects.addUntitledProject(); }},
        {"the removal",
         [](ModelHarness& h, const Uuid&) {
             h.model->facets().projects.removeProject();
             ModelHarness::deliver();
         }},
        {"an import",
         [](ModelHarness& h, const Uuid&) {
             const std::filesystem::path file = h.folder.path() / "other.json";
             std::ofstream(file)
                 << Workspace(WorkspaceProject("Imported", "", "", "", false)).encodeForExport();
             h.model->facets().data.importWorkspace();
             h.dialogs->answer(file);
             ModelHarness::deliver();
         }},
        {"an erase", [](ModelHarness& h, const Uuid&) { h.model->facets().data.eraseLocalData(); }},
    };
}

// Each way, at each stage of the first project, over every value:
// the first project held each one before the change, the project selected after it holds none.
TEST(AppModelProjectChangeTest, NothingOfThePreviousProjectStaysWithTheNextOne) {
    std::map<std::string, bool> heldBefore;
    for (const Way& way : ways())
        for (const auto& [stage, named] :
             {std::pair(Stage::settled, "settled"), std::pair(Stage::reading, "reads under way"),
              std::pair(Stage::connecting, "connections under way")}) {
            SCOPED_TRACE(std::string(way.name) + ", " + named);
            ProjectChange run;
            const Uuid first = run.model().workspace().selectedID();
            ASSERT_TRUE(run.model().addProject("Other"));
            const Uuid other = run.model().workspace().selectedID();
            run.model().selectProject(first);
            run.settle();
            run.fill(stage);
            if (HasFatalFailure())
                return;
            for (const auto& [name, held] : run.read())
                heldBefore[name] = heldBefore[name] || !held.empty();

            way.change(run.harness, other);
            run.settle();
            ASSERT_NE(run.model().workspace().selectedID(), first);
            for (const auto& [name, held] : run.read())
                EXPECT_EQ(held, "") << name << " of the previous project";
        }
    for (const Value& value : projectValues())
        EXPECT_TRUE(heldBefore[value.name]) << value.name << " held nothing to leave behind";
}

} // namespace project_change_test
} // namespace quillbrook
