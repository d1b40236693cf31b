/*
 * Draws the Stripe section from a presenter view and reuses its widgets between refreshes. A
 * snapshot goes through the presenter to become a view, and the section's render hands each
 * currency's part to its own StripeCurrencyBlock. The map finds a block again by currency while
 * the layout holds the order shown, so the two have to change together.
 */
#include "gui/pages/integrations/sections/StripeSectionView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/EmptyState.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/integrations/blocks/ChartCard.h"
#include "gui/pages/integrations/blocks/TileGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

StripeCurrencyBlock::StripeCurrencyBlock(QWidget* parent)
    : QWidget(parent), m_header(new ThemedLabel(QString(), ViewFonts::system(10, QFont::DemiBold),
                                                Palette::secondary(), 1.0, this)),
      m_totals(new TileGrid(4, this)), m_recurring(new TileGrid(4, this)), m_charts(new QHBoxLayout()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(8)));
    layout->addWidget(m_header);
    layout->addWidget(m_totals);
    layout->addWidget(m_recurring);
    m_charts->setSpacing(static_cast<int>(Metrics::scaled(8)));
    layout->addLayout(m_charts);
}

void StripeCurrencyBlock::render(const StripeSectionPresenter::CurrencyBlock& block) {
    m_header->setText(QString::fromStdString(block.header));
    m_totals->render(block.totals);
    m_recurring->render(block.recurring);
    // Charts are made on the first render, since a ChartCard is constructed with its content;
    // until then both pointers are null. Index 0 puts the net chart first, and the equal stretch
    // of 1 shares the row evenly with the MRR chart.
    if (!m_netChart) {
        m_netChart = new ChartCard(block.netChart, this);
        m_charts->insertWidget(0, m_netChart, 1, Qt::AlignTop);
    } else {
        m_netChart->render(block.netChart);
    }
    if (block.mrrChart && !m_mrrChart) {
        m_mrrChart = new ChartCard(*block.mrrChart, this);
        m_charts->addWidget(m_mrrChart, 1, Qt::AlignTop);
    } else if (block.mrrChart) {
        m_mrrChart->render(*block.mrrChart);
    } else if (m_mrrChart) {
        // Deleting the card also takes it out of the row. The pointer must return to null, or the
        // next block with an MRR chart would render into a freed widget.
        delete m_mrrChart;
        m_mrrChart = nullptr;
    }
}

StripeSectionView::StripeSectionView(QWidget* parent)
    : IntegrationSectionView(parent),
      m_testMode(new StatusPill(QString::fromUtf8(StripeSectionPresenter::kTestMode), Tone::warning, this)),
      m_empty(new EmptyState(StripeSectionPresenter::kEmptyIcon,
                             QString::fromUtf8(StripeSectionPresenter::kEmptyTitle),
                             QString::fromUtf8(StripeSectionPresenter::kEmptyDetail), this)),
      m_blocksLayout(new QVBoxLayout()),
      m_note(new ThemedLabel(ViewText::localized(QString::fromUtf8(StripeSectionPresenter::kClosingNote)),
                             ViewFonts::system(10), Palette::secondary(), 1.0, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const int spacing = static_cast<int>(Metrics::scaled(12));
    layout->setSpacing(spacing);
    layout->addWidget(m_testMode, 0, Qt::AlignLeft);
    layout->addWidget(m_empty);
    m_blocksLayout->setContentsMargins(0, 0, 0, 0);
    m_blocksLayout->setSpacing(spacing);
    layout->addLayout(m_blocksLayout);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_testMode->hide();
    m_empty->hide();
}

void StripeSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // Data without a StripeSnapshot leaves the section as it was last drawn.
    if (const auto* snapshot = read.get<StripeSnapshot>())
        render(StripeSectionPresenter::build(*snapshot, context));
}

void StripeSectionView::render(const StripeSectionPresenter::View& view) {
    m_testMode->setVisible(view.testMode);
    m_empty->setVisible(view.empty);
    std::map<std::string, StripeCurrencyBlock*> kept;
    for (std::size_t index = 0; index < view.blocks.size(); ++index) {
        const auto& block = view.blocks[index];
        StripeCurrencyBlock* widget = nullptr;
        // A reused widget leaves m_blocks, so what remains after the loop is the currencies that
        // went away. From EUR, USD to EUR, GBP: EUR is reused at 0, GBP is created at 1, and USD
        // is left for deletion.
        if (const auto found = m_blocks.find(block.currency); found != m_blocks.end()) {
            widget = found->second;
            m_blocks.erase(found);
        } else {
            widget = new StripeCurrencyBlock(this);
        }
        widget->render(block);
        // A new widget has index -1 here and so is inserted; a kept one moves only when its place
        // changed. Leftover widgets are pushed behind the placed ones until they are deleted.
        if (m_blocksLayout->indexOf(widget) != static_cast<int>(index)) {
            m_blocksLayout->removeWidget(widget);
            m_blocksLayout->insertWidget(static_cast<int>(index), widget);
        }
        kept.emplace(block.currency, widget);
    }
    for (auto& [currency, widget] : m_blocks)
        delete widget;
    m_blocks = std::move(kept);
}

std::vector<StripeCurrencyBlock*> StripeSectionView::blocks() const {
    std::vector<StripeCurrencyBlock*> shown;
    // Walks the layout, not the map, because the map sorts by currency whatever the order on
    // screen.
    for (int index = 0; index < m_blocksLayout->count(); ++index)
        if (auto* block = qobject_cast<StripeCurrencyBlock*>(m_blocksLayout->itemAt(index)->widget()))
            shown.push_back(block);
    return shown;
}

} // namespace quillbrook
