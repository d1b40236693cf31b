#pragma once

#include "gui/design/Card.h"

#include <optional>
#include <string>

class QVBoxLayout;

namespace quillbrook {

class Eyebrow;
class StatusPill;

// A titled group of rows on a card: the heading (eyebrow, an optional warning pill, an optional
// accessory at the trailing end) and the rows, kept at the top of the card.
class SettingsGroup : public Card {
    Q_OBJECT

public:
    // `title` and `badge` are text keys.
    SettingsGroup(const QString& title, std::string icon, std::optional<QString> badge = std::nullopt,
                  QWidget* trailing = nullptr, QWidget* parent = nullptr);

    // Adds a row, with a divider before every row but the first. Tile rows reach 6 points beyond
    // the column on both sides so their highlight lines up with the rows' text.
    void addRow(QWidget* row);
    // Adds a widget that follows the row before it without a divider (a footnote, a notice).
    // With a stretch above 0 the widget takes the card's spare height (an editor), which
    // otherwise stays under the rows.
    void addWidget(QWidget* widget, int stretch = 0);
    // Adds a widget that lays out tile rows of its own (a list that reorders them): like a tile
    // row it takes the outset on both sides, so its rows line up with the heading; what else it
    // holds (its dividers) it insets by `TileRow::kHighlightOutset` itself.
    void addRowList(QWidget* list);

    Eyebrow* eyebrow() const { return m_eyebrow; }
    StatusPill* badge() const { return m_badge; }
    QWidget* trailing() const { return m_trailing; }
    int rowCount() const { return m_rows; }
    QVBoxLayout* body() const { return m_body; }

private:
    void addInset(QWidget* widget, int stretch = 0);

    Eyebrow* m_eyebrow;
    StatusPill* m_badge = nullptr;
    QWidget* m_trailing;
    QVBoxLayout* m_body;
    int m_rows = 0;
};

} // namespace quillbrook
