#pragma once

#include <string>

namespace quillbrook {

// A failure that needs the user, derived from a provider snapshot.
struct AttentionEvent {
    // The same run or deployment in the same state gives the same id on every refresh.
    std::string id;
    // The stored identifier of the page that shows it: "GitHub" or "Deploys".
    std::string section;
    std::string title;
    // One line naming the run or deployment.
    std::string detail;

    bool operator==(const AttentionEvent&) const = default;
};

} // namespace quillbrook
