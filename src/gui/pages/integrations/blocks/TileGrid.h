#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/blocks/TileContent.h"
#endif

#include <QWidget>

#include <vector>

class QGridLayout;

namespace quillbrook {

// A row (or rows) of tiles in equal columns 8 apart: four tiles sharing a row's width, or a grid
// whose unused columns stay empty. render() updates tiles of the same sort in place and replaces
// only those that change sort (metric ↔ unavailable).
class TileGrid : public QWidget {
    Q_OBJECT

public:
    explicit TileGrid(int columns, QWidget* parent = nullptr);

    void render(const std::vector<TileContent>& tiles);
    int columns() const { return m_columns; }
    // The tile widgets in order (MetricTile or UnavailableTile).
    const std::vector<QWidget*>& tiles() const { return m_tiles; }

private:
    int m_columns;
    QGridLayout* m_layout;
    std::vector<QWidget*> m_tiles;
    std::vector<QWidget*> m_fillers;
};

} // namespace quillbrook
