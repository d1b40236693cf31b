#include "gui/pages/category/CategoryPage.h"
#include "gui/pages/PageRegistry.h"
#include "gui/pages/category/CategoryView.h"
#include "gui/pages/category/ProviderTab.h"
#include "gui/pages/deployments/DeploymentsView.h"

#include "core/text/AppStrings.h"
#include "support/ModelHarness.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::ModelHarness;

class CategoryPageTest : public ::testing::Test {
protected:
    ModelCore& model() { return harness.model->core(); }
    PageSources& sources() { return model().facets(); }

    void SetUp() override { harness.build(); }
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    void linkGitHubAndGitLab() {
        ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
            project.githubRepository = "acme/shop";
            project.gitlabConnected = true;
        }));
    }

    ModelHarness harness;
};

TEST_F(CategoryPageTest, TabsFollowTheProvidersAndAPressPicksAndClearsTheRequest) {
    linkGitHubAndGitLab();
    model().navigate(Section::github);
    CategoryPage page(sources());
    page.flush();
    ASSERT_EQ(page.view()->tabCount(), 2);
    ProviderTab* github = page.view()->tab(ConnectedProvider::github());
    ProviderTab* gitlab = page.view()->tab(ConnectedProvider::of(IntegrationKind::gitlab));
    ASSERT_TRUE(github && gitlab);
    EXPECT_TRUE(github->isCurrent());
    EXPECT_EQ(page.shown().content.kind, CategoryPresenter::Content::Kind::github);

    model().setRequestedProvider(ConnectedProvider::github());
    QTest::mouseClick(gitlab, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().requestedProvider().has_value());
    EXPECT_TRUE(gitlab->isCurrent());
    EXPECT_FALSE(github->isCurrent());
    EXPECT_EQ(page.shown().content.integration, IntegrationKind::gitlab);
    // The tab kept its widget: rows are kept by provider, not rebuilt.
    EXPECT_EQ(page.view()->tab(ConnectedProvider::of(IntegrationKind::gitlab)), gitlab);
}

TEST_F(CategoryPageTest, AProjectSwitchForgetsThePickAndTheRequest) {
    linkGitHubAndGitLab();
    model().navigate(Section::github);
    CategoryPage page(sources());
    page.flush();
    QTest::mouseClick(page.view()->tab(ConnectedProvider::of(IntegrationKind::gitlab)), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(model().addProject("Second"));
    model().setRequestedProvider(ConnectedProvider::github());
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().requestedProvider().has_value());
    EXPECT_EQ(page.view()->tabCount(), 0);
    EXPECT_EQ(page.shown().content.kind, CategoryPresenter::Content::Kind::github);
}

TEST_F(CategoryPageTest, ProviderTabsShowNamesAsPlainText) {
    linkGitHubAndGitLab();
    model().navigate(Section::github);
    CategoryPage page(sources());
    page.flush();
    ProviderTab* tab = page.view()->tab(ConnectedProvider::github());
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->accessibleName(), QStringLiteral("GitHub"));
    tab->setTitle(QStringLiteral("<b>x</b><img src=x>"));
    EXPECT_EQ(tab->accessibleName(), QStringLiteral("<b>x</b><img src=x>"));
    EXPECT_TRUE(tab->toolTip().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
}

TEST_F(CategoryPageTest, TheRegistryBuildsAPageForEveryKindThatHasOne) {
    struct Case {
        ContentPage::Kind kind;
        bool built;
    };
    // A kind turns to `true` when its page lands; the content area shows a placeholder until then.
    const Case cases[] = {
        {ContentPage::Kind::overview, true},
        {ContentPage::Kind::category, true},
        {ContentPage::Kind::insights, true},
        {ContentPage::Kind::settings, true},
    };
    for (const Case& c : cases) {
        ContentPage page;
        page.kind = c.kind;
        page.section = Section::github;
        std::unique_ptr<QWidget> widget(createPage(page, sources()));
        EXPECT_EQ(widget != nullptr, c.built) << static_cast<int>(c.kind);
    }
}

TEST_F(CategoryPageTest, TheDeploysSectionShowsTheDeploymentsPageNotAPlaceholder) {
    model().navigate(Section::deployments);
    CategoryPage page(sources());
    page.flush();
    EXPECT_EQ(page.shown().content.kind, CategoryPresenter::Content::Kind::deployments);
    EXPECT_TRUE(page.findChild<DeploymentsView*>());
}

} // namespace
} // namespace quillbrook
