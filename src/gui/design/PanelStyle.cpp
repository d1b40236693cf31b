#include "gui/design/PanelStyle.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleScrollArea.h"
#include "gui/design/AccessibleStandIn.h"
#include "gui/design/FieldWell.h"
#include "gui/design/MarkLimitValidator.h"
#include "gui/design/SecondPress.h"
#include "gui/design/ValueWheel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/InputOrder.h"
#include "gui/design/keyboard/KeyRepeat.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace quillbrook {

namespace panel_style_detail {

// Whether the control drawn shows the keyboard's ring: the rule every control follows, or, for a
// drawing made for no widget, the window's keyboard mark.
bool ringShown(const QStyleOption* option, const QWidget* widget) {
    if ((option->state & QStyle::State_HasFocus) == 0)
        return false;
    if (widget != nullptr)
        return KeyboardFocus::shows(widget);
    return (option->state & QStyle::State_KeyboardFocusChange) != 0;
}

constexpr int kSliderMinimum = 24;
constexpr double kSliderInset = 2;
constexpr double kCheckBoxRadius = 3;
constexpr double kButtonRadius = 5;
// Fusion draws a push button's frame one pixel wide, at the button's edge.
constexpr int kButtonFrame = 1;
// The keyboard's ring lies this far inside a framed button's edge, clear of its frame (which a
// default button and a chosen segment draw in the accent too); on a flat one it is the edge.
constexpr double kFramedRingInset = 2;
constexpr double kFieldRingRadius = 6;
// Set on a line field whose caret is kept within its text.
constexpr const char* kCaretKept = "quillbrookCaretKept";

QColor pick(const QPalette& palette, const ColorPair& pair, double opacity = 1.0) {
    return ViewColors::withOpacity(pair.resolve(ViewColors::appearance(palette)), opacity);
}

bool enabled(const QStyleOption* option) {
    return (option->state & QStyle::State_Enabled) != 0;
}

// The slider's length and place along the groove, the arrow buttons left out.
QRect sliderRect(const QStyleOptionSlider& bar) {
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    const int range = bar.maximum - bar.minimum;
    int sliderLength = length;
    if (range > 0) {
        const qint64 span = static_cast<qint64>(bar.pageStep) * length / (range + bar.pageStep);
        sliderLength = std::clamp(static_cast<int>(span), std::min(kSliderMinimum, length), length);
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - sliderLength, bar.upsideDown);
    return horizontal ? QRect(bar.rect.left() + start, bar.rect.top(), sliderLength, bar.rect.height())
                      : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), sliderLength);
}

} // namespace panel_style_detail

PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void PanelStyle::install() {
    if (qobject_cast<PanelStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new PanelStyle);
    // The pointer's and the keys' rules that hold for every control, as the style does.
    ValueWheel::install();
    SecondPress::install();
    KeyRepeat::install();
    // After the repeat rule, so it sees the keys before that rule hands them on.
    InputOrder::install();
    // And how every scroll area reads to a screen reader, whatever changes between two questions.
    AccessibleScrollArea::install();
    // And a widget standing in for another's focus (a viewport) is not heard as focused too.
    AccessibleStandIn::install();
}

int PanelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return panel_style_detail::kSliderMinimum;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int PanelStyle::buttonWidthFor(const QFontMetrics& metrics, const QString& title) {
    return metrics.size(Qt::TextShowMnemonic, title).width() +
           2 * (kButtonTitleRoom + panel_style_detail::kButtonFrame);
}

QSize PanelStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                   const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (type == CT_PushButton && button != nullptr && !button->text.isEmpty() &&
        (button->features & QStyleOptionButton::Flat) == 0) {
        // The contents are the title and the icon beside it; the frame and the room go around them.
        size.setWidth(std::max(size.width(), contentsSize.width() +
                                                 2 * (kButtonTitleRoom + panel_style_detail::kButtonFrame)));
    }
    return size;
}

int PanelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ScrollBar_ContextMenu:
        // Its menu would run a nested event loop inside the panel.
        return 0;
    case SH_ComboBox_Popup:
        // A combo box's list drops down in the box's own palette (the panel's appearance), not in
        // a menu's, which is the application's.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect PanelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect slider = panel_style_detail::sliderRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (subControl) {
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(bar->rect.topLeft(), QPoint(slider.left() - 1, bar->rect.bottom()))
                          : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), slider.top() - 1));
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(QPoint(slider.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                          : QRect(QPoint(bar->rect.left(), slider.bottom() + 1), bar->rect.bottomRight());
    default:
        // No arrow buttons, no first and last buttons.
        return {};
    }
}

void PanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    using namespace panel_style_detail;
    if (bar->maximum <= bar->minimum)
        return;
    // A clear groove and a rounded handle, stronger under the pointer or while dragged.
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) != 0 &&
                        (bar->state & (State_MouseOver | State_Sunken)) != 0;
    const QRectF handle =
        QRectF(sliderRect(*bar)).adjusted(kSliderInset, kSliderInset, -kSliderInset, -kSliderInset);
    const double radius = std::min(handle.width(), handle.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(pick(bar->palette, Palette::secondary(), active ? 0.7 : 0.4));
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

void PanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    using namespace panel_style_detail;
    const double dim = enabled(option) ? 1.0 : ViewColors::kDisabledOpacity;
    switch (element) {
    case PE_IndicatorCheckBox: {
        // The box shows in both appearances; ticked, it takes the accent.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool on = (option->state & State_On) != 0;
        const bool partial = (option->state & State_NoChange) != 0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (on || partial) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(pick(option->palette, Palette::accent(), dim));
            painter->drawRoundedRect(box, kCheckBoxRadius, kCheckBoxRadius);
            QPen mark(ViewColors::withOpacity(option->palette.color(QPalette::Window), dim), 1.6);
            mark.setCapStyle(Qt::RoundCap);
            mark.setJoinStyle(Qt::RoundJoin);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            const QRectF inner = box.adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22,
                                              -box.height() * 0.22);
            if (partial) {
                painter->drawLine(QPointF(inner.left(), inner.center().y()),
                                  QPointF(inner.right(), inner.center().y()));
            } else {
                QPainterPath tick;
                tick.moveTo(inner.left(), inner.top() + inner.height() * 0.55);
                tick.lineTo(inner.left() + inner.width() * 0.38, inner.bottom());
                tick.lineTo(inner.right(), inner.top());
                painter->drawPath(tick);
            }
        } else {
            painter->setBrush(pick(option->palette, Palette::field(), dim));
            painter->setPen(QPen(pick(option->palette, Palette::secondary(), 0.7 * dim), 1));
            painter->drawRoundedRect(box, kCheckBoxRadius, kCheckBoxRadius);
        }
        if (panel_style_detail::ringShown(option, widget)) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(pick(option->palette, Palette::accent(), 0.6), 1.5));
            painter->drawRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), kCheckBoxRadius + 1,
                                     kCheckBoxRadius + 1);
        }
        painter->restore();
        return;
    }
    case PE_PanelButtonCommand:
        if ((option->state & State_On) != 0) {
            // The chosen segment of a picker, or a toggle that is on: the accent's tint.
            const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setBrush(pick(option->palette, Palette::card()));
            painter->setPen(Qt::NoPen);
            painter->drawRoundedRect(frame, kButtonRadius, kButtonRadius);
            painter->setBrush(pick(option->palette, Palette::accent(), 0.28 * dim));
            painter->setPen(QPen(pick(option->palette, Palette::accent(), 0.85 * dim), 1));
            painter->drawRoundedRect(frame, kButtonRadius, kButtonRadius);
            painter->restore();
            return;
        }
        break;
    case PE_PanelLineEdit: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A framed field shows the keyboard by Fusion's focus outline, one in a well by the well's
        // ring; a field with neither (a title typed in place, a find field) draws the ring itself.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const QWidget* holder = widget != nullptr ? widget->parentWidget() : nullptr;
        if (frame != nullptr && frame->lineWidth == 0 && (option->state & State_HasFocus) != 0 &&
            qobject_cast<const QLineEdit*>(widget) != nullptr && holder != nullptr &&
            qobject_cast<const FieldWell*>(holder) == nullptr &&
            qobject_cast<const QComboBox*>(holder) == nullptr &&
            qobject_cast<const QAbstractSpinBox*>(holder) == nullptr)
            KeyboardFocus::paintRing(*painter, option->palette, QRectF(option->rect), kFieldRingRadius);
        return;
    }
    case PE_PanelTipLabel: {
        const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(option->rect, option->palette.color(QPalette::ToolTipBase));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(pick(option->palette, Palette::stroke()), 1));
        painter->drawRect(frame);
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PanelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    using namespace panel_style_detail;
    // One mark of the keyboard for every push button: the ring, by the rule every control follows
    // (`KeyboardFocus::shows`). Fusion's own marks are left out: none on a flat button, and on a
    // framed one the outline a default button has always.
    const bool ring = ringShown(option, widget);
    QStyleOptionButton plain = *button;
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    if (!ring)
        return;
    const bool flat = (button->features & QStyleOptionButton::Flat) != 0 &&
                      (button->state & (State_On | State_Sunken)) == 0;
    const double inset = flat ? 0 : kFramedRingInset;
    KeyboardFocus::paintRing(*painter, button->palette,
                             QRectF(button->rect).adjusted(inset, inset, -inset, -inset),
                             std::max(1.0, kButtonRadius - inset));
}

void PanelStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // The handle brightens under the pointer.
    if (qobject_cast<QScrollBar*>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover, true);
    if (qobject_cast<QAbstractButton*>(widget) != nullptr)
        widget->installEventFilter(this);
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        MarkLimitValidator::keep(*field);
        // Qt's line field brings the caret back one place past the text on a redo after a caret
        // move (also where the caret's place stays and the text shrinks), and the next key pads the
        // text with a space: the caret stays within the text.
        if (!field->property(panel_style_detail::kCaretKept).toBool()) {
            field->setProperty(panel_style_detail::kCaretKept, true);
            const auto within = [field] {
                if (field->cursorPosition() > field->text().size())
                    field->setCursorPosition(static_cast<int>(field->text().size()));
            };
            connect(field, &QLineEdit::cursorPositionChanged, field, within);
            connect(field, &QLineEdit::textChanged, field, within);
        }
    }
    // A menu is a window of its own, which takes the application's palette rather than that of
    // the panel it opens from: it follows the widget that owns it (the panel's appearance), now
    // and when that changes, unless it was given a palette of its own.
    if (qobject_cast<QMenu*>(widget) != nullptr && widget->parentWidget() != nullptr &&
        !widget->testAttribute(Qt::WA_WindowPropagation)) {
        widget->setAttribute(Qt::WA_WindowPropagation);
        if (!widget->testAttribute(Qt::WA_SetPalette))
            widget->setPalette(QPalette());
    }
}

void PanelStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QAbstractButton*>(widget) != nullptr)
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool PanelStyle::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter presses the focused button once, here, before Qt's own handling (a default
    // push button's) could press it again. A checkable button (a picker's segment, a switch) and
    // a choice of a set (a swatch, a provider's tab) are not pressed: Return there goes on to what
    // holds them.
    if (event->type() != QEvent::KeyPress)
        return QProxyStyle::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const bool returnKey = ReturnKey::is(*key);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (button == nullptr || !returnKey || modifiers != Qt::NoModifier || !button->isEnabled() ||
        !button->hasFocus() || button->isCheckable() || AccessibleControl::isChoice(button))
        return QProxyStyle::eventFilter(watched, event);
    // A Return held down presses once: its repeats press nothing.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace quillbrook
