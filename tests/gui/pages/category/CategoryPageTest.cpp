#include "gui/pages/category/CategoryPage.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/navigation/ContentArea.h"
#include "gui/pages/PageRegistry.h"
#include "gui/pages/category/CategoryView.h"
#include "gui/pages/category/ProviderTab.h"
#include "gui/pages/deployments/DeploymentsView.h"

#include "core/text/AppStrings.h"
#include "support/ModelHarness.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
    // To screen readers the tabs are a set of radio buttons, the provider in view checked.
    for (ProviderTab* tab : {github, gitlab}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tab);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::RadioButton);
        EXPECT_EQ(face->state().checked, tab == gitlab);
    }
    // The tab kept its widget: rows are kept by provider, not rebuilt.
    EXPECT_EQ(page.view()->tab(ConnectedProvider::of(IntegrationKind::gitlab)), gitlab);
}

TEST_F(CategoryPageTest, AProjectSwitchOpensTheNewProjectOnItsFirstProvider) {
    // Two projects with GitHub and GitLab; the panel's content area builds the pages, as it does
    // in the application: a new category page for the other project.
    linkGitHubAndGitLab();
    const Uuid first = model().workspace().selectedID();
    ASSERT_TRUE(model().addProject("Second"));
    linkGitHubAndGitLab();
    const Uuid second = model().workspace().selectedID();
    const ConnectedProvider gitlab = ConnectedProvider::of(IntegrationKind::gitlab);

    struct Case {
        const char* name;
        // Puts GitLab in view on the first project's page.
        std::function<void(CategoryPage&)> showGitLab;
    };
    const Case cases[] = {
        {"picked on the page",
         [&](CategoryPage& page) { QTest::mouseClick(page.view()->tab(gitlab), Qt::LeftButton); }},
        {"requested elsewhere", [&](CategoryPage&) { model().navigate(gitlab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().selectProject(first);
        model().navigate(Section::github);
        ContentArea area(harness.root());
        installPages(area, sources());
        area.show();
        auto* page = qobject_cast<CategoryPage*>(area.page());
        ASSERT_TRUE(page);
        c.showGitLab(*page);
        QCoreApplication::processEvents();
        page = qobject_cast<CategoryPage*>(area.page());
        ASSERT_TRUE(page);
        page->flush();
        ASSERT_EQ(page->shown().content.integration, IntegrationKind::gitlab);

        model().selectProject(second);
        auto* next = qobject_cast<CategoryPage*>(area.page());
        ASSERT_TRUE(next);
        EXPECT_FALSE(model().requestedProvider().has_value());
        // The new page opens on the first provider, and stays there once the burst has passed.
        EXPECT_EQ(next->shown().content.kind, CategoryPresenter::Content::Kind::github);
        QCoreApplication::processEvents();
        next->flush();
        EXPECT_EQ(next->shown().content.kind, CategoryPresenter::Content::Kind::github);
        EXPECT_TRUE(next->view()->tab(ConnectedProvider::github())->isCurrent());
    }
}

// Another category's page reached with the keyboard in the page (Ctrl and a digit, an overview
// row naming a provider): the keyboard lands on the tab of the provider in view, not on the set's
// first, and Tab reaches the tabs as drawn, before the provider's page under them, also where the
// page made its tabs anew for the category.
TEST_F(CategoryPageTest, TheKeyboardLandsOnTheChosenTabAndTabReachesTheTabsFirst) {
    linkGitHubAndGitLab();
    ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
        project.datafastConnected = true;
        project.sentryConnected = true;
    }));
    const auto settle = [] {
        for (int pass = 0; pass < 6; ++pass)
            QCoreApplication::processEvents();
    };
    for (const Section from : {Section::github, Section::overview}) {
        SCOPED_TRACE(std::string(rawValue(from)));
        model().navigate(from);
        ContentArea area(harness.root());
        installPages(area, sources());
        area.resize(640, 640);
        area.show();
        QApplication::setActiveWindow(&area);
        settle();
        QWidget* first = FocusMemory::firstTabStopIn(area.page());
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);

        model().navigate(ConnectedProvider::of(IntegrationKind::sentry));
        settle();
        auto* page = qobject_cast<CategoryPage*>(area.page());
        ASSERT_TRUE(page);
        page->flush();
        settle();
        ProviderTab* datafast = page->view()->tab(ConnectedProvider::of(IntegrationKind::datafast));
        ProviderTab* sentry = page->view()->tab(ConnectedProvider::of(IntegrationKind::sentry));
        ASSERT_TRUE(datafast && sentry);
        EXPECT_TRUE(sentry->isCurrent());
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, sentry) << "the keyboard is on "
                                   << (focused ? focused->accessibleName().toStdString() : "nothing");

        std::vector<QWidget*> stops;
        for (QWidget* at = area.nextInFocusChain(); at != &area; at = at->nextInFocusChain())
            if (page->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisible() &&
                at->isEnabled())
                stops.push_back(at);
        ASSERT_GT(stops.size(), 2U) << "the provider's page has controls of its own";
        // The tabs are one Tab stop, the chosen one, before the provider's page.
        EXPECT_EQ(stops[0], sentry);
        EXPECT_EQ(std::count(stops.begin(), stops.end(), datafast), 0);
    }
}

// The provider tabs are a set of choices: the arrows, Home and End choose, as a picker's do, and the
// keyboard goes with the choice.
TEST_F(CategoryPageTest, TheArrowsOnTheProviderTabsChoose) {
    linkGitHubAndGitLab();
    model().navigate(Section::github);
    CategoryPage page(sources());
    page.resize(640, 480);
    page.show();
    QApplication::setActiveWindow(&page);
    page.flush();
    QCoreApplication::processEvents();
    ProviderTab* github = page.view()->tab(ConnectedProvider::github());
    ProviderTab* gitlab = page.view()->tab(ConnectedProvider::of(IntegrationKind::gitlab));
    ASSERT_TRUE(github && gitlab);
    github->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        ProviderTab* chosen;
    } presses[] = {
        {Qt::Key_Right, gitlab}, {Qt::Key_Left, github}, {Qt::Key_End, gitlab}, {Qt::Key_Home, github}};
    for (const auto& press : presses) {
        QTest::keyClick(QApplication::focusWidget(), press.key);
        page.flush();
        QCoreApplication::processEvents();
        EXPECT_TRUE(press.chosen->isCurrent()) << press.key;
        EXPECT_EQ(QApplication::focusWidget(), press.chosen) << press.key;
    }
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
