#pragma once

namespace quillbrook {

// Where the notch alert's text sits over time. A text that fits slides in from the right edge of
// its box to the middle in half a second; a longer one scrolls through once, right to left, in
// 5.7 seconds, then stays out of sight.
class NotchAlertMotion {
public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kScrollSeconds = 5.7;

    // `viewWidth` is the alert view's width, `textWidth` the measured width of the text.
    NotchAlertMotion(double viewWidth, double textWidth);

    double available() const { return m_available; }
    // The text's width plus 4 points.
    double textWidth() const { return m_textWidth; }
    bool fits() const { return m_fits; }
    // The text's offset in its box, `elapsed` seconds after the alert went up (negative before).
    double offset(double elapsed) const;
    // True once the text no longer moves.
    bool settled(double elapsed) const;

private:
    double m_available;
    double m_textWidth;
    bool m_fits;
};

} // namespace quillbrook
