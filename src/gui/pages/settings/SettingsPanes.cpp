/*
 * Maps each settings pane to the function that builds its widget. Only the projects and data panes
 * are handed the screen's links; the others get just the sources and the parent.
 */
#include "gui/pages/settings/SettingsPanes.h"

namespace quillbrook {

QWidget* createSettingsPane(SettingsPane pane, PageSources& sources, const SettingsScreenLinks& links,
                            QWidget* parent) {
    switch (pane) {
    case SettingsPane::projects:
        return createProjectsPane(sources, links, parent);
    case SettingsPane::integrations:
        return createIntegrationsPane(sources, parent);
    case SettingsPane::appearance:
        return createAppearancePane(sources, parent);
    case SettingsPane::layout:
        return createLayoutPane(sources, parent);
    case SettingsPane::sections:
        return createSectionsPane(sources, parent);
    case SettingsPane::behavior:
        return createBehaviorPane(sources, parent);
    case SettingsPane::notifications:
        return createNotificationsPane(sources, parent);
    case SettingsPane::data:
        return createDataPane(sources, links, parent);
    }
    // Reached only by a value that matches no case above. A new pane needs a case here, or callers
    // get a null widget.
    return nullptr;
}

} // namespace quillbrook
