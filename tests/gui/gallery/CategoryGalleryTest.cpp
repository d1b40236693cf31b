// The category page with its provider tabs, and the overview verdict as the panel header shows it.

#include "gui/pages/category/CategoryPage.h"
#include "gui/pages/overview/OverviewVerdictPresenter.h"
#include "gui/shell/PanelHeader.h"

#include "core/workspace/IntegrationFields.h"

#include "support/Gallery.h"
#include "support/ModelHarness.h"
#include "support/ProjectPageFixtures.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::Gallery;

Date morning(int hours, int minutes) {
    return dateFromUnixSeconds(1772409600.0 + hours * 3600.0 + minutes * 60.0);
}

PanelHeader::View headerFor(const OverviewVerdictPresenter::State& state) {
    const OverviewVerdictPresenter::View view = OverviewVerdictPresenter::view(state);
    PanelHeader::View header;
    header.title = QStringLiteral("Overview");
    header.verdict =
        PanelHeader::Verdict{QString::fromStdString(OverviewVerdictPresenter::joined(view.verdict.parts)),
                             view.verdict.tone, view.verdict.symbol};
    header.detail = QString::fromStdString(OverviewVerdictPresenter::joined(view.freshness));
    header.projectName = QStringLiteral("Acme storefront");
    header.projects = {{Uuid::random(), header.projectName, true}};
    // Beside the sidebar the header holds no switcher and no panel buttons: the sidebar has them.
    header.sidebar = Gallery::besideSidebar();
    return header;
}

TEST(CategoryGalleryTest, OverviewVerdicts) {
    Gallery::render(QStringLiteral("overview"), QStringLiteral("verdict"), [](QWidget& sheet) {
        OverviewVerdictPresenter::State clear;
        clear.fetchTimes = {morning(9, 58), morning(10, 2)};
        clear.automaticRefresh = true;
        OverviewVerdictPresenter::State failing = clear;
        failing.failingWorkflows = 2;
        failing.productionDeployFailed = true;
        OverviewVerdictPresenter::State warning = clear;
        warning.integrationError = IntegrationKind::stripe;
        warning.dataIsStale = true;
        warning.automaticRefresh = false;
        // The first reads of both services failed: two warnings, and nothing was ever checked.
        OverviewVerdictPresenter::State neverChecked;
        neverChecked.githubError = true;
        neverChecked.vercelError = true;
        neverChecked.automaticRefresh = true;
        for (const auto& state : {clear, failing, warning, neverChecked}) {
            auto* header = new PanelHeader;
            header->render(headerFor(state));
            Gallery::columnOf(sheet)->addWidget(header);
        }
    });
}

// The whole open panel for a project whose name carries the count an import gives a repeated
// name, shown in the project style of the bar, with a repository tied and nothing fetched yet: the
// bar's two names, the switcher and the overview's "not checked yet" line beside its verdict.
TEST(CategoryGalleryTest, OpenPanelWithAProjectNameAndItsCount) {
    const std::pair<const char*, const char*> projects[] = {
        {"open-panel-name-with-count", "my-saas-web (2)"},
        {"open-panel-long-name-with-count", "my-saas-web-storefront-and-docs (2)"},
    };
    for (const auto& [picture, name] : projects) {
        Gallery::renderOpenPanel(QStringLiteral("overview"), QString::fromUtf8(picture),
                                 [name = name](ModelCore& model) {
                                     ASSERT_TRUE(model.renameProject(name));
                                     model.settings().setCompactStyle(CompactStyle::project);
                                     model.updateProject(false, [](WorkspaceProject& project) {
                                         project.githubRepository = "acme/my-saas";
                                     });
                                 });
    }
}

// The open panel on the overview of a project whose first reads of GitHub and Vercel both failed
// (a verdict of two parts) while a GitHub draft keeps the panel open: the verdict and its
// freshness line come first, the note of the held panel takes what they leave.
TEST(CategoryGalleryTest, OpenPanelHeldByADraftBesideATwoPartVerdict) {
    Gallery::renderOpenPanelOver(
        QStringLiteral("overview"), QStringLiteral("open-panel-held-draft"),
        [](test::ModelHarness& harness) {
            ModelCore& model = harness.model->core();
            model.updateProject(
                false, [](WorkspaceProject& project) { project.githubRepository = "acme/storefront"; });
            test::storeKey(harness, KeychainStore::Provider::github, "github_pat_11ABCDEFG0123456789_abcdef");
            test::linkVercel(model, {"prj_docs"});
            test::storeKey(harness, KeychainStore::Provider::vercel, "vcp_token123");
            model.loadCredentialStatus();
            for (int answer = 0; answer < 8; ++answer) {
                harness.githubSession->enqueue(HttpResponse{500, {}, "{}"});
                harness.vercelSession->enqueue(HttpResponse{500, {}, "{}"});
            }
            test::githubView(model).refresh();
            test::vercelView(model).refresh();
            test::ModelHarness::deliver();
            model.setDraft("github.token", "ghp_abc");
        },
        true);
}

// The open panel held by a draft on the pages where a failed update shows its attention capsule:
// the note of the held panel shows whole, the capsule giving up its text where the line is short.
TEST(CategoryGalleryTest, OpenPanelHeldByADraftBesideAFailedUpdate) {
    const std::pair<Section, const char*> pages[] = {
        {Section::settings, "settings"}, {Section::notes, "notes"}, {Section::tools, "tools"}};
    for (const auto& [section, name] : pages) {
        Gallery::renderOpenPanelOver(QStringLiteral("navigation"),
                                     QStringLiteral("open-panel-held-draft-failed-update-") + name,
                                     [section = section](test::ModelHarness& harness) {
                                         ModelCore& model = harness.model->core();
                                         model.updateProject(false, [](WorkspaceProject& project) {
                                             project.githubRepository = "acme/storefront";
                                         });
                                         test::storeKey(harness, KeychainStore::Provider::github,
                                                        "github_pat_11ABCDEFG0123456789_abcdef");
                                         model.loadCredentialStatus();
                                         for (int answer = 0; answer < 8; ++answer)
                                             harness.githubSession->enqueue(HttpResponse{500, {}, "{}"});
                                         test::githubView(model).refresh();
                                         test::ModelHarness::deliver();
                                         model.setDraft("github.token", "ghp_abc");
                                         model.navigate(section);
                                     });
    }
}

// Every integration connected: more tabs than their titles can share the compact bar with, so
// the bar shows them as icons, as it does in a narrow panel.
TEST(CategoryGalleryTest, OpenPanelWithEveryIntegrationConnected) {
    Gallery::renderOpenPanel(QStringLiteral("navigation"), QStringLiteral("open-panel-every-integration"),
                             [](ModelCore& model) {
                                 model.updateProject(false, [](WorkspaceProject& project) {
                                     for (const IntegrationKind kind : kAllIntegrationKinds)
                                         project.*integrationFields(kind).connected = true;
                                 });
                             });
}

TEST(CategoryGalleryTest, CategoryWithTwoProviders) {
    test::ModelHarness harness;
    harness.build();
    ASSERT_TRUE(harness.model->core().updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme/storefront";
        project.gitlabConnected = true;
    }));
    harness.model->core().navigate(Section::github);
    Gallery::render(QStringLiteral("category"), QStringLiteral("two-providers"), [&harness](QWidget& sheet) {
        auto* page = new CategoryPage(harness.model->core().facets());
        page->flush();
        Gallery::columnOf(sheet)->addWidget(page);
    });
}

} // namespace
} // namespace quillbrook
