/*
 * Pins down the identity and the ordering of sidebar tabs. The TabTest cases fix each tab's
 * identifier, default position, owning section and whether it can be hidden. The TabOrderTest
 * cases build on those identifiers, since a stored order is a plain list of them, possibly empty,
 * partial, repeated or stale. One shared list of expected identifiers serves as the default order
 * throughout, so a change to the tabs has to be made there first.
 */
#include "core/state/TabOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

// Turns tabs into their identifiers in the same sequence, so that an ordering can be compared with
// a list of strings and a failure prints readable names.
std::vector<std::string> ids(const std::vector<Tab>& tabs) {
    std::vector<std::string> result;
    for (const Tab& tab : tabs)
        result.push_back(tab.id());
    return result;
}

// The index in this list is the expected default position: Overview is 0, Focus is 16 and Settings
// is 19. The ordering tests derive their expected results from it, and some rely on Settings being
// last.
const std::vector<std::string> kDefaultIDs{"Overview",       "GitHub",        "tool:gitlab", "Deploys",
                                           "Monitoring",     "tool:datafast", "tool:sentry", "tool:resend",
                                           "Infrastructure", "tool:supabase", "Payments",    "tool:stripe",
                                           "Issues",         "tool:linear",   "AI agents",   "tool:agents",
                                           "Focus",          "Notes",         "Tools",       "Settings"};

TEST(TabTest, TheTwentyTabsInDefaultOrder) {
    EXPECT_EQ(ids(allTabs()), kDefaultIDs);
    for (std::size_t index = 0; index < allTabs().size(); ++index) {
        EXPECT_EQ(defaultPosition(allTabs()[index]), index);
        // Every identifier names its tab again: the stored order and hidden set round-trip.
        EXPECT_EQ(tabFromID(kDefaultIDs[index]), allTabs()[index]);
    }
    // Insights is a tab with an identifier and a section, but it has no place among the twenty, so
    // its position is empty rather than a number past the end.
    EXPECT_EQ(defaultPosition(Tab::of(Section::insights)), std::nullopt);
}

TEST(TabTest, IdentifiersSectionsAndHiding) {
    struct Case {
        Tab tab;
        const char* id;
        // For a tool this is the section it is grouped under, which can carry another name:
        // tool:gitlab belongs to the github section and tool:sentry to monitoring.
        Section section;
        bool canHide;
    };
    const Case cases[] = {
        {Tab::of(Section::overview), "Overview", Section::overview, false},
        {Tab::of(Section::settings), "Settings", Section::settings, false},
        {Tab::of(Section::agents), "AI agents", Section::agents, true},
        {Tab::of(Section::insights), "Insights", Section::insights, true},
        {Tab::tool(IntegrationKind::agents), "tool:agents", Section::agents, true},
        {Tab::tool(IntegrationKind::gitlab), "tool:gitlab", Section::github, true},
        {Tab::tool(IntegrationKind::linear), "tool:linear", Section::issues, true},
        {Tab::tool(IntegrationKind::stripe), "tool:stripe", Section::payments, true},
        {Tab::tool(IntegrationKind::supabase), "tool:supabase", Section::infrastructure, true},
        {Tab::tool(IntegrationKind::datafast), "tool:datafast", Section::monitoring, true},
        {Tab::tool(IntegrationKind::sentry), "tool:sentry", Section::monitoring, true},
        {Tab::tool(IntegrationKind::resend), "tool:resend", Section::monitoring, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.tab.id(), item.id);
        EXPECT_EQ(item.tab.section(), item.section);
        EXPECT_EQ(item.tab.canHide(), item.canHide);
    }
    // A tool tab is not its section's tab.
    EXPECT_NE(Tab::tool(IntegrationKind::agents), Tab::of(Section::agents));
    // Identifiers match exactly. A bare prefix, a different case in either half and a trailing
    // space each give no tab instead of the nearest one.
    for (const char* unknown : {"tool:", "tool:Linear", "overview", "Tool:linear", "", "tool:linear "})
        EXPECT_EQ(tabFromID(unknown), std::nullopt) << unknown;
}

TEST(TabOrderTest, SortsByFirstStoredPlaceThenDefaultOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> order;
        std::vector<std::string> expected;
    };
    // Drops the last default identifier, Settings. Sorting has to append it again, which yields
    // the default order.
    std::vector<std::string> allButSettings(kDefaultIDs.begin(), kDefaultIDs.end() - 1);
    // Runs from Settings to Overview, so a result that follows it cannot be mistaken for the
    // default order.
    std::vector<std::string> reversed(kDefaultIDs.rbegin(), kDefaultIDs.rend());
    const Case cases[] = {
        {"empty order is the default order", {}, kDefaultIDs},
        {"repeats and unknown identifiers change nothing else",
         {"Notes", "Overview", "Notes", "Nonsense"},
         [] {
             // The first "Notes" decides its place, the second is ignored, and "Nonsense" leaves
             // no gap. The other eighteen tabs follow in default order.
             std::vector<std::string> expected{"Notes", "Overview"};
             for (const auto& id : kDefaultIDs)
                 if (id != "Notes" && id != "Overview")
                     expected.push_back(id);
             return expected;
         }()},
        // Twenty stored identifiers, one of them no tab's: the tab they leave out comes last.
        {"a tab missing from a full order sorts after it",
         [&] {
             std::vector<std::string> order;
             for (const auto& id : reversed)
                 if (id != "Focus")
                     order.push_back(id);
             // Nineteen real identifiers plus this one make twenty, the same count as the tabs.
             // The length of a stored order therefore does not show that every tab is in it.
             order.push_back("tool:later");
             return order;
         }(),
         [&] {
             std::vector<std::string> expected;
             for (const auto& id : reversed)
                 if (id != "Focus")
                     expected.push_back(id);
             // Focus stands before Notes, Tools and Settings by default, yet here it comes after
             // them, because any stored tab precedes an unstored one.
             expected.push_back("Focus");
             return expected;
         }()},
        {"unstored tabs follow in default order",
         {"Settings", "Focus"},
         [] {
             std::vector<std::string> expected{"Settings", "Focus"};
             for (const auto& id : kDefaultIDs)
                 if (id != "Settings" && id != "Focus")
                     expected.push_back(id);
             return expected;
         }()},
        {"all but one stored", allButSettings, kDefaultIDs},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(ids(TabOrder::sorted(allTabs(), item.order)), item.expected);
    }
    // Only the given tabs come back.
    const std::vector<Tab> some{Tab::of(Section::settings), Tab::of(Section::overview),
                                Tab::of(Section::notes)};
    // Notes is stored and leads. Overview (0) then precedes Settings (19) by default position,
    // although the input lists Settings first.
    EXPECT_EQ(ids(TabOrder::sorted(some, {"Notes"})),
              (std::vector<std::string>{"Notes", "Overview", "Settings"}));
}

TEST(TabOrderTest, MovesLandOnTheDestinationsPlaceAndWriteEveryTab) {
    // Default order: Overview, GitHub, tool:gitlab, Deploys, …
    const auto forward = TabOrder::moved({}, Tab::of(Section::deployments), Tab::of(Section::github));
    // Fatal on purpose: the lines below dereference the optional, which is empty when a move is
    // refused.
    ASSERT_TRUE(forward);
    // The stored order was empty, yet the result names all twenty tabs, so it can be stored
    // without relying on the defaults.
    EXPECT_EQ(forward->size(), 20u);
    EXPECT_EQ((std::vector<std::string>(forward->begin(), forward->begin() + 4)),
              (std::vector<std::string>{"Overview", "Deploys", "GitHub", "tool:gitlab"}));

    // Moving the other way, GitHub goes from index 1 to index 3, the place Deploys held. It
    // therefore ends up after Deploys, whereas a move towards the front ends up before its
    // destination.
    const auto backward = TabOrder::moved({}, Tab::of(Section::github), Tab::of(Section::deployments));
    ASSERT_TRUE(backward);
    EXPECT_EQ((std::vector<std::string>(backward->begin(), backward->begin() + 4)),
              (std::vector<std::string>{"Overview", "tool:gitlab", "Deploys", "GitHub"}));

    // A move works on the stored order, not the default one.
    const auto again = TabOrder::moved(*forward, Tab::of(Section::settings), Tab::of(Section::overview));
    ASSERT_TRUE(again);
    // Deploys at index 2 shows that the earlier move was kept. Starting from the default order,
    // GitHub would be there.
    EXPECT_EQ((std::vector<std::string>(again->begin(), again->begin() + 3)),
              (std::vector<std::string>{"Settings", "Overview", "Deploys"}));

    // An empty result means there is nothing to store: the tab is already at its destination, or
    // one of the two has no place in the order.
    EXPECT_EQ(TabOrder::moved({}, Tab::of(Section::focus), Tab::of(Section::focus)), std::nullopt);
    EXPECT_EQ(TabOrder::moved({}, Tab::of(Section::insights), Tab::of(Section::focus)), std::nullopt);
    EXPECT_EQ(TabOrder::moved({}, Tab::of(Section::focus), Tab::of(Section::insights)), std::nullopt);

    // Only two tabs are stored, but the end means the end of all twenty, so Overview goes behind
    // the unstored tabs too and not just behind Notes.
    const auto toEnd = TabOrder::movedToEnd({"Notes", "Overview"}, Tab::of(Section::overview));
    ASSERT_TRUE(toEnd);
    EXPECT_EQ(toEnd->size(), 20u);
    EXPECT_EQ(toEnd->front(), "Notes");
    EXPECT_EQ(toEnd->back(), "Overview");
    EXPECT_EQ(TabOrder::movedToEnd({}, Tab::of(Section::insights)), std::nullopt);
}

} // namespace
} // namespace quillbrook
