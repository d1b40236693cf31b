#pragma once

// The project pages' adapter tests feed the model the way the application does: answers served
// to the real GitHub and Vercel clients, built from the providers' published examples
// (tests/fixtures/providers) with the fields a case needs changed.

#include "app/model/AppModel.h"
#include "core/base/Date.h"
#include "support/Files.h"
#include "support/ModelHarness.h"
#include "support/TestPaths.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook::test {

// One deployment of a Vercel answer: the published example with these fields in its place.
struct DeploymentSeed {
    std::string uid;
    std::string state = "READY";
    std::optional<std::string> target = std::string("production");
    std::string branch = "main";
    // Seconds since 1970.
    double created = 0;
    std::string name = "docs";
};

inline nlohmann::json vercelExample(const char* file) {
    return nlohmann::json::parse(readFile(providerExamples("vercel") / file));
}

// Vercel's deployments answer holding `seeds`, in their order.
inline std::string vercelDeploymentsBody(const std::vector<DeploymentSeed>& seeds) {
    const nlohmann::json example = vercelExample("deployments-list.json");
    nlohmann::json body = example;
    body["deployments"] = nlohmann::json::array();
    for (const DeploymentSeed& seed : seeds) {
        nlohmann::json deployment = example["deployments"][0];
        deployment["uid"] = seed.uid;
        deployment["name"] = seed.name;
        deployment["url"] = seed.name + "-" + seed.uid + ".vercel.app";
        deployment["state"] = seed.state;
        deployment["readyState"] = seed.state;
        if (seed.target)
            deployment["target"] = *seed.target;
        else
            deployment.erase("target");
        const auto millis = static_cast<long long>(seed.created * 1000);
        deployment["created"] = millis;
        deployment["createdAt"] = millis;
        deployment["buildingAt"] = millis;
        deployment["ready"] = millis + 42'700;
        deployment["inspectorUrl"] = "https://vercel.com/acme/" + seed.name + "/" + seed.uid;
        deployment["meta"] = {{"githubCommitRef", seed.branch}};
        body["deployments"].push_back(deployment);
    }
    return body.dump();
}

inline std::string vercelDeploymentsUrl(const std::string& projectID) {
    return "https://api.vercel.com/v7/deployments?projectId=" + projectID + "&limit=40";
}

inline void linkVercel(ModelCore& model, const std::vector<std::string>& projectIDs) {
    std::vector<VercelConfiguration> configurations;
    for (const std::string& id : projectIDs)
        configurations.emplace_back(id, "");
    model.updateProject(false, [&](WorkspaceProject& project) { project.setVercelProjects(configurations); });
}

inline void storeKey(ModelHarness& harness, KeychainStore::Provider provider, const std::string& key) {
    harness.keychain->save(key, provider, harness.model->core().workspace().selected().credentialAccount());
}

// Links `projectID`, stores a token and serves one refresh of `seeds` to the model.
inline void serveVercel(ModelHarness& harness, const std::vector<DeploymentSeed>& seeds,
                        const std::string& projectID = "prj_docs") {
    ModelCore& model = harness.model->core();
    if (model.workspace().selected().vercelProjects().empty()) {
        linkVercel(model, {projectID});
        storeKey(harness, KeychainStore::Provider::vercel, "vcp_token123");
    }
    harness.vercelSession->enqueueFor(vercelDeploymentsUrl(projectID),
                                      HttpResponse{200, {}, vercelDeploymentsBody(seeds)});
    test::vercelView(model).refresh();
    ModelHarness::deliver();
}

// Links quillbrook-test/panel, stores a token and serves one refresh from GitHub's published
// examples: one open pull request, one queued run, one commit.
inline void serveGitHub(ModelHarness& harness) {
    ModelCore& model = harness.model->core();
    const std::string repository = "quillbrook-test/panel";
    model.updateProject(false, [&](WorkspaceProject& project) { project.githubRepository = repository; });
    storeKey(harness, KeychainStore::Provider::github, "github_pat_11ABCDEFG0123456789_abcdef");
    model.loadCredentialStatus();
    const std::string root = "https://api.github.com/repos/" + repository;
    const auto example = [](const char* file) {
        return HttpResponse{200, {}, readFile(providerExamples("github") / file)};
    };
    harness.githubSession->enqueueFor(root + "/pulls?state=open&sort=updated&per_page=20",
                                      example("pulls-list.json"));
    harness.githubSession->enqueueFor(root + "/pulls?state=closed&sort=updated&direction=desc&per_page=10",
                                      HttpResponse{200, {}, "[]"});
    harness.githubSession->enqueueFor(root + "/actions/runs?per_page=10", example("actions-runs.json"));
    harness.githubSession->enqueue(example("commits-list.json"));
    test::githubView(model).refresh();
    ModelHarness::deliver();
}

// A model in English without automatic refresh, for a page's adapter to read.
class ProjectPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
        model().settings().setAutomaticRefresh(false);
    }
    ModelCore& model() { return harness.model->core(); }
    // The model's clock, in seconds since 1970.
    double now() { return unixSeconds(harness.scheduler.now()); }

    // The button under `root` that reads `text` or is named so for screen readers.
    static QPushButton* button(QWidget* root, const QString& text) {
        for (QPushButton* candidate : root->findChildren<QPushButton*>())
            if (candidate->text() == text || candidate->accessibleName() == text)
                return candidate;
        return nullptr;
    }

    ModelHarness harness;
};

} // namespace quillbrook::test
