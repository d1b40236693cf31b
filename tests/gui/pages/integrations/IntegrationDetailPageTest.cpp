// The integration detail page and the catalogue over the real model and the real clients, with
// the providers' APIs faked on loopback: what the user types and clicks reaches the model, and
// what the model holds reaches the page.
#include "gui/pages/integrations/IntegrationDetailPage.h"
#include "gui/pages/integrations/IntegrationsCatalogPage.h"

#include "app/design/AccentChoice.h"
#include "app/design/Palette.h"
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/ProviderFacts.h"
#include "core/transport/CurlSession.h"
#include "gui/design/Announcer.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/MarkTile.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/sections/DataFastSectionView.h"
#include "gui/pages/integrations/sections/LinearSectionView.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/StripeSectionPresenter.h"
#include "support/Files.h"
#include "support/HeldExecutor.h"
#include "support/LoopbackServer.h"
#include "support/ModelHarness.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <httplib.h>

#include <atomic>
#include <string>

namespace quillbrook {
namespace integration_detail_page_test {

using K = IntegrationKind;
using State = ConnectionCheck::State;

// Sends every provider's https requests to the loopback server, path and query kept.
class LoopbackProviders : public HttpSession {
public:
    explicit LoopbackProviders(std::string base) : m_base(std::move(base)) {}
    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override {
        HttpRequest local = request;
        const std::size_t hostStart = local.url.find("://");
        const std::size_t pathStart = local.url.find('/', hostStart + 3);
        local.url = m_base + (pathStart == std::string::npos ? "/" : local.url.substr(pathStart));
        return m_curl.send(local, cancellation);
    }

private:
    std::string m_base;
    CurlSession m_curl{CurlSession::Options{true}};
};

const std::string kStripeKey = "rk_test_0123456789abcdefghijklmnop";
const std::string kLinearKey = "lin_api_abcdefghijklmnopqrstuvwxyz0123";
const std::string kDataFastToken = "dft_abcdefghijklmnopqrst";
const std::string kOtherDataFastToken = "dft_zyxwvutsrqponmlkjihg";
const std::string kResendKey = "re_abcdefghijklmnopqrstuvwxyz";
// The second website the account token lists (docs.acme.dev).
const std::string kDocsWebsite = "670a1b2c3d4e5f6a7b8c9d0e";

class IntegrationDetailPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::int64_t yesterday =
            static_cast<std::int64_t>(unixSeconds(harness.scheduler.now())) - 86'400;
        const std::string transactions =
            R"({"object":"list","url":"/v1/balance_transactions","has_more":false,"data":[{"id":"txn_1",)"
            R"("object":"balance_transaction","amount":2000,"created":)" +
            std::to_string(yesterday) +
            R"(,"currency":"usd","fee":88,"net":1912,"status":"available","type":"charge"}]})";
        httplib::Server& api = server.server();
        api.Get("/v1/balance_transactions", [this, transactions](const httplib::Request&,
                                                                 httplib::Response& out) {
            if (rejectKey) {
                out.status = 401;
                out.set_content(R"({"error":{"type":"invalid_request_error","message":"Invalid API Key"}})",
                                "application/json");
                return;
            }
            out.set_content(transactions, "application/json");
        });
        const auto emptyList = [](const httplib::Request&, httplib::Response& out) {
            out.set_content(R"({"object":"list","url":"/v1/x","has_more":false,"data":[]})",
                            "application/json");
        };
        api.Get("/v1/subscriptions", emptyList);
        api.Get("/v1/customers", emptyList);
        api.Post("/graphql", [](const httplib::Request&, httplib::Response& out) {
            out.set_content(test::readFile(test::projectFixture("linear/assigned_issues_page2.json")),
                            "application/json");
        });
        api.Get(R"(.*/admin/websites.*)", [](const httplib::Request& in, httplib::Response& out) {
            // The other project's account token may not list its websites.
            if (in.get_header_value("Authorization").find(kOtherDataFastToken) != std::string::npos) {
                out.status = 401;
                out.set_content(R"({"status":"error","message":"may not list them"})", "application/json");
                return;
            }
            out.set_content(test::readFile(test::projectFixture("datafast/websites.json")),
                            "application/json");
        });
        api.Get(R"(.*/analytics/overview.*)", [this](const httplib::Request& in, httplib::Response& out) {
            // The account's second website reports figures of its own.
            if (in.get_param_value("websiteId") == kDocsWebsite) {
                out.status = docsStatus;
                out.set_content(docsStatus == 200 ? R"({"status":"success","data":{"visitors":520}})"
                                                  : R"({"status":"error","error":{"code":0,"message":"no"}})",
                                "application/json");
                return;
            }
            out.set_content(test::readFile(test::projectFixture("datafast/overview-object.json")),
                            "application/json");
        });
        api.Get(R"(/emails.*)", [](const httplib::Request&, httplib::Response& out) {
            out.set_content(R"({"data":[]})", "application/json");
        });
        api.Get(R"(/domains.*)", [](const httplib::Request&, httplib::Response& out) {
            out.set_content(R"({"data":[]})", "application/json");
        });
        server.start();
        harness.integrationSession = std::make_shared<LoopbackProviders>(server.url(""));
    }

    void build() {
        model = &harness.build();
        integrations = &model->integrations();
    }
    PageSources& sources() { return model->facets(); }

    // DataFast connected with the account token, its answers held until `settle` lets them all go.
    void buildDataFastOnAHeldNetwork() {
        network = std::make_shared<test::HeldExecutor>();
        harness.networkPool = network;
        build();
        integrations->connect(K::datafast, kDataFastToken, "acme.dev");
        settle();
    }
    void settle() {
        do {
            network->releaseAll();
            test::ModelHarness::deliver();
        } while (network->held() > 0);
    }
    std::shared_ptr<test::HeldExecutor> network;

    static std::vector<State> states(const std::optional<ConnectionChecks>& checks) {
        std::vector<State> result;
        for (const ConnectionCheck& check : checks.value_or(ConnectionChecks{}))
            result.push_back(check.state);
        return result;
    }
    // Types into a form field as the user does (textEdited), then lets the page follow.
    static void type(ValidatedField* field, const std::string& text) {
        field->editor()->selectAll();
        QTest::keyClicks(field->editor(), QString::fromStdString(text));
        QCoreApplication::processEvents();
    }
    void verifyStripe(const struct VerifyCase& c);
    // The DataFast section lists no website, and the arrow keys on its hidden picker store none
    // over `saved`.
    void expectNoWebsiteToChoose(IntegrationDetailPage& page, const std::string& saved) {
        page.recompute();
        auto* section = dynamic_cast<DataFastSectionView*>(page.view()->section());
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(integrations->datafastSites().empty());
        EXPECT_TRUE(section->picker()->isHidden());
        QTest::keyClick(section->picker(), Qt::Key_Down);
        test::ModelHarness::deliver();
        page.recompute();
        EXPECT_EQ(integrations->savedScope(K::datafast), saved) << "another key's website stored";
    }
    void connect(K kind, const std::string& key, const std::string& scope = {}) {
        integrations->connect(kind, key, scope);
        test::ModelHarness::deliver();
        ASSERT_TRUE(integrations->isConnected(kind)) << integrations->error(kind).value_or("");
    }

    test::LoopbackServer server;
    std::atomic<bool> rejectKey{false};
    // What DataFast answers for the account's second website.
    std::atomic<int> docsStatus{200};
    test::ModelHarness harness;
    ModelCore* model = nullptr;
    BusinessIntegrations* integrations = nullptr;
};

// Typing a key and pressing Verify runs the real read: the checklist is live while it runs, a
// success closes the form onto the data, a failure keeps the form and the typed key.
struct VerifyCase {
    bool reject;
    std::vector<State> after;
    IntegrationDetailPresenter::Body body;
};

void IntegrationDetailPageTest::verifyStripe(const VerifyCase& c) {
    rejectKey = c.reject;
    build();
    IntegrationDetailPage page(K::stripe, false, sources());
    IntegrationConnectFormView* form = page.form()->view();
    ASSERT_EQ(page.view()->shown().body, IntegrationDetailPresenter::Body::form);
    type(form->keyField(), kStripeKey);
    ASSERT_TRUE(form->verifyButton()->isEnabled());

    // The read's answer arrives on the next turn of the event loop: the checklist is seen mid-way.
    form->verifyButton()->click();
    page.recompute();
    page.form()->recompute();
    EXPECT_EQ(states(integrations->checks(K::stripe)),
              (std::vector<State>{State::passed, State::running, State::pending}));
    EXPECT_FALSE(form->checklist()->isHidden());
    EXPECT_TRUE(form->explanation()->isHidden());
    EXPECT_FALSE(form->verifyButton()->isEnabled()) << "Verifying…";

    test::ModelHarness::deliver();
    EXPECT_EQ(states(integrations->checks(K::stripe)), c.after);
    page.recompute();
    page.form()->recompute();
    EXPECT_EQ(page.view()->shown().body, c.body);
    EXPECT_FALSE(page.editing());
    if (c.reject) {
        EXPECT_EQ(form->keyField()->text().toStdString(), kStripeKey) << "kept for another try";
        EXPECT_TRUE(form->verifyButton()->isEnabled());
        EXPECT_EQ(harness.secrets->stores, 0);
        return;
    }
    EXPECT_EQ(page.view()->shown().header.pill, TextKey("Connected"));
    ASSERT_NE(page.view()->section(), nullptr);
    EXPECT_FALSE(page.view()->section()->isHidden());
    const auto* snapshot = integrations->data(K::stripe)->get<StripeSnapshot>();
    ASSERT_NE(snapshot, nullptr);
    const StripeSectionPresenter::View section =
        StripeSectionPresenter::build(*snapshot, {"en", "en", model->now(), {}, {}});
    ASSERT_EQ(section.blocks.size(), 1U);
    EXPECT_EQ(std::get<MetricTileContent>(section.blocks[0].totals[0]).value, "$19.12");
    EXPECT_TRUE(section.testMode) << "an rk_test_ key";
}

TEST_F(IntegrationDetailPageTest, AnAcceptedKeyClosesTheFormOntoTheData) {
    verifyStripe(
        {false, {State::passed, State::passed, State::passed}, IntegrationDetailPresenter::Body::content});
}

TEST_F(IntegrationDetailPageTest, ARejectedKeyKeepsTheFormAndTheTypedKey) {
    verifyStripe(
        {true, {State::passed, State::failed, State::pending}, IntegrationDetailPresenter::Body::form});
}

// The catalogue's dot says what the stored key did: a key refused before anything was stored
// leaves the kind "not connected" there, as its card's pill says, not "needs attention".
TEST_F(IntegrationDetailPageTest, ARefusedFirstKeyLeavesTheCatalogueDotNotConnected) {
    rejectKey = true;
    build();
    IntegrationDetailPage page(K::stripe, false, sources());
    type(page.form()->view()->keyField(), kStripeKey);
    page.form()->view()->verifyButton()->click();
    test::ModelHarness::deliver();
    ASSERT_EQ(states(integrations->checks(K::stripe)),
              (std::vector<State>{State::passed, State::failed, State::pending}));

    IntegrationsCatalogPage catalogue(sources());
    catalogue.setAttribute(Qt::WA_DontShowOnScreen);
    catalogue.show();
    const auto stripe = std::find_if(
        catalogue.view()->rows().begin(), catalogue.view()->rows().end(),
        [](const CatalogRow* row) { return row->row().source == SettingsConnection::of(K::stripe); });
    ASSERT_NE(stripe, catalogue.view()->rows().end());
    EXPECT_EQ((*stripe)->row().dot, CatalogPresenter::Dot::notConnected);
}

// A scope the kind requires keeps "Verify and connect" off from the start, and says why once the
// user has edited the field or left it, never before; an optional one says nothing.
TEST_F(IntegrationDetailPageTest, ARequiredScopeNamesItsProblemOnceEditedOrLeft) {
    build();
    struct Case {
        K kind;
        bool problem;
        // A scope the kind accepts, typed to clear a problem.
        const char* fix;
    };
    for (const Case& c : {Case{K::gitlab, true, "acme/web"}, Case{K::sentry, true, "acme/web"},
                          Case{K::linear, false, nullptr}, Case{K::datafast, false, nullptr},
                          Case{K::supabase, false, nullptr}}) {
        SCOPED_TRACE(std::string(rawValue(c.kind)));
        IntegrationDetailPage page(c.kind, true, sources());
        IntegrationConnectFormView* form = page.form()->view();
        ValidatedField* scope = form->scopeField();
        ASSERT_NE(scope, nullptr);
        EXPECT_FALSE(scope->problemShown()) << "nothing typed yet";
        EXPECT_FALSE(form->keyField()->problemShown()) << "an empty key shows nothing";
        type(form->keyField(), c.kind == K::gitlab     ? "glpat-abcdefghijklmnopqrst"
                               : c.kind == K::sentry   ? "sntrys_abcdefghijklmnop"
                               : c.kind == K::linear   ? kLinearKey
                               : c.kind == K::datafast ? kDataFastToken
                                                       : "sbp_abcdefghijklmnopqrstuvwxyz");
        page.form()->recompute();
        EXPECT_EQ(form->verifyButton()->isEnabled(), !c.problem);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(scope->editor(), &out);
        EXPECT_EQ(scope->problemShown(), c.problem) << "left empty";
        if (c.fix) {
            type(scope, c.fix);
            EXPECT_FALSE(scope->problemShown());
        }
    }
    for (const K kind : {K::stripe, K::resend, K::agents}) {
        IntegrationDetailPage page(kind, true, sources());
        EXPECT_EQ(page.form()->view()->scopeField(), nullptr);
    }
}

// A row's link is checked again by the kind's link rule when clicked and opened through the
// desktop's URL handler; anything else opens nothing.
TEST_F(IntegrationDetailPageTest, RowLinksOpenThroughTheDesktopOnlyWhenTheyPassAgain) {
    build();
    connect(K::linear, kLinearKey);
    IntegrationDetailPage page(K::linear, false, sources());
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(600, 600);
    page.show();
    page.recompute();
    QCoreApplication::processEvents();
    auto* section = dynamic_cast<LinearSectionView*>(page.view()->section());
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->rows()->rows().size(), 1U);
    TileRow* row = section->rows()->rows().front();
    ASSERT_TRUE(row->hasAction());
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(
        harness.openedURLs,
        std::vector<std::string>{"https://linear.app/acme/issue/OPS-7/rotate-the-staging-database-password"});

    harness.openedURLs.clear();
    const SectionActions& actions = section->actions();
    for (const char* link :
         {"http://linear.app/acme/issue/OPS-7", "https://linear.app.evil.example/x",
          "https://user@linear.app/acme", "https://evil.example/linear.app", "javascript:alert(1)", ""})
        actions.openLink(link);
    EXPECT_TRUE(harness.openedURLs.empty());
}

// The website picker lists an account's websites and choosing one stores it on the project and
// reads that website; the saved one is selected.
TEST_F(IntegrationDetailPageTest, TheDataFastPickerStoresTheChosenWebsite) {
    build();
    connect(K::datafast, kDataFastToken, "acme.dev");
    IntegrationDetailPage page(K::datafast, false, sources());
    page.recompute();
    auto* section = dynamic_cast<DataFastSectionView*>(page.view()->section());
    ASSERT_NE(section, nullptr);
    QComboBox* picker = section->picker();
    ASSERT_FALSE(picker->isHidden());
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_EQ(section->title()->text(), QStringLiteral("Acme"));

    Q_EMIT picker->activated(1);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->savedScope(K::datafast), "670a1b2c3d4e5f6a7b8c9d0e");
    page.recompute();
    EXPECT_EQ(section->picker()->currentIndex(), 1);
    EXPECT_EQ(section->title()->text(), QStringLiteral("docs.acme.dev"));
}

// A picked website whose figures cannot be read leaves the token's websites on offer beside the
// failure, headed by the website it was for, so another one (or the one before) is one pick away.
TEST_F(IntegrationDetailPageTest, AWebsiteThatCannotBeReadKeepsTheOthersOnOffer) {
    build();
    connect(K::datafast, kDataFastToken, "acme.dev");
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    IntegrationDetailPage page(K::datafast, false, sources());
    page.recompute();
    const auto section = [&page] { return dynamic_cast<DataFastSectionView*>(page.view()->section()); };
    for (const int status : {403, 404, 500}) {
        SCOPED_TRACE(status);
        docsStatus = status;
        ASSERT_NE(section(), nullptr);
        Q_EMIT section()->picker()->activated(1);
        test::ModelHarness::deliver();
        page.recompute();
        ASSERT_EQ(integrations->savedScope(K::datafast), kDocsWebsite);
        ASSERT_TRUE(integrations->error(K::datafast));
        EXPECT_TRUE(page.view()->shown().notice);
        ASSERT_NE(section(), nullptr);
        EXPECT_FALSE(section()->isHidden()) << "the websites are gone with the failure";
        EXPECT_FALSE(section()->picker()->isHidden());
        EXPECT_EQ(section()->picker()->count(), 2);
        EXPECT_EQ(section()->picker()->currentIndex(), 1);
        EXPECT_EQ(section()->title()->text(), QStringLiteral("docs.acme.dev")) << "the website that failed";
        EXPECT_FALSE(section()->footnote()->isHidden());
        EXPECT_TRUE(
            section()->footnote()->text().startsWith(QStringLiteral("docs.acme.dev could not be read")))
            << section()->footnote()->text().toStdString();
        EXPECT_TRUE(section()->firstRow()->isHidden()) << "no figures of another website under its name";

        // Back to the website read before, without Refresh or Connection…
        Q_EMIT section()->picker()->activated(0);
        test::ModelHarness::deliver();
        page.recompute();
        EXPECT_EQ(integrations->savedScope(K::datafast), "66f1c2a9b3e4d5f6a7b8c9d0");
        EXPECT_FALSE(integrations->error(K::datafast));
        EXPECT_FALSE(page.view()->shown().notice);
        ASSERT_NE(section(), nullptr);
        EXPECT_FALSE(section()->isHidden());
        EXPECT_EQ(section()->title()->text(), QStringLiteral("Acme"));
        EXPECT_FALSE(section()->firstRow()->isHidden());
    }
}

// A website picked from the keyboard keeps the keyboard on the picker while the page goes from
// the figures to the website's read and back, and the read's outcome is heard: the figures came,
// or which website could not be read.
TEST_F(IntegrationDetailPageTest, AWebsitePickedKeepsTheKeyboardAndItsOutcomeIsHeard) {
    buildDataFastOnAHeldNetwork();
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    IntegrationDetailPage page(K::datafast, false, sources());
    page.resize(640, 640);
    page.show();
    QApplication::setActiveWindow(&page);
    page.recompute();
    const auto section = [&page] { return dynamic_cast<DataFastSectionView*>(page.view()->section()); };
    ASSERT_NE(section(), nullptr);
    section()->picker()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), section()->picker());

    struct Pick {
        int entry;
        int status;
        QString heard;
    };
    for (const Pick& pick :
         {Pick{1, 500, QStringLiteral("docs.acme.dev could not be read")},
          Pick{0, 200, QStringLiteral("Refreshed")}, Pick{1, 200, QStringLiteral("Refreshed")}}) {
        SCOPED_TRACE(pick.entry);
        SCOPED_TRACE(pick.status);
        docsStatus = pick.status;
        Announcer::announce(&page, QStringLiteral("-"));
        ASSERT_NE(section(), nullptr);
        Q_EMIT section()->picker()->activated(pick.entry);
        test::ModelHarness::deliver();
        page.recompute();
        EXPECT_EQ(QApplication::focusWidget(), section()->picker()) << "while the website is read";
        settle();
        page.recompute();
        QCoreApplication::processEvents();
        ASSERT_NE(section(), nullptr);
        EXPECT_EQ(section()->picker()->currentIndex(), pick.entry);
        EXPECT_EQ(QApplication::focusWidget(), section()->picker()) << "after the read";
        EXPECT_TRUE(Announcer::lastMessage(&page).startsWith(pick.heard))
            << Announcer::lastMessage(&page).toStdString();
    }
}

// The website list belongs to the project whose token read it: another project whose own token
// may not list its websites shows no picker, and the arrow keys store none of the first one's.
TEST_F(IntegrationDetailPageTest, AnotherProjectsWebsitesAreNeitherShownNorStored) {
    const std::string ownSite = "77aa5e0c1d2e3f4a5b6c7d8e";
    build();
    const Uuid first = model->workspace().selectedID();
    connect(K::datafast, kDataFastToken, "acme.dev");
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    ASSERT_TRUE(model->addProject("Second"));
    connect(K::datafast, kOtherDataFastToken, ownSite);
    // Back on the first project, its page read again lists its two websites.
    model->selectProject(first);
    sources().provider(ConnectedProvider::of(K::datafast)).refresh();
    test::ModelHarness::deliver();
    ASSERT_EQ(integrations->datafastSites().size(), 2U);

    // The second project's page, read with its own token.
    model->selectProject(model->workspace().projects().back().id());
    IntegrationDetailPage page(K::datafast, false, sources());
    sources().provider(ConnectedProvider::of(K::datafast)).refresh();
    test::ModelHarness::deliver();
    expectNoWebsiteToChoose(page, ownSite);
    EXPECT_NE(dynamic_cast<DataFastSectionView*>(page.view()->section())->title()->text(),
              QStringLiteral("Acme"));
}

// A website picked while a Refresh is on its way is read itself: the answer for the website chosen
// before is dropped, and what a screen reader hears is the outcome of the read of the website shown.
TEST_F(IntegrationDetailPageTest, AWebsitePickedWhileARefreshRunsIsTheOneReadAndHeard) {
    buildDataFastOnAHeldNetwork();
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    IntegrationDetailPage page(K::datafast, false, sources());
    page.resize(640, 640);
    page.show();
    QApplication::setActiveWindow(&page);
    page.recompute();
    const auto section = [&page] { return dynamic_cast<DataFastSectionView*>(page.view()->section()); };
    const auto visitors = [this]() -> std::int64_t {
        const auto& data = integrations->data(K::datafast);
        const auto* read = data ? data->get<DataFastSnapshot>() : nullptr;
        return read ? read->overview.visitors : -1;
    };
    ASSERT_NE(section(), nullptr);
    ASSERT_EQ(visitors(), 310);
    Announcer::announce(&page, QStringLiteral("-"));

    page.view()->refreshButton()->click();
    test::ModelHarness::deliver();
    ASSERT_EQ(network->held(), 1U) << "Acme's figures on their way";
    page.recompute();
    ASSERT_NE(section(), nullptr);
    Q_EMIT section()->picker()->activated(1);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->savedScope(K::datafast), kDocsWebsite);

    // Acme's answer lands: nothing of it is shown or heard for docs.acme.dev.
    network->releaseOne();
    test::ModelHarness::deliver();
    page.recompute();
    EXPECT_NE(visitors(), 310) << "Acme's figures under docs.acme.dev";
    EXPECT_NE(Announcer::lastMessage(&page), QStringLiteral("Refreshed"))
        << "heard before docs.acme.dev was read";
    EXPECT_TRUE(integrations->loading(K::datafast)) << "docs.acme.dev is not being read";

    settle();
    page.recompute();
    EXPECT_EQ(visitors(), 520);
    ASSERT_NE(section(), nullptr);
    EXPECT_EQ(section()->title()->text(), QStringLiteral("docs.acme.dev"));
    EXPECT_EQ(section()->picker()->currentIndex(), 1);
    EXPECT_EQ(Announcer::lastMessage(&page), QStringLiteral("Refreshed"));
}

// Another key starts from nothing the previous one read: a token that may not list its websites
// shows none of the old token's to choose, and a site key's figures are headed by its own
// website, not by the id the account token had saved.
TEST_F(IntegrationDetailPageTest, AnotherKeyShowsNothingThePreviousKeyRead) {
    const std::string ownSite = "77aa5e0c1d2e3f4a5b6c7d8e";
    build();
    connect(K::datafast, kDataFastToken, "acme.dev");
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    IntegrationDetailPage page(K::datafast, false, sources());

    connect(K::datafast, kOtherDataFastToken, ownSite);
    expectNoWebsiteToChoose(page, ownSite);

    // The form offers the saved website again beside a site key, a minute later.
    harness.scheduler.advance(60);
    connect(K::datafast, "df_abcdefghijklmnop", integrations->savedScope(K::datafast));
    page.recompute();
    auto* section = dynamic_cast<DataFastSectionView*>(page.view()->section());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->title()->text(), QStringLiteral("This key's website"));
    EXPECT_TRUE(section->picker()->isHidden());
}

// The stored connection reads the masked key on the keyring worker, once: the page shows a dash
// until the read ends, however often it redraws, then the mask.
TEST_F(IntegrationDetailPageTest, TheMaskedKeyIsReadOffTheGuiThreadOnce) {
    auto keyring = std::make_shared<test::HeldExecutor>();
    harness.keyringWorker = keyring;
    build();
    ASSERT_TRUE(model->updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, K::resend, true, ""); }));
    harness.secrets->items[{harness.keychain->serviceName(KeychainStore::Provider::resend),
                            model->workspace().selected().credentialAccount()}] = kResendKey;
    keyring->releaseAll();
    test::ModelHarness::deliver();
    const int lookups = harness.secrets->lookups;
    IntegrationDetailPage page(K::resend, true, sources());
    for (int redraw = 0; redraw < 3; ++redraw)
        page.recompute();
    ASSERT_TRUE(page.view()->shown().configuration);
    EXPECT_EQ(page.view()->shown().configuration->maskedKey, ShownText::key("—"));
    EXPECT_EQ(keyring->held(), 1U) << "one read, however often the page redraws";
    EXPECT_EQ(harness.secrets->lookups, lookups) << "nothing read on the GUI thread";

    keyring->releaseAll();
    test::ModelHarness::deliver();
    page.recompute();
    EXPECT_EQ(page.view()->shown().configuration->maskedKey,
              ShownText::plain("re_\u2022\u2022\u2022\u2022wxyz"));
    for (int redraw = 0; redraw < 3; ++redraw)
        page.recompute();
    EXPECT_EQ(keyring->held(), 0U);
    EXPECT_EQ(harness.secrets->lookups, lookups + 1);
}

// The page follows the one-second clock: a tick that changes nothing it shows draws nothing, in
// any language (a pill made anew every second would flicker and lose its accessibility focus).
TEST_F(IntegrationDetailPageTest, AClockTickThatChangesNothingDrawsNothing) {
    build();
    ASSERT_TRUE(model->updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, K::linear, true, ""); }));
    for (const char* language : {"es", "en"}) {
        SCOPED_TRACE(language);
        model->settings().setLanguage(language);
        IntegrationDetailPage page(K::linear, false, sources());
        StatusPill* pill = page.view()->pill();
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->text(), std::string(language) == "es" ? "Conectado" : "Connected");
        for (int second = 1; second <= 3; ++second) {
            model->setNow(harness.scheduler.now() + Seconds(second));
            page.recompute();
            EXPECT_EQ(page.view()->pill(), pill);
        }
        // Another language draws the same keys again, in it.
        model->settings().setLanguage(std::string(language) == "es" ? "en" : "es");
        page.recompute();
        EXPECT_EQ(page.view()->pill()->text(), std::string(language) == "es" ? "Connected" : "Conectado");
    }
    model->settings().setLanguage("en");
}

// The stored connection's tiles are drawn in the appearance and accent of the moment, also when
// they change after the page was built (the page is built before it joins the panel).
TEST_F(IntegrationDetailPageTest, ConfigurationTilesFollowTheAppearanceAndTheAccent) {
    build();
    ASSERT_TRUE(model->updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, K::resend, true, ""); }));
    IntegrationDetailPage page(K::resend, true, sources());
    ASSERT_NE(page.view()->configuration(), nullptr);
    MarkTile* key = nullptr;
    MarkTile* status = nullptr;
    for (SettingsRow* row : page.view()->configuration()->findChildren<SettingsRow*>()) {
        if (row->title()->text() == "Status")
            status = row->tile();
        else if (key == nullptr)
            key = row->tile();
    }
    ASSERT_TRUE(key && status);

    QWidget panel;
    const auto appearance = [&panel](Appearance shown) {
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, Palette::background().resolve(shown));
        panel.setPalette(palette);
    };
    appearance(Appearance::Dark);
    page.setParent(&panel);
    EXPECT_EQ(status->fillColor(), Palette::success().dark);
    EXPECT_EQ(key->fillColor(), Palette::accent().dark);
    appearance(Appearance::Light);
    EXPECT_EQ(status->fillColor(), Palette::success().light);
    model->settings().setAccentColor("violet");
    EXPECT_EQ(key->fillColor(), Accent::color(AccentChoice::violet).light);
    model->settings().setAccentColor("mint");
    page.setParent(nullptr);
}

// Both hosts of the catalogue (the panel's section and the settings pane) restore and remember
// one pick, across a project switch.
TEST_F(IntegrationDetailPageTest, TheCataloguePickIsSharedByBothHostsAndOutlivesAProjectSwitch) {
    build();
    ASSERT_TRUE(model->updateProject(false, [](WorkspaceProject& project) {
        setConnected(project, K::sentry, true, "acme/web");
        setConnected(project, K::linear, true, "");
    }));
    {
        IntegrationsCatalogPage panel(sources());
        panel.setAttribute(Qt::WA_DontShowOnScreen);
        panel.show();
        EXPECT_EQ(panel.pick(), SettingsConnection::of(K::linear)) << "first connected kind in kind order";
        panel.choose(SettingsConnection::of(K::stripe));
    }
    IntegrationsCatalogPage settings(sources());
    settings.setAttribute(Qt::WA_DontShowOnScreen);
    EXPECT_EQ(settings.pick(), SettingsConnection::github()) << "restored when shown, not when built";
    settings.show();
    EXPECT_EQ(settings.pick(), SettingsConnection::of(K::stripe));

    ASSERT_TRUE(model->addProject("Second"));
    QCoreApplication::processEvents();
    IntegrationsCatalogPage again(sources());
    again.setAttribute(Qt::WA_DontShowOnScreen);
    again.show();
    EXPECT_EQ(again.pick(), SettingsConnection::of(K::stripe));
}

// "Open the … tab" shows the kind's section, bringing a hidden one back.
TEST_F(IntegrationDetailPageTest, OpenTheTabShowsAHiddenSectionAgain) {
    build();
    ASSERT_TRUE(model->updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, K::sentry, true, "acme/web"); }));
    model->settings().setHiddenSections({"Monitoring"});
    IntegrationDetailPage page(K::sentry, true, sources());
    page.recompute();
    auto* open = page.view()->configuration()->findChild<QPushButton*>(QStringLiteral("openTab"));
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(model->facets().navigation.selectedTab(), Tab::of(Section::monitoring));
    EXPECT_EQ(model->settings().hiddenSections().count("Monitoring"), 0U);
}

// Esc in a key being replaced cancels the replacement, as the header's "Cancel" does: the key typed
// is dropped, the stored connection shows again with the keyboard on it, and the panel around it
// stays open. Where nothing is being replaced, Esc is the panel's.
TEST_F(IntegrationDetailPageTest, EscapeInAKeyBeingReplacedCancelsTheReplacement) {
    build();
    for (const K kind : kAllIntegrationKinds) {
        SCOPED_TRACE(rawValue(kind));
        const auto& scope = providerFacts(kind).scope;
        ASSERT_TRUE(model->updateProject(false, [&](WorkspaceProject& project) {
            setConnected(project, kind, true, scope && scope->required ? "acme/site" : "");
        }));
        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        auto* page = new IntegrationDetailPage(kind, true, sources());
        column->addWidget(page);
        int panelEscapes = 0;
        PanelShortcut::add(QKeySequence(Qt::Key_Escape), &panel, Qt::WindowShortcut, [&] { ++panelEscapes; });
        panel.resize(720, 640);
        panel.show();
        QApplication::setActiveWindow(&panel);
        page->recompute();
        ASSERT_NE(page->view()->configuration(), nullptr);
        QPushButton* replace = nullptr;
        for (QPushButton* button : page->view()->configuration()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Replace key\u2026"))
                replace = button;
        ASSERT_NE(replace, nullptr);
        replace->click();
        page->recompute();
        ASSERT_TRUE(page->editing());
        ValidatedField* key = page->form()->view()->keyField();
        key->editor()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(key->editor(), QStringLiteral("typed-and-dropped"));
        QCoreApplication::processEvents();
        ASSERT_FALSE(sources().projects.draft(std::string(rawValue(kind)) + ".key").empty());

        QTest::keyClick(key->editor(), Qt::Key_Escape);
        page->recompute();
        test::ModelHarness::deliver();
        EXPECT_EQ(panelEscapes, 0) << "Esc closed the panel";
        EXPECT_FALSE(page->editing());
        EXPECT_EQ(page->view()->shown().body, IntegrationDetailPresenter::Body::configuration);
        EXPECT_TRUE(sources().projects.draft(std::string(rawValue(kind)) + ".key").empty());
        QWidget* configuration = page->view()->configuration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_TRUE(configuration->isAncestorOf(QApplication::focusWidget()));

        // Nothing being replaced: the panel's.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(panelEscapes, 1);
    }
}

} // namespace integration_detail_page_test
} // namespace quillbrook
