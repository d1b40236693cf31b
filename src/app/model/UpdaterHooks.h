#pragma once

#include "core/base/Date.h"

#include <functional>
#include <optional>

namespace quillbrook {

// How the rest of the application reaches the software updater without knowing it. The model
// holds these as `updater`; no value means this build cannot update.
struct UpdaterHooks {
    // Brings the application forward and starts a check the user asked for.
    std::function<void()> check;
    // Whether the updater checks by itself once a day.
    std::function<bool()> automatic;
    std::function<void(bool)> setAutomatic;
    // When the updater last checked; none before its first check.
    std::function<std::optional<Date>()> lastCheck;
};

} // namespace quillbrook
