/*
 * Checks the cards that the presenter builds for a GitHub and a Vercel connection. Each test
 * passes plain connection data to a static call and compares the returned card, so no window or
 * network is involved and the tests share no state. Texts are compared by key and arguments, which
 * keeps the results independent of the language in use.
 */
#include "gui/pages/github/ConnectionCardsPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace connection_cards_presenter_test {

using Presenter = ConnectionCardsPresenter;

TEST(ConnectionCardsPresenterTest, FrameFollowsConnectionEditingAndError) {
    struct Case {
        const char* name;
        std::string repository;
        bool editing;
        std::optional<std::string> error;
        bool form, cancel;
        Tone pill;
        const char* pillText;
        Tone status;
    };
    // The form shows without a repository or while editing, and the cancel button needs both a
    // repository and editing. The pill stays neutral without a repository, even when an error is
    // held.
    for (const Case& c : std::vector<Case>{
             {"not connected", "", false, std::nullopt, true, false, Tone::neutral, "Not connected",
              Tone::success},
             {"not connected, editing", "", true, std::nullopt, true, false, Tone::neutral, "Not connected",
              Tone::success},
             {"connected", "a/b", false, std::nullopt, false, false, Tone::success, "Connected",
              Tone::success},
             {"connected, editing", "a/b", true, std::nullopt, true, true, Tone::success, "Connected",
              Tone::success},
             {"error, not connected", "", false, "Bad credentials", true, false, Tone::neutral,
              "Not connected", Tone::warning},
             // A held error is never shown under a green "Connected".
             {"error, connected", "a/b", false, "Bad credentials", false, false, Tone::warning,
              "Needs attention", Tone::warning},
         }) {
        SCOPED_TRACE(c.name);
        const Presenter::Card card =
            Presenter::github({c.repository, std::nullopt, c.error, c.editing}, "GitHub");
        EXPECT_EQ(card.showsForm, c.form);
        EXPECT_EQ(card.showsCancel, c.cancel);
        EXPECT_EQ(card.pillTone, c.pill);
        EXPECT_EQ(card.pill.key, c.pillText);
        EXPECT_EQ(card.statusTone, c.status);
        // The status line depends on the error alone, so an unconnected card without an error also
        // expects "Verified".
        EXPECT_EQ(card.status.key, c.error ? "Needs attention" : "Verified");
        EXPECT_EQ(card.problem.has_value(), c.error.has_value());
        EXPECT_EQ(card.openTab, TextKey("Open the %@ tab", {"GitHub"}));
    }
}

TEST(ConnectionCardsPresenterTest, GitHubRowsShowTheMaskOrPublicAccess) {
    Presenter::Card card = Presenter::github({"a/b", std::nullopt, std::nullopt, false}, "GitHub");
    ASSERT_EQ(card.rows.size(), 2u);
    EXPECT_EQ(card.rows[0].value, ShownText::plain("a/b"));
    EXPECT_EQ(card.rows[1].value, ShownText::key("None \u00b7 public repository"));
    // A mask, when present, replaces the public access text and is plain text, not a key to
    // translate.
    card = Presenter::github({"a/b", "git\u2022\u2022\u2022\u2022_old", std::nullopt, false}, "GitHub");
    EXPECT_EQ(card.rows[1].value, ShownText::plain("git\u2022\u2022\u2022\u2022_old"));
}

TEST(ConnectionCardsPresenterTest, VercelRowsInListOrder) {
    const std::vector<VercelConfiguration> projects{
        VercelConfiguration("prj_web", "", std::string("<i>web</i>")),
        VercelConfiguration("prj_api", "team_acme")};
    const Presenter::Card card = Presenter::vercel({projects, std::nullopt, std::nullopt, false}, "Deploys");
    ASSERT_EQ(card.rows.size(), 3u);
    // The project's name is provider text, so its markup must arrive as literal characters. An
    // empty team gives the personal account text.
    EXPECT_EQ(card.rows[0], (Presenter::Row{ShownText::plain("<i>web</i>"), TextKey("Personal account"),
                                            ShownText::plain("prj_web")}));
    // Without a name, the project's id takes the title's place.
    EXPECT_EQ(card.rows[1], (Presenter::Row{ShownText::plain("prj_api"), TextKey("Team %@", {"team_acme"}),
                                            ShownText::plain("prj_api")}));
    EXPECT_EQ(card.rows[2].value, ShownText::plain("\u2014"));
    EXPECT_EQ(card.openTab, TextKey("Open the %@ tab", {"Deploys"}));
    // Editing ends when the new value differs from the old: dropping one of two projects ends it,
    // an equal list or repository does not.
    EXPECT_TRUE(Presenter::endsEditing(projects, {projects[0]}));
    EXPECT_FALSE(Presenter::endsEditing(projects, projects));
    EXPECT_FALSE(Presenter::endsEditing(std::string("a/b"), std::string("a/b")));
}

} // namespace connection_cards_presenter_test
} // namespace quillbrook
