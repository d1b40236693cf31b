#pragma once

#include "core/state/SettingsPane.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The settings screen, opened on `pane`.
QWidget* createSettingsPage(SettingsPane pane, PageSources& sources, QWidget* parent);

} // namespace quillbrook
