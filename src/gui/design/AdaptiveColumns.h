#pragma once

#include "gui/design/AdaptiveStack.h"

namespace quillbrook {

// Columns (groups) side by side and top-aligned, a scaled 12 points apart; stacked in the compact
// panel.
class AdaptiveColumns : public AdaptiveStack {
    Q_OBJECT

public:
    explicit AdaptiveColumns(QWidget* parent = nullptr);

    // Columns share the width equally in a row and take the full width when stacked.
    void addColumn(QWidget* column);
};

} // namespace quillbrook
