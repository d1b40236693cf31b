#include "app/model/ModelFacets.h"
#include "app/model/NavigationFacet.h"
#include "app/platform/SettingsStore.h"
#include "core/text/AppStrings.h"
#include "core/vercel/Deployment.h"
#include "core/workspace/IntegrationFields.h"
#include "support/ModelHarness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using test::ModelHarness;
using Field = AppModel::Field;

std::vector<std::string> ids(const std::vector<Tab>& tabs) {
    std::vector<std::string> result;
    for (const Tab& tab : tabs)
        result.push_back(tab.id());
    return result;
}

void connect(WorkspaceProject& project, IntegrationKind kind) {
    project.*integrationFields(kind).connected = true;
}

class AppModelNavigationTest : public ::testing::Test {
protected:
    ModelCore& model() { return harness.model->core(); }

    void SetUp() override {
        harness.build();
        QObject::connect(&model(), &ModelCore::expansionRequested, &listener,
                         [this](bool open) { expandCalls.push_back(open); });
    }
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    void connectKinds(std::initializer_list<IntegrationKind> kinds) {
        ASSERT_TRUE(model().updateProject(false, [&](WorkspaceProject& project) {
            for (const IntegrationKind kind : kinds)
                connect(project, kind);
        }));
    }
    void linkRepository() {
        ASSERT_TRUE(model().updateProject(
            false, [](WorkspaceProject& project) { project.githubRepository = "octo/site"; }));
    }
    std::optional<std::vector<std::string>> stored(const char* key) const {
        const auto text = harness.defaults->jsonText(key);
        if (!text)
            return std::nullopt;
        return nlohmann::json::parse(*text).get<std::vector<std::string>>();
    }

    ModelHarness harness;
    std::vector<bool> expandCalls;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

TEST_F(AppModelNavigationTest, TabsFollowTheProjectsConnections) {
    EXPECT_EQ(ids(model().visibleTabs()), (std::vector<std::string>{"Overview", "GitHub", "Deploys", "Focus",
                                                                    "Notes", "Tools", "Settings"}));
    EXPECT_EQ(model().availableSections(),
              (std::vector<Section>{Section::overview, Section::github, Section::deployments, Section::focus,
                                    Section::notes, Section::tools, Section::settings}));

    connectKinds({IntegrationKind::sentry});
    EXPECT_EQ(ids(model().visibleTabs()),
              (std::vector<std::string>{"Overview", "GitHub", "Deploys", "Monitoring", "Focus", "Notes",
                                        "Tools", "Settings"}));

    // Its own tab takes the Monitoring section's place.
    model().setOwnTab(IntegrationKind::sentry, true);
    EXPECT_EQ(ids(model().visibleTabs()),
              (std::vector<std::string>{"Overview", "GitHub", "Deploys", "tool:sentry", "Focus", "Notes",
                                        "Tools", "Settings"}));
    EXPECT_EQ(stored("toolTabs"), (std::vector<std::string>{"sentry"}));

    // With DataFast also connected, Monitoring lists it and stands again before the tool tab.
    connectKinds({IntegrationKind::datafast});
    EXPECT_EQ(ids(model().visibleTabs()),
              (std::vector<std::string>{"Overview", "GitHub", "Deploys", "Monitoring", "tool:sentry", "Focus",
                                        "Notes", "Tools", "Settings"}));

    // An own tab of a kind that is not connected is no tab; the entry stays stored.
    model().setOwnTab(IntegrationKind::stripe, true);
    EXPECT_FALSE(model().hasOwnTab(IntegrationKind::stripe));
    EXPECT_EQ(stored("toolTabs"), (std::vector<std::string>{"sentry", "stripe"}));
    connectKinds({IntegrationKind::stripe});
    EXPECT_TRUE(model().hasOwnTab(IntegrationKind::stripe));
    EXPECT_EQ(ids(model().visibleTabs())[5], "tool:stripe");
}

TEST_F(AppModelNavigationTest, HidingAndShowingTabs) {
    model().toggleSection(Section::tools, false);
    model().toggleTab(Tab::of(Section::focus), false);
    EXPECT_EQ(stored("hiddenSections"), (std::vector<std::string>{"Focus", "Tools"}));
    EXPECT_EQ(ids(model().visibleTabs()),
              (std::vector<std::string>{"Overview", "GitHub", "Deploys", "Notes", "Settings"}));
    // Available still lists the hidden ones, for the settings screen's switches.
    EXPECT_EQ(model().availableTabs().size(), 7u);

    QSignalSpy spy(&model(), &ModelCore::published);
    QSignalSpy settings(&model().settings(), &SettingsFacet::settingChanged);
    model().toggleSection(Section::overview, false);
    model().toggleTab(Tab::of(Section::settings), false);
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(settings.isEmpty());

    connectKinds({IntegrationKind::linear});
    model().setOwnTab(IntegrationKind::linear, true);
    model().toggleTab(Tab::tool(IntegrationKind::linear), false);
    EXPECT_EQ(stored("hiddenSections"), (std::vector<std::string>{"Focus", "Tools", "tool:linear"}));
    model().toggleTab(Tab::tool(IntegrationKind::linear), true);
    model().toggleSection(Section::focus, true);
    EXPECT_EQ(stored("hiddenSections"), (std::vector<std::string>{"Tools"}));
}

TEST_F(AppModelNavigationTest, HidingOrTakingAwayTheShownTabKeepsAValidPage) {
    model().select(Tab::of(Section::notes));
    model().toggleSection(Section::notes, false);
    EXPECT_EQ(model().section(), Section::overview);

    connectKinds({IntegrationKind::sentry});
    model().setOwnTab(IntegrationKind::sentry, true);
    model().select(Tab::tool(IntegrationKind::sentry));
    // Taking its own tab away leaves the category's page.
    model().setOwnTab(IntegrationKind::sentry, false);
    EXPECT_EQ(model().toolTab(), std::nullopt);
    EXPECT_EQ(model().section(), Section::monitoring);

    // Hiding another tab leaves the page alone.
    model().toggleSection(Section::tools, false);
    EXPECT_EQ(model().section(), Section::monitoring);
}

TEST_F(AppModelNavigationTest, MovesStoreTheWholeOrder) {
    QSignalSpy spy(&model(), &ModelCore::published);
    QSignalSpy settings(&model().settings(), &SettingsFacet::settingChanged);
    model().moveTab(Tab::of(Section::focus), Tab::of(Section::focus));
    model().moveTab(Tab::of(Section::insights), Tab::of(Section::focus));
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(settings.isEmpty());
    EXPECT_EQ(stored("sectionOrder"), std::nullopt);

    model().moveTab(Tab::of(Section::notes), Tab::of(Section::github));
    ASSERT_EQ(model().settings().sectionOrder().size(), 20u);
    EXPECT_EQ(stored("sectionOrder"), model().settings().sectionOrder());
    EXPECT_EQ(ids(model().visibleTabs()), (std::vector<std::string>{"Overview", "Notes", "GitHub", "Deploys",
                                                                    "Focus", "Tools", "Settings"}));

    model().moveTabToEnd(Tab::of(Section::overview));
    EXPECT_EQ(ids(model().visibleTabs()).back(), "Overview");

    // The order survives a restart.
    harness.build();
    EXPECT_EQ(ids(model().visibleTabs()), (std::vector<std::string>{"Notes", "GitHub", "Deploys", "Focus",
                                                                    "Tools", "Settings", "Overview"}));
}

TEST_F(AppModelNavigationTest, SectionSetterDropsToolAndProviderRequest) {
    connectKinds({IntegrationKind::sentry, IntegrationKind::agents});
    model().setOwnTab(IntegrationKind::sentry, true);
    model().setOwnTab(IntegrationKind::agents, true);

    model().select(Tab::tool(IntegrationKind::agents));
    EXPECT_EQ(model().section(), Section::agents);
    EXPECT_EQ(model().toolTab(), IntegrationKind::agents);
    EXPECT_EQ(model().selectedTab(), Tab::tool(IntegrationKind::agents));

    model().select(Tab::tool(IntegrationKind::sentry));
    model().setSection(Section::monitoring);
    EXPECT_EQ(model().toolTab(), std::nullopt);
    EXPECT_EQ(model().selectedTab(), Tab::of(Section::monitoring));

    model().select(Tab::tool(IntegrationKind::sentry));
    model().select(Tab::of(Section::notes));
    EXPECT_EQ(model().toolTab(), std::nullopt);
    EXPECT_TRUE(expandCalls.empty()); // selecting a tab does not open the panel
}

TEST_F(AppModelNavigationTest, NavigateShowsHiddenSectionsAndOpensThePanel) {
    model().toggleSection(Section::focus, false);
    model().navigate(Section::focus);
    EXPECT_EQ(model().section(), Section::focus);
    EXPECT_EQ(model().settings().hiddenSections(), std::set<std::string>{});
    EXPECT_EQ(expandCalls, std::vector<bool>{true});

    model().toggleSection(Section::tools, false);
    model().navigate(Section::overview);
    model().navigate(Section::settings);
    EXPECT_EQ(model().settings().hiddenSections(), std::set<std::string>{"Tools"});

    model().navigate(Section::insights);
    EXPECT_EQ(model().section(), Section::settings);
    EXPECT_EQ(model().settingsPaneRequest(), SettingsPane::integrations);
    EXPECT_EQ(expandCalls.size(), 4u);

    // Without a listener nothing is called and nothing fails.
    QObject::disconnect(&model(), &ModelCore::expansionRequested, &listener, nullptr);
    model().navigate(Section::notes);
    EXPECT_EQ(model().section(), Section::notes);
}

TEST_F(AppModelNavigationTest, NavigateToAProvider) {
    model().navigate(ConnectedProvider::github());
    EXPECT_EQ(model().section(), Section::github);
    EXPECT_EQ(model().requestedProvider(), ConnectedProvider::github());
    model().setSection(Section::notes);
    EXPECT_EQ(model().requestedProvider(), std::nullopt);

    model().navigate(ConnectedProvider::vercel());
    EXPECT_EQ(model().section(), Section::deployments);
    EXPECT_EQ(model().requestedProvider(), ConnectedProvider::vercel());

    // Without its own tab: the category's page, with the provider requested and the section shown.
    connectKinds({IntegrationKind::sentry});
    model().toggleSection(Section::monitoring, false);
    model().navigate(ConnectedProvider::of(IntegrationKind::sentry));
    EXPECT_EQ(model().section(), Section::monitoring);
    EXPECT_EQ(model().toolTab(), std::nullopt);
    EXPECT_EQ(model().requestedProvider(), ConnectedProvider::of(IntegrationKind::sentry));
    EXPECT_EQ(model().settings().hiddenSections(), std::set<std::string>{});

    // With it: the tool page, the request cleared and the tool tab shown again.
    model().setOwnTab(IntegrationKind::sentry, true);
    model().toggleTab(Tab::tool(IntegrationKind::sentry), false);
    const std::size_t opened = expandCalls.size();
    model().navigate(ConnectedProvider::of(IntegrationKind::sentry));
    EXPECT_EQ(model().selectedTab(), Tab::tool(IntegrationKind::sentry));
    EXPECT_EQ(model().section(), Section::monitoring);
    EXPECT_EQ(model().requestedProvider(), std::nullopt);
    EXPECT_EQ(model().settings().hiddenSections(), std::set<std::string>{});
    EXPECT_EQ(expandCalls.size(), opened + 1);
}

TEST_F(AppModelNavigationTest, AProviderRequestEndsWithItsProject) {
    // A request names a page of the project it was made in: every road to another project drops
    // it before the workspace is published (the page built for the new project never sees it);
    // what keeps the project keeps it.
    struct Case {
        const char* road;
        std::function<void(ModelCore&, const Uuid& other)> run;
        bool kept;
    };
    const Case cases[] = {
        {"another project selected", [](ModelCore& m, const Uuid& other) { m.selectProject(other); }, false},
        {"a project added", [](ModelCore& m, const Uuid&) { ASSERT_TRUE(m.addProject("Third")); }, false},
        {"the selected project removed",
         [](ModelCore& m, const Uuid&) {
             m.removeProject();
             ModelHarness::deliver();
         },
         false},
        {"the same project selected",
         [](ModelCore& m, const Uuid&) { m.selectProject(m.workspace().selectedID()); }, true},
        {"the project renamed", [](ModelCore& m, const Uuid&) { ASSERT_TRUE(m.renameProject("Renamed")); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        ModelHarness fresh;
        ModelCore& m = fresh.build();
        const Uuid first = m.workspace().selectedID();
        ASSERT_TRUE(m.addProject("Second"));
        const Uuid second = m.workspace().selectedID();
        m.selectProject(first);
        m.navigate(ConnectedProvider::vercel());
        std::optional<ConnectedProvider> seenWithWorkspace = m.requestedProvider();
        QObject context;
        QObject::connect(&m, &ModelCore::published, &context, [&](Field field) {
            if (field == Field::workspace)
                seenWithWorkspace = m.requestedProvider();
        });
        c.run(m, second);
        EXPECT_EQ(m.requestedProvider().has_value(), c.kept);
        EXPECT_EQ(seenWithWorkspace.has_value(), c.kept);
    }
}

TEST_F(AppModelNavigationTest, TitlesIconsAndBrands) {
    using P = std::optional<ConnectedProvider>;
    EXPECT_EQ(model().title(Section::github), "GitHub");
    EXPECT_EQ(model().title(Section::deployments), "Deploys");
    EXPECT_EQ(model().title(Section::insights), "Integrations");
    EXPECT_EQ(model().title(Section::payments), "Payments");
    EXPECT_EQ(model().icon(Section::github), "arrow.triangle.pull");
    EXPECT_EQ(model().brandIcon(Tab::of(Section::github)), std::nullopt);
    EXPECT_EQ(model().brandIcon(Tab::of(Section::overview)), std::nullopt);

    connectKinds({IntegrationKind::gitlab, IntegrationKind::stripe});
    EXPECT_EQ(model().title(Section::github), "GitLab");
    EXPECT_EQ(model().brandIcon(Tab::of(Section::payments)),
              P(ConnectedProvider::of(IntegrationKind::stripe)));
    EXPECT_EQ(model().title(Section::payments), "Stripe");

    linkRepository();
    EXPECT_EQ(model().title(Section::github), "CI/CD");
    EXPECT_EQ(model().icon(Section::github), "arrow.triangle.branch");
    EXPECT_EQ(model().brandIcon(Tab::of(Section::github)), std::nullopt);

    // GitLab on its own tab no longer counts for the GitHub section.
    model().setOwnTab(IntegrationKind::gitlab, true);
    EXPECT_EQ(model().title(Section::github), "GitHub");
    EXPECT_EQ(model().icon(Section::github), "arrow.triangle.pull");
    EXPECT_EQ(model().brandIcon(Tab::of(Section::github)), P(ConnectedProvider::github()));
    EXPECT_EQ(model().title(Tab::tool(IntegrationKind::gitlab)), "GitLab");
    EXPECT_EQ(model().title(Tab::tool(IntegrationKind::agents)), "Claude Code");
    EXPECT_EQ(model().brandIcon(Tab::tool(IntegrationKind::agents)),
              P(ConnectedProvider::of(IntegrationKind::agents)));
    EXPECT_EQ(providerID(ConnectedProvider::of(IntegrationKind::agents)), "agents");

    connectKinds({IntegrationKind::datafast, IntegrationKind::resend});
    EXPECT_EQ(model().title(Section::monitoring), "Monitoring");
    EXPECT_EQ(model().providers(Section::monitoring),
              (std::vector<ConnectedProvider>{ConnectedProvider::of(IntegrationKind::datafast),
                                              ConnectedProvider::of(IntegrationKind::resend)}));

    ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
        project.setVercelProjects(
            {VercelConfiguration("prj_one", "", std::string("Site")), VercelConfiguration("prj_two", "")});
    }));
    EXPECT_EQ(model().title(Section::deployments), "Vercel");
    EXPECT_EQ(model().vercelLabel(), "Site, prj_two");
}

TEST_F(AppModelNavigationTest, OpensOnlyDeploymentLinksThatPassTheChecks) {
    Deployment deployment;
    deployment.uid = "dpl_1";
    deployment.url = "site-abc.vercel.app";
    deployment.inspectorUrl = "https://vercel.com.evil.example/inspect";
    model().openDeployment(deployment);
    deployment.inspectorUrl = "https://vercel.com/team/site/dpl_1";
    model().openDeployment(deployment);
    deployment.inspectorUrl = "http://vercel.com/team/site/dpl_1";
    deployment.url = "evil.example";
    model().openDeployment(deployment);
    EXPECT_EQ(harness.openedURLs, (std::vector<std::string>{"https://site-abc.vercel.app",
                                                            "https://vercel.com/team/site/dpl_1"}));
}

TEST_F(AppModelNavigationTest, SiteLinksMayBePlainHttpProviderLinksMayNot) {
    const struct {
        const char* link;
        bool asProviderLink;
        bool asSiteLink;
    } cases[] = {
        {"https://acme.dev/pricing", true, true},       {"http://acme.dev/pricing", false, true},
        {"http://user:secret@acme.dev/", false, false}, {"http://", false, false},
        {"ftp://acme.dev/file", false, false},          {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        harness.openedURLs.clear();
        model().openURL(c.link);
        EXPECT_EQ(harness.openedURLs.size(), c.asProviderLink ? 1u : 0u);
        harness.openedURLs.clear();
        harness.model->facets().navigation.openSiteLink(c.link);
        EXPECT_EQ(harness.openedURLs.size(), c.asSiteLink ? 1u : 0u);
    }
}

TEST_F(AppModelNavigationTest, ProjectSwitchFallsBackWhenTheTabIsGone) {
    connectKinds({IntegrationKind::stripe});
    model().select(Tab::of(Section::payments));
    ASSERT_TRUE(model().addProject("Second"));
    // The new project has no payments provider: the overview shows.
    EXPECT_EQ(model().section(), Section::overview);

    const Uuid second = model().workspace().selectedID();
    model().select(Tab::of(Section::notes));
    model().selectProject(model().workspace().projects().front().id());
    EXPECT_EQ(model().section(), Section::notes); // a tab every project has stays

    model().select(Tab::of(Section::payments));
    model().selectProject(second);
    EXPECT_EQ(model().section(), Section::overview);
}

TEST_F(AppModelNavigationTest, LookupsWithoutALanguageFollowTheSetting) {
    model().settings().setLanguage("es");
    EXPECT_EQ(AppStrings::languageCode(), "es");
    EXPECT_EQ(AppStrings::text("Settings"), AppStrings::text("Settings", "es"));
    EXPECT_NE(AppStrings::text("Settings"), "Settings");
    model().settings().setLanguage("en");
    EXPECT_EQ(AppStrings::text("Settings"), "Settings");

    // The stored setting is read back at start; once the model is gone lookups use "system".
    model().settings().setLanguage("es");
    harness.build();
    EXPECT_EQ(AppStrings::languageCode(), "es");
    harness.model.reset();
    EXPECT_EQ(AppStrings::languageCode(), AppStrings::languageCode("system"));
}

} // namespace
} // namespace quillbrook
