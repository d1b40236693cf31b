#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace quillbrook {

class AnimationTimeline;

// A small turning arc for work under way; it animates only while visible.
class ProgressSpinner : public QWidget {
    Q_OBJECT

public:
    explicit ProgressSpinner(int side = 12, QWidget* parent = nullptr);

    const AnimationTimeline* timeline() const { return m_timeline; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnimationTimeline* m_timeline;
    QElapsedTimer m_clock;
};

} // namespace quillbrook
