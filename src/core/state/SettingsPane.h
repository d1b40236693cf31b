#pragma once

namespace quillbrook {

// The panes of the settings screen.
enum class SettingsPane {
    projects,
    integrations,
    appearance,
    layout,
    behavior,
    notifications,
    data,
    sections
};

} // namespace quillbrook
