/*
 * Builds the shared parts of the connect forms and handles how they respond to size, mouse and
 * keyboard. The factory functions return widgets without a parent, so the caller has to place them
 * in a layout or parent them. placeVerification() joins a form's fields to its verification column
 * and leaves a helper on the form that rearranges the two as the form is resized or shown. Mouse,
 * keyboard and screen reader all reach a PickerRow's callback through press(), while its highlight
 * is set from outside.
 */
#include "gui/pages/github/ConnectFormControls.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Notice.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/design/keyboard/RovingTabStop.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace quillbrook {

namespace connect_form_controls_detail {

// Text only, in a palette colour resolved for the appearance it is drawn in.
class TextButton : public QPushButton {
public:
    TextButton(const QString& text, ColorPair color, double size)
        : QPushButton(text), m_color(std::move(color)) {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setFont(ViewFonts::system(size));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // It paints itself, without the style's button frame and ring.
        KeyboardRing::add(this, 4);
    }
    QSize sizeHint() const override {
        // The hint follows the text alone, with 4 points of extra width and 6 of height, since no
        // button frame is drawn around it.
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 6};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        // Opacity is the only sign of state here: 0.4 disabled, 0.6 while pressed, otherwise full.
        painter.setPen(ViewColors::resolve(this, m_color, isEnabled() ? (isDown() ? 0.6 : 1.0) : 0.4));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    ColorPair m_color;
};

// Keeps the "Verification" column beside the fields where the form is wide enough for both,
// else under them at their width: in the compact panel, and in a narrow host at any size (the
// catalogue's pane beside its list).
class VerificationPlacement : public QObject {
public:
    // Being a child of the form, the helper is deleted with it and needs no other owner. The first
    // place() gives the column its width without waiting for an event.
    VerificationPlacement(QWidget* form, QBoxLayout* row, QLayout* left, QWidget* column)
        : QObject(form), m_form(form), m_row(row), m_left(left), m_column(column) {
        form->installEventFilter(this);
        place();
    }

protected:
    // Returns false so that the form still handles its own events. A change of the compact setting
    // is picked up at the next resize or show, not at once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place() {
        const int columnWidth = static_cast<int>(Metrics::scaled(240));
        // With fields 300 wide when unwrapped, a spacing of 16 and a column of 240, the two stand
        // side by side from a form width of 556.
        const bool beside = !Metrics::isCompact() && m_form->width() >= WrapLayout::unwrappedWidth(*m_left) +
                                                                            m_row->spacing() + columnWidth;
        const QBoxLayout::Direction direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The row starts out left to right, so without m_placed a form that is wide from the start
        // would return here before its column got a fixed width. Later calls stop here unless the
        // direction flips, so resizes caused by the new arrangement do not repeat the work.
        if (m_row->direction() == direction && m_placed)
            return;
        m_placed = true;
        m_row->setDirection(direction);
        // The stretch acts along the row's direction: side by side the fields take the spare
        // width, while stacked they must not take spare height.
        m_row->setStretchFactor(m_left, beside ? 1 : 0);
        if (beside) {
            m_column->setFixedWidth(columnWidth);
        } else {
            // setFixedWidth() sets both the minimum and the maximum, so both have to be released
            // for the column to follow the form's width.
            m_column->setMinimumWidth(0);
            m_column->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }

    QWidget* m_form;
    QBoxLayout* m_row;
    QLayout* m_left;
    QWidget* m_column;
    bool m_placed = false;
};

} // namespace connect_form_controls_detail

QPushButton* ConnectFormControls::button(const char* key) {
    auto* result = new QPushButton(ViewText::localized(key));
    result->setFont(ViewFonts::system(11));
    // In a dialog, Qt makes buttons auto-default, and one that has the focus would then take
    // Return from the form's real default button.
    result->setAutoDefault(false);
    result->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return result;
}

QPushButton* ConnectFormControls::defaultButton(const char* key) {
    QPushButton* result = button(key);
    result->setDefault(true);
    QFont font = result->font();
    font.setWeight(QFont::DemiBold);
    result->setFont(font);
    return result;
}

QPushButton* ConnectFormControls::borderless(const char* key, double size) {
    return new connect_form_controls_detail::TextButton(ViewText::localized(key), Palette::secondary(), size);
}

QPushButton* ConnectFormControls::link(const char* key, std::function<void()> open) {
    auto* result =
        new connect_form_controls_detail::TextButton(ViewText::localized(key), Palette::accent(), 11);
    // An empty `open` is allowed and makes the click do nothing. The function is stored in the
    // connection and goes away with the button.
    QObject::connect(result, &QPushButton::clicked, result, [open = std::move(open)] {
        if (open)
            open();
    });
    return result;
}

QWidget* ConnectFormControls::draftHoldNote() {
    auto* note = new QWidget;
    auto* layout = new QHBoxLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new SymbolView("pin", 10, Palette::secondary()), 0, Qt::AlignTop);
    auto* text = new ThemedLabel(
        ViewText::localized("The panel stays open while you copy the next value. Esc closes it."),
        ViewFonts::system(10), Palette::secondary());
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return note;
}

// The text last shown is kept as a property on the notice itself, so the caller holds only the
// pointer. That pointer must be null or point to a live notice, as it is deleted here; with no
// text it is left null.
void ConnectFormControls::showNotice(QVBoxLayout* slot, Notice*& shown, const std::optional<QString>& text) {
    const std::optional<QString> current =
        shown ? std::optional<QString>(shown->property("shownText").toString()) : std::nullopt;
    // Also covers no text with no notice, as both sides are then empty.
    if (text == current)
        return;
    delete shown;
    shown = nullptr;
    if (text) {
        shown = new Notice(*text, Tone::warning);
        shown->setProperty("shownText", *text);
        slot->addWidget(shown);
    }
}

// The form must not have a layout yet, since the row is installed as its layout, and `left` must
// not belong to another one. The form ends up owning the fields, the column and everything in it.
void ConnectFormControls::placeVerification(QWidget* form, QLayout* left, QLabel* explanation,
                                            QWidget* checklist) {
    explanation->setWordWrap(true);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    rows->addWidget(new Eyebrow("Verification", "checkmark.shield"));
    rows->addWidget(explanation);
    rows->addWidget(checklist);
    rows->addStretch(1);

    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, form);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addLayout(left, 1);
    row->addWidget(column, 0, Qt::AlignTop);
    // Created last, because setting the stretch of `left` works only once it is in the row.
    new connect_form_controls_detail::VerificationPlacement(form, row, left, column);
}

void ConnectFormControls::setVerifyEnabled(QPushButton* button, bool enabled, QWidget* checklist,
                                           QWidget* explanation) {
    // isHidden() tells whether the checklist itself was hidden, whereas isVisible() would also be
    // false while the whole form is off screen.
    KeyboardHandOff::setEnabled(button, enabled, checklist->isHidden() ? explanation : checklist);
}

void ConnectFormControls::showDisconnecting(QPushButton* button, bool disconnecting) {
    const QString title =
        ViewText::localized(disconnecting ? QStringLiteral("Disconnecting…") : QStringLiteral("Disconnect"));
    if (button->text() != title)
        button->setText(title);
}

void ConnectFormControls::returnInToken(QPushButton* connect, QPushButton* load,
                                        const std::function<void()>& pressDefault) {
    // With both buttons disabled, Return still goes to `pressDefault`, which is called without a
    // check and so must hold a function.
    if (!connect->isEnabled() && load->isEnabled())
        load->click();
    else
        pressDefault();
}

QWidget* ConnectFormControls::listWell(QScrollArea* list) {
    auto* well = new RoundedFill(Palette::field(), 0.6, 8);
    auto* layout = new QVBoxLayout(well);
    layout->setContentsMargins(0, 0, 0, 0);
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the scroll area each fill their own background; both are turned off so that
    // the rounded well shows through.
    list->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    layout->addWidget(list);
    well->setFixedHeight(92);
    return well;
}

RoundedFill::RoundedFill(const ColorPair& color, double opacity, double radius, QWidget* parent)
    : QWidget(parent), m_color(color), m_opacity(opacity), m_radius(radius) {}

// No colour means nothing is painted, which clears the fill without hiding the widget or its
// children.
void RoundedFill::setFill(std::optional<ColorPair> color, double opacity) {
    m_color = std::move(color);
    m_opacity = opacity;
    update();
}

void RoundedFill::paintEvent(QPaintEvent*) {
    if (!m_color)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(shape, ViewColors::resolve(this, *m_color, m_opacity));
}

// `click` may be empty. The screen reader's action captures this row and runs the same press() as
// the mouse and keyboard.
PickerRow::PickerRow(std::function<void()> click, QAccessible::Role role, QWidget* parent)
    : QWidget(parent), m_click(std::move(click)), m_row(new QHBoxLayout(this)) {
    setFixedHeight(22);
    setCursor(Qt::PointingHandCursor);
    // A Tab stop of its own (never taken by a click, which leaves the keyboard where it was).
    setFocusPolicy(Qt::TabFocus);
    AccessibleControl::mark(this, role, [this] { press(); });
    KeyboardRing::add(this, kRadius);
    m_row->setContentsMargins(6, 0, 6, 0);
    m_row->setSpacing(6);
}

void PickerRow::setHighlighted(bool highlighted) {
    // Repeated calls with the same value neither repaint nor touch the accessible state.
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    AccessibleControl::setChosen(this, highlighted);
    update();
}

void PickerRow::press() {
    // The last thing done here: the pick may rebuild the list this row belongs to.
    if (m_click)
        m_click();
}

void PickerRow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || ReturnKey::is(key)) {
        // Accepted before the press, because the callback may delete this row; nothing after
        // press() may touch its members.
        event->accept();
        press();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End) {
        // The arrows step to the row above or below in the same list, stopping at its ends, and
        // Home and End reach its ends, as in every list.
        std::vector<PickerRow*> rows;
        // Only visible PickerRows under the same parent count as the list, so rows nested deeper
        // or hidden are skipped.
        if (parentWidget() != nullptr)
            for (PickerRow* row : parentWidget()->findChildren<PickerRow*>(Qt::FindDirectChildrenOnly))
                if (row->isVisible())
                    rows.push_back(row);
        // findChildren() returns children in the parent's child order, which need not match the
        // screen, so the rows are sorted from top to bottom.
        std::sort(rows.begin(), rows.end(),
                  [](const PickerRow* a, const PickerRow* b) { return a->y() < b->y(); });
        RovingTabStop list(parentWidget());
        list.setMembers(std::vector<QWidget*>(rows.begin(), rows.end()));
        if (QWidget* target = list.target(this, key, false)) {
            // When the target is this row, the focus stays but the key is still accepted, so it
            // does not travel on to a scroll area around the list. Without a target the base class
            // gets the key.
            if (target != this)
                target->setFocus(Qt::TabFocusReason);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PickerRow::paintEvent(QPaintEvent*) {
    // A row that is not chosen paints nothing, leaving the background behind it in view.
    if (!m_highlighted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::resolve(this, Palette::accent(), 0.10));
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void PickerRow::mouseReleaseEvent(QMouseEvent* event) {
    // Acting on release lets the user cancel by dragging off the row first. As with the keys,
    // press() has to stay the last step.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

} // namespace quillbrook
