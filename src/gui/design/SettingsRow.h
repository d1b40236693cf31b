#pragma once

#include "app/design/Tone.h"
#include "gui/design/Brand.h"
#include "gui/design/TileTint.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <string>

namespace quillbrook {

class MarkTile;
class ThemedLabel;

// A labelled settings row: an optional leading mark, the title with a wrapped detail, and the
// control beside the label (never squeezed; a value that elides itself gives way) or, stacked,
// below it at full width. A control beside a title it would wrap onto more than two lines goes
// under the label, leading, where the row is that narrow.
class SettingsRow : public QWidget {
    Q_OBJECT

public:
    struct Tile {
        std::string icon;
        // A fixed colour, a palette pair or the accent, resolved when the tile is drawn.
        TileTint tint;
    };
    struct Options {
        std::optional<QString> detail{}; // a text key
        std::optional<std::string> icon{};
        std::optional<Brand> brand{};
        std::optional<Tile> tile{};
        bool stacked = false;
    };
    enum class Leading { none, tile, brand, icon };

    // The tile of a connection's "Status" row, in the tone of the status beside it: a green seal
    // for a verified connection, a warning triangle for one that needs attention.
    static Tile statusTile(Tone tone);

    // `title` is a text key; `control` may be null.
    SettingsRow(const QString& title, const Options& options, QWidget* control, QWidget* parent = nullptr);

    Leading leading() const { return m_leading; }
    MarkTile* tile() const { return m_tile; }
    QWidget* control() const { return m_control; }
    ThemedLabel* title() const { return m_title; }
    ThemedLabel* detail() const { return m_detail; }
    bool isStacked() const { return m_stacked; }

private:
    Leading m_leading = Leading::none;
    MarkTile* m_tile = nullptr;
    QWidget* m_control;
    ThemedLabel* m_title;
    ThemedLabel* m_detail = nullptr;
    bool m_stacked;
};

} // namespace quillbrook
