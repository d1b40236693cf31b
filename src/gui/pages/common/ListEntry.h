#pragma once

#include <QAbstractButton>
#include <QColor>

#include <string>

class QScrollArea;

namespace quillbrook {

class IconTile;
class ThemedLabel;

// One entry of a page's side list (a tool, a note): a tinted icon tile, a title and an optional
// detail line, highlighted in the accent while selected. Titles and details are shown as given
// (callers translate fixed texts first); both are plain text.
class ListEntry : public QAbstractButton {
    Q_OBJECT
public:
    ListEntry(std::string icon, const QColor& tint, bool withDetail, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& detail = {});
    void setTile(std::string icon, const QColor& tint);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString titleText() const;
    QString detailText() const;
    // The width that shows the title whole, in the weight it takes while selected.
    int wholeWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The first (or last) shown, enabled entry of the column this one is laid out in, in the
    // order the column draws them.
    ListEntry* listEnd(bool last) const;

    IconTile* m_tile;
    ThemedLabel* m_title;
    ThemedLabel* m_detail = nullptr;
    bool m_selected = false;
};

// The rounded sidebar-coloured well that holds a side list.
class ListWell : public QWidget {
    Q_OBJECT
public:
    explicit ListWell(QWidget* parent = nullptr);

    // `preferred` wide where the page has the room, down to `narrowest` where it has not (the
    // sidebar layout at the compact size), so the pane beside it keeps its controls in view.
    void setWidths(int narrowest, int preferred);

    QSize sizeHint() const override;

    // A column of entries that scrolls on its own inside a well: the area (no Tab stop of its own,
    // no frame, no sideways bar, the well's background showing through) with `column`, the widget
    // the entries go in, already set as its content.
    static QScrollArea* scrollingColumn(QWidget* parent, QWidget*& column);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_preferred = 0;
};

} // namespace quillbrook
