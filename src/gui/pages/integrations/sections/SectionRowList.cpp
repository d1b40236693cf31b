/*
 * Keeps a vertical list of row widgets in step with a list of row values. Each render compares the
 * new values with those stored in m_rows under their id, builds or replaces the rows that differ,
 * drops ids that are gone, and then lays everything out again with dividers between. The helpers
 * turn a row's texts, tint and trailing accessory into what a TileRow takes. m_order records the
 * ids on show and must name only entries of m_rows.
 */
#include "gui/pages/integrations/sections/SectionRowList.h"

#include "app/design/Palette.h"
#include "core/text/Whitespace.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <set>

namespace quillbrook {

namespace section_row_list_detail {

std::optional<QColor> tintColor(SectionTint tint) {
    switch (tint) {
    case SectionTint::none:
        return std::nullopt;
    case SectionTint::failure:
        return RowTint::failure();
    case SectionTint::warning:
        return RowTint::warning();
    }
    // Reached only if the value matches no enumerator; it gives the function a result on that path
    // too.
    return std::nullopt;
}

// Only provider text is cut to its bounded first line. A text without a plain form is a key and is
// resolved through ViewText instead.
QString rowText(const ShownText& text) {
    if (const std::string* plain = text.plainText())
        return QString::fromStdString(sectionText(*plain));
    return ViewText::of(text);
}

QString rowText(const std::string& text) {
    return QString::fromStdString(sectionText(text));
}

// Returns null when the row has neither text nor pill, so no empty box is made. The box has no
// parent yet; build hands it straight to the new TileRow.
QWidget* trailing(const SectionRow& row) {
    if (!row.trailingText && !row.pill)
        return nullptr;
    auto* box = new QWidget();
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The accessory keeps to the trailing edge whatever the length of the title.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addStretch(1);
    if (row.trailingText) {
        auto* text = new ThemedLabel(rowText(*row.trailingText), ViewFonts::monospaced(10),
                                     Palette::secondary(), 1.0, box);
        text->setObjectName(QStringLiteral("trailingText"));
        layout->addWidget(text);
    }
    if (row.pill)
        layout->addWidget(new StatusPill(rowText(row.pill->text), row.pill->tone, box));
    return box;
}

} // namespace section_row_list_detail

SectionRowList::SectionRowList(Open open, QWidget* parent)
    : QWidget(parent), m_open(std::move(open)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

TileRow* SectionRowList::build(const SectionRow& row) {
    TileRow::Content content;
    content.icon = row.icon;
    content.tint = section_row_list_detail::tintColor(row.tint);
    using section_row_list_detail::rowText;
    content.title = rowText(row.title);
    if (row.meta)
        content.meta = rowText(*row.meta);
    if (row.detail && !row.detail->empty())
        content.detail = rowText(*row.detail);
    // Every text is resolved here; provider text is shown as given, its first line only.
    content.localized = false;
    std::function<void()> action;
    if (row.link) {
        // The link is copied into the action because the row value may be gone by the time of the
        // click. Capturing this is sound as the row widget is a child of the list.
        action = [this, link = *row.link] {
            if (m_open)
                m_open(link);
        };
    }
    return new TileRow(content, std::move(action), section_row_list_detail::trailing(row), this);
}

void SectionRowList::render(const std::vector<SectionRow>& rows) {
    // Deleting a layout item does not delete the widget it holds. Rows and dividers stay children
    // of the list and are added again below in their new order.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);

    std::set<std::string> kept;
    std::vector<std::string> order;
    order.reserve(rows.size());
    for (const SectionRow& row : rows) {
        // The first row with an id wins: for the ids a, b, a the order becomes a, b and the second
        // a is ignored, even if its content differs.
        if (!kept.insert(row.id).second)
            continue; // a repeated identity is shown once
        order.push_back(row.id);
        auto found = m_rows.find(row.id);
        // An equal row keeps its widget. Comparing the whole value means that a change in any
        // field, such as the link alone, causes a rebuild.
        if (found != m_rows.end() && found->second.row == row)
            continue;
        TileRow* widget = build(row);
        if (found != m_rows.end()) {
            delete found->second.widget;
            found->second = Shown{row, widget};
        } else {
            m_rows.emplace(row.id, Shown{row, widget});
        }
    }
    // Removes the rows whose id did not come again. Since erase returns the next iterator, the
    // loop advances by hand only when it keeps an entry.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (kept.count(it->first) == 0) {
            delete it->second.widget;
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }

    // The empty case is handled apart because 0 - 1 would wrap around in an unsigned size. Three
    // rows need two dividers.
    const std::size_t dividers = order.empty() ? 0 : order.size() - 1;
    while (m_dividers.size() < dividers)
        m_dividers.push_back(new RowDivider(this));
    while (m_dividers.size() > dividers) {
        delete m_dividers.back();
        m_dividers.pop_back();
    }
    // Rows A, B and C are laid out as A, divider 0, B, divider 1, C.
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (index > 0)
            m_layout->addWidget(m_dividers[index - 1]);
        TileRow* widget = m_rows.at(order[index]).widget;
        m_layout->addWidget(widget);
        // A widget created under a parent that is already visible starts hidden, so it is shown
        // explicitly.
        widget->show();
    }
    m_order = std::move(order);
    setVisible(!m_order.empty());
    ReadingOrder::settle(this);
}

// The lookup with at() throws for an unknown id, so it relies on render having stored a widget for
// every id in m_order.
std::vector<TileRow*> SectionRowList::rows() const {
    std::vector<TileRow*> widgets;
    widgets.reserve(m_order.size());
    for (const std::string& id : m_order)
        widgets.push_back(m_rows.at(id).widget);
    return widgets;
}

std::size_t SectionRowList::dividerCount() const {
    return m_dividers.size();
}

} // namespace quillbrook
