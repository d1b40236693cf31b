#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "support/ModelHarness.h"

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// Every message any category writes while a test runs, whatever its level.
struct CapturedLog {
    static std::mutex& lock() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
        const std::lock_guard<std::mutex> guard(lock());
        lines().push_back(std::string(context.category ? context.category : "") + ": " +
                          message.toStdString());
    }
};

constexpr const char* kPlantedGitHubKey = "github_pat_PLANTED0123456789abcdefXYZ";
constexpr const char* kPlantedVercelKey = "vcp_PLANTEDvercel0123456789";

TEST(AppModelLogTest, AFullRunNeverLogsAKeyOrADraft) {
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(&CapturedLog::handler);
    CapturedLog::lines().clear();
    {
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        model.updateProject(false, [](WorkspaceProject& project) {
            project.githubRepository = "quillbrook-test/panel";
            project.setVercelProjects({VercelConfiguration("site", "")});
        });
        const std::string account = model.workspace().selected().credentialAccount();
        harness.keychain->save(kPlantedGitHubKey, KeychainStore::Provider::github, account);
        harness.keychain->save(kPlantedVercelKey, KeychainStore::Provider::vercel, account);

        // Provider reads that fail, then succeed.
        harness.githubSession->enqueue(HttpResponse{401, {}, R"({"message":"Bad credentials"})"});
        harness.vercelSession->enqueue(HttpResponse{403, {}, R"({"error":{"code":"forbidden"}})"});
        test::githubView(model).refresh();
        test::vercelView(model).refresh();
        harness.deliver();
        ASSERT_TRUE(test::githubView(model).error().has_value());
        ASSERT_TRUE(test::vercelView(model).error().has_value());

        // The keys typed into the forms, and a note that quotes one.
        model.setDraft("github.token", kPlantedGitHubKey);
        model.setDraft("vercel.token", kPlantedVercelKey);
        model.setNote(std::string("rotate ") + kPlantedGitHubKey);
        harness.scheduler.advance(1);

        // The keyring fails while a key is saved and while one is read.
        harness.secrets->failStoresWith = SecretStatus::kServiceFailure;
        EXPECT_THROW(harness.keychain->save(kPlantedGitHubKey, KeychainStore::Provider::github, "other"),
                     KeychainStore::Failure);
        harness.secrets->failStoresWith = SecretStatus::kSuccess;
        harness.secrets->items[{harness.keychain->serviceName(KeychainStore::Provider::github), "uncached"}] =
            kPlantedGitHubKey;
        harness.secrets->failLookupsWith = SecretStatus::kServiceFailure;
        EXPECT_THROW(harness.keychain->read(KeychainStore::Provider::github, "uncached", false),
                     KeychainStore::Failure);
        harness.secrets->failLookupsWith = SecretStatus::kSuccess;
        harness.deliver();

        // Connection checks with the keys: refused by GitHub, refused by Vercel.
        harness.githubSession->enqueue(HttpResponse{404, {}, "{}"});
        model.connectGitHub("quillbrook-test/panel", kPlantedGitHubKey);
        harness.vercelSession->enqueue(HttpResponse{401, {}, "{}"});
        model.connectVercel({VercelConfiguration("site", "")}, kPlantedVercelKey);
        harness.deliver();
        ASSERT_FALSE(model.facets().github.verifying());
        ASSERT_FALSE(model.facets().vercel.verifying());
    }
    {
        // A workspace that cannot be saved: its folder's place is taken by a file.
        test::ModelHarness harness;
        harness.store = std::make_shared<WorkspaceStore>(harness.folder.path() / "taken");
        std::ofstream(harness.folder.path() / "taken") << "not a folder";
        ModelCore& model = harness.build();
        harness.deliver();
        ASSERT_TRUE(model.storageError().has_value());
        model.setDraft("github.token", kPlantedGitHubKey);
        harness.deliver();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    const std::vector<std::string> lines = CapturedLog::lines();
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // The failures above were logged with their causes...
    EXPECT_NE(all.find("quillbrook.model: Refresh of github failed"), std::string::npos) << all;
    EXPECT_NE(all.find("quillbrook.keyring: Reading the github key failed"), std::string::npos) << all;
    EXPECT_NE(all.find("quillbrook.keyring: Saving the github key failed"), std::string::npos) << all;
    EXPECT_NE(all.find("quillbrook.storage: The workspace could not be saved"), std::string::npos) << all;
    // ...and never with a key, whole or in part.
    for (const std::string planted : {kPlantedGitHubKey, kPlantedVercelKey, "PLANTED"})
        EXPECT_EQ(all.find(planted), std::string::npos) << "logged: " << planted << "\n" << all;
}

} // namespace
} // namespace quillbrook
