#include "gui/pages/integrations/sections/SectionWidgets.h"

#include "app/design/Palette.h"
#include "gui/design/EmptyState.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QBoxLayout>

namespace quillbrook::section_widgets {

void showEmptyState(EmptyState*& shown, const std::optional<SectionEmptyState>& empty, QBoxLayout* layout,
                    int index, QWidget* parent) {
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
    if (text)
        label->setText(ViewText::of(*text));
    label->setVisible(text.has_value());
}

} // namespace quillbrook::section_widgets
