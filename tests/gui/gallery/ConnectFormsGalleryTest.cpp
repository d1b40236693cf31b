// The GitHub and Vercel connect forms, the GitHub page with its commit map, and the connection
// cards, with realistic data.

#include "core/base/Calendar.h"
#include "core/text/AppStrings.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/CommitMapPresenter.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/github/GitHubPageView.h"

#include "support/Gallery.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace connect_forms_gallery_test {

using test::Gallery;

// Tuesday 2026-03-03, 14:05 UTC. The snapshot's times are offsets from it and the page is given it
// as the current time, so the ages it shows do not depend on when the test runs.
const Date kNow = Calendar::utc().date({2026, 3, 3}) + Seconds(14 * 3600 + 5 * 60);

// The id also serves as the number and as the end of the link, so 412 gives a link ending in
// /pull/412. mergedAt and closedAt stay unset; snapshot() sets one of them on each pull request
// that is no longer open.
PullRequest pull(std::int64_t id, const char* title, const char* branch, const char* login,
                 bool draft = false) {
    PullRequest result;
    result.id = id;
    result.number = id;
    result.title = title;
    result.head.ref = branch;
    result.user.login = login;
    result.draft = draft;
    result.htmlURL = "https://github.com/acme/storefront/pull/" + std::to_string(id);
    return result;
}

// A run that has not finished needs both std::nullopt as its conclusion and a status of its own,
// since the default status says it is completed.
WorkflowRun run(std::int64_t id, const char* name, const char* branch, std::optional<std::string> conclusion,
                const char* status = "completed") {
    WorkflowRun result;
    result.id = id;
    result.name = name;
    result.headBranch = branch;
    result.conclusion = std::move(conclusion);
    result.status = status;
    result.htmlURL = "https://github.com/acme/storefront/actions/runs/" + std::to_string(id);
    return result;
}

GitHubSnapshot snapshot() {
    // Only the repository and a time four minutes before kNow, 14:01 UTC, are given here. The
    // lists start empty and are filled below.
    GitHubSnapshot result{Repository("acme/storefront"), {}, {}, {}, {}, kNow - Seconds(240), {}};
    // An ordinary title, a draft, and a title with HTML tags in it. Qt labels can take such text
    // for rich text by themselves, so the picture shows whether the tags are drawn as written.
    result.pullRequests = {
        pull(412, "Checkout: keep the basket when the session expires", "fix/basket-session", "marta"),
        pull(409, "Move product images to the new CDN", "chore/cdn", "devin", true),
        pull(405, "<b>Pricing</b> page copy for the spring sale", "copy/spring", "li-wei")};
    // Each of these two gets just one end time, which tells the merged one from the one closed
    // without merging. Three hours back is 11:05 the same day and 26 hours back is 12:05 on 2
    // March, so the pair falls on two dates.
    PullRequest merged = pull(401, "Upgrade the payment SDK to v12", "deps/payments", "marta");
    merged.mergedAt = kNow - Seconds(3 * 3600);
    PullRequest closed = pull(398, "Experiment: infinite scroll on the catalogue", "exp/scroll", "devin");
    closed.closedAt = kNow - Seconds(26 * 3600);
    result.recentPullRequests = {merged, closed};
    // Four different outcomes: failed, still in progress, passed and cancelled. The second and
    // third run on the branches of pull requests 412 and 409, so the lists on the page agree with
    // each other.
    result.runs = {run(9001, "CI", "main", "failure"),
                   run(9000, "Deploy preview", "fix/basket-session", std::nullopt, "in_progress"),
                   run(8999, "CI", "chore/cdn", "success"), run(8998, "Nightly e2e", "main", "cancelled")};
    // Thirty daily counts, oldest first, with empty days among them and a peak of 9 at index 13.
    // The GitHubPage test selects that index, so moving the counts changes which day its picture
    // highlights.
    const std::int64_t counts[] = {0, 2, 5, 1, 0, 0, 3, 7, 4, 2, 0, 1, 6, 9, 3,
                                   0, 0, 2, 4, 4, 1, 0, 0, 5, 8, 2, 3, 0, 1, 4};
    // The first day lies 29 days back so that the last of the 30 counts lands on today: 2 February
    // gets 0, 15 February the peak of 9 and 3 March gets 4. If the number of counts changes, this
    // offset must stay one less than it.
    Date day = Calendar::utc().addingDays(Calendar::utc().startOfDay(kNow), -29);
    for (const std::int64_t count : counts) {
        result.commitActivity.push_back({day, count});
        day = Calendar::utc().addingDays(day, 1);
    }
    return result;
}

// What `build` makes, as narrow as the connection card leaves a form beside the catalogue's list
// in the compact panel with the sidebar (light, English and Spanish): `<name>-narrow-…`.
void renderNarrow(const QString& area, const QString& name, const std::function<void(QWidget&)>& build) {
    for (const Gallery::Variant& variant : Gallery::sidebarVariants()) {
        // The other sizes are skipped, which leaves the compact variants in each appearance and
        // language that sidebarVariants() lists.
        if (variant.size != PanelSize::compact)
            continue;
        const QString file = name + QStringLiteral("-narrow-") + variant.suffix();
        // Lives until the end of the iteration, so the size is in force while the sheet is built
        // and saved. The sheet is declared later and is therefore destroyed first.
        test::ScopedPanelSize panel(variant.size);
        // The language has to be set before build runs, because the presenters and views look up
        // their texts while the form is being made.
        Gallery::useLanguage(variant.language);
        std::unique_ptr<QWidget> sheet = Gallery::makeSheet(variant.appearance);
        build(*sheet);
        // EXPECT rather than ASSERT: a picture that cannot be written is reported by its file
        // name, and the remaining variants are still rendered.
        EXPECT_TRUE(Gallery::save(*sheet, 246, area, file)) << file.toStdString();
    }
    // The language set in the loop outlives it, so the default environment is put back for the
    // tests that run afterwards in the same process.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

// Packs as many parts of the form as possible into one picture: a chosen repository, a list to
// choose from, the open creation panel and a verification halfway through. The form has no parent
// yet; whoever calls this must put it in a layout or hand it to a page, which then owns it.
GitHubConnectFormView* githubForm() {
    auto* form = new GitHubConnectFormView({});
    GitHubConnectFormPresenter::State state;
    state.token = "github_pat_11ABCDEFG0123456789";
    state.repository = "acme/storefront";
    // The long entry has an owner of 39 characters, the longest GitHub allows, so the picture
    // shows how the list copes with a name wider than its row.
    state.repositories = {{"acme/storefront", true, "main"},
                          {"acme-platform-engineering-group-europe1/"
                           "storefront-web-application-with-checkout-and-admin-dashboard",
                           true, "main"},
                          {"acme/docs", false, "main"},
                          {"acme/mobile-app", true, "develop"},
                          {"marta/dotfiles", false, "main"}};
    state.detectedRepository = "acme/storefront";
    state.creatorOpen = true;
    state.newName = "storefront-admin";
    // The full list of checks must be in place before set() changes single entries by their key.
    // Two have passed and the third is running; the rest keep the state they start with.
    state.checks = githubConnectionChecks();
    set(state.checks, "format", ConnectionCheck::State::passed, "acme/storefront \u00b7 token provided");
    set(state.checks, "access", ConnectionCheck::State::passed, "acme/storefront \u00b7 private \u00b7 main");
    set(state.checks, "pulls", ConnectionCheck::State::running);
    // Goes with the running check above: a check in progress without this flag would be a state
    // that contradicts itself.
    state.verifying = true;
    state.locale = "en_US";
    // What the user has typed is passed beside the presented state, so both are filled from the
    // same values and cannot disagree.
    form->render(GitHubConnectFormPresenter::present(state),
                 {state.token, state.repository, "", state.newName, true, true});
    return form;
}

// On the GitHub page, and as narrow as the connection card leaves it beside the catalogue's list
// in the compact panel with the sidebar.
TEST(ConnectFormsGalleryTest, GitHubConnectForm) {
    // The lambda makes a new form on each call, since every variant has its own sheet and a widget
    // can sit in only one.
    const auto build = [](QWidget& sheet) { Gallery::columnOf(sheet)->addWidget(githubForm()); };
    Gallery::render(QStringLiteral("github"), QStringLiteral("connect-form"), build);
    renderNarrow(QStringLiteral("github"), QStringLiteral("connect-form"), build);
}

// "Create repository" pressed and refused: the failure shows under the panel's button.
GitHubConnectFormView* githubFormWithAFailedCreation() {
    auto* form = new GitHubConnectFormView({});
    GitHubConnectFormPresenter::State state;
    state.token = "github_pat_11ABCDEFG0123456789";
    state.creatorOpen = true;
    state.newName = "storefront";
    state.locale = "en_US";
    // The same fields go to all three renders, as the typed name stays in place while the request
    // runs and after it fails.
    const GitHubConnectFormView::Fields fields{state.token, "", "", state.newName, true, false};
    form->render(GitHubConnectFormPresenter::present(state), fields);
    // click() does nothing on a disabled button, so the form is first rendered with a token and a
    // name. No real request follows; the busy state and then the failed one are supplied by hand
    // below, in the order a user would meet them.
    form->createButton()->click();
    state.creating = true;
    form->render(GitHubConnectFormPresenter::present(state), fields);
    state.creating = false;
    // The error is set only once creating is false again, so the last render shows a finished,
    // refused attempt.
    state.listError = "Repository creation failed: name already exists on this account.";
    form->render(GitHubConnectFormPresenter::present(state), fields);
    return form;
}

TEST(ConnectFormsGalleryTest, GitHubConnectFormWithAFailedCreation) {
    const auto build = [](QWidget& sheet) {
        Gallery::columnOf(sheet)->addWidget(githubFormWithAFailedCreation());
    };
    Gallery::render(QStringLiteral("github"), QStringLiteral("connect-form-creation-failed"), build);
}

// Takes the sheet and returns nothing, so it can be passed as it is to both Gallery::render and
// renderNarrow.
void vercelForm(QWidget& sheet) {
    auto* form = new VercelConnectFormView({});
    VercelConnectFormPresenter::State state;
    state.token = "vcp_2Xq9AbCdEf";
    // The choices cover a project in a team, one without a team, one without a framework, and one
    // whose project and team names are both long.
    state.choices = {
        {VercelProjectInfo{"prj_storefront", "storefront", std::string("nextjs")},
         VercelTeam{"team_acme", std::string("Acme"), "acme"}},
        {VercelProjectInfo{"prj_docs", "docs", std::string("astro")}, std::nullopt},
        {VercelProjectInfo{"prj_admin", "admin", std::nullopt},
         VercelTeam{"team_acme", std::string("Acme"), "acme"}},
        {VercelProjectInfo{"prj_marketing", "acme-storefront-marketing-site-production-europe",
                           std::string("nextjs")},
         VercelTeam{"team_Zq9LmN0pQ", std::string("Acme Platform Engineering Group"), "acme-pe"}}};
    // Ticked by hand, as real accounts name them: a project of a team.
    state.selected = {VercelConfiguration("prj_storefront", "team_acme", std::string("storefront")),
                      VercelConfiguration("prj_legacy_site", ""),
                      VercelConfiguration("prj_Zq9LmN0pQmarketing", "team_Zq9LmN0pQ",
                                          std::string("my-saas-marketing-site"))};
    // The detected project is also the first choice and the first selected one, so one row shows
    // all three marks together.
    state.detectedProjectID = "prj_storefront";
    // The space makes this unlike the prj_ ids above, to show the form with a doubtful manual
    // entry. It goes into the state and the fields alike.
    state.manualProject = "bad id";
    form->render(VercelConnectFormPresenter::present(state), {state.token, state.manualProject, "", false});
    Gallery::columnOf(sheet)->addWidget(form);
}

// On the Deploys page, and as narrow as the connection card leaves it beside the catalogue's
// list in the compact panel with the sidebar.
TEST(ConnectFormsGalleryTest, VercelConnectForm) {
    Gallery::render(QStringLiteral("deployments"), QStringLiteral("vercel-connect-form"), vercelForm);
    renderNarrow(QStringLiteral("deployments"), QStringLiteral("vercel-connect-form"), vercelForm);
}

// Draws the connected page twice, with and without an error. The error variant keeps its snapshot,
// so the message appears together with the data already loaded.
TEST(ConnectFormsGalleryTest, GitHubPage) {
    for (const bool withError : {false, true})
        Gallery::render(
            QStringLiteral("github"), withError ? QStringLiteral("page-error") : QStringLiteral("page"),
            [withError](QWidget& sheet) {
                auto* page = new GitHubPageView({}, {});
                GitHubPagePresenter::State state;
                state.repository = "acme/storefront";
                state.snapshot = snapshot();
                state.hasToken = true;
                // What a Spanish user's model and system give: its texts and the Spanish formats.
                const bool spanish = AppStrings::languageCode() == "es";
                // The times are written out, one minute after kNow, and chosen by the language in
                // force. That is read inside the lambda because the language changes between
                // variants.
                state.refreshStatus = AppStrings::format("Next check at %@ · selected project only",
                                                         {spanish ? "14:06" : "2:06 PM"});
                state.now = kNow;
                state.locale = spanish ? "es_ES" : "en_US";
                if (withError)
                    state.connectionError =
                        "GitHub\u2019s rate limit was reached. Wait before refreshing again.";
                // The zone has to match the UTC calendar that snapshot() cuts its days with. In
                // New York, for example, midnight UTC on 15 February still belongs to the 14th.
                CommitMapPresenter::State map{state.snapshot->commitActivity, state.locale, "UTC",
                                              state.snapshot->commitActivity[13]};
                page->render(GitHubPagePresenter::present(state), CommitMapPresenter::present(map));
                Gallery::columnOf(sheet)->addWidget(page);
            });
}

TEST(ConnectFormsGalleryTest, GitHubPageConnectCard) {
    Gallery::render(QStringLiteral("github"), QStringLiteral("page-connect"), [](QWidget& sheet) {
        // With a default state there is no token and no snapshot, so the page asks this function
        // for the form to connect with. The parent it offers is ignored, as githubForm() makes a
        // form without one.
        auto* page = new GitHubPageView({}, [](QWidget*) -> QWidget* { return githubForm(); });
        GitHubPagePresenter::State state;
        page->render(GitHubPagePresenter::present(state), CommitMapPresenter::present({}));
        Gallery::columnOf(sheet)->addWidget(page);
    });
}

// Each card fills the catalogue's pane in the panel; here it fills the content area, its body
// scrolling under its header where the panel is short.
TEST(ConnectFormsGalleryTest, ConnectionCards) {
    // Unlike the sheet builders above, this one returns the widget and leaves placing it to
    // renderRegion.
    Gallery::renderRegion(QStringLiteral("github"), QStringLiteral("connection-card-github"), [] {
        auto* github = new ConnectionCardView(Brand::github, QStringLiteral("GitHub"),
                                              "Open pull requests and the latest CI runs", {}, {});
        // The token arrives already masked, and std::nullopt stands where the Vercel card below
        // has its error text.
        github->render(ConnectionCardsPresenter::github(
            {"acme/storefront", "git\u2022\u2022\u2022\u2022_k3Zq", std::nullopt, false}, "GitHub"));
        return github;
    });
    Gallery::renderRegion(QStringLiteral("github"), QStringLiteral("connection-card-vercel"), [] {
        auto* vercel = new ConnectionCardView(Brand::vercel, QStringLiteral("Vercel"),
                                              "Recent deployments and the site as deployed", {}, {});
        // The second project has neither a team nor a name, so its long id is all there is to show
        // for it, beside a token that was rejected.
        vercel->render(ConnectionCardsPresenter::vercel(
            {{VercelConfiguration("prj_storefront", "team_acme", std::string("storefront")),
              VercelConfiguration("prj_docs_7Hq2mZ0vX4bN9cR1tW6yK3pL8sD5fG", "")},
             "vcp\u2022\u2022\u2022\u2022AbCd",
             "Vercel rejected the token. Create a new one and connect again.",
             false},
            "Deploys"));
        return vercel;
    });
}

} // namespace connect_forms_gallery_test
} // namespace quillbrook
