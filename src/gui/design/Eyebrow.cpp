#include "gui/design/Eyebrow.h"

#include "app/design/Palette.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QHBoxLayout>

namespace quillbrook {

Eyebrow::Eyebrow(const QString& label, std::string icon, QWidget* parent)
    : QWidget(parent), m_icon(new SymbolView(std::move(icon), 11, Palette::secondary())),
      // Where a narrow column has no room for the whole title, it ends in an ellipsis.
      m_title(new ElidedLabel(ViewText::localized(label), ViewFonts::system(12, QFont::DemiBold),
                              Palette::primary())) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

} // namespace quillbrook
