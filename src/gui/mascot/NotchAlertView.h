#pragma once

#include "app/mascot/NotchAlert.h"
#include "gui/mascot/NotchAlertMotion.h"

#include <QElapsedTimer>
#include <QFont>
#include <QWidget>

#include <functional>

namespace quillbrook {

class AnimationTimeline;

// One notch alert on the black notch: a dot and a line of text in the tone's notch colour. The
// text slides in and settles in the middle, or scrolls through once when it is too long. It
// redraws only while it moves and only while visible; every frame is computed from the clock.
class NotchAlertView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDotSize = 6;
    static constexpr int kGap = 5;
    static constexpr double kFadeSeconds = 0.2;

    NotchAlertView(const NotchAlert& alert, double width, std::function<Date()> now,
                   QWidget* parent = nullptr);

    void setAlert(const NotchAlert& alert);
    void setViewWidth(double width);
    const NotchAlert& alert() const { return m_alert; }
    const NotchAlertMotion& motion() const { return m_motion; }
    const AnimationTimeline& timeline() const { return *m_timeline; }
    // The text's offset in its box now.
    double currentOffset() const;

    // The notch colour of a tone, the same in every appearance.
    static QColor color(Tone tone);
    static QFont textFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void remeasure();
    double elapsed() const;

    NotchAlert m_alert;
    QString m_text;
    double m_width;
    std::function<Date()> m_now;
    QFont m_font;
    NotchAlertMotion m_motion;
    AnimationTimeline* m_timeline;
    QElapsedTimer m_fade;
};

} // namespace quillbrook
