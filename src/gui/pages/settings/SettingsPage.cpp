#include "gui/pages/settings/SettingsPage.h"

namespace quillbrook {

QWidget* createSettingsPage([[maybe_unused]] SettingsPane pane, [[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
