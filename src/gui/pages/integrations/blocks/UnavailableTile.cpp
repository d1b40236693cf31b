/*
 * Shows why a figure is missing, on the shared tile surface. The constructor builds the three
 * labels and sets the dash for good; render() fills in only the title and the reason.
 */
#include "gui/pages/integrations/blocks/UnavailableTile.h"

#include "app/design/Palette.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QVBoxLayout>

namespace quillbrook {

UnavailableTile::UnavailableTile(QWidget* parent)
    : TileSurface(0.35, parent), m_title(new ElidedLabel(QString(), ViewFonts::system(11, QFont::Medium),
                                                         Palette::secondary(), 1.0, this)),
      m_dash(new ThemedLabel(ViewText::localized(QStringLiteral("—")), ViewFonts::system(17, QFont::DemiBold),
                             Palette::secondary(), 1.0, this)),
      m_reason(new ThemedLabel(QString(), ViewFonts::system(9), Palette::secondary(), 1.0, this)) {
    m_reason->setWordWrap(true);
    contentLayout()->addWidget(m_title);
    contentLayout()->addWidget(m_dash);
    contentLayout()->addWidget(m_reason);
}

// Sets the texts on every call, even for equal content, so rendering again after a language change
// translates them anew.
void UnavailableTile::render(const UnavailableTileContent& content) {
    m_content = content;
    m_title->setText(ViewText::of(content.title));
    const QString reason = ViewText::of(content.reason);
    m_reason->setText(reason);
    // The tip is set on the tile, so hovering over its labels shows it too.
    setToolTip(ViewText::plainToolTip(reason));
}

} // namespace quillbrook
