/*
 * Shows a single line with the UTC time at which an integration's data was fetched, and nothing
 * else from that data.
 */
#include "gui/pages/integrations/sections/PlaceholderSectionView.h"

#include "app/design/Palette.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QVBoxLayout>

namespace quillbrook {

PlaceholderSectionView::PlaceholderSectionView(IntegrationKind kind, QWidget* parent)
    : IntegrationSectionView(parent), m_kind(kind),
      m_label(new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary(), 1.0, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

void PlaceholderSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // Data of another kind leaves the label as it was, which means empty until the first matching
    // read arrives.
    if (read.kind() != m_kind)
        return;
    m_label->setText(
        ViewText::of(TextKey("Updated %@", {formatUtcDateTime(read.fetchedAt(), context.locale)})));
}

} // namespace quillbrook
