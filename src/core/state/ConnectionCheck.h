#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// One step of a connection verification, as the checklist shows it.
struct ConnectionCheck {
    enum class State { pending, running, passed, warning, failed };

    std::string id; // unique within one list; flows address steps by it
    std::string title;
    std::optional<std::string> detail;
    State state = State::pending;

    bool operator==(const ConnectionCheck&) const = default;
};

using ConnectionChecks = std::vector<ConnectionCheck>;

// Updates the first step with this id: its state always, its detail only when one is given.
// An unknown id leaves the list unchanged.
void set(ConnectionChecks& checks, std::string_view id, ConnectionCheck::State state,
         std::optional<std::string> detail = std::nullopt);
// True when the list is not empty and every step passed or passed with a warning.
bool succeeded(const ConnectionChecks& checks);

// The checklists of the three connection flows, every step pending.
ConnectionChecks githubConnectionChecks();
ConnectionChecks vercelConnectionChecks();
ConnectionChecks integrationConnectionChecks();

} // namespace quillbrook
