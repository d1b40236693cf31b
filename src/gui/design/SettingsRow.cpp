#include "gui/design/SettingsRow.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/MarkTile.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QBoxLayout>

namespace quillbrook {

SettingsRow::SettingsRow(const QString& title, const Options& options, QWidget* control, QWidget* parent)
    : QWidget(parent), m_control(control),
      m_title(new ThemedLabel(ViewText::localized(title), ViewFonts::system(12, QFont::Medium),
                              Palette::primary())),
      m_stacked(options.stacked) {
    auto* label = new QHBoxLayout;
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(10);
    if (options.tile) {
        m_leading = Leading::tile;
        m_tile = new MarkTile(24, 6);
        m_tile->setFill(options.tile->tint);
        m_tile->setMarkColor(ColorPair::fixed(Qt::white));
        if (options.brand)
            m_tile->setBrand(*options.brand, 13);
        else
            m_tile->setSymbol(options.tile->icon, 11, true);
        label->addWidget(m_tile, 0, Qt::AlignVCenter);
    } else if (options.brand) {
        m_leading = Leading::brand;
        auto* frame = new QWidget;
        frame->setFixedWidth(16);
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(new BrandIcon(*options.brand, 13, true), 0, Qt::AlignCenter);
        label->addWidget(frame, 0, Qt::AlignVCenter);
    } else if (options.icon) {
        m_leading = Leading::icon;
        label->addWidget(new SymbolView(*options.icon, 11, Palette::secondary(), 1.0, 16), 0,
                         Qt::AlignVCenter);
    }

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    if (options.detail) {
        m_detail = new ThemedLabel(ViewText::localized(*options.detail), ViewFonts::system(10),
                                   Palette::secondary());
        m_detail->setWordWrap(true);
        texts->addWidget(m_detail);
    }
    label->addLayout(texts, 1);

    QBoxLayout* row = options.stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                      : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    const int vertical = static_cast<int>(Metrics::scaled(9));
    row->setContentsMargins(0, vertical, 0, vertical);
    row->setSpacing(static_cast<int>(Metrics::scaled(options.stacked ? 8 : 14)));
    row->addLayout(label, 1);
    if (m_control != nullptr) {
        if (options.stacked) {
            // Below the label, a control that grows (a field, a slider) takes the row's width;
            // any other keeps its own and leads.
            const bool grows = m_control->sizePolicy().expandingDirections() & Qt::Horizontal;
            row->addWidget(m_control, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
        } else {
            // The control keeps its ideal width; a long detail wraps instead. A value that
            // shortens itself with an ellipsis gives way rather than push the row wider.
            QSizePolicy policy = m_control->sizePolicy();
            policy.setHorizontalPolicy(qobject_cast<ElidedLabel*>(m_control) != nullptr ? QSizePolicy::Maximum
                                                                                        : QSizePolicy::Fixed);
            m_control->setSizePolicy(policy);
            row->addWidget(m_control, 0, Qt::AlignVCenter);
        }
    }
    AccessibleName::set(this, m_title->text());
}

} // namespace quillbrook
