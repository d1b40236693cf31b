#pragma once

#include "core/base/Uuid.h"
#include "core/state/IntegrationKind.h"
#include "core/state/Section.h"
#include "core/state/SettingsPane.h"

#include <optional>

namespace quillbrook {

class ModelFacets;

// Which page the content area shows for the model's current tab, and what identifies it: a page is
// kept while its identity stays and built afresh when it changes, so nothing of a page's own state
// crosses a project switch or a change of integration.
struct ContentPage {
    enum class Kind { integration, overview, category, insights, focus, notes, tools, settings };

    Kind kind = Kind::overview;
    // The integration of an own tab's page.
    std::optional<IntegrationKind> integration;
    // The section the model names (the category section of an integration's page).
    Section section = Section::overview;
    // The pane the settings page starts on: the one another part asked for, else the one shown last.
    SettingsPane settingsPane = SettingsPane::projects;
    // The selected project.
    Uuid project;

    static ContentPage of(const ModelFacets& model);
    // Same page: same kind, same integration, same project. Moving between category sections
    // keeps the category page.
    bool sameIdentity(const ContentPage& other) const;
};

} // namespace quillbrook
