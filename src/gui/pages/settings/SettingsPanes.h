#pragma once

#include "core/state/SettingsPane.h"
#include "gui/pages/PageSources.h"

#include <functional>
#include <string>

class QWidget;

namespace quillbrook {

// What a pane may ask of the settings screen it sits in: the screen keeps the name being typed
// and the confirmations, and chooses the pane shown.
struct SettingsScreenLinks {
    std::function<void(SettingsPane)> showPane;
    std::function<void()> confirmRemoval;
    std::function<void()> confirmErase;
    std::function<std::string()> rename;
    std::function<void(const std::string&)> setRename;
};

// Each pane is a widget of its own with its adapter inside: it reads the facets it shows, follows
// their changes once per burst, and turns the user's input into facet calls. Every pane is built
// through this one function.
QWidget* createSettingsPane(SettingsPane pane, PageSources& sources, const SettingsScreenLinks& links,
                            QWidget* parent);

QWidget* createProjectsPane(PageSources& sources, const SettingsScreenLinks& links, QWidget* parent);
QWidget* createIntegrationsPane(PageSources& sources, QWidget* parent);
QWidget* createAppearancePane(PageSources& sources, QWidget* parent);
QWidget* createLayoutPane(PageSources& sources, QWidget* parent);
QWidget* createSectionsPane(PageSources& sources, QWidget* parent);
QWidget* createBehaviorPane(PageSources& sources, QWidget* parent);
QWidget* createNotificationsPane(PageSources& sources, QWidget* parent);
QWidget* createDataPane(PageSources& sources, const SettingsScreenLinks& links, QWidget* parent);

} // namespace quillbrook
