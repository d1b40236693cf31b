// Renders the overview and deployments pages with realistic data in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs under the build's screenshots folder.

#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/overview/OverviewView.h"

#include "app/design/Palette.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace quillbrook {
namespace project_pages_gallery_test {

using test::ScopedPanelSize;

// 2026-12-14 15:30 UTC.
constexpr double kNow = 1797262200;

void useLanguage(const std::string& language) {
    AppStrings::Environment environment = AppStrings::defaultEnvironment();
    environment.storedLanguage = [language] { return std::optional<std::string>(language); };
    AppStrings::setEnvironment(environment);
}

QPalette paletteFor(Appearance appearance) {
    const auto pick = [appearance](const ColorPair& pair) { return pair.resolve(appearance); };
    QPalette palette;
    palette.setColor(QPalette::Window, pick(Palette::background()));
    palette.setColor(QPalette::WindowText, pick(Palette::primary()));
    palette.setColor(QPalette::Base, pick(Palette::field()));
    palette.setColor(QPalette::AlternateBase, pick(Palette::card()));
    palette.setColor(QPalette::Text, pick(Palette::primary()));
    palette.setColor(QPalette::Button, pick(Palette::card()));
    palette.setColor(QPalette::ButtonText, pick(Palette::primary()));
    palette.setColor(QPalette::Highlight, pick(Palette::accent()));
    return palette;
}

bool save(QWidget& page, int width, const QString& name) {
    const QString folder = QStringLiteral(QB_SCREENSHOTS_DIR) + QStringLiteral("/pages");
    QDir().mkpath(folder);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.setFixedWidth(width);
    page.show();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const int height = page.hasHeightForWidth() ? page.heightForWidth(width) : page.sizeHint().height();
    page.setFixedHeight(std::max(height, page.minimumSizeHint().height()));
    // Nested layouts settle over several turns of the event loop.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    QImage image(page.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(page.palette().color(QPalette::Window));
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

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

struct Data {
    VercelSnapshot vercel;
    GitHubSnapshot github{Repository("acme/web"), {}, {}, {}, {}, {}, std::nullopt};
    IntegrationData stripe{StripeSnapshot{}};
    IntegrationData sentry{SentrySnapshot{}};
    IntegrationData datafast{DataFastSnapshot{}};
    FocusLog log;

    Data() {
        vercel.deployments = {
            deployment("k3f9", "BUILDING", "preview", "feature/checkout-redesign", 2),
            deployment("h7d2", "READY", "production", "main", 34, 42.7),
            deployment("g5c1", "ERROR", "preview", "fix/<b>stripe</b>-webhook", 71, 18.2),
            deployment("f4b8", "READY", "preview", "feature/checkout-redesign", 125, 39.9),
            deployment("e2a6", "CANCELED", "production", "main", 300, 5),
            deployment("d1z4", "READY", "production", "main", 1500, 44.1),
        };
        vercel.fetchedAt = dateFromUnixSeconds(kNow - 90);
        github.pullRequests.resize(4);
        WorkflowRun failing;
        failing.id = 9;
        failing.workflowID = 1;
        failing.headBranch = "main";
        failing.status = "completed";
        failing.conclusion = "failure";
        github.runs = {failing};
        const Date today = Calendar("UTC").startOfDay(dateFromUnixSeconds(kNow));
        github.commitActivity = {{today, 7}};
        StripeSnapshot stripeData;
        stripeData.totals = {{"USD", 0, 0, 0, 1284900, 31}, {"EUR", 0, 0, 0, 12000, 2}};
        stripeData.daily = {{Calendar::utc().startOfDay(dateFromUnixSeconds(kNow)), "USD", 48250}};
        stripe = IntegrationData(stripeData);
        SentrySnapshot sentryData;
        sentryData.issues.resize(3);
        sentry = IntegrationData(sentryData);
        DataFastSnapshot datafastData;
        datafastData.overview.visitors = 18342;
        datafast = IntegrationData(datafastData);
        log.add(25, dateFromUnixSeconds(kNow - 3600));
        log.add(50, dateFromUnixSeconds(kNow - 7200));
    }

    OverviewState overview(const std::string& language, bool connected) const {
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
            state.integrationsLoading = {IntegrationKind::datafast};
        }
        FocusSession focus(25);
        focus.start(dateFromUnixSeconds(kNow - 754));
        state.focus = focus;
        state.focusLog = &log;
        state.focusIntent = connected ? "Ship the checkout redesign" : "";
        state.note = connected
                         ? "Ask Ana about the webhook retries\nRotate the staging key\nDraft the launch post"
                         : "";
        return state;
    }

    DeploymentsPresenter::State deployments(const std::string& language, bool live, bool error) const {
        DeploymentsPresenter::State state;
        state.language = language;
        state.locale = language == "es" ? "es_ES" : "en_US";
        state.timeZoneId = "UTC";
        state.hasVercel = true;
        state.vercelProjectCount = 1;
        state.snapshot = &vercel;
        state.canRefresh = true;
        state.refreshStatus = language == "es" ? "Próxima comprobación a las 15:40" : "Next check at 3:40 PM";
        state.live = live;
        if (error)
            state.vercelError =
                "Vercel answered 503: the service is unavailable. Try again in a few minutes.";
        return state;
    }
};

class ProjectPagesGalleryTest : public ::testing::Test {
protected:
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    static void render(const char* name, const std::function<QWidget*(const std::string& language)>& build) {
        for (Appearance appearance : {Appearance::Light, Appearance::Dark})
            for (PanelSize size : kAllPanelSizes)
                for (const char* language : {"en", "es"}) {
                    ScopedPanelSize panel(size);
                    useLanguage(language);
                    auto page = std::make_unique<QWidget>();
                    page->setPalette(paletteFor(appearance));
                    page->setAutoFillBackground(true);
                    auto* column = new QVBoxLayout(page.get());
                    column->setContentsMargins(16, 16, 16, 16);
                    column->addWidget(build(language));
                    const QString suffix = QStringLiteral("%1-%2-%3")
                                               .arg(appearance == Appearance::Dark ? "dark" : "light",
                                                    QString::fromUtf8(rawValue(size).data()), language);
                    const int width = static_cast<int>(quillbrook::width(size)) - 40;
                    EXPECT_TRUE(save(*page, width, QString::fromUtf8(name) + QLatin1Char('-') + suffix));
                }
    }
};

TEST_F(ProjectPagesGalleryTest, Overview) {
    const Data data;
    render("overview", [&](const std::string& language) {
        auto* view = new OverviewView({});
        view->render(OverviewPresenter::present(data.overview(language, true)));
        return view;
    });
    render("overview-setup", [&](const std::string& language) {
        auto* view = new OverviewView({});
        view->render(OverviewPresenter::present(data.overview(language, false)));
        return view;
    });
}

TEST_F(ProjectPagesGalleryTest, Deployments) {
    const Data data;
    render("deployments", [&](const std::string& language) {
        auto* view = new DeploymentsView({}, {});
        view->render(DeploymentsPresenter::present(data.deployments(language, false, true)));
        return view;
    });
    render("deployments-live", [&](const std::string& language) {
        // The web view itself is not drawn here (it needs an X server); its frame and controls are.
        auto* view = new DeploymentsView(
            {}, {},
            [](QWidget*, const EmbeddedSiteEngine::Hooks&) -> EmbeddedSiteEngine* { return nullptr; });
        view->render(DeploymentsPresenter::present(data.deployments(language, true, false)));
        return view;
    });
}

} // namespace project_pages_gallery_test
} // namespace quillbrook
