#pragma once

#include "gui/design/Brand.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

class ElidedLabel;
class MarkTile;
class SymbolView;
class ThemedLabel;

// A list entry: a tile, a one-line title over an optional meta · detail line (the panel's own
// detail words wrap rather than give way), an optional
// trailing accessory and, when the row opens something, an arrow. A row with an action is one
// button: the whole row is its hit area, it is highlighted under the pointer and says "Open".
class TileRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHighlightOutset = 6;

    struct Content {
        std::optional<std::string> icon{};
        std::optional<Brand> brand{}; // wins over the icon
        std::optional<QColor> tint{}; // nothing gives a neutral tile
        QString title{};
        std::optional<QString> meta{}; // always shown as given
        std::optional<QString> detail{};
        bool localized = true; // title and detail are text keys; false shows them as given
    };

    TileRow(const Content& content, std::function<void()> action = {}, QWidget* trailing = nullptr,
            QWidget* parent = nullptr);

    bool hasAction() const { return static_cast<bool>(m_action); }
    bool isHovering() const { return m_hovering; }
    QString titleText() const;
    bool hasSecondLine() const { return m_meta != nullptr || m_detail != nullptr; }
    bool showsDot() const { return m_dot != nullptr; }
    ElidedLabel* metaLabel() const { return m_meta; }
    // One line that gives way for a text from elsewhere; the panel's own words wrap.
    ThemedLabel* detailLabel() const { return m_detail; }
    ElidedLabel* titleLabel() const { return m_title; }
    QWidget* trailing() const { return m_trailing; }
    MarkTile* tile() const { return m_tile; }
    SymbolView* arrow() const { return m_arrow; }
    QColor highlightColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHovering(bool hovering);

    std::function<void()> m_action;
    bool m_hovering = false;
    MarkTile* m_tile;
    ElidedLabel* m_title;
    ElidedLabel* m_meta = nullptr;
    ThemedLabel* m_detail = nullptr;
    QWidget* m_dot = nullptr;
    QWidget* m_trailing = nullptr;
    SymbolView* m_arrow = nullptr;
};

} // namespace quillbrook
