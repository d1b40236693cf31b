/*
 * Lays out the tiles, rows and caption in one column and fills them from a presenter view.
 * showData() picks the matching snapshot out of the data read, has the presenter build the view
 * and passes it to render(), which can also be called directly with a ready view.
 */
#include "gui/pages/integrations/sections/AgentsSectionView.h"

#include "app/design/Metrics.h"
#include "gui/design/EmptyState.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QVBoxLayout>

namespace quillbrook {

AgentsSectionView::AgentsSectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_layout(new QVBoxLayout(this)), m_tiles(new TileGrid(3, this)),
      m_rows(new SectionRowList(linkOpener(), this)), m_caption(section_widgets::note(10, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(Metrics::scaled(12)));
    m_layout->addWidget(m_tiles);
    m_layout->addWidget(m_rows);
    m_layout->addWidget(m_caption);
}

void AgentsSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // A read that holds another type of data renders nothing, so what was shown before stays.
    if (const auto* snapshot = read.get<AgentMetricsSnapshot>())
        render(AgentsSectionPresenter::build(*snapshot, context));
}

void AgentsSectionView::render(const AgentsSectionPresenter::View& view) {
    m_tiles->render(view.tiles);
    // The 1 is the place between tiles and rows, so it depends on the order of the addWidget calls
    // in the constructor.
    section_widgets::showEmptyState(m_empty, view.empty, m_layout, 1, this);
    m_rows->render(view.rows);
    section_widgets::showNote(m_caption, view.caption);
}

} // namespace quillbrook
