/*
 * Draws the bar's status dot, label and project name itself and leaves the mascot, glyph and alert
 * to child widgets. `render` is the one way in for new content: it copies what the presenter
 * derives from the state, creates or deletes the children to match, then places them and asks for
 * a repaint. All geometry is worked out on demand from those stored values and the widget's
 * current width, so placing and painting agree without a cached layout. Clicks and menu requests
 * change nothing here; they go out through `onToggle` and `contextMenu`, and a changed state comes
 * back through `render`.
 */
#include "gui/shell/CompactBar.h"

#include "app/design/AccentChoice.h"
#include "app/design/Palette.h"
#include "app/design/Tone.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/Announcer.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/mascot/MascotWing.h"
#include "gui/mascot/NotchAlertView.h"
#include "gui/media/NotchGlyph.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillbrook {
namespace compact_bar_detail {

constexpr double kDot = CompactBarPresenter::kDotSize;
constexpr double kSpacing = CompactBarPresenter::kSpacing;

} // namespace compact_bar_detail

CompactBar::CompactBar(Sources sources, QWidget* parent) : QWidget(parent), m_sources(std::move(sources)) {
    // Both the mascot and the alert view are handed this clock, so an empty one is replaced before
    // either can be created.
    if (!m_sources.clock)
        m_sources.clock = [] { return currentDate(); };
    // `paintEvent` fills no background, so what lies behind the bar shows around the dot and the
    // texts.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // A screen reader's press does what a click does: open or close the panel.
    AccessibleControl::mark(this, QAccessible::Button, [this] {
        if (onToggle)
            onToggle();
    });
}

QColor CompactBar::dotColor(CompactBarPresenter::Dot dot) {
    switch (dot) {
    case CompactBarPresenter::Dot::failure:
        return notchToneColor(Tone::failure);
    case CompactBarPresenter::Dot::attention:
        return notchToneColor(Tone::warning);
    case CompactBarPresenter::Dot::connected:
        return notchToneColor(Tone::accent);
    case CompactBarPresenter::Dot::idle:
        break;
    }
    // The dark variant is taken directly, not resolved for the widget as the label's colour is,
    // because the bar is black in every appearance.
    return Palette::onNotchFaint().dark;
}

// Used both to measure the label in `wings` and `dotRect` and to paint it; a different font in one
// of them would cut the text or misplace the dot.
QFont CompactBar::labelFont() const {
    return ViewFonts::system(kLabelFont, QFont::Medium);
}

QFont CompactBar::nameFont() const {
    return ViewFonts::system(kNameFont, QFont::DemiBold);
}

// `state.hasAlert` hides the dot and label while `alert` creates the alert view, so the caller
// must pass the two in agreement. `m_expanded` is set first because the padding and the mascot and
// alert widths below depend on it.
void CompactBar::render(const CompactBarPresenter::State& state, double cameraWidth, bool mascotEnabled,
                        const std::optional<NotchAlert>& alert) {
    m_expanded = state.expanded;
    m_cameraWidth = cameraWidth;
    m_dot = CompactBarPresenter::dot(state);
    m_label = QString::fromStdString(CompactBarPresenter::label(state));
    m_projectName = QString::fromStdString(state.projectName);
    m_showsStatus = CompactBarPresenter::showsStatus(state);
    setToolTip(ViewText::plainToolTip(QString::fromStdString(CompactBarPresenter::toolTip(state))));
    AccessibleName::set(this, QString::fromStdString(CompactBarPresenter::accessibleName(state)));

    // The mascot or the glyph: only one exists at a time, so a hidden one costs no timer.
    if (mascotEnabled && m_mascot == nullptr && m_sources.mascot != nullptr &&
        m_sources.scheduler != nullptr) {
        // Deleted at once and set to null: `wings`, `placeChildren` and `paintEvent` tell from
        // these pointers what the left wing holds.
        delete m_glyph;
        m_glyph = nullptr;
        m_mascot = new MascotWing(*m_sources.mascot, *m_sources.scheduler, m_sources.clock,
                                  CompactBarPresenter::mascotWidth(m_expanded), this);
        m_mascot->show();
    } else if (!mascotEnabled && m_glyph == nullptr) {
        delete m_mascot;
        m_mascot = nullptr;
        m_glyph = new NotchGlyph(this);
        m_glyph->setForeground(Accent::onNotch(Palette::accentChoice()));
        if (m_sources.media != nullptr)
            m_glyph->bind(*m_sources.media);
        m_glyph->show();
    }
    if (m_mascot != nullptr)
        m_mascot->setWingWidth(CompactBarPresenter::mascotWidth(m_expanded));
    if (m_glyph != nullptr)
        m_glyph->setForeground(Accent::onNotch(Palette::accentChoice()));

    if (alert) {
        // The alert is heard as well as seen: with desktop notifications off (the default) it is
        // the only word a screen-reader user gets of a finished focus session or a failed deploy.
        if (m_alert == nullptr || m_alert->alert().text != alert->text)
            Announcer::announce(this, QString::fromStdString(alert->text));
        // The announcement above compares with the text still shown, so it has to come before
        // `setAlert` replaces it. The width is passed on even for an unchanged alert, since
        // opening the panel takes it from 75 to 260.
        const double width = CompactBarPresenter::alertWidth(m_expanded);
        if (m_alert == nullptr) {
            m_alert = new NotchAlertView(*alert, width, m_sources.clock, this);
            m_alert->show();
        } else {
            if (!(m_alert->alert() == *alert))
                m_alert->setAlert(*alert);
            m_alert->setViewWidth(width);
        }
    } else if (m_alert != nullptr) {
        delete m_alert;
        m_alert = nullptr;
    }
    // New content can change the wings while the bar keeps its size, and then no resize event
    // would place the children.
    placeChildren();
    update();
}

CompactBarPresenter::Wings CompactBar::wings() const {
    using namespace compact_bar_detail;
    // What the left wing holds: the mascot (at its own width) or the glyph, then the name.
    double left = 0;
    if (m_mascot != nullptr)
        left = CompactBarPresenter::mascotWidth(m_expanded);
    else if (m_glyph != nullptr)
        left = m_glyph->sizeHint().width();
    if (m_expanded && !m_projectName.isEmpty())
        left += kSpacing + QFontMetricsF(nameFont()).horizontalAdvance(m_projectName);
    // The right: the alert in the place of the dot and its text.
    double right = 0;
    if (m_alert != nullptr)
        right = CompactBarPresenter::alertWidth(m_expanded);
    else if (m_showsStatus)
        right =
            kDot + (m_label.isEmpty() ? 0 : kSpacing + QFontMetricsF(labelFont()).horizontalAdvance(m_label));
    // The needs are rounded up so that a fraction of a point does not cut a text. Example: a
    // closed bar 400 wide has 388 inside its padding; with a camera gap of 200 each half is 94.
    // The mascot needs 75, and a label 103.4 wide needs 6 + 5 + 103.4, rounded up to 115. The
    // right wing borrows 21 from the gap, giving wings of 94 and 115.
    return CompactBarPresenter::wings(width() - 2 * padding(), m_cameraWidth, std::ceil(left),
                                      std::ceil(right));
}

QRectF CompactBar::leftWing() const {
    return {padding(), 0, wings().left, static_cast<double>(height())};
}

QRectF CompactBar::rightWing() const {
    const double wing = wings().right;
    return {width() - padding() - wing, 0, wing, static_cast<double>(height())};
}

QRectF CompactBar::dotRect() const {
    const QRectF wing = rightWing();
    // The label counts only as far as the wing has room after the dot and the spacing, so the dot
    // stays inside the wing when `paintEvent` shortens the text.
    const double textWidth =
        m_label.isEmpty()
            ? 0
            : std::min(
                  QFontMetricsF(labelFont()).horizontalAdvance(m_label),
                  std::max(wing.width() - compact_bar_detail::kDot - compact_bar_detail::kSpacing, 0.0)) +
                  compact_bar_detail::kSpacing;
    const double content = compact_bar_detail::kDot + textWidth;
    // Open, dot and text end at the wing's right edge; closed, they are centred as one block. With
    // a closed wing of 94 and a label of 60 the block is 6 + 5 + 60 = 71 wide, so the dot starts
    // 35.5 left of the centre.
    const double left = m_expanded ? wing.right() - content : wing.center().x() - content / 2;
    return {left, wing.center().y() - compact_bar_detail::kDot / 2, compact_bar_detail::kDot,
            compact_bar_detail::kDot};
}

void CompactBar::placeChildren() {
    const QRectF left = leftWing();
    if (m_mascot != nullptr) {
        // In a wing too narrow for it the mascot is cut to the wing, so it does not reach into the
        // camera gap.
        const double width = std::min(m_mascot->wingWidth(), left.width());
        m_mascot->setGeometry(
            QRectF(left.left(), (height() - MascotWing::kHeight) / 2.0, width, MascotWing::kHeight).toRect());
    }
    if (m_glyph != nullptr) {
        const QSize size = m_glyph->sizeHint();
        m_glyph->setGeometry(
            QRectF(QPointF(left.left(), (height() - size.height()) / 2.0), QSizeF(size)).toRect());
    }
    if (m_alert != nullptr) {
        const QRectF right = rightWing();
        const double width = std::min(CompactBarPresenter::alertWidth(m_expanded), right.width());
        const double x = m_expanded ? right.right() - width : right.center().x() - width / 2;
        // The alert view has a height of its own: centred, its dot and text line up with the
        // mascot and the status dot.
        const double alertHeight = m_alert->height();
        m_alert->setGeometry(QRectF(x, (height() - alertHeight) / 2, width, alertHeight).toRect());
    }
}

void CompactBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void CompactBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    if (m_expanded && !m_projectName.isEmpty()) {
        const QRectF left = leftWing();
        // The name starts after the child's actual geometry. `QRect::right()` is the last pixel
        // inside, hence the + 1: an open mascot at 22, 34 wide, has its right at 55, so the name
        // starts at 56 + 5 = 61.
        double start = left.left();
        if (m_mascot != nullptr)
            start = m_mascot->geometry().right() + 1 + compact_bar_detail::kSpacing;
        else if (m_glyph != nullptr)
            start = m_glyph->geometry().right() + 1 + compact_bar_detail::kSpacing;
        const QRectF name(start, 0, std::max(left.right() - start, 0.0), height());
        painter.setFont(nameFont());
        painter.setPen(Accent::onNotch(Palette::accentChoice()));
        const QString shown =
            QFontMetricsF(nameFont()).elidedText(m_projectName, Qt::ElideRight, name.width());
        painter.drawText(name, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }

    if (!m_showsStatus)
        return;
    const QRectF dot = dotRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor(m_dot));
    painter.drawEllipse(dot);
    if (m_label.isEmpty())
        return;
    // The text may run to the end of the wing, not just its measured width; the lower bound of 0
    // covers a wing narrower than dot and spacing.
    const QRectF text(dot.right() + compact_bar_detail::kSpacing, 0,
                      std::max(rightWing().right() - dot.right() - compact_bar_detail::kSpacing, 0.0),
                      height());
    painter.setFont(labelFont());
    painter.setPen(ViewColors::resolve(this, Palette::onNotch()));
    const QString shown = QFontMetricsF(labelFont()).elidedText(m_label, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

void CompactBar::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts on release and only inside the bar, so dragging off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        if (onToggle)
            onToggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CompactBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu ? contextMenu() : nullptr;
    if (menu == nullptr || menu->isEmpty()) {
        // Ignored, the event goes on to the parent widget.
        event->ignore();
        return;
    }
    // `popup` returns while the menu is still open, so the menu's owner must keep it alive after
    // this call.
    menu->popup(event->globalPos());
}

} // namespace quillbrook
