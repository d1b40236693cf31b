#pragma once

#include "app/model/AppModel.h"
#include "app/model/SettingField.h"
#include "gui/design/PaintedItems.h"
#include "gui/navigation/TabPresenter.h"

#include <QPoint>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace quillbrook {

class ModelFacets;

// The entries of the tab bar (a row) or of the sidebar (a column): one per visible tab, the
// selected one marked, a click selects, and dragging an entry over another moves it there at once
// (the model stores the order). Dropping on the trailing zone moves the entry to the end.
// Drawn as one widget; entries are hit-tested by their rectangles.
class TabStrip : public QWidget, public PaintedItems {
    Q_OBJECT

public:
    enum class Style { bar, sidebar };

    TabStrip(AppModel& model, Style style, QWidget* parent = nullptr);

    // Tab bar metrics (scaled where the panel size scales them).
    static constexpr double kBarSpacing = 3;
    static constexpr double kBarEntryWidth = 44;  // scaled, icon-only entries
    static constexpr double kBarEntryHeight = 28; // scaled
    static constexpr double kBarTailWidth = 16;
    static constexpr double kBarRadius = 9;
    static constexpr double kSeparatorHeight = 14;
    // Sidebar metrics.
    static constexpr double kSidebarSpacing = 2;
    static constexpr double kSidebarEntryHeight = 27; // scaled
    static constexpr double kSidebarPadding = 8;      // scaled, horizontal
    static constexpr double kSidebarTailHeight = 14;
    static constexpr double kSidebarRadius = 7;
    static constexpr double kDraggedOpacity = 0.45;

    Style style() const { return m_style; }
    void setBadgeSource(TabPresenter::BadgeSource badges);
    // Reads the entries again (their badges come from outside the model too): at once while shown,
    // else when next shown.
    void refresh();
    const std::vector<TabEntry>& entries() const { return m_entries; }
    // Entries show icons only (the icon-only tab bar, or the narrow sidebar). The tab bar's entries
    // also show icons where their titles would not fit whole in the row the bar gives them.
    bool iconOnly() const;
    // Set by the tab bar: the width the strip spans while its entries show titles. Until set, the
    // strip's own width.
    void setRowWidth(double width);
    QRectF entryRect(std::size_t index) const;
    QRectF tailRect() const;
    // Whether the separator before entry `index` (from 1) is drawn: not next to the selected entry.
    bool separatorVisible(std::size_t index) const;
    std::optional<std::size_t> entryAt(QPointF point) const;
    // Where the dragged entry would sit after moving onto entry `index`; the drag moves it only
    // once the pointer is inside.
    QRectF dropSlot(std::size_t index) const;
    // The tab being dragged, dimmed until the button is released.
    std::optional<Tab> draggedTab() const { return m_dragged; }
    // Ctrl+1…9 while the strip is shown: selects the entry at this 0-based index. False when the
    // strip is hidden or has no such entry.
    bool activateShortcut(int index);
    // The entry the keyboard is on while the strip has the focus (the selected one when Tab
    // arrives); arrow keys move it, Return, Enter and Space select it, Ctrl with an arrow moves
    // the entry itself one place along the strip (the stored order).
    std::optional<std::size_t> keyboardEntry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Each entry is a page tab for screen readers: its title, its tooltip, selected or not;
    // pressing it selects it.
    QAccessible::Role paintedItemsRole() const override { return QAccessible::PageTabList; }
    int paintedItemCount() const override { return static_cast<int>(m_entries.size()); }
    Item paintedItem(int index) const override;
    void activatePaintedItem(int index) override;

Q_SIGNALS:
    // The entries turned from titles to icons or back after a change of what they hold.
    void iconOnlyChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onPublished(AppModel::Field field);
    void onSettingChanged(SettingField field);
    void reload();
    // Icon-only entries and sidebar entries share one extent; labelled tab-bar entries have widths
    // of their own (`barWidths`).
    double entryExtent() const;
    // Labelled tab bar: each entry gets its content's width plus an equal share of what is left.
    std::vector<double> barWidths() const;
    // Whether every title fits whole in the row, each measured as the selected entry draws it
    // (so choosing another tab never turns the titles into icons).
    bool titlesFit() const;
    double contentWidth(const TabEntry& entry) const;
    void paintEntry(QPainter& painter, const TabEntry& entry, const QRectF& rect) const;
    void updateCursor(QPointF point);
    void endDrag();
    // Scrolls the list that holds the strip (the sidebar's column) so the entry the keyboard is
    // on shows whole.
    void showKeyboardEntry();
    // Moves the keyboard's entry one place towards the end (`forward`) or the start.
    void moveKeyboardEntry(bool forward);

    AppModel& m_model;
    ModelFacets& m_facets;
    Style m_style;
    TabPresenter::BadgeSource m_badges;
    std::vector<TabEntry> m_entries;
    std::vector<double> m_widths; // labelled tab bar only, from `barWidths()`
    double m_rowWidth = 0;        // set by the tab bar; 0: the strip's own width
    bool m_titlesFit = true;      // `titlesFit()` for the entries and row as they are
    bool m_stale = false;
    // Pointer state: the entry pressed, where, and the tab dragged once the pointer moved enough.
    std::optional<Tab> m_pressed;
    QPoint m_pressPoint;
    std::optional<Tab> m_dragged;
    std::size_t m_keyboardEntry = 0;
};

} // namespace quillbrook
