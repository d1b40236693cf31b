/*
 * Draws the Sentry section as a column of tiles, an optional placeholder, issue rows and a
 * footnote. Data enters through showData, which ignores reads without a Sentry snapshot and
 * otherwise renders what the presenter builds. The placeholder and the footnote are created by
 * render when first needed.
 */
#include "gui/pages/integrations/sections/SentrySectionView.h"

#include "app/design/Metrics.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Footnote.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QVBoxLayout>

namespace quillbrook {

SentrySectionView::SentrySectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_layout(new QVBoxLayout(this)), m_tiles(new TileGrid(3, this)),
      m_rows(new SectionRowList(linkOpener(), this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(Metrics::scaled(12)));
    m_layout->addWidget(m_tiles);
    m_layout->addWidget(m_rows);
}

void SentrySectionView::showData(const IntegrationData& read, const SectionContext& context) {
    if (const auto* snapshot = read.get<SentrySnapshot>())
        render(SentrySectionPresenter::build(*snapshot, context));
}

void SentrySectionView::render(const SentrySectionPresenter::View& view) {
    m_tiles->render(view.tiles);
    // Index 1 is right below the tiles. Inserting the placeholder there moves the row list down to
    // index 2.
    section_widgets::showEmptyState(m_empty, view.empty, m_layout, 1, this);
    m_rows->render(view.rows);
    // The presenter gives the same footnote for every snapshot, so its text is set once. Adding it
    // here, after the rows, puts it at the bottom.
    if (!m_footnote) {
        m_footnote = new Footnote(QString::fromStdString(view.footnote.key), this);
        m_footnote->setWordWrap(true);
        m_layout->addWidget(m_footnote);
    }
}

} // namespace quillbrook
