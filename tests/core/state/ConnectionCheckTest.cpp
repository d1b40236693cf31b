#include "core/state/ConnectionCheck.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using State = ConnectionCheck::State;

ConnectionCheck checkStep(std::string id, State state, std::optional<std::string> detail = std::nullopt) {
    return ConnectionCheck{std::move(id), "Title", std::move(detail), state};
}

TEST(ConnectionCheckTest, SetUpdatesOnlyTheFirstMatchingStep) {
    ConnectionChecks checks{checkStep("a", State::pending), checkStep("a", State::pending),
                            checkStep("b", State::pending)};
    set(checks, "a", State::failed, "Denied");
    EXPECT_EQ(checks[0], checkStep("a", State::failed, "Denied"));
    EXPECT_EQ(checks[1], checkStep("a", State::pending));
    EXPECT_EQ(checks[2], checkStep("b", State::pending));

    const ConnectionChecks before = checks;
    set(checks, "missing", State::passed, "x");
    set(checks, "A", State::passed); // identifiers compare exactly
    EXPECT_EQ(checks, before);
}

TEST(ConnectionCheckTest, AnAbsentDetailKeepsThePreviousOne) {
    ConnectionChecks checks{checkStep("access", State::failed, "Not found")};
    set(checks, "access", State::running);
    EXPECT_EQ(checks[0], checkStep("access", State::running, "Not found"));
    set(checks, "access", State::passed, "Read");
    EXPECT_EQ(checks[0], checkStep("access", State::passed, "Read"));
}

TEST(ConnectionCheckTest, SucceededNeedsEveryStepPassedOrWarned) {
    struct Case {
        ConnectionChecks checks;
        bool succeeded;
    };
    const std::vector<Case> cases{
        {{}, false},
        {{checkStep("a", State::warning), checkStep("b", State::warning)}, true},
        {{checkStep("a", State::passed), checkStep("b", State::warning)}, true},
        {{checkStep("a", State::passed), checkStep("b", State::running)}, false},
        {{checkStep("a", State::passed), checkStep("b", State::pending)}, false},
        {{checkStep("a", State::failed)}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(succeeded(cases[i].checks), cases[i].succeeded) << "case " << i;
}

TEST(ConnectionCheckTest, EqualityCountsTheDetail) {
    EXPECT_NE(checkStep("a", State::passed, "x"), checkStep("a", State::passed));
    EXPECT_EQ(checkStep("a", State::passed), checkStep("a", State::passed));
}

TEST(ConnectionCheckTest, ChecklistsStartPendingAndEndWithTheKeyringStep) {
    for (const ConnectionChecks& list :
         {githubConnectionChecks(), vercelConnectionChecks(), integrationConnectionChecks()}) {
        ASSERT_FALSE(list.empty());
        for (const ConnectionCheck& step : list) {
            EXPECT_EQ(step.state, State::pending);
            EXPECT_EQ(step.detail, std::nullopt);
        }
        EXPECT_EQ(list.back().id, "keychain");
        EXPECT_EQ(list.back().title, "Save to the system keyring");
    }
    std::vector<std::string> ids;
    for (const ConnectionCheck& step : githubConnectionChecks())
        ids.push_back(step.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"format", "access", "pulls", "actions", "keychain"}));
}

} // namespace
} // namespace quillbrook
