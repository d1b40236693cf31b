/*
 * Checks how Linear issues become rows, or a placeholder when there are none. The issue helper
 * creates a record whose id, state type and address can vary; tests hand it to row directly or
 * collect several in a snapshot for build. The state type decides icon and tone, the state name
 * supplies the pill's text, and the address decides whether the row has a link. Rows come out in
 * the order of the snapshot.
 */
#include "gui/pages/integrations/sections/LinearSectionPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Every issue gets the same identifier, ENG-1, so in a test with several issues the id is what
// tells the rows apart.
LinearIssue issue(std::string id, std::string stateType,
                  std::string url = "https://linear.app/acme/issue/ENG-1") {
    return LinearIssue{.id = std::move(id),
                       .identifier = "ENG-1",
                       .title = "Fix the login redirect",
                       .url = std::move(url),
                       .priority = 2,
                       .state = {.name = "In Progress", .type = std::move(stateType)}};
}

TEST(LinearSectionPresenterTest, NoIssuesShowOnlyThePlaceholder) {
    const auto view = LinearSectionPresenter::build(LinearSnapshot{}, SectionContext{});
    ASSERT_TRUE(view.empty);
    EXPECT_EQ(view.empty->icon, "checkmark.circle");
    EXPECT_EQ(view.empty->title.key, "No open assigned issues in this scope.");
    EXPECT_EQ(view.empty->detail.key, "Completed and cancelled issues are never requested.");
    EXPECT_TRUE(view.rows.empty());
}

TEST(LinearSectionPresenterTest, OnlyTheExactStartedTypeMarksAnIssueAsStarted) {
    struct Case {
        const char* type;
        const char* icon;
        Tone tone;
    };
    // The comparison is exact and case-sensitive: neither Started nor unstarted counts, although
    // the latter contains the word. An empty type falls back to the neutral circle.
    for (const Case& c :
         {Case{"started", "play.fill", Tone::accent}, Case{"Started", "circle", Tone::neutral},
          Case{"unstarted", "circle", Tone::neutral}, Case{"backlog", "circle", Tone::neutral},
          Case{"", "circle", Tone::neutral}}) {
        SCOPED_TRACE(c.type);
        const SectionRow row = LinearSectionPresenter::row(issue("a", c.type));
        EXPECT_EQ(row.icon, c.icon);
        // Asserted before the pill is dereferenced, since it is optional.
        ASSERT_TRUE(row.pill);
        EXPECT_EQ(row.pill->tone, c.tone);
        // The pill names the state, never its type.
        EXPECT_EQ(row.pill->text, ShownText::plain("In Progress"));
        EXPECT_EQ(row.tint, SectionTint::none);
    }
}

TEST(LinearSectionPresenterTest, RowsKeepTheOrderReadAndTheirIdentity) {
    LinearSnapshot snapshot;
    // The order c, a, b is neither ascending nor descending, so sorting by id in either direction
    // would be noticed.
    for (const char* id : {"c", "a", "b"})
        snapshot.issues.push_back(issue(id, "started"));
    // Gives the middle issue a different priority from its neighbours' 2; sorting by priority
    // would move it to one end.
    snapshot.issues[1].priority = 0;
    const auto view = LinearSectionPresenter::build(snapshot, SectionContext{});
    EXPECT_FALSE(view.empty);
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows[0].id, "c");
    EXPECT_EQ(view.rows[1].id, "a");
    EXPECT_EQ(view.rows[2].id, "b");
    EXPECT_EQ(view.rows[0].meta, "ENG-1");
}

TEST(LinearSectionPresenterTest, ProviderTextStaysPlainAndOnlySafeLinksOpen) {
    // Title and state name are free text from the provider, so both must arrive as plain text with
    // their angle brackets intact.
    LinearIssue markup = issue("a", "started");
    markup.title = "<b>x</b><img src=x>";
    markup.state.name = "<i>Doing</i>";
    const SectionRow row = LinearSectionPresenter::row(markup);
    EXPECT_EQ(row.title, ShownText::plain("<b>x</b><img src=x>"));
    EXPECT_EQ(row.pill->text, ShownText::plain("<i>Doing</i>"));

    struct Case {
        const char* url;
        bool opens;
    };
    // The address must use https, carry no user name or password, and have linear.app as its host;
    // a longer host that merely starts with linear.app is refused.
    for (const Case& c :
         {Case{"https://linear.app/acme/issue/ENG-1", true}, Case{"http://linear.app/a", false},
          Case{"https://evil.example/a", false}, Case{"https://user:pw@linear.app/a", false},
          Case{"https://linear.app.evil.example/a", false}}) {
        SCOPED_TRACE(c.url);
        const SectionRow linked = LinearSectionPresenter::row(issue("a", "started", c.url));
        EXPECT_EQ(linked.link.has_value(), c.opens);
    }
}

} // namespace
} // namespace quillbrook
