#pragma once

#include <QProxyStyle>

class QFontMetrics;

namespace quillbrook {

// The application's widget style: Qt's Fusion, whatever the desktop's own style is, with the kit's
// look where Fusion's would hide state or look foreign on the panel:
// - scroll bars are thin, without arrow buttons, a rounded handle on a clear groove, and appear
//   only when the content overflows (the scroll areas ask for them as needed);
// - a checkbox always shows its box, outlined in the secondary text colour, ticked in the accent;
// - a framed push button with a title asks for `kButtonTitleRoom` between its title and its frame
//   on either side (Fusion's own hint leaves about 3 px, so the title touched the frame wherever a
//   layout gave the button no more than it asked for);
// - a checked push button (a segment of a segmented picker, a toggle) is filled with the accent's
//   tint and outlined in the accent, so the chosen segment stands out in both appearances;
// - a push button of any kind (framed, flat, default, checked) holding the keyboard that a key
//   brought shows the keyboard's ring (`KeyboardFocus`) and nothing else marks the focus: Fusion
//   marks a flat button not at all and a focused framed one as it marks a default one, so neither
//   told where the keyboard was;
// - a text field without a frame of its own or a well round it (`FieldWell`, which draws the ring
//   itself) shows the keyboard's ring while it has the focus, as a framed one shows Fusion's focus
//   outline: a caret alone does not tell where the keyboard is;
// - a tooltip is a card: the card colour, the stroke colour as its border;
// - menus and combo box lists take the palette of the widget they open from, so they are dark on
//   the dark panel;
// - Return or Enter on a focused button of any kind (a push button, the header's icon buttons, a
//   list's entry) presses it once, as Space does (outside a dialog Qt leaves Return to whatever
//   holds the button, which pressed another one); a checkable one (a picker's segment, a switch)
//   and a choice of a set (`AccessibleControl`'s radio buttons) leave it to what holds them;
// - a line field keeps every character within the marks limit (`MarkLimitValidator`), so a paste
//   of one letter with thousands of marks never costs it seconds to lay out.
// Colours come from the palette the shell gives the panel (`ViewColors::panelPalette`) and from the
// accent of the moment, so they follow the appearance and the accent without a rebuild.
class PanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    PanelStyle();

    // Makes this the application's style (once; later calls do nothing), with the rules of the
    // wheel (`ValueWheel`) and of a double-click's second press (`SecondPress`), and every scroll
    // area's interface for screen readers (`AccessibleScrollArea`).
    static void install();

    static constexpr int kScrollBarExtent = 8;
    // The room a framed push button keeps between its title (and icon) and its frame on either side.
    static constexpr int kButtonTitleRoom = 8;

    // The width a framed push button whose font has `metrics` needs for `title` and its room on
    // either side: what the style asks for, without Fusion's least width for any titled button.
    static int buttonWidthFor(const QFontMetrics& metrics, const QString& title);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillbrook
