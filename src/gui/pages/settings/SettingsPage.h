#pragma once

#include "gui/pages/PageSources.h"
#include "core/state/SettingsPane.h"

class QWidget;

namespace quillbrook {

// The settings screen, opened on `pane`.
QWidget* createSettingsPage(SettingsPane pane, PageSources& sources, QWidget* parent);

} // namespace quillbrook
