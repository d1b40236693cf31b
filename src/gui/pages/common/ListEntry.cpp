/*
 * Implements a list row that acts as a button, with a tile, a title and an optional detail line,
 * and the rounded panel such rows can stand in. Setters on the row skip values that have not
 * changed where a repaint or new text would follow. Painting covers only the background and focus
 * ring, as the tile and labels are child widgets. Home and End move focus between rows by walking
 * the parent's layout, so rows have to be direct items of that layout to be found.
 */
#include "gui/pages/common/ListEntry.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/IconTile.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillbrook {

// Whether there is a detail line is settled here for good. Without one m_detail stays null, and
// the other methods test it before use.
ListEntry::ListEntry(std::string icon, const QColor& tint, bool withDetail, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    // The list's open entry is its selected item for screen readers.
    AccessibleControl::mark(this, QAccessible::Button, {});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, withDetail ? 5 : 4, 6, withDetail ? 5 : 4);
    row->setSpacing(8);
    m_tile = new IconTile(std::move(icon), tint, this);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->setContentsMargins(0, 0, 0, 0);
    // Long titles and first lines end in an ellipsis rather than being cut mid-letter.
    m_title = new ElidedLabel(QString(), ViewFonts::system(12, QFont::Medium), Palette::primary(), 1.0, this);
    // Plain text keeps markup in a title from being rendered; the detail below is treated alike.
    m_title->setTextFormat(Qt::PlainText);
    texts->addWidget(m_title);
    if (withDetail) {
        m_detail = new ElidedLabel(QString(), ViewFonts::system(10), Palette::secondary(), 1.0, this);
        m_detail->setTextFormat(Qt::PlainText);
        texts->addWidget(m_detail);
    }
    row->addLayout(texts, 1);
    // Both labels let presses through to the button. Their ignored width keeps a long title from
    // widening the row: it takes the space it is given, and the layout's hint leaves the text's
    // width out.
    for (QWidget* label : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_detail)}) {
        if (label) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
    }
    m_tile->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ListEntry::setTexts(const QString& title, const QString& detail) {
    // One line each: elided by the label's width through the ignored size policy.
    const auto oneLine = [](QString text) {
        // A title of "Fix" and "login" on two lines shows as "Fix login".
        text.replace(QChar(u'\n'), QChar(u' '));
        return text;
    };
    // Compared in its one-line form, which is what the label holds; comparing the raw text would
    // set a multi-line title again on every call.
    if (m_title->text() != oneLine(title))
        m_title->setText(oneLine(title));
    if (m_detail && m_detail->text() != oneLine(detail))
        m_detail->setText(oneLine(detail));
    AccessibleName::set(this, title);
}

void ListEntry::setTile(std::string icon, const QColor& tint) {
    // Compared before the move below, which leaves icon unusable afterwards.
    if (m_tile->symbol() != icon)
        m_tile->setSymbol(std::move(icon), 11, false);
    // The same colour goes into both halves of the pair, so the tile does not vary between them.
    m_tile->setFill(ColorPair{tint, tint});
}

void ListEntry::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    AccessibleControl::setChosen(this, selected);
    // The same two weights as in the constructor and wholeWidth; the size stays 12 in all of them.
    m_title->setFont(ViewFonts::system(12, selected ? QFont::DemiBold : QFont::Medium));
    update();
}

QString ListEntry::titleText() const {
    return m_title->text();
}

QString ListEntry::detailText() const {
    return m_detail ? m_detail->text() : QString();
}

// The width at which the title fits without an ellipsis, which sizeHint does not tell. It measures
// in the heavier weight of a selected entry, so selecting one does not make it outgrow the result.
// With the margins and spacing set above it comes to 6 + tile + 8 + text + 6 + 1. The detail line
// is not counted.
int ListEntry::wholeWidth() const {
    const QMargins margins = layout()->contentsMargins();
    const QFontMetrics title(ViewFonts::system(12, QFont::DemiBold));
    // The tile has a fixed side and no size hint of its own.
    return margins.left() + m_tile->minimumWidth() + layout()->spacing() +
           title.horizontalAdvance(m_title->text()) + margins.right() + 1;
}

void ListEntry::keyPressEvent(QKeyEvent* event) {
    // Return and Enter open the entry as Space does, by the style (`PanelStyle`).
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Home and End reach the first and the last entry of the list this one stands in.
    if (modifiers == Qt::NoModifier && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        if (ListEntry* end = listEnd(event->key() == Qt::Key_End)) {
            // Already at that end: the key is still consumed, but focus stays put.
            if (end != this)
                end->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    QAbstractButton::keyPressEvent(event);
}

// Finds the first or last entry in layout order, or null when the parent has no layout or no
// usable entry.
ListEntry* ListEntry::listEnd(bool last) const {
    const QLayout* column = parentWidget() != nullptr ? parentWidget()->layout() : nullptr;
    if (column == nullptr)
        return nullptr;
    ListEntry* found = nullptr;
    for (int index = 0; index < column->count(); ++index) {
        // Spacers and nested layouts have no widget and headings are no entries, so the cast gives
        // null and they are skipped.
        auto* entry = qobject_cast<ListEntry*>(column->itemAt(index)->widget());
        // isHidden tells whether the entry itself was hidden, so one merely scrolled out of sight
        // still counts. Disabled entries cannot take focus.
        if (entry == nullptr || entry->isHidden() || !entry->isEnabled())
            continue;
        // Overwritten by later matches when the last is wanted; for the first, the loop stops
        // here.
        found = entry;
        if (!last)
            break;
    }
    return found;
}

QSize ListEntry::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    // A minimum height keeps rows even when the font is small: a hint of 30 becomes 36 with a
    // detail line and stays 30 without.
    return {hint.width(), std::max(hint.height(), m_detail ? 36 : 28)};
}

void ListEntry::paintEvent(QPaintEvent*) {
    const bool ring = KeyboardFocus::shows(this);
    // An entry neither selected nor showing the ring leaves its background to whatever lies
    // behind.
    if (!m_selected && !ring)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    if (m_selected)
        painter.fillPath(shape, ViewColors::resolve(this, Palette::accent(), 0.14));
    if (ring) {
        painter.setPen(QPen(ViewColors::resolve(this, Palette::accent(), 0.6), 1));
        // Inset by half a pixel so the one-pixel line is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }
}

ListWell::ListWell(QWidget* parent) : QWidget(parent) {}

// Returns the scroll area and hands the empty widget inside it back through column. The caller
// gives column a layout and fills it; the scroll area owns it.
QScrollArea* ListWell::scrollingColumn(QWidget* parent, QWidget*& column) {
    auto* scroll = new QScrollArea(parent);
    // Tab goes to the entries; the area itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the column follow the width of the area, which is why no horizontal bar is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Viewport and column both stay unfilled so that the panel painted behind them shows through.
    scroll->viewport()->setAutoFillBackground(false);
    column = new QWidget(scroll);
    scroll->setWidget(column);
    // After `setWidget`, which turns the column's background filling on.
    column->setAutoFillBackground(false);
    return scroll;
}

// The well may shrink down to narrowest but never grows past preferred, which is also the width it
// asks for.
void ListWell::setWidths(int narrowest, int preferred) {
    m_preferred = preferred;
    setMinimumWidth(narrowest);
    setMaximumWidth(preferred);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    updateGeometry();
}

QSize ListWell::sizeHint() const {
    const QSize hint = QWidget::sizeHint();
    // Until setWidths gives a positive width, the hint is the usual one; the height is never
    // overridden.
    return m_preferred > 0 ? QSize(m_preferred, hint.height()) : hint;
}

void ListWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, ViewColors::resolve(this, Palette::sidebar()));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(shape);
}

} // namespace quillbrook
