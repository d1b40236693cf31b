/*
 * Builds and updates small widgets for the sections: an empty-state placeholder, a wrapping note
 * and a record heading. The two show functions keep a widget in place and switch its visibility as
 * its optional content comes and goes.
 */
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/IconTile.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QBoxLayout>
#include <QColor>

namespace quillbrook::section_widgets {

// The pointer is taken by reference because the caller owns the slot: it must start as null and is
// filled the first time a placeholder is needed.
void showEmptyState(EmptyState*& shown, const std::optional<SectionEmptyState>& empty, QBoxLayout* layout,
                    int index, QWidget* parent) {
    // Icon and texts are set only on this first build. Later calls just show or hide the same
    // widget.
    if (empty && !shown) {
        shown = new EmptyState(empty->icon, QString::fromStdString(empty->title.key),
                               QString::fromStdString(empty->detail.key), parent);
        layout->insertWidget(index, shown);
    }
    if (shown)
        shown->setVisible(empty.has_value());
}

ThemedLabel* note(double size, QWidget* parent) {
    auto* label = new ThemedLabel(QString(), ViewFonts::system(size), Palette::secondary(), 1.0, parent);
    label->setWordWrap(true);
    return label;
}

void showNote(ThemedLabel* label, const std::optional<TextKey>& text) {
    // Without a text the label is hidden and keeps its old wording, which the next text replaces
    // before the label is shown again.
    if (text)
        label->setText(ViewText::of(*text));
    label->setVisible(text.has_value());
}

RecordHeading recordHeading(const char* icon, const QColor& tint, QWidget* parent) {
    // The row layout has no parent, so the caller must add it to a layout. The labels and the tile
    // belong to the given parent from the start.
    RecordHeading heading{
        new QHBoxLayout(),
        new ElidedLabel(QString(), ViewFonts::system(13, QFont::DemiBold), Palette::primary(), 1.0, parent),
        new ElidedLabel(QString(), ViewFonts::monospaced(10.5), Palette::secondary(), 1.0, parent)};
    const int gap = static_cast<int>(Metrics::scaled(4));
    heading.row->setContentsMargins(0, gap, 0, gap);
    heading.row->setSpacing(static_cast<int>(Metrics::scaled(10)));
    auto* tile = new IconTile(icon, tint, parent);
    const int side = static_cast<int>(Metrics::scaled(24));
    tile->setFixedSize(side, side);
    heading.row->addWidget(tile);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(static_cast<int>(Metrics::scaled(2)));
    titles->addWidget(heading.title);
    titles->addWidget(heading.subtitle);
    heading.row->addLayout(titles);
    // The titles keep to their text (they shorten where the row is narrower); what the caller
    // adds stands at the row's end.
    heading.row->addStretch(1);
    return heading;
}

} // namespace quillbrook::section_widgets
