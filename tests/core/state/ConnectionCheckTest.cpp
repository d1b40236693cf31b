/*
 * Checks the list of steps shown while a connection is tested: how set() changes a step, when
 * succeeded() accepts the list, and how the ready-made lists begin. Steps are compared as whole
 * values, so a check on one field also shows that the others stayed as they were.
 */
#include "core/state/ConnectionCheck.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using CheckState = ConnectionCheck::State;

// The title is the same for each step built here, so two of them differ only by id, detail or
// state.
ConnectionCheck checkStep(std::string id, CheckState state,
                          std::optional<std::string> detail = std::nullopt) {
    return ConnectionCheck{std::move(id), "Title", std::move(detail), state};
}

TEST(ConnectionCheckTest, SetUpdatesOnlyTheFirstMatchingStep) {
    // Two steps share the id "a" on purpose: the second must stay pending when the first is
    // changed.
    ConnectionChecks checks{checkStep("a", CheckState::pending), checkStep("a", CheckState::pending),
                            checkStep("b", CheckState::pending)};
    set(checks, "a", CheckState::failed, "Denied");
    EXPECT_EQ(checks[0], checkStep("a", CheckState::failed, "Denied"));
    EXPECT_EQ(checks[1], checkStep("a", CheckState::pending));
    EXPECT_EQ(checks[2], checkStep("b", CheckState::pending));

    // An unknown id is ignored: set() neither adds a step nor touches an existing one, which the
    // comparison with this copy shows.
    const ConnectionChecks before = checks;
    set(checks, "missing", CheckState::passed, "x");
    set(checks, "A", CheckState::passed); // identifiers compare exactly
    EXPECT_EQ(checks, before);
}

// Leaving out the detail means "no change", not "clear it". The step therefore still reads "Not
// found" while it runs again, until a new detail replaces the text.
TEST(ConnectionCheckTest, AnAbsentDetailKeepsThePreviousOne) {
    ConnectionChecks checks{checkStep("access", CheckState::failed, "Not found")};
    set(checks, "access", CheckState::running);
    EXPECT_EQ(checks[0], checkStep("access", CheckState::running, "Not found"));
    set(checks, "access", CheckState::passed, "Read");
    EXPECT_EQ(checks[0], checkStep("access", CheckState::passed, "Read"));
}

// An empty list has not succeeded, although a plain "all steps are fine" test would be true for
// it. Warnings count as success even without a single passed step, while pending, running or
// failed steps do not.
TEST(ConnectionCheckTest, SucceededNeedsEveryStepPassedOrWarned) {
    struct Case {
        ConnectionChecks checks;
        bool succeeded;
    };
    const std::vector<Case> cases{
        {{}, false},
        {{checkStep("a", CheckState::warning), checkStep("b", CheckState::warning)}, true},
        {{checkStep("a", CheckState::passed), checkStep("b", CheckState::warning)}, true},
        {{checkStep("a", CheckState::passed), checkStep("b", CheckState::running)}, false},
        {{checkStep("a", CheckState::passed), checkStep("b", CheckState::pending)}, false},
        {{checkStep("a", CheckState::failed)}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(succeeded(cases[i].checks), cases[i].succeeded) << "case " << i;
}

TEST(ConnectionCheckTest, EqualityCountsTheDetail) {
    EXPECT_NE(checkStep("a", CheckState::passed, "x"), checkStep("a", CheckState::passed));
    EXPECT_EQ(checkStep("a", CheckState::passed), checkStep("a", CheckState::passed));
}

TEST(ConnectionCheckTest, ChecklistsStartPendingAndEndWithTheKeyringStep) {
    for (const ConnectionChecks& list :
         {githubConnectionChecks(), vercelConnectionChecks(), integrationConnectionChecks()}) {
        // The assertion ends the test on an empty list, because back() below needs an element.
        ASSERT_FALSE(list.empty());
        for (const ConnectionCheck& step : list) {
            EXPECT_EQ(step.state, CheckState::pending);
            EXPECT_EQ(step.detail, std::nullopt);
        }
        EXPECT_EQ(list.back().id, "keychain");
        EXPECT_EQ(list.back().title, "Save to the system keyring");
    }
    // Fixes both the ids and their order for GitHub. Since set() finds a step by its exact id,
    // renaming one here means renaming it in the code that updates it.
    std::vector<std::string> ids;
    for (const ConnectionCheck& step : githubConnectionChecks())
        ids.push_back(step.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"format", "access", "pulls", "actions", "keychain"}));
}

} // namespace
} // namespace quillbrook
