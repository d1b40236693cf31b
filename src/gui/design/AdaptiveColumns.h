#pragma once

#include "gui/design/AdaptiveStack.h"

#include <vector>

namespace quillbrook {

// Columns (groups) side by side and top-aligned, a scaled 12 points apart, where the width gives
// each at least its own minimum and a scaled 320 points; otherwise, and always in the compact
// panel, one above the other. The width decides each time the columns are laid out, so a pane
// beside the sidebar stacks what the same pane sets side by side in the wider tab layout.
class AdaptiveColumns : public AdaptiveStack {
    Q_OBJECT

public:
    static constexpr double kNarrowestColumn = 320;

    explicit AdaptiveColumns(QWidget* parent = nullptr);

    // Columns share the width equally in a row and take the full width when stacked.
    void addColumn(QWidget* column);

    // Whether `width` sets the columns side by side.
    bool fitsSideBySide(int width) const;

    // As narrow as the widest column: narrower than the row, the columns stack.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool vertical);

    bool m_compact;
    std::vector<QWidget*> m_columns;
};

} // namespace quillbrook
