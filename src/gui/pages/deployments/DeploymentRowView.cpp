/*
 * Draws one deployment as a divider with a tile below it. set() compares the incoming row with the
 * stored one and, when they differ, builds a whole new tile and swaps it into the old one's place;
 * the divider and the widget itself remain. Clicks reach the open callback with the deployment's
 * id.
 */
#include "gui/pages/deployments/DeploymentRowView.h"

#include "app/design/Palette.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {
namespace deployment_row_view_detail {

std::optional<QColor> tint(DeploymentsPresenter::RowTintKind kind) {
    switch (kind) {
    case DeploymentsPresenter::RowTintKind::none:
        return std::nullopt;
    case DeploymentsPresenter::RowTintKind::warning:
        return RowTint::warning();
    case DeploymentsPresenter::RowTintKind::failure:
        return RowTint::failure();
    }
    // Reached only by a value outside the enumerators; it gives no tint.
    return std::nullopt;
}

} // namespace deployment_row_view_detail

DeploymentRowView::DeploymentRowView(std::function<void(const std::string&)> open, QWidget* parent)
    : QWidget(parent), m_open(std::move(open)), m_layout(new QVBoxLayout(this)), m_divider(new RowDivider) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_divider);
}

void DeploymentRowView::setFirst(bool first) {
    m_divider->setVisible(!first);
}

void DeploymentRowView::set(const DeploymentsPresenter::Row& row) {
    // The tile check lets the first call through even if the row equals the default m_row, so a
    // tile gets built.
    if (m_tile && row == m_row)
        return;
    m_row = row;
    ++m_builds;

    auto* trailing = new QWidget;
    auto* line = new QHBoxLayout(trailing);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new ThemedLabel(QString::fromStdString(row.created), ViewFonts::monospaced(10),
                                    Palette::secondary()));
    line->addWidget(new StatusPill(ViewText::of(row.status), row.statusTone));

    TileRow::Content content;
    content.icon = row.icon;
    content.tint = deployment_row_view_detail::tint(row.tint);
    content.title = QString::fromStdString(row.title);
    content.meta = QString::fromStdString(row.meta);
    content.detail = QString::fromStdString(row.detail);
    // Marks the texts as given data rather than keys to translate.
    content.localized = false;
    std::function<void()> action;
    // Copies the callback and the id, so the action depends on neither the caller's row nor m_row.
    // A row that does not open gets an empty action.
    if (row.opens && m_open)
        action = [open = m_open, id = row.id] { open(id); };
    auto* tile = new TileRow(content, std::move(action), trailing);
    if (m_tile) {
        // replaceWidget() hands back the old layout item, which the caller must delete; the old
        // tile is a separate object and is deleted on its own.
        delete m_layout->replaceWidget(m_tile, tile);
        delete m_tile;
    } else {
        m_layout->addWidget(tile);
    }
    m_tile = tile;
}

} // namespace quillbrook
