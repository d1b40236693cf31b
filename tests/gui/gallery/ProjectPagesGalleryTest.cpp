// Renders the overview and deployments pages with realistic data in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs under the build's screenshots folder: the overview
// connected (with data, loading, failed and not yet made reads) and not connected; the deployments list with
// an error, the first load, the connect card and the live view's frame and placeholders.

#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/overview/OverviewView.h"

#include "core/text/AppStrings.h"
#include "core/vercel/VercelError.h"
#include "support/Gallery.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace quillbrook {
namespace project_pages_gallery_test {

using test::Gallery;

// 2026-12-14 15:30 UTC.
constexpr double kNow = 1797262200;

// The language the gallery renders in now.
std::string galleryLanguage() {
    // Called inside the build callbacks rather than once per test, so a page takes the language in
    // force at the moment it is built.
    return AppStrings::languageCode();
}

// Times are Unix milliseconds, while minutesAgo and buildSeconds are scaled here: 34 minutes and
// 42.7 seconds give created = (kNow - 2040) * 1000 and ready = created + 42700. Building starts at
// created, so the build's length is exactly buildSeconds. Without buildSeconds both build times
// keep their defaults, as for the deployment that is still BUILDING.
Deployment deployment(std::string uid, std::string state, std::optional<std::string> target,
                      std::string branch, double minutesAgo,
                      std::optional<double> buildSeconds = std::nullopt) {
    Deployment result;
    result.uid = uid;
    result.name = "acme-web";
    result.url = "acme-web-" + uid + "-acme.vercel.app";
    result.readyState = std::move(state);
    result.target = std::move(target);
    result.created = (kNow - minutesAgo * 60) * 1000;
    result.inspectorUrl = "https://vercel.com/acme/acme-web/" + uid;
    if (buildSeconds) {
        result.buildingAt = result.created;
        result.ready = result.created + *buildSeconds * 1000;
    }
    result.meta = std::map<std::string, std::string>{{"githubCommitRef", std::move(branch)}};
    return result;
}

// The states built below hold plain pointers to these members, so a Data has to outlive any state
// taken from it; both tests keep one as a local for their whole body. The constructor replaces the
// empty integration snapshots with filled ones.
struct Data {
    VercelSnapshot vercel;
    GitHubSnapshot github{Repository("acme/web"), {}, {}, {}, {}, {}, std::nullopt};
    IntegrationData stripe{StripeSnapshot{}};
    IntegrationData sentry{SentrySnapshot{}};
    IntegrationData datafast{DataFastSnapshot{}};
    FocusLog log;

    Data() {
        // Newest first, with ages in minutes: 300 is 10:30 on the same day and 1500 is 14:30 the
        // day before, so the list crosses midnight. One branch name contains HTML tags, which have
        // to appear as typed and not turn into bold text. The states cover building, ready, failed
        // and canceled, for both preview and production.
        vercel.deployments = {
            deployment("k3f9", "BUILDING", "preview", "feature/checkout-redesign", 2),
            deployment("h7d2", "READY", "production", "main", 34, 42.7),
            deployment("g5c1", "ERROR", "preview", "fix/<b>stripe</b>-webhook", 71, 18.2),
            deployment("f4b8", "READY", "preview", "feature/checkout-redesign", 125, 39.9),
            deployment("e2a6", "CANCELED", "production", "main", 300, 5),
            deployment("d1z4", "READY", "production", "main", 1500, 44.1),
        };
        vercel.fetchedAt = dateFromUnixSeconds(kNow - 90);
        // Four pull requests with default contents: their number is what counts here, as with the
        // three Sentry issues below.
        github.pullRequests.resize(4);
        // A completed run on main that ended in failure, so the overview has something wrong to
        // report next to the healthy figures.
        WorkflowRun failing;
        failing.id = 9;
        failing.workflowID = 1;
        failing.headBranch = "main";
        failing.status = "completed";
        failing.conclusion = "failure";
        github.runs = {failing};
        // Activity is filed under the start of its day, here midnight UTC on 14 December. The
        // calendar's zone has to match the state's timeZoneId, or the entry could fall on another
        // day than the page's today.
        const Date today = Calendar("UTC").startOfDay(dateFromUnixSeconds(kNow));
        github.commitActivity = {{today, 7}};
        StripeSnapshot stripeData;
        // Two currencies, so the totals cannot be added into one sum. The daily entry below exists
        // for USD alone.
        stripeData.totals = {{"USD", 0, 0, 0, 1284900, 31}, {"EUR", 0, 0, 0, 12000, 2}};
        stripeData.daily = {{Calendar::utc().startOfDay(dateFromUnixSeconds(kNow)), "USD", 48250}};
        stripe = IntegrationData(stripeData);
        SentrySnapshot sentryData;
        sentryData.issues.resize(3);
        sentry = IntegrationData(sentryData);
        DataFastSnapshot datafastData;
        datafastData.overview.visitors = 18342;
        datafast = IntegrationData(datafastData);
        // Both sessions fall on the current day, at 14:30 and 13:30 UTC.
        log.add(25, dateFromUnixSeconds(kNow - 3600));
        log.add(50, dateFromUnixSeconds(kNow - 7200));
    }

    // How far the reads have come on a connected overview. It has no effect when the page is not
    // connected, because overview() looks at it inside the connected branch.
    enum class Reads { held, loading, failed, notLoaded };

    // Builds the presenter's input in two steps: the connected state with its data held, then, for
    // the other reads, the same connections with the data taken away. The result points into this
    // object and must not outlive it.
    OverviewState overview(const std::string& language, bool connected, Reads reads = Reads::held) const {
        OverviewState state;
        state.language = language;
        state.locale = language == "es" ? "es_ES" : "en_US";
        state.timeZoneId = "UTC";
        state.now = dateFromUnixSeconds(kNow);
        state.isConnected = connected;
        if (connected) {
            state.githubRepository = "acme/web";
            state.snapshot = &github;
            state.hasVercel = true;
            state.vercelSnapshot = &vercel;
            state.connectedKinds = {IntegrationKind::stripe, IntegrationKind::datafast,
                                    IntegrationKind::sentry};
            state.data = {{IntegrationKind::stripe, &stripe},
                          {IntegrationKind::datafast, &datafast},
                          {IntegrationKind::sentry, &sentry}};
            // DataFast is loading while its data is still held, which is a refresh over figures
            // already on the page, unlike a first load.
            state.integrationsLoading = {IntegrationKind::datafast};
            if (reads != Reads::held) {
                // The first reads of the day: nothing held yet, each source loading, failed or not
                // asked yet.
                state.snapshot = nullptr;
                // The repository, hasVercel and the connected kinds stay set, so the page still
                // counts as connected but has nothing to show.
                state.vercelSnapshot = nullptr;
                state.data.clear();
                // Loading and failed each raise their own flags. With notLoaded all four
                // comparisons are false, leaving neither data nor a reason for its absence.
                state.isLoading = reads == Reads::loading;
                state.vercelLoading = reads == Reads::loading;
                state.hasConnectionError = reads == Reads::failed;
                state.hasVercelError = reads == Reads::failed;
                // Drops the DataFast refresh set above; otherwise the failed and not loaded pages
                // would still show one source as loading.
                state.integrationsLoading.clear();
                // One of the three integrations is left out each time: Sentry while loading,
                // DataFast after a failure. That source has no data and no flag, so the page mixes
                // both situations.
                if (reads == Reads::loading)
                    state.integrationsLoading = {IntegrationKind::stripe, IntegrationKind::datafast};
                else if (reads == Reads::failed)
                    state.integrationErrors = {IntegrationKind::stripe, IntegrationKind::sentry};
            }
        }
        FocusSession focus(25);
        // Started 754 seconds before now, so the session has been running for 12 minutes 34
        // seconds when the page is drawn.
        focus.start(dateFromUnixSeconds(kNow - 754));
        state.focus = focus;
        state.focusLog = &log;
        // The intent and the note are empty on the page that is not connected, which shows their
        // empty fields; the running session and the log are present on both.
        state.focusIntent = connected ? "Ship the checkout redesign" : "";
        state.note = connected
                         ? "Ask Ana about the webhook retries\nRotate the staging key\nDraft the launch post"
                         : "";
        return state;
    }

    // The common starting point of the deployments pages: Vercel connected and a list held. The
    // tests change single fields of the returned copy to reach the other cases.
    DeploymentsPresenter::State deployments(const std::string& language, bool live, bool error) const {
        DeploymentsPresenter::State state;
        state.language = language;
        state.locale = language == "es" ? "es_ES" : "en_US";
        state.timeZoneId = "UTC";
        state.hasVercel = true;
        state.vercelProjectCount = 1;
        state.snapshot = &vercel;
        state.canRefresh = true;
        // The status arrives as finished text, so it is written here in both languages. It names
        // 15:40, ten minutes after kNow.
        state.refreshStatus = language == "es" ? "Próxima comprobación a las 15:40" : "Next check at 3:40 PM";
        state.live = live;
        // The snapshot stays set, so the error appears together with the list and does not replace
        // it.
        if (error)
            state.vercelError = VercelError::status(503).what();
        return state;
    }
};

// A stand-in for the connection form inside the connect card (the forms have their own gallery).
QWidget* formStandIn(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Vercel connect form"), parent);
    // Gives the card a body about as tall as a small form; the label's single line would leave it
    // almost flat.
    label->setMinimumHeight(120);
    return label;
}

EmbeddedSiteEngine* noWebView(QWidget*, const EmbeddedSiteEngine::Hooks&) {
    // The web view itself is not drawn here (it needs an X server); its frame and controls are.
    return nullptr;
}

void addOverview(QWidget& sheet, const OverviewState& state) {
    // Created without a parent: adding the view to the sheet's column is what ties its lifetime to
    // the sheet.
    auto* view = new OverviewView({});
    view->render(OverviewPresenter::present(state));
    Gallery::columnOf(sheet)->addWidget(view);
}

void addDeployments(QWidget& sheet, const DeploymentsPresenter::State& state) {
    // The two factories replace the parts that cannot be drawn here: the connect form becomes a
    // label, and the web view is absent because noWebView returns null.
    auto* view = new DeploymentsView({}, formStandIn, noWebView);
    view->render(DeploymentsPresenter::present(state));
    Gallery::columnOf(sheet)->addWidget(view);
}

// Renders `build`'s page in every variant in the panel's content area.
void renderPage(const char* area, const char* name, const std::function<void(QWidget&)>& build) {
    Gallery::render(QString::fromUtf8(area), QString::fromUtf8(name), build);
}

TEST(ProjectPagesGalleryTest, Overview) {
    const Data data;
    const auto overview = [&](bool connected, Data::Reads reads) {
        // connected and reads are captured by value, because they are parameters of the outer
        // lambda and are gone once it returns. data can be a reference, as it lives until the test
        // ends.
        return [&data, connected, reads](QWidget& sheet) {
            addOverview(sheet, data.overview(galleryLanguage(), connected, reads));
        };
    };
    renderPage("overview", "page", overview(true, Data::Reads::held));
    renderPage("overview", "page-loading", overview(true, Data::Reads::loading));
    renderPage("overview", "page-error", overview(true, Data::Reads::failed));
    renderPage("overview", "page-not-loaded", overview(true, Data::Reads::notLoaded));
    renderPage("overview", "page-not-connected", overview(false, Data::Reads::held));
}

TEST(ProjectPagesGalleryTest, Deployments) {
    const Data data;
    renderPage("deployments", "list-with-error", [&](QWidget& sheet) {
        addDeployments(sheet, data.deployments(galleryLanguage(), false, true));
    });
    renderPage("deployments", "first-load", [&](QWidget& sheet) {
        DeploymentsPresenter::State state = data.deployments(galleryLanguage(), false, false);
        // Connected but without a snapshot is what makes this a first load; an empty snapshot
        // would instead mean a project with no deployments.
        state.snapshot = nullptr;
        addDeployments(sheet, state);
    });
    renderPage("deployments", "connect-card", [&](QWidget& sheet) {
        DeploymentsPresenter::State state = data.deployments(galleryLanguage(), false, false);
        state.hasVercel = false;
        addDeployments(sheet, state);
    });
    renderPage("deployments", "live", [&](QWidget& sheet) {
        addDeployments(sheet, data.deployments(galleryLanguage(), true, false));
    });
    renderPage("deployments", "live-nothing-to-show", [&](QWidget& sheet) {
        DeploymentsPresenter::State state = data.deployments(galleryLanguage(), true, false);
        // The single deployment is a failed one, so there is no ready production site to put in
        // the frame. It is static because the state stores its address, and it is built once, on
        // the first call.
        static const VercelSnapshot failed = [] {
            VercelSnapshot snapshot;
            snapshot.deployments = {deployment("x1", "ERROR", "production", "main", 5, 12)};
            return snapshot;
        }();
        state.snapshot = &failed;
        addDeployments(sheet, state);
    });
}

} // namespace project_pages_gallery_test
} // namespace quillbrook
