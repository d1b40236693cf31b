#pragma once

#include "core/state/IntegrationKind.h"

class QWidget;

namespace quillbrook {

class IntegrationSectionView;

// The data section of a kind: the one table that ties each integration kind to its view. Every
// kind has one; a value outside the kinds gets none.
IntegrationSectionView* createIntegrationSection(IntegrationKind kind, QWidget* parent = nullptr);

} // namespace quillbrook
