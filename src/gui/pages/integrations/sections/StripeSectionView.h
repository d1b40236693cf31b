#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/StripeSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <map>

class QHBoxLayout;
class QVBoxLayout;

namespace quillbrook {

class ChartCard;
class EmptyState;
class StatusPill;
class ThemedLabel;
class TileGrid;

// One currency of the Stripe section: the window line, the totals row, the recurring and
// customers grid and the charts row.
class StripeCurrencyBlock : public QWidget {
    Q_OBJECT

public:
    explicit StripeCurrencyBlock(QWidget* parent = nullptr);

    void render(const StripeSectionPresenter::CurrencyBlock& block);

    ThemedLabel* header() const { return m_header; }
    TileGrid* totals() const { return m_totals; }
    TileGrid* recurring() const { return m_recurring; }
    ChartCard* netChart() const { return m_netChart; }
    ChartCard* mrrChart() const { return m_mrrChart; }

private:
    ThemedLabel* m_header;
    TileGrid* m_totals;
    TileGrid* m_recurring;
    QHBoxLayout* m_charts;
    ChartCard* m_netChart = nullptr;
    ChartCard* m_mrrChart = nullptr;
};

// The Stripe data of the detail page. Blocks are kept by currency across refreshes.
class StripeSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit StripeSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const StripeSectionPresenter::View& view);

    StatusPill* testModePill() const { return m_testMode; }
    EmptyState* emptyState() const { return m_empty; }
    // The blocks in the order shown.
    std::vector<StripeCurrencyBlock*> blocks() const;
    ThemedLabel* closingNote() const { return m_note; }

private:
    StatusPill* m_testMode;
    EmptyState* m_empty;
    QVBoxLayout* m_blocksLayout;
    std::map<std::string, StripeCurrencyBlock*> m_blocks;
    ThemedLabel* m_note;
};

} // namespace quillbrook
