#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/ResendSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace quillbrook {

class Footnote;
class SectionRowList;
class StatusPill;
class ThemedLabel;
class TileGrid;

// The Resend data of the detail page: the five tiles, the sending domains, the failed sends of
// the sample (or the line saying there are none) and the footnote.
class ResendSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit ResendSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const ResendSectionPresenter::View& view);

    TileGrid* tiles() const { return m_tiles; }
    const std::vector<StatusPill*>& domainPills() const { return m_domainPills; }
    ThemedLabel* emptyLine() const { return m_emptyLine; }
    SectionRowList* rows() const { return m_rows; }

private:
    TileGrid* m_tiles;
    QWidget* m_domains;
    QHBoxLayout* m_domainLayout;
    std::vector<ResendSectionPresenter::DomainPill> m_shownDomains;
    std::vector<StatusPill*> m_domainPills;
    ThemedLabel* m_emptyLine;
    SectionRowList* m_rows;
    Footnote* m_footnote = nullptr;
};

} // namespace quillbrook
