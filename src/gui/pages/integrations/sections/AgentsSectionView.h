#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/AgentsSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

class QVBoxLayout;

namespace quillbrook {

class EmptyState;
class ThemedLabel;
class SectionRowList;
class TileGrid;

// The Claude Code usage of the detail page: the week's totals, a placeholder without activity,
// one row per day and actor, and the caption on estimated costs.
class AgentsSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit AgentsSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const AgentsSectionPresenter::View& view);

    TileGrid* tiles() const { return m_tiles; }
    EmptyState* emptyState() const { return m_empty; }
    SectionRowList* rows() const { return m_rows; }

private:
    QVBoxLayout* m_layout;
    TileGrid* m_tiles;
    EmptyState* m_empty = nullptr;
    SectionRowList* m_rows;
    ThemedLabel* m_caption;
};

} // namespace quillbrook
