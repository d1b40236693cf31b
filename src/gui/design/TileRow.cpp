#include "gui/design/TileRow.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/MarkTile.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WidthShare.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {
namespace tile_row_detail {

// The row's line: a box layout whose text column and trailing view share the width by
// `WidthShare::share` rather than giving way alike, which would shorten a short title beside a long
// value. The trailing view is held to its share; the column, which stretches, takes the rest.
class RowLayout : public QHBoxLayout {
public:
    RowLayout(QWidget* row, QLayout* texts, QWidget* trailing)
        : QHBoxLayout(row), m_texts(texts), m_trailing(trailing),
          m_trailingMaximum(trailing != nullptr ? trailing->maximumWidth() : QWIDGETSIZE_MAX) {}

    void setGeometry(const QRect& rect) override {
        if (m_trailing != nullptr && !m_trailing->isHidden())
            hold(rect.width());
        QHBoxLayout::setGeometry(rect);
    }

private:
    // Holds the trailing view to its share of a row `width` wide; no tighter than its own limit
    // where everything fits whole.
    void hold(int width) {
        const WidthShare::Claim trailing = WidthShare::claimOf(*m_trailing);
        if (trailing.least >= trailing.need)
            return; // it cannot give way: the column takes what is left, as a box layout does
        const WidthShare::Claim texts{m_texts->sizeHint().width(), m_texts->minimumSize().width()};
        const int room = WidthShare::roomBeside(*this, width, m_texts, m_trailing);
        const int held = texts.need + trailing.need <= room
                             ? m_trailingMaximum
                             : std::min(WidthShare::share(room, texts, trailing).second, m_trailingMaximum);
        m_trailing->setMaximumWidth(held);
    }

    QLayout* m_texts;
    QWidget* m_trailing;
    int m_trailingMaximum;
};

} // namespace tile_row_detail

TileRow::TileRow(const Content& content, std::function<void()> action, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_action(std::move(action)), m_tile(new MarkTile(24, 6)),
      m_title(new ElidedLabel(ViewText::shown(content.title, content.localized),
                              ViewFonts::system(13, QFont::DemiBold), Palette::primary())) {
    // The tile: tinted with a white mark, or neutral with a secondary one.
    m_tile->setFill(content.tint ? ColorPair::fixed(*content.tint) : Palette::field());
    m_tile->setMarkColor(content.tint ? ColorPair::fixed(Qt::white) : Palette::secondary());
    if (content.brand)
        m_tile->setBrand(*content.brand, 13);
    else if (content.icon)
        m_tile->setSymbol(*content.icon, 11, content.tint.has_value());

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(m_title);
    if (content.meta || content.detail) {
        auto* second = new QHBoxLayout;
        second->setContentsMargins(0, 0, 0, 0);
        second->setSpacing(5);
        if (content.meta) {
            m_meta = new ElidedLabel(*content.meta, ViewFonts::system(10.5, QFont::Medium),
                                     Palette::primary(), 0.75);
            second->addWidget(m_meta);
        }
        if (content.meta && content.detail) {
            m_dot = new ThemedLabel(QStringLiteral("·"), ViewFonts::system(10), Palette::secondary());
            second->addWidget(m_dot);
        }
        if (content.detail) {
            const QString detail = ViewText::shown(*content.detail, content.localized);
            // The panel's own words show whole, on more lines where the row is narrow; a text
            // from elsewhere keeps to one line and gives way.
            if (content.localized && !content.meta) {
                auto* wrapped = new ThemedLabel(detail, ViewFonts::system(11), Palette::secondary());
                wrapped->setWordWrap(true);
                m_detail = wrapped;
            } else {
                m_detail = new ElidedLabel(detail, ViewFonts::system(11), Palette::secondary());
            }
            second->addWidget(m_detail, 1);
        }
        second->addStretch(m_detail == nullptr ? 1 : 0);
        texts->addLayout(second);
    }

    m_trailing = trailing;
    auto* row = new tile_row_detail::RowLayout(this, texts, trailing);
    row->setContentsMargins(kHighlightOutset, 9, kHighlightOutset, 9);
    row->setSpacing(10);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // A title alone cannot grow: the space left goes here, so the trailing view keeps to the end.
    row->addStretch(0);
    if (trailing != nullptr)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    if (m_action) {
        m_arrow = new SymbolView("arrow.up.right", 9, Palette::secondary(), 0.45);
        row->addWidget(m_arrow, 0, Qt::AlignVCenter);
        setToolTip(ViewText::plainToolTip(ViewText::localized(QStringLiteral("Open"))));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        KeyboardRing::follow();
        setAttribute(Qt::WA_Hover);
        AccessibleName::set(this, titleText());
        AccessibleControl::mark(this, QAccessible::Button, [this] {
            if (m_action)
                m_action();
        });
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TileRow::titleText() const {
    return m_title->text();
}

QColor TileRow::highlightColor() const {
    return m_hovering ? ViewColors::resolve(this, Palette::field(), 0.5) : QColor(Qt::transparent);
}

void TileRow::paintEvent(QPaintEvent*) {
    const bool ring = KeyboardFocus::shows(this);
    if (!m_hovering && !ring)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    if (m_hovering)
        painter.fillPath(shape, highlightColor());
    // The keyboard's ring as every control draws it.
    if (ring)
        KeyboardFocus::paintRing(painter, this, QRectF(rect()), 7);
}

void TileRow::setHovering(bool hovering) {
    if (!m_action || m_hovering == hovering)
        return;
    m_hovering = hovering;
    m_arrow->setColor(Palette::secondary(), hovering ? 1.0 : 0.45);
    update();
}

void TileRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void TileRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void TileRow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_action();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TileRow::keyPressEvent(QKeyEvent* event) {
    if (m_action && (ReturnKey::is(*event) || event->key() == Qt::Key_Space)) {
        m_action();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillbrook
