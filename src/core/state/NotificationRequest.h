#pragma once

#include "core/state/AttentionEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// What one system notification says and where a click on it leads, in the chosen language.
struct NotificationRequest {
    static constexpr const char* kFocusIdentifier = "focus-complete";

    // Names the notification: a later request with the same identifier replaces it.
    std::string identifier;
    std::string title;
    std::string body;
    // The stored identifier of the section a click opens.
    std::string section;
    // The text form of the project a click selects, when there is one.
    std::optional<std::string> project;

    // The end of a focus session; a click opens the focus page of the selected project.
    static NotificationRequest focusCompletion(std::string_view language);
    // One summary of the new failures of a refresh (`fresh` not empty): titled by the first, its
    // identifier the scope, ":" and the first event's id, its body counting them from two on.
    static NotificationRequest failureSummary(const std::vector<AttentionEvent>& fresh,
                                              const std::string& scope, const std::string& project,
                                              std::string_view language);

    // The line the mascot reads out: the title and the body that are not empty, joined by " · ".
    std::string announcementLine() const;

    bool operator==(const NotificationRequest&) const = default;
};

} // namespace quillbrook
