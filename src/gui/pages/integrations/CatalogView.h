#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/CatalogPresenter.h"
#endif

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace quillbrook {

class BrandIcon;
class NavigationList;
class SymbolView;
class ThemedLabel;

// One source of the catalogue: its mark, name and status dot; the picked row is tinted with the
// accent colour. The whole row takes clicks; the view's list (`NavigationList`) tells screen
// readers which one is picked.
class CatalogRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit CatalogRow(const CatalogPresenter::Row& row, QWidget* parent = nullptr);

    void render(const CatalogPresenter::Row& row);
    const CatalogPresenter::Row& row() const { return m_row; }
    QColor dotColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CatalogPresenter::Row m_row;
    BrandIcon* m_brand;
    ThemedLabel* m_title;
};

// The integrations catalogue: the fixed-width list of sources by category on the left, the
// connection page of the pick on the right (given by the host for each pick).
class CatalogView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kListWidth = 206;
    // The list's width at the panel size: its points scaled, so a compact panel leaves the pane
    // beside it the room its connection cards need.
    static int listWidth();

    explicit CatalogView(std::function<void(const SettingsConnection&)> pick, QWidget* parent = nullptr);

    void render(const CatalogPresenter::View& view);
    // Replaces the pane beside the list; the previous one (and any edit in it) is dropped.
    void setPane(QWidget* pane);

    const std::vector<CatalogRow*>& rows() const { return m_rows; }
    const std::vector<ThemedLabel*>& headers() const { return m_headers; }
    // Each header's category symbol, in the order of `headers()`.
    const std::vector<SymbolView*>& headerSymbols() const { return m_headerSymbols; }
    QWidget* pane() const { return m_pane; }

private:
    std::function<void(const SettingsConnection&)> m_pick;
    QVBoxLayout* m_list;
    QHBoxLayout* m_columns;
    std::vector<CatalogRow*> m_rows;
    std::vector<ThemedLabel*> m_headers;
    std::vector<SymbolView*> m_headerSymbols;
    NavigationList* m_navigation = nullptr;
    QWidget* m_pane = nullptr;
};

} // namespace quillbrook
