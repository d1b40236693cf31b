#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/integrations/IntegrationError.h"
#include "core/text/Whitespace.h"
#include "core/transport/HttpSession.h"
#include "core/transport/TransportError.h"
#include "support/Files.h"
#include "support/HeldExecutor.h"
#include "support/HostileTexts.h"
#include "support/IntegrationRoutes.h"
#include "support/ModelHarness.h"
#include "support/RoutedSession.h"
#include "support/SentenceCheck.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QtGlobal>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

using K = IntegrationKind;
using State = ConnectionCheck::State;

using test::RoutedSession;

std::string fixture(const std::string& name) {
    return test::readFile(test::projectFixture(name));
}

constexpr const char* kSupabaseRef = "lkjhgfdsapoiuytrewqa";
constexpr const char* kWebsiteID = "66f1c2a9b3e4d5f6a7b8c9d0";

class BusinessIntegrationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.integrationSession = session;
        test::routeIntegrations(*session);
        model = &harness.build();
        integrations = &model->integrations();
    }

    std::optional<std::string> storedKey(K kind) const {
        const auto item = harness.secrets->items.find(
            {harness.keychain->serviceName(descriptor(kind).provider), project().credentialAccount()});
        return item == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(item->second);
    }
    const WorkspaceProject& project() const { return model->workspace().selected(); }
    static std::vector<State> states(const std::optional<ConnectionChecks>& checks) {
        std::vector<State> result;
        for (const ConnectionCheck& check : checks.value_or(ConnectionChecks{}))
            result.push_back(check.state);
        return result;
    }
    static std::optional<std::string> detail(const std::optional<ConnectionChecks>& checks,
                                             const std::string& id) {
        for (const ConnectionCheck& check : checks.value_or(ConnectionChecks{}))
            if (check.id == id)
                return check.detail;
        return std::nullopt;
    }
    // Connects a kind with a key and scope the routes accept.
    void connect(K kind, const std::string& key, const std::string& scope = {}) {
        integrations->connect(kind, key, scope);
        test::ModelHarness::deliver();
    }

    std::shared_ptr<RoutedSession> session = std::make_shared<RoutedSession>();
    test::ModelHarness harness;
    ModelCore* model = nullptr;
    BusinessIntegrations* integrations = nullptr;
};

TEST_F(BusinessIntegrationsTest, IsMadeOnFirstUseAndStaysTheSame) {
    EXPECT_EQ(&model->integrations(), integrations);
    EXPECT_TRUE(integrations->connectedKinds().empty());
}

// format → access → keyring, against the real clients for every kind.
TEST_F(BusinessIntegrationsTest, ConnectVerifiesReadsStoresAndMarksEveryKind) {
    struct Case {
        K kind;
        std::string key;
        std::string scope;
        std::string accessDetail;
        std::string storedScope;
        std::string requested;
    };
    const Case cases[] = {
        {K::linear, " lin_api_abcdefghijklmnopqrstuvwxyz \n", "", "0 open issues readable", "",
         "api.linear.app"},
        {K::stripe, "rk_test_abcdefghijklmnopqrstuvwxyz", "", "Test mode · 0 currencies with activity", "",
         "balance_transactions"},
        {K::gitlab, "glpat-abcdefghijklmnopqrst", " group/app ", "0 merge requests · 0 pipelines",
         "group/app", "gitlab.com"},
        // An account token with one name to find: the website is resolved to its id.
        {K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev", "310 visitors in the last 30 days", kWebsiteID,
         "/admin/websites"},
        {K::sentry, "sntrys_abcdefghijklmnopqrstuv", "acme/checkout", "0 unresolved issues", "acme/checkout",
         "sentry.io"},
        {K::supabase, "sbp_abcdefghijklmnopqrstuvwxyz", kSupabaseRef, "Shop · ACTIVE_HEALTHY", kSupabaseRef,
         "/health"},
        {K::resend, "re_abcdefghijklmnopqrstuvwxyz", "", "0 emails sampled · 0 bounced", "",
         "api.resend.com"},
        {K::agents, "sk-ant-admin01-abcdefghijklmnopqrstuvwxyz", "", "0 sessions in the last 7 days", "",
         "claude_code"},
    };
    model->setDraft(std::string(rawValue(K::linear)) + ".key", "typed");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.kind)));
        connect(c.kind, c.key, c.scope);
        const auto& checks = integrations->checks(c.kind);
        EXPECT_EQ(states(checks), (std::vector<State>{State::passed, State::passed, State::passed}));
        EXPECT_TRUE(succeeded(*checks));
        EXPECT_EQ(detail(checks, "access"), c.accessDetail);
        EXPECT_EQ(detail(checks, "keychain"), "Key stored for this project only");
        EXPECT_EQ(storedKey(c.kind), trimWhitespace(c.key));
        EXPECT_TRUE(integrations->isConnected(c.kind));
        EXPECT_EQ(integrations->savedScope(c.kind), c.storedScope);
        ASSERT_TRUE(integrations->data(c.kind));
        EXPECT_EQ(integrations->data(c.kind)->kind(), c.kind);
        EXPECT_FALSE(integrations->loading(c.kind));
        EXPECT_GT(session->count(c.requested), 0u);
        // Saved at once: the file already holds the connection.
        const Workspace stored = harness.store->load();
        EXPECT_TRUE(isConnected(stored.selected(), c.kind));
    }
    EXPECT_EQ(integrations->connectedKinds().size(), kIntegrationKindCount);
    EXPECT_EQ(model->draft(std::string(rawValue(K::linear)) + ".key"), "");
    // A DataFast account token also fills the website list.
    EXPECT_EQ(integrations->datafastSites().size(), 2u);
    ASSERT_TRUE(integrations->datafastSite());
    EXPECT_EQ(integrations->datafastSite()->id, kWebsiteID);
}

TEST_F(BusinessIntegrationsTest, AFailedStepStopsTheChecklistAndChangesNothing) {
    // Format: no request at all.
    connect(K::gitlab, "glpat-abc def", "group/app");
    EXPECT_EQ(states(integrations->checks(K::gitlab)),
              (std::vector<State>{State::failed, State::pending, State::pending}));
    connect(K::sentry, "sntrys_abcdefghijklmnop", "no-slash");
    EXPECT_EQ(detail(integrations->checks(K::sentry), "format"),
              "Enter the Sentry project as organization/project.");
    model->settings().setLanguage("es");
    connect(K::sentry, "sntrys_abcdefghijklmnop", "no-slash");
    EXPECT_EQ(detail(integrations->checks(K::sentry), "format"),
              "Escribe el proyecto de Sentry como organizaci\u00f3n/proyecto.");
    model->settings().setLanguage("en");
    EXPECT_TRUE(session->urls().empty());

    // Access: the key is refused by the provider.
    session->route("api.resend.com/emails", 401, "{}");
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(states(integrations->checks(K::resend)),
              (std::vector<State>{State::passed, State::failed, State::pending}));
    EXPECT_EQ(detail(integrations->checks(K::resend), "access"),
              IntegrationError(IntegrationError::Kind::unauthorized).errorDescription());
    EXPECT_EQ(storedKey(K::resend), std::nullopt);
    EXPECT_FALSE(integrations->isConnected(K::resend));
    EXPECT_FALSE(integrations->data(K::resend));
    EXPECT_FALSE(integrations->loading(K::resend));

    // Access: offline, the network's sentence is in the panel's language.
    session->offline("api.resend.com/emails");
    model->settings().setLanguage("es");
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(detail(integrations->checks(K::resend), "access"),
              "No se encontr\u00f3 ning\u00fan servidor con ese nombre de host.");
    model->settings().setLanguage("en");
    EXPECT_FALSE(integrations->isConnected(K::resend));

    // The keyring refuses: the project stays as it was.
    harness.secrets->failStoresWith = -25308;
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    EXPECT_EQ(states(integrations->checks(K::sentry)),
              (std::vector<State>{State::passed, State::passed, State::failed}));
    EXPECT_EQ(detail(integrations->checks(K::sentry), "keychain"),
              KeyringOutcome::sentence(KeyringOutcome::Action::saveKey, -25308));
    EXPECT_FALSE(integrations->isConnected(K::sentry));
    EXPECT_FALSE(integrations->data(K::sentry));
}

TEST_F(BusinessIntegrationsTest, ScopesAreResolvedFromTheAccount) {
    struct Case {
        K kind;
        std::string key;
        std::string scope;
        std::string websites;              // the account's list; empty: the fixture
        std::optional<std::string> stored; // none: the access step fails
        std::optional<std::string> failure;
        // Website listings: to resolve the scope, and after a connection with an account token.
        std::size_t listings;
    };
    const std::string twoSites = fixture("datafast/websites.json");
    const std::string oneSite =
        R"({"status":"success","data":[{"_id":"111111111111111111111111","domain":"a.dev"}]})";
    const Case cases[] = {
        {K::datafast, "dft_abcdefghijklmnop", "", oneSite, "111111111111111111111111", std::nullopt, 2},
        {K::datafast, "dft_abcdefghijklmnop", "", twoSites, std::nullopt,
         IntegrationError::websiteChoice(
             {"Acme (66f1c2a9b3e4d5f6a7b8c9d0)", "docs.acme.dev (670a1b2c3d4e5f6a7b8c9d0e)"})
             .errorDescription(),
         1},
        {K::datafast, "dft_abcdefghijklmnop", "dfid_8KpQ2mX7vLr4", twoSites, kWebsiteID, std::nullopt, 2},
        {K::datafast, "dft_abcdefghijklmnop", "aaaaaaaaaaaaaaaaaaaaaaaa", twoSites,
         "aaaaaaaaaaaaaaaaaaaaaaaa", std::nullopt, 1},
        {K::datafast, "df_abcdefghijklmnop", "anything", twoSites, "anything", std::nullopt, 0},
        {K::supabase, "sbp_abcdefghijklmnop", "", "", std::nullopt,
         IntegrationError::websiteChoice(
             {"Shop (lkjhgfdsapoiuytrewqa)", "Side project (qazwsxedcrfvtgbyhnuj)"})
             .errorDescription(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.kind)) + " " + c.key + " " + c.scope);
        if (!c.websites.empty())
            session->route("/admin/websites", 200, c.websites);
        const std::size_t before = session->count(c.kind == K::datafast ? "/admin/websites" : "v1/projects");
        connect(c.kind, c.key, c.scope);
        if (c.stored) {
            EXPECT_TRUE(succeeded(*integrations->checks(c.kind)));
            EXPECT_EQ(integrations->savedScope(c.kind), *c.stored);
        } else {
            EXPECT_EQ(detail(integrations->checks(c.kind), "access"), c.failure);
        }
        if (c.kind == K::datafast) {
            EXPECT_EQ(session->count("/admin/websites") - before, c.listings);
        }
        integrations->disconnect(c.kind);
        test::ModelHarness::deliver();
    }
}

// Every line the model logs while it lives, as "category: message".
class ModelLogCapture {
public:
    ModelLogCapture() { m_previous = qInstallMessageHandler(&handler); }
    ~ModelLogCapture() { qInstallMessageHandler(m_previous); }
    ModelLogCapture(const ModelLogCapture&) = delete;
    ModelLogCapture& operator=(const ModelLogCapture&) = delete;
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
        lines().push_back(std::string(context.category ? context.category : "") + ": " +
                          message.toStdString());
    }
    QtMessageHandler m_previous = nullptr;
};

// A token that sees several websites (projects) names them in the "access" step, in the kind's
// error and in the log, whatever the provider calls them: each name cut to the display bound and
// isolated, our sentence whole around them. (A megabyte name once froze the panel for seconds and
// wrote a megabyte line to the log at each try.)
TEST_F(BusinessIntegrationsTest, AChoiceOfHostileNamesIsOneBoundedSentenceWhereverItIsShownOrLogged) {
    const std::string choice = "This token can see several websites. Enter the ID of the one to watch: ";
    std::string faults;
    for (const test::HostileText& text : test::hostileTexts()) {
        // Bytes that are no UTF-8 cannot stand in a JSON answer: the list would not be read at all.
        if (text.bytes)
            continue;
        session->route("/admin/websites", 200,
                       nlohmann::json{{"status", "success"},
                                      {"data",
                                       {{{"_id", kWebsiteID}, {"name", text.text}},
                                        {{"_id", "670a1b2c3d4e5f6a7b8c9d0e"}, {"name", "Alpha Shop"}}}}}
                           .dump());
        session->route("api.supabase.com/v1/projects", 200,
                       nlohmann::json{{{"id", kSupabaseRef}, {"name", text.text}},
                                      {{"id", "qazwsxedcrfvtgbyhnuj"}, {"name", "Billing"}}}
                           .dump());
        const struct {
            K kind;
            const char* key;
            std::vector<std::string> ownWords;
        } tries[] = {
            {K::datafast,
             "dft_abcdefghijklmnop",
             {choice, " (", kWebsiteID, "), Alpha Shop (670a1b2c3d4e5f6a7b8c9d0e)."}},
            {K::supabase,
             "sbp_abcdefghijklmnop",
             {choice, " (", kSupabaseRef, "), Billing (qazwsxedcrfvtgbyhnuj)."}},
        };
        for (const auto& attempt : tries) {
            const std::string where = std::string(rawValue(attempt.kind)) + " around " + text.name;
            ModelLogCapture log;
            ModelLogCapture::lines().clear();
            connect(attempt.kind, attempt.key, "");
            const std::optional<std::string> access = detail(integrations->checks(attempt.kind), "access");
            const std::optional<std::string>& error = integrations->error(attempt.kind);
            if (!access || !error) {
                faults += where + ": no choice shown\n";
                continue;
            }
            std::string found = test::sentenceFaults(*access, attempt.ownWords);
            if (!found.empty())
                faults += where + ", the access step:\n" + found;
            found = test::sentenceFaults(*error, attempt.ownWords);
            if (!found.empty())
                faults += where + ", the error:\n" + found;
            std::vector<std::string> logged = {"Connecting " + std::string(rawValue(attempt.kind)) +
                                               " failed: "};
            logged.insert(logged.end(), attempt.ownWords.begin(), attempt.ownWords.end());
            for (const std::string& line : ModelLogCapture::lines()) {
                found = test::sentenceFaults(
                    line, line.find("Connecting") != std::string::npos ? logged : std::vector<std::string>{});
                if (!found.empty())
                    faults += where + ", the log line:\n" + found;
            }
            integrations->dropAttempt(attempt.kind);
        }
    }
    EXPECT_EQ(faults, "");
}

// The key is saved on the keyring worker: while an unlock prompt holds it, the panel goes on
// and the checklist waits on its last step.
TEST(BusinessIntegrationsKeyringTest, TheKeyIsSavedOnTheKeyringWorker) {
    auto held = std::make_shared<test::HeldExecutor>();
    auto session = std::make_shared<RoutedSession>();
    session->route("api.resend.com/emails", 200, R"({"data":[]})");
    session->route("api.resend.com/domains", 200, R"({"data":[]})");
    test::ModelHarness harness;
    harness.integrationSession = session;
    harness.keyringWorker = held;
    ModelCore& model = harness.build();
    BusinessIntegrations& integrations = model.integrations();
    held->releaseAll(); // whatever start-up asked of the keyring

    integrations.connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz", "");
    test::ModelHarness::deliver();
    EXPECT_EQ(held->held(), 1U);
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_TRUE(integrations.loading(K::resend));
    EXPECT_FALSE(integrations.isConnected(K::resend));
    ASSERT_TRUE(integrations.checks(K::resend));
    EXPECT_EQ(integrations.checks(K::resend)->back().state, State::running);

    held->releaseAll();
    test::ModelHarness::deliver();
    EXPECT_EQ(harness.secrets->stores, 1);
    EXPECT_TRUE(integrations.isConnected(K::resend));
    EXPECT_FALSE(integrations.loading(K::resend));
    EXPECT_EQ(integrations.checks(K::resend)->back().state, State::passed);
}

// A save that ends after the user disconnected changes nothing more.
TEST(BusinessIntegrationsKeyringTest, ASaveThatEndsAfterADisconnectIsDropped) {
    auto held = std::make_shared<test::HeldExecutor>();
    auto session = std::make_shared<RoutedSession>();
    session->route("api.resend.com/emails", 200, R"({"data":[]})");
    session->route("api.resend.com/domains", 200, R"({"data":[]})");
    test::ModelHarness harness;
    harness.integrationSession = session;
    harness.keyringWorker = held;
    ModelCore& model = harness.build();
    BusinessIntegrations& integrations = model.integrations();
    held->releaseAll();

    integrations.connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz", "");
    test::ModelHarness::deliver();
    integrations.disconnect(K::resend);
    held->releaseAll();
    test::ModelHarness::deliver();
    held->releaseAll(); // the key saved late is taken out again
    test::ModelHarness::deliver();
    EXPECT_TRUE(harness.secrets->items.empty()) << "no key outlives the disconnect";
    EXPECT_FALSE(integrations.isConnected(K::resend));
    EXPECT_FALSE(integrations.checks(K::resend));
    EXPECT_FALSE(integrations.loading(K::resend));
}

TEST_F(BusinessIntegrationsTest, AProjectSwitchDuringTheCheckStoresNothing) {
    const Uuid first = project().id();
    ASSERT_TRUE(model->addProject("Second"));
    const Uuid second = project().id();
    integrations->connect(K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz", "");
    ASSERT_TRUE(integrations->loading(K::linear));
    model->selectProject(first);
    test::ModelHarness::deliver();
    EXPECT_TRUE(harness.secrets->items.empty());
    EXPECT_FALSE(integrations->loading(K::linear));
    EXPECT_FALSE(integrations->checks(K::linear));
    EXPECT_FALSE(integrations->data(K::linear));
    for (const WorkspaceProject& each : model->workspace().projects())
        EXPECT_FALSE(isConnected(each, K::linear)) << each.name;
    EXPECT_NE(first, second);
}

// A connection that cannot be stored never reports success.
TEST_F(BusinessIntegrationsTest, BlockedOrFailedStorageFailsTheLastStep) {
    // Blocked before the call: nothing happens at all.
    model->setStorageError(std::string("Blocked"));
    integrations->connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz", "");
    EXPECT_FALSE(integrations->checks(K::resend));
    EXPECT_TRUE(session->urls().empty());
    model->setStorageError(std::nullopt);

    // Blocked while the read runs: the key is not stored either.
    integrations->connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz", "");
    model->setStorageError(std::string("Blocked while checking"));
    test::ModelHarness::deliver();
    EXPECT_EQ(states(integrations->checks(K::resend)),
              (std::vector<State>{State::passed, State::passed, State::failed}));
    EXPECT_EQ(detail(integrations->checks(K::resend), "keychain"), "Blocked while checking");
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_FALSE(integrations->isConnected(K::resend));
    EXPECT_FALSE(integrations->data(K::resend));
    model->setStorageError(std::nullopt);

    // The immediate save fails: the step fails with the storage text and the project does not
    // claim the connection.
    const auto data = harness.folder.path() / "data";
    std::filesystem::remove_all(data);
    std::ofstream(data) << "not a folder";
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(states(integrations->checks(K::resend)),
              (std::vector<State>{State::passed, State::passed, State::failed}));
    EXPECT_EQ(detail(integrations->checks(K::resend), "keychain"), ModelCore::kSaveFailedError);
    EXPECT_EQ(model->storageError(), ModelCore::kSaveFailedError);
    EXPECT_FALSE(integrations->isConnected(K::resend));
    EXPECT_FALSE(integrations->data(K::resend));
    EXPECT_FALSE(integrations->loading(K::resend));
}

TEST_F(BusinessIntegrationsTest, TurningAutomaticRefreshOffNeverCancelsTheUsersCheck) {
    integrations->connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    model->settings().setAutomaticRefresh(false);
    test::ModelHarness::deliver();
    EXPECT_TRUE(succeeded(*integrations->checks(K::sentry)));
    EXPECT_TRUE(integrations->isConnected(K::sentry));
}

TEST_F(BusinessIntegrationsTest, RefreshReadsConnectedKindsAndDropsLateResults) {
    connect(K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz");
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    integrations->reset();
    ASSERT_FALSE(integrations->data(K::linear));
    session->route("api.linear.app/graphql", 200, test::kLinearEmptyPage);

    // Only kinds without data are read.
    integrations->refresh(K::linear);
    test::ModelHarness::deliver();
    ASSERT_TRUE(integrations->data(K::linear));
    const std::size_t linearReads = session->count("api.linear.app");
    const std::size_t sentryReads = session->count("sentry.io");
    integrations->refreshConnected();
    test::ModelHarness::deliver();
    EXPECT_EQ(session->count("api.linear.app"), linearReads);
    EXPECT_EQ(session->count("sentry.io"), sentryReads + 1);
    EXPECT_TRUE(integrations->data(K::sentry));

    // A failed read keeps the older data beside its error.
    session->route("sentry.io/api/0/projects/", 500, "{}");
    integrations->refresh(K::sentry);
    test::ModelHarness::deliver();
    EXPECT_TRUE(integrations->data(K::sentry));
    EXPECT_EQ(integrations->error(K::sentry), IntegrationError::status(500).errorDescription());

    // Suspending drops the read under way without an error; the older data stays.
    const Date fetched = integrations->data(K::linear)->fetchedAt();
    harness.scheduler.advance(60);
    integrations->refresh(K::linear);
    ASSERT_TRUE(integrations->loading(K::linear));
    model->setRefreshSuspended(true, "system");
    EXPECT_FALSE(integrations->loading(K::linear));
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->data(K::linear)->fetchedAt(), fetched);
    EXPECT_FALSE(integrations->error(K::linear));
    // While suspended nothing is read.
    const std::size_t reads = session->urls().size();
    integrations->refresh(K::linear);
    EXPECT_EQ(session->urls().size(), reads);
    model->setRefreshSuspended(false, "system");

    // A project switch drops the read and forgets the data.
    integrations->refresh(K::linear);
    model->addProject("Other");
    test::ModelHarness::deliver();
    EXPECT_FALSE(integrations->data(K::linear));
    EXPECT_FALSE(integrations->data(K::sentry));
    EXPECT_FALSE(integrations->error(K::sentry));
}

TEST_F(BusinessIntegrationsTest, AFailedConnectHoldsItsErrorUntilAnAttemptSucceeds) {
    const std::string refused = IntegrationError(IntegrationError::Kind::unauthorized).errorDescription();
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    ASSERT_TRUE(integrations->isConnected(K::resend));

    // Another key for a connected kind is refused: the stored connection stays, but the kind no
    // longer reads as fine.
    session->route("api.resend.com/emails", 401, "{}");
    connect(K::resend, "re_zyxwvutsrqponmlkjihgfedcba");
    EXPECT_EQ(states(integrations->checks(K::resend)),
              (std::vector<State>{State::passed, State::failed, State::pending}));
    EXPECT_EQ(integrations->error(K::resend), refused);
    EXPECT_TRUE(integrations->isConnected(K::resend));
    EXPECT_EQ(storedKey(K::resend), "re_abcdefghijklmnopqrstuvwxyz");

    // A kind that is not connected shows the failure of its attempt too, but the project does not
    // keep it: it uses no Sentry.
    session->route("sentry.io/api/0/projects/", 401, "{}");
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    EXPECT_EQ(integrations->error(K::sentry), refused);
    EXPECT_FALSE(integrations->isConnected(K::sentry));
    const Uuid first = project().id();
    ASSERT_TRUE(model->addProject("Other"));
    model->selectProject(first);
    EXPECT_FALSE(integrations->error(K::sentry));
    EXPECT_EQ(integrations->error(K::resend), refused) << "a connected kind keeps its failure";

    // A key the keyring refuses fails the connection the same way.
    session->route("sentry.io/api/0/projects/", 200, "[]");
    harness.secrets->failStoresWith = -25308;
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    EXPECT_EQ(integrations->error(K::sentry),
              KeyringOutcome::sentence(KeyringOutcome::Action::saveKey, -25308));
    harness.secrets->failStoresWith = SecretStatus::kSuccess;

    // An attempt that succeeds ends it.
    session->route("api.resend.com/emails", 200, R"({"data":[]})");
    connect(K::resend, "re_zyxwvutsrqponmlkjihgfedcba");
    EXPECT_TRUE(succeeded(*integrations->checks(K::resend)));
    EXPECT_FALSE(integrations->error(K::resend));
}

// A key dropped after its attempt failed (Cancel, "Skip for now") takes the attempt's checklist
// and failure with it: the kind says again only what its stored key did.
TEST_F(BusinessIntegrationsTest, ADroppedAttemptTakesItsChecklistAndFailureWithIt) {
    const std::string refused = IntegrationError(IntegrationError::Kind::unauthorized).errorDescription();
    const std::optional<std::string> readFailure = IntegrationError::status(500).errorDescription();
    struct Case {
        const char* name;
        K kind;
        std::string key;
        std::string scope;
        std::string route;
        // Connected before the attempt, and its stored key's last read failed.
        bool connected;
        bool readFailed;
        std::optional<std::string> afterDrop;
    };
    const std::vector<Case> cases{
        {"connected, its key read fine", K::resend, "re_abcdefghijklmnopqrstuvwxyz", "",
         "api.resend.com/emails", true, false, std::nullopt},
        {"connected, its key's last read failed", K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout",
         "sentry.io/api/0/projects/", true, true, readFailure},
        {"not connected", K::gitlab, "glpat-abcdefghijklmnopqrst", "group/app", "gitlab.com/api/v4/projects/",
         false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.connected) {
            connect(c.kind, c.key, c.scope);
            ASSERT_TRUE(integrations->isConnected(c.kind));
        }
        if (c.readFailed) {
            session->route(c.route, 500, "{}");
            integrations->refresh(c.kind);
            test::ModelHarness::deliver();
            ASSERT_EQ(integrations->error(c.kind), readFailure);
        }
        session->route(c.route, 401, "{}");
        connect(c.kind, c.key + "x", c.scope);
        ASSERT_EQ(integrations->error(c.kind), refused);
        ASSERT_TRUE(integrations->checks(c.kind).has_value());

        integrations->dropAttempt(c.kind);
        EXPECT_FALSE(integrations->checks(c.kind).has_value()) << "the checklist of the dropped key stays";
        EXPECT_EQ(integrations->error(c.kind), c.afterDrop);
        EXPECT_EQ(integrations->isConnected(c.kind), c.connected);
        // Kept with the project as before the attempt.
        const Uuid shown = project().id();
        ASSERT_TRUE(model->addProject("Other " + std::to_string(&c - cases.data())));
        model->selectProject(shown);
        EXPECT_EQ(integrations->error(c.kind), c.afterDrop);
    }
}

TEST_F(BusinessIntegrationsTest, FailuresStayWithTheirProjectAcrossASwitch) {
    const Uuid failing = project().id();
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    session->route("sentry.io/api/0/projects/", 500, "{}");
    integrations->refresh(K::sentry);
    test::ModelHarness::deliver();
    const std::optional<std::string> failure = IntegrationError::status(500).errorDescription();
    ASSERT_EQ(integrations->error(K::sentry), failure);

    // Another project does not show it; back on the failing one it is there again.
    ASSERT_TRUE(model->addProject("Other"));
    const Uuid other = project().id();
    EXPECT_FALSE(integrations->error(K::sentry));
    model->selectProject(failing);
    EXPECT_EQ(integrations->error(K::sentry), failure);

    // A retry cancelled before it answers leaves it standing.
    integrations->refresh(K::sentry);
    model->setRefreshSuspended(true, "system");
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->error(K::sentry), failure);
    model->setRefreshSuspended(false, "system");

    // A read that succeeds ends it, also for later visits.
    session->route("sentry.io/api/0/projects/", 200, "[]");
    integrations->refresh(K::sentry);
    test::ModelHarness::deliver();
    EXPECT_FALSE(integrations->error(K::sentry));
    model->selectProject(other);
    model->selectProject(failing);
    EXPECT_FALSE(integrations->error(K::sentry));

    // So does a disconnect.
    session->route("sentry.io/api/0/projects/", 500, "{}");
    integrations->refresh(K::sentry);
    test::ModelHarness::deliver();
    ASSERT_EQ(integrations->error(K::sentry), failure);
    integrations->disconnect(K::sentry);
    test::ModelHarness::deliver();
    model->selectProject(other);
    model->selectProject(failing);
    EXPECT_FALSE(integrations->error(K::sentry));
}

TEST_F(BusinessIntegrationsTest, RefreshWithoutAStoredKeyAsksToReconnect) {
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    harness.secrets->items.clear();
    // A fresh keyring cache: the model is built again over the same files.
    harness.keychain = std::make_shared<KeychainStore>(harness.secrets);
    harness.integrationSession = session;
    model = &harness.build();
    integrations = &model->integrations();
    const std::size_t reads = session->urls().size();
    integrations->refresh(K::resend);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->error(K::resend), BusinessIntegrations::kNoKeyStored);
    EXPECT_EQ(session->urls().size(), reads);
    EXPECT_FALSE(integrations->loading(K::resend));
}

TEST_F(BusinessIntegrationsTest, DisconnectRemovesTheKeyTheConnectionAndTheData) {
    connect(K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev");
    ASSERT_TRUE(integrations->isConnected(K::datafast));
    model->setToolTab(K::datafast);

    // The keyring refuses: the kind stays connected and says why.
    harness.secrets->failRemovalsWith = -25308;
    integrations->disconnect(K::datafast);
    test::ModelHarness::deliver();
    EXPECT_TRUE(integrations->isConnected(K::datafast));
    EXPECT_EQ(integrations->error(K::datafast),
              KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, -25308));
    harness.secrets->failRemovalsWith = 0;

    integrations->disconnect(K::datafast);
    test::ModelHarness::deliver();
    EXPECT_EQ(storedKey(K::datafast), std::nullopt);
    EXPECT_FALSE(integrations->isConnected(K::datafast));
    EXPECT_EQ(project().datafastWebsiteID, std::nullopt);
    EXPECT_FALSE(integrations->data(K::datafast));
    EXPECT_FALSE(integrations->error(K::datafast));
    EXPECT_FALSE(integrations->checks(K::datafast));
    EXPECT_TRUE(integrations->datafastSites().empty());
    EXPECT_EQ(model->section(), Section::overview);
    EXPECT_EQ(model->toolTab(), std::nullopt);
    EXPECT_FALSE(isConnected(harness.store->load().selected(), K::datafast));
}

// Whatever page shows when the connection goes: a category page that listed only this kind
// goes too, and the overview shows; a page that still lists something stays.
TEST_F(BusinessIntegrationsTest, DisconnectShowsTheOverviewWhenTheShownTabIsGone) {
    connect(K::sentry, "sntrys_abcdefghijklmnop", "acme/checkout");
    connect(K::resend, "re_abcdefghijklmnopqrstuvwxyz");
    model->setSection(Section::monitoring);

    integrations->disconnect(K::sentry);
    test::ModelHarness::deliver();
    EXPECT_EQ(model->section(), Section::monitoring) << "Resend still lists the monitoring page";

    integrations->disconnect(K::resend);
    test::ModelHarness::deliver();
    EXPECT_EQ(model->section(), Section::overview);

    // Another kind's page is left alone.
    connect(K::stripe, "rk_live_abcdefghijklmnopqrstuvwxyz");
    connect(K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz");
    model->setSection(Section::payments);
    integrations->disconnect(K::linear);
    test::ModelHarness::deliver();
    EXPECT_EQ(model->section(), Section::payments);
}

TEST_F(BusinessIntegrationsTest, ChoosingAnotherDataFastSiteStoresItAndReadsAgain) {
    connect(K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev");
    const std::size_t reads = session->count("/analytics/overview");
    integrations->selectDataFastSite(kWebsiteID);
    EXPECT_EQ(session->count("/analytics/overview"), reads);
    integrations->selectDataFastSite("670a1b2c3d4e5f6a7b8c9d0e");
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->savedScope(K::datafast), "670a1b2c3d4e5f6a7b8c9d0e");
    EXPECT_EQ(session->count("/analytics/overview"), reads + 1);
    EXPECT_TRUE(integrations->data(K::datafast));
}

// A read that fails still lists the token's websites, so another one can be chosen without typing
// its ID; choosing another takes the failure of the website chosen before with it.
TEST_F(BusinessIntegrationsTest, AFailedReadStillListsTheWebsitesToChooseFrom) {
    connect(K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev");
    ASSERT_EQ(integrations->datafastSites().size(), 2U);
    const auto first = model->workspace().selectedID();
    ASSERT_TRUE(model->addProject("Second"));
    // Back on the first project, which starts without the list, its website cannot be read.
    session->route("/analytics/overview", 500, "{}");
    model->selectProject(first);
    test::ModelHarness::deliver();
    integrations->refresh(K::datafast);
    test::ModelHarness::deliver();
    ASSERT_FALSE(integrations->data(K::datafast));
    ASSERT_TRUE(integrations->error(K::datafast));
    EXPECT_EQ(integrations->datafastSites().size(), 2U) << "only Connection… leads to another website";

    session->route("websiteId=670a1b2c3d4e5f6a7b8c9d0e", 200, fixture("datafast/overview-object.json"));
    integrations->selectDataFastSite("670a1b2c3d4e5f6a7b8c9d0e");
    EXPECT_FALSE(integrations->error(K::datafast)) << "acme.dev's failure shown for docs.acme.dev";
    test::ModelHarness::deliver();
    EXPECT_TRUE(integrations->data(K::datafast));
    EXPECT_FALSE(integrations->error(K::datafast));
}

// A read's answer counts only for the website it was read for: whatever changed the saved one
// while it ran, the answer is dropped and the saved website read.
TEST(BusinessIntegrationsSiteTest, AnAnswerForAWebsiteNoLongerSavedIsDroppedAndTheSavedOneRead) {
    auto network = std::make_shared<test::HeldExecutor>();
    auto session = std::make_shared<RoutedSession>();
    test::routeIntegrations(*session);
    test::ModelHarness harness;
    harness.integrationSession = session;
    harness.networkPool = network;
    ModelCore& model = harness.build();
    BusinessIntegrations& integrations = model.integrations();
    const auto settle = [&network] {
        do {
            network->releaseAll();
            test::ModelHarness::deliver();
        } while (network->held() > 0);
    };
    integrations.connect(K::datafast, "dft_abcdefghijklmnopqrst", "acme.dev");
    settle();
    ASSERT_EQ(integrations.savedScope(K::datafast), kWebsiteID);

    integrations.refresh(K::datafast);
    test::ModelHarness::deliver();
    ASSERT_EQ(network->held(), 1U);
    model.updateProject(
        false, [](WorkspaceProject& project) { project.datafastWebsiteID = "670a1b2c3d4e5f6a7b8c9d0e"; });
    network->releaseOne();
    test::ModelHarness::deliver();
    EXPECT_FALSE(integrations.data(K::datafast)) << "the figures of the website saved before";
    EXPECT_TRUE(integrations.loading(K::datafast));
    settle();
    ASSERT_TRUE(integrations.data(K::datafast));
    EXPECT_EQ(integrations.data(K::datafast)->get<DataFastSnapshot>()->websiteID, "670a1b2c3d4e5f6a7b8c9d0e");
    EXPECT_FALSE(integrations.loading(K::datafast));
}

// The mask is read silently, and a failure is remembered until the user acts on the kind.
TEST_F(BusinessIntegrationsTest, MaskedKeyIsReadSilentlyOnce) {
    const std::string key = "re_abcdefghijklmnopqrstuvwxyz";
    harness.secrets->items[{harness.keychain->serviceName(KeychainStore::Provider::resend),
                            project().credentialAccount()}] = key;
    harness.secrets->locked.insert(
        {harness.keychain->serviceName(KeychainStore::Provider::resend), project().credentialAccount()});
    EXPECT_EQ(integrations->maskedKey(K::resend), std::nullopt);
    test::ModelHarness::deliver();
    const int lookups = harness.secrets->lookups;
    EXPECT_EQ(lookups, 1);
    for (int redraw = 0; redraw < 5; ++redraw)
        EXPECT_EQ(integrations->maskedKey(K::resend), std::nullopt);
    test::ModelHarness::deliver();
    EXPECT_EQ(harness.secrets->lookups, lookups);

    // Unlocked, and the user acts on the kind: read again.
    harness.secrets->locked.clear();
    model->updateProject(false, [](WorkspaceProject& p) { setConnected(p, K::resend, true, ""); });
    integrations->refresh(K::resend);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->maskedKey(K::resend), std::nullopt);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->maskedKey(K::resend), "re_\u2022\u2022\u2022\u2022wxyz");

    // No key stored: none.
    EXPECT_EQ(integrations->maskedKey(K::linear), std::nullopt);
    test::ModelHarness::deliver();
    EXPECT_EQ(integrations->maskedKey(K::linear), std::nullopt);
}

TEST_F(BusinessIntegrationsTest, NothingHappensOnceTheModelIsGone) {
    BusinessIntegrations orphan(*model, integrations->clients());
    harness.model.reset();
    orphan.connect(K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz", "");
    orphan.refresh(K::linear);
    orphan.disconnect(K::linear);
    EXPECT_FALSE(orphan.checks(K::linear));
    EXPECT_FALSE(orphan.isConnected(K::linear));
    EXPECT_EQ(orphan.maskedKey(K::linear), std::nullopt);
    EXPECT_TRUE(session->urls().empty());
}

} // namespace
} // namespace quillbrook
