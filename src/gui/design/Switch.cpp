/*
 * Paints a checkable button as a capsule with a round knob. The on/off value is the checked state
 * that QAbstractButton keeps and toggles itself, so there is no second copy to hold in step.
 * Painting goes from back to front: capsule, keyboard ring, knob shadow, knob.
 */
#include "gui/design/Switch.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QPainter>
#include <QPainterPath>

namespace quillbrook {

Switch::Switch(const QString& label, bool isOn, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setChecked(isOn);
    setAccessibleName(ViewText::localized(label));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    KeyboardRing::follow();
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in whatever size the widget has: at its hint of 32 by 21 the capsule starts at (3,
    // 3), which leaves kRingRoom on each side.
    const QRectF track =
        QRectF(0, 0, kWidth, kHeight).translated((width() - kWidth) / 2.0, (height() - kHeight) / 2.0);
    QPainterPath capsule;
    capsule.addRoundedRect(track, kHeight / 2.0, kHeight / 2.0);
    const double dim = isEnabled() ? 1.0 : ViewColors::kDisabledOpacity;
    const QColor fill = isChecked() ? ViewColors::resolve(this, Palette::accent(), dim)
                                    : ViewColors::resolve(this, Palette::secondary(), 0.35 * dim);
    painter.fillPath(capsule, fill);
    // Around the capsule, clear of it, so it shows on a switch that is on as on one that is off.
    if (KeyboardFocus::shows(this)) {
        const QRectF around = track.adjusted(-kRingRoom, -kRingRoom, kRingRoom, kRingRoom);
        KeyboardFocus::paintRing(painter, this, around, around.height() / 2 - 1);
    }
    const double knob = kHeight - 3.0;
    // The knob, 12 across, keeps 1.5 from the capsule's edge: with the track from 3 to 29 its left
    // side is at 4.5 when off and 15.5 when on.
    const double x = isChecked() ? track.right() - 1.5 - knob : track.left() + 1.5;
    const QRectF knobRect(x, track.top() + 1.5, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}

} // namespace quillbrook
