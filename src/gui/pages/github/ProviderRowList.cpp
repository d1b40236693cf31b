#include "gui/pages/github/ProviderRowList.h"

#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/StatusPill.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewText.h"

#include <QVBoxLayout>

namespace quillbrook {

ProviderRowList::ProviderRowList(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

QWidget* ProviderRowList::makeRow(const GitHubPagePresenter::Row& row) {
    using Tint = GitHubPagePresenter::RowTintKind;
    TileRow::Content content;
    content.icon = row.icon;
    if (row.tint == Tint::failure)
        content.tint = RowTint::failure();
    else if (row.tint == Tint::warning)
        content.tint = RowTint::warning();
    // Provider data: shown as it stands, never looked up or read as markup.
    content.title = QString::fromStdString(row.title);
    content.meta = QString::fromStdString(row.meta);
    if (row.detail)
        content.detail = QString::fromStdString(*row.detail);
    content.localized = false;
    QWidget* trailing = nullptr;
    if (row.pill)
        trailing = new StatusPill(ViewText::of(row.pill->text), row.pill->tone);
    std::function<void()> action;
    if (row.link)
        action = [this, link = *row.link] {
            if (open)
                open(link);
        };
    return new TileRow(content, std::move(action), trailing);
}

void ProviderRowList::render(const std::vector<GitHubPagePresenter::Row>& rows) {
    std::map<std::int64_t, Slot> kept;
    std::size_t index = 0;
    for (const GitHubPagePresenter::Row& row : rows) {
        // An answer that names an identifier twice shows its first row only: a second slot under
        // the same key would leave the first one on the page, unreachable and never deleted.
        if (kept.count(row.id) != 0)
            continue;
        Slot slot;
        auto found = m_slots.find(row.id);
        if (found != m_slots.end()) {
            slot = found->second;
            m_slots.erase(found);
            if (!(slot.content == row)) {
                auto* layout = static_cast<QVBoxLayout*>(slot.container->layout());
                QWidget* replacement = makeRow(row);
                delete layout->replaceWidget(slot.row, replacement);
                delete slot.row;
                slot.row = replacement;
                slot.content = row;
            }
        } else {
            slot.container = new QWidget;
            auto* layout = new QVBoxLayout(slot.container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            slot.divider = new RowDivider;
            slot.row = makeRow(row);
            slot.content = row;
            layout->addWidget(slot.divider);
            layout->addWidget(slot.row);
        }
        slot.divider->setVisible(index > 0);
        if (m_layout->indexOf(slot.container) != static_cast<int>(index)) {
            m_layout->removeWidget(slot.container);
            m_layout->insertWidget(static_cast<int>(index), slot.container);
        }
        slot.container->show();
        kept[row.id] = slot;
        ++index;
    }
    for (auto& [id, slot] : m_slots)
        delete slot.container;
    m_slots = std::move(kept);
}

QWidget* ProviderRowList::row(std::int64_t id) const {
    const auto found = m_slots.find(id);
    return found == m_slots.end() ? nullptr : found->second.row;
}

} // namespace quillbrook
