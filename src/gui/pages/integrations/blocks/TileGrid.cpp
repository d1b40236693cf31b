/*
 * Lays out tiles row by row and reuses their widgets between renders. A tile's index alone gives
 * its cell, and m_tiles holds the widgets in that same order, so an unchanged tile never has to
 * move. Fillers are kept apart in m_fillers and are made anew by each render.
 */
#include "gui/pages/integrations/blocks/TileGrid.h"

#include "app/design/Metrics.h"
#include "gui/pages/integrations/blocks/MetricTile.h"
#include "gui/pages/integrations/blocks/UnavailableTile.h"

#include <QGridLayout>

namespace quillbrook {

// At least one column is kept, because render() divides by the column count.
TileGrid::TileGrid(int columns, QWidget* parent)
    : QWidget(parent), m_columns(std::max(1, columns)), m_layout(new QGridLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    const int spacing = static_cast<int>(Metrics::scaled(8));
    m_layout->setHorizontalSpacing(spacing);
    m_layout->setVerticalSpacing(spacing);
    for (int column = 0; column < m_columns; ++column) {
        m_layout->setColumnStretch(column, 1);
        m_layout->setColumnMinimumWidth(column, static_cast<int>(Metrics::scaled(10)));
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TileGrid::render(const std::vector<TileContent>& tiles) {
    // Old fillers go first, as new tiles may need their cells; deleting a widget also takes it out
    // of the layout.
    for (QWidget* filler : m_fillers)
        delete filler;
    m_fillers.clear();
    // Surplus tiles are dropped from the end, so the remaining ones keep their index and cell.
    while (m_tiles.size() > tiles.size()) {
        delete m_tiles.back();
        m_tiles.pop_back();
    }
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        QWidget* existing = index < m_tiles.size() ? m_tiles[index] : nullptr;
        QWidget* tile = existing;
        if (const auto* metric = std::get_if<MetricTileContent>(&tiles[index])) {
            // The cast gives null both when there is no tile yet and when the tile is of the other
            // sort; either way a new one is made.
            auto* view = qobject_cast<MetricTile*>(existing);
            if (!view)
                view = new MetricTile(this);
            view->render(*metric);
            tile = view;
        } else {
            auto* view = qobject_cast<UnavailableTile*>(existing);
            if (!view)
                view = new UnavailableTile(this);
            view->render(std::get<UnavailableTileContent>(tiles[index]));
            tile = view;
        }
        if (tile == existing)
            continue;
        // With 4 columns, index 5 lands in row 1, column 1.
        const int row = static_cast<int>(index) / m_columns;
        const int column = static_cast<int>(index) % m_columns;
        if (existing) {
            m_layout->removeWidget(existing);
            delete existing;
            m_tiles[index] = tile;
        } else {
            // Tiles are visited in order, so the list's size equals the index here and the new
            // tile lands in its own slot.
            m_tiles.push_back(tile);
        }
        m_layout->addWidget(tile, row, column);
    }
    // Empty cells of the last row keep their share of the width, so the columns line up with a
    // full row above.
    const std::size_t cells = (tiles.size() + static_cast<std::size_t>(m_columns) - 1) /
                              static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_columns);
    // The cell count is rounded up to full rows: 6 tiles in 4 columns give 9 / 4 * 4 = 8, so cells
    // 6 and 7 get fillers; 4 tiles or none need no filler.
    for (std::size_t index = tiles.size(); index < cells; ++index) {
        auto* filler = new QWidget(this);
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_layout->addWidget(filler, static_cast<int>(index) / m_columns, static_cast<int>(index) % m_columns);
        m_fillers.push_back(filler);
    }
}

} // namespace quillbrook
