#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/SentrySectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

class QVBoxLayout;

namespace quillbrook {

class EmptyState;
class Footnote;
class SectionRowList;
class TileGrid;

// The Sentry data of the detail page: the three tiles, a placeholder when nothing is
// unresolved, the first issues as rows and the footnote.
class SentrySectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit SentrySectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const SentrySectionPresenter::View& view);

    TileGrid* tiles() const { return m_tiles; }
    EmptyState* emptyState() const { return m_empty; }
    SectionRowList* rows() const { return m_rows; }

private:
    QVBoxLayout* m_layout;
    TileGrid* m_tiles;
    EmptyState* m_empty = nullptr;
    SectionRowList* m_rows;
    Footnote* m_footnote = nullptr;
};

} // namespace quillbrook
