#pragma once

#include <QEasingCurve>

namespace quillbrook {

// The timing of one panel transition: an easing curve over a duration, after a delay. Springs
// are critically damped, so they never overshoot and can be expressed as a fixed easing curve
// over a duration proportional to their response.
struct PanelMotion {
    enum class Curve { spring, easeOut, easeIn };

    Curve curve = Curve::easeOut;
    double duration = 0; // seconds
    double delay = 0;    // seconds

    QEasingCurve easing() const;

    // Opening the panel: a spring of response 0.5 s; with reduce motion a 0.12 s ease-out.
    static PanelMotion expand(bool reduceMotion);
    // Closing it: a spring of response 0.42 s started after 0.04 s; with reduce motion a 0.12 s
    // ease-out at once.
    static PanelMotion collapse(bool reduceMotion);
    // The page content fading in once the panel has opened (0.3 s, or 0.1 s with reduce motion),
    // and fading out when it closes (0.09 s ease-in).
    static PanelMotion contentIn(bool reduceMotion);
    static PanelMotion contentOut();
    // How long the content waits after the panel starts opening.
    static double contentDelay(bool reduceMotion);

    // A spring's duration per second of response: long enough that what is left is below half
    // a percent of the distance.
    static constexpr double kSpringSpan = 1.2;
    // A critically damped spring's progress at `t` (0…1 of its duration), scaled to end at 1.
    static double springProgress(double t);
};

} // namespace quillbrook
