/*
 * Supplies the timings of the panel's transitions and turns each into a Qt easing curve. The
 * factories choose curve, duration and delay, with shorter values under reduce motion where they
 * take that flag; easing() then builds the curve, and its spring case samples springProgress().
 */
#include "gui/shell/PanelMotion.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillbrook {
namespace panel_motion_detail {

// The curve's damping in units of its span: ω × duration for ω = 2π / response.
constexpr double kOmegaSpan = 2 * std::numbers::pi * PanelMotion::kSpringSpan;

qreal springCurve(qreal t) {
    return PanelMotion::springProgress(t);
}

} // namespace panel_motion_detail

double PanelMotion::springProgress(double t) {
    t = std::clamp(t, 0.0, 1.0);
    using namespace panel_motion_detail;
    // At x = 1 this reaches only about 0.9955, since kOmegaSpan is about 7.54. Dividing by raw(1)
    // makes the curve end at exactly 1, without a jump at the finish.
    const auto raw = [](double x) { return 1 - (1 + kOmegaSpan * x) * std::exp(-kOmegaSpan * x); };
    return raw(t) / raw(1);
}

QEasingCurve PanelMotion::easing() const {
    QEasingCurve result;
    switch (curve) {
    case Curve::spring:
        // Qt takes a plain function pointer here, hence the free function springCurve.
        result.setCustomType(&panel_motion_detail::springCurve);
        break;
    case Curve::easeOut:
        result = QEasingCurve(QEasingCurve::BezierSpline);
        result.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        break;
    case Curve::easeIn:
        result = QEasingCurve(QEasingCurve::BezierSpline);
        result.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        break;
    }
    return result;
}

PanelMotion PanelMotion::expand(bool reduceMotion) {
    if (reduceMotion)
        return {Curve::easeOut, 0.12, 0};
    return {Curve::spring, 0.5 * kSpringSpan, 0};
}

PanelMotion PanelMotion::collapse(bool reduceMotion) {
    if (reduceMotion)
        return {Curve::easeOut, 0.12, 0};
    // Runs for 0.42 × 1.2 = 0.504 s, so it ends 0.544 s after the start.
    return {Curve::spring, 0.42 * kSpringSpan, 0.04};
}

PanelMotion PanelMotion::contentIn(bool reduceMotion) {
    return {Curve::easeOut, reduceMotion ? 0.1 : 0.3, 0};
}

PanelMotion PanelMotion::contentOut() {
    return {Curve::easeIn, 0.09, 0};
}

double PanelMotion::contentDelay(bool reduceMotion) {
    return reduceMotion ? 0 : 0.11;
}

} // namespace quillbrook
