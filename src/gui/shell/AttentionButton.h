#pragma once

#include "app/design/Tone.h"

#include <QAbstractButton>

namespace quillbrook {

// The header's shortcut to what needs attention: a warning symbol and the attention line on a
// capsule tinted in the failure or warning colour. The text is shown as given, never as markup.
// Where the header has no room for it, the capsule shows its symbol alone; the text is then its
// tooltip, and stays its accessible name.
class AttentionButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double kFontSize = 10;
    static constexpr int kHorizontalPadding = 8;
    static constexpr int kVerticalPadding = 4;
    static constexpr double kFillOpacity = 0.12;

    explicit AttentionButton(QWidget* parent = nullptr);

    void set(const QString& text, Tone tone);
    Tone tone() const { return m_tone; }

    // Whether the capsule shows its text beside the symbol (the default).
    void setTextShown(bool shown);
    bool textShown() const { return m_textShown; }
    // The capsule's width with and without its text.
    int widthWithText() const;
    int widthWithoutText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    QFont textFont() const;
    double symbolSize() const;

    Tone m_tone = Tone::warning;
    bool m_textShown = true;
};

} // namespace quillbrook
