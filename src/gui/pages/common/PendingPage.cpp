/*
 * Builds the placeholder as one centred label in the secondary colour. The label is returned
 * without a wrapper, and a given parent owns it.
 */
#include "gui/pages/common/PendingPage.h"

#include "app/design/Palette.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

namespace quillbrook {

QWidget* createPendingPage(const ShownText& title, QWidget* parent) {
    auto* label = new ThemedLabel(ViewText::of(title), ViewFonts::system(13, QFont::Medium),
                                  Palette::secondary(), 1.0, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace quillbrook
