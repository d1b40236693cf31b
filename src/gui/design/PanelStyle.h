#pragma once

#include <QProxyStyle>

namespace quillbrook {

// The application's widget style: Qt's Fusion, whatever the desktop's own style is, with the kit's
// look where Fusion's would hide state or look foreign on the panel:
// - scroll bars are thin, without arrow buttons, a rounded handle on a clear groove, and appear
//   only when the content overflows (the scroll areas ask for them as needed);
// - a checkbox always shows its box, outlined in the secondary text colour, ticked in the accent;
// - a checked push button (a segment of a segmented picker, a toggle) is filled with the accent's
//   tint and outlined in the accent, so the chosen segment stands out in both appearances;
// - a tooltip is a card: the card colour, the stroke colour as its border;
// - Return or Enter on a focused push button (not a picker's segment) presses it, as Space does
//   (outside a dialog Qt leaves Return to whatever holds the button, which pressed another one).
// Colours come from the palette the shell gives the panel (`ViewColors::panelPalette`) and from the
// accent of the moment, so they follow the appearance and the accent without a rebuild.
class PanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    PanelStyle();

    // Makes this the application's style (once; later calls do nothing).
    static void install();

    static constexpr int kScrollBarExtent = 8;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillbrook
