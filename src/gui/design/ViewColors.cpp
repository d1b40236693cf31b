/*
 * Turns colour pairs into concrete colours by reading light or dark from a widget's palette, and
 * builds the panel palette for a given appearance. Field and button text colours are written into
 * the widget's own palette, where they would go stale on a change of appearance, so a child object
 * filters the widget's events and writes them again on a palette change. Setting a palette raises
 * that same event, so both paths set it only when it differs, which ends the recursion.
 */
#include "gui/design/ViewColors.h"

#include "app/design/Palette.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace quillbrook {

namespace view_colors_detail {

// Sets a field's colours again when its inherited palette changes (another appearance).
class FieldColors : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange)
            ViewColors::applyFieldColors(static_cast<QWidget*>(watched));
        return false;
    }
};

// Holds a button's text colour pair and resolves it again when its inherited palette changes.
class ButtonTone : public QObject {
public:
    // The button owns this object, so the filter lives as long as the button does. The pair is
    // only stored here; the colour first reaches the palette through `setPair`.
    ButtonTone(QWidget* button, const ColorPair& pair) : QObject(button), m_button(button), m_pair(pair) {
        // `setButtonTone` finds the object by this name; without it each call would add another
        // filter.
        setObjectName(QStringLiteral("quillbrookButtonTone"));
        button->installEventFilter(this);
    }

    void setPair(const ColorPair& pair) {
        m_pair = pair;
        apply();
    }

    void apply() {
        QPalette palette = m_button->palette();
        ViewColors::setButtonText(palette, ViewColors::resolve(m_button, m_pair));
        if (palette != m_button->palette())
            m_button->setPalette(palette);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_button && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    QWidget* m_button;
    ColorPair m_pair;
};

// Text on `fill` (the accent behind a selection): black or white, whichever stands out more, which
// is at least 4.5:1 whatever the fill.
QColor textOn(const QColor& fill) {
    // Undoes the sRGB curve, since the contrast formula needs linear light.
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double level =
        0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) + 0.0722 * linear(fill.blueF());
    // The two ratios multiply to 21, so the larger is at least the root of 21, about 4.58. A level
    // of 0.2 gives 5 on black and 4.2 on white, so black wins.
    const double onBlack = (level + 0.05) / 0.05;
    const double onWhite = 1.05 / (level + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace view_colors_detail

Appearance ViewColors::appearance(const QWidget* widget) {
    if (widget == nullptr)
        return Appearance::Light;
    return appearance(widget->palette());
}

Appearance ViewColors::appearance(const QPalette& palette) {
    // Lightness runs from 0 to 255: 127 counts as dark, 128 as light. Only the Window role
    // decides, so a widget with its own Window colour resolves pairs by that colour.
    return palette.color(QPalette::Window).lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

QColor ViewColors::resolve(const QWidget* widget, const ColorPair& pair, double opacity) {
    return withOpacity(pair.resolve(appearance(widget)), opacity);
}

QPalette ViewColors::panelPalette(Appearance appearance) {
    const auto pick = [appearance](const ColorPair& pair) { return pair.resolve(appearance); };
    QPalette palette;
    const QColor primary = pick(Palette::primary());
    const QColor dimmed = withOpacity(primary, kDisabledOpacity);
    palette.setColor(QPalette::Window, pick(Palette::background()));
    palette.setColor(QPalette::Base, pick(Palette::field()));
    palette.setColor(QPalette::AlternateBase, pick(Palette::card()));
    palette.setColor(QPalette::Button, pick(Palette::card()));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, primary);
        palette.setColor(QPalette::Inactive, role, primary);
        palette.setColor(QPalette::Disabled, role, dimmed);
    }
    setButtonText(palette, primary);
    palette.setColor(QPalette::PlaceholderText, withOpacity(pick(Palette::secondary()), kPlaceholderOpacity));
    palette.setColor(QPalette::Highlight, pick(Palette::accent()));
    // Derived from the same accent as Highlight, so the two must change together.
    palette.setColor(QPalette::HighlightedText, view_colors_detail::textOn(pick(Palette::accent())));
    palette.setColor(QPalette::ToolTipBase, pick(Palette::card()));
    palette.setColor(QPalette::ToolTipText, primary);
    return palette;
}

void ViewColors::setButtonText(QPalette& palette, const QColor& color) {
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, withOpacity(color, kDisabledOpacity));
}

void ViewColors::setButtonTone(QWidget* button, const ColorPair& pair) {
    auto* tone = button->findChild<view_colors_detail::ButtonTone*>(QStringLiteral("quillbrookButtonTone"),
                                                                    Qt::FindDirectChildrenOnly);
    if (tone == nullptr)
        tone = new view_colors_detail::ButtonTone(button, pair);
    // Needed for a new tone as well as a found one, because this is what applies the colour.
    tone->setPair(pair);
}

void ViewColors::applyFieldColors(QWidget* editor) {
    const QString follower = QStringLiteral("quillbrookFieldColors");
    // The filter calls back into this method, so the name check keeps it to one follower per
    // editor.
    if (editor->findChild<QObject*>(follower, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* colors = new view_colors_detail::FieldColors(editor);
        colors->setObjectName(follower);
        editor->installEventFilter(colors);
    }
    // Starts from the current palette and leaves Window alone, so `resolve` reads the same
    // appearance before and after.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, resolve(editor, Palette::primary()));
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     resolve(editor, Palette::primary(), kDisabledOpacity));
    palette.setColor(QPalette::PlaceholderText, resolve(editor, Palette::secondary(), kPlaceholderOpacity));
    if (palette != editor->palette())
        editor->setPalette(palette);
}

QColor ViewColors::withOpacity(QColor color, double opacity) {
    // Scales the alpha the colour already has: 0.5 at opacity 0.5 gives 0.25, so applying it twice
    // fades twice.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace quillbrook
