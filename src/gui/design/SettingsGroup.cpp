#include "gui/design/SettingsGroup.h"

#include "app/design/Metrics.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/RowDivider.h"
#include "gui/design/StatusPill.h"
#include "gui/design/TileRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

SettingsGroup::SettingsGroup(const QString& title, std::string icon, std::optional<QString> badge,
                             QWidget* trailing, QWidget* parent)
    : Card(0, parent), m_eyebrow(new Eyebrow(title, std::move(icon))), m_trailing(trailing),
      m_body(new QVBoxLayout) {
    contentLayout()->setContentsMargins(0, 0, 0, 0);
    const int side = static_cast<int>(Metrics::scaled(14));

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(side, static_cast<int>(Metrics::scaled(12)), side,
                                static_cast<int>(Metrics::scaled(4)));
    heading->setSpacing(8);
    heading->addWidget(m_eyebrow, 0, Qt::AlignVCenter);
    if (badge) {
        m_badge = new StatusPill(*badge, Tone::warning);
        heading->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    heading->addStretch(1);
    if (m_trailing != nullptr)
        heading->addWidget(m_trailing, 0, Qt::AlignVCenter);
    // The eyebrow keeps its natural width so the badge sits right after the heading.
    m_eyebrow->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    // The body's column starts `side` in; tile rows take the outset on both sides for their
    // highlight, every other row is inset by it again.
    m_body->setContentsMargins(side - TileRow::kHighlightOutset, 0, side - TileRow::kHighlightOutset,
                               static_cast<int>(Metrics::scaled(8)));
    m_body->setSpacing(0);

    contentLayout()->addLayout(heading);
    contentLayout()->addLayout(m_body);
    contentLayout()->addStretch(1);
}

void SettingsGroup::addRow(QWidget* row) {
    if (m_rows > 0)
        addInset(new RowDivider);
    ++m_rows;
    if (qobject_cast<TileRow*>(row) != nullptr)
        m_body->addWidget(row);
    else
        addInset(row);
}

void SettingsGroup::addWidget(QWidget* widget, int stretch) {
    addInset(widget, stretch);
    if (stretch > 0) {
        // The body, not the space under it, takes the card's spare height.
        QVBoxLayout* content = contentLayout();
        content->setStretchFactor(m_body, 1);
        content->setStretch(content->count() - 1, 0);
    }
}

void SettingsGroup::addRowList(QWidget* list) {
    m_body->addWidget(list);
}

void SettingsGroup::addInset(QWidget* widget, int stretch) {
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(TileRow::kHighlightOutset, 0, TileRow::kHighlightOutset, 0);
    inset->setSpacing(0);
    inset->addWidget(widget);
    m_body->addLayout(inset, stretch);
}

} // namespace quillbrook
