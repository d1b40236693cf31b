/*
 * Builds the ordered steps of each connection flow and tracks their progress. A flow starts from
 * one of the three lists with every step pending, set updates single steps by id, and succeeded
 * reads the overall outcome. The ids in the lists are what set matches, so after renaming one
 * here, updates under the old id are silently ignored.
 */
#include "core/state/ConnectionCheck.h"

#include <algorithm>
#include <utility>

namespace quillbrook {

void set(ConnectionChecks& checks, std::string_view id, ConnectionCheck::State state,
         std::optional<std::string> detail) {
    const auto step =
        std::find_if(checks.begin(), checks.end(), [&](const ConnectionCheck& c) { return c.id == id; });
    if (step == checks.end())
        return;
    step->state = state;
    // A call without detail keeps the earlier one, so a step's text survives a change of state; an
    // empty string does replace it.
    if (detail)
        step->detail = std::move(detail);
}

bool succeeded(const ConnectionChecks& checks) {
    // all_of is true for an empty list, so emptiness is ruled out first. A warning counts as
    // success, while a single step still pending makes the result false.
    return !checks.empty() && std::all_of(checks.begin(), checks.end(), [](const ConnectionCheck& c) {
        return c.state == ConnectionCheck::State::passed || c.state == ConnectionCheck::State::warning;
    });
}

namespace connection_check_detail {

ConnectionCheck pendingConnectionStep(std::string id, std::string title) {
    return ConnectionCheck{std::move(id), std::move(title), std::nullopt, ConnectionCheck::State::pending};
}

// The last step of every flow saves the key.
constexpr const char* kSaveKeyTitle = "Save to the system keyring";

} // namespace connection_check_detail

ConnectionChecks githubConnectionChecks() {
    using namespace connection_check_detail;
    return {
        pendingConnectionStep("format", "Repository and token format"),
        pendingConnectionStep("access", "Repository access"), pendingConnectionStep("pulls", "Pull requests"),
        pendingConnectionStep("actions", "GitHub Actions"), pendingConnectionStep("keychain", kSaveKeyTitle)};
}

ConnectionChecks vercelConnectionChecks() {
    using namespace connection_check_detail;
    return {pendingConnectionStep("format", "Projects and token format"),
            pendingConnectionStep("deployments", "Deployments of each project"),
            pendingConnectionStep("keychain", kSaveKeyTitle)};
}

ConnectionChecks integrationConnectionChecks() {
    using namespace connection_check_detail;
    return {pendingConnectionStep("format", "Key format"), pendingConnectionStep("access", "Read access"),
            pendingConnectionStep("keychain", kSaveKeyTitle)};
}

} // namespace quillbrook
