#pragma once

#include "core/base/Date.h"

#include <QWidget>

#include <functional>

namespace quillbrook {

class BlobView;
class MascotController;
class Scheduler;

// The strip beside the notch where the mascot lives: a blob view 26 points high at the leading
// edge, and the controller's resting place kept within the strip's width.
class MascotWing : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 26;

    MascotWing(MascotController& mascot, Scheduler& scheduler, std::function<Date()> now, double width,
               QWidget* parent = nullptr);

    double wingWidth() const { return m_width; }
    // A new width; while the wing is on screen the controller's range follows it.
    void setWingWidth(double width);
    BlobView* blob() const { return m_blob; }

    // The widest resting place for a strip of `width`: max(width − 26, 0).
    static double range(double width);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyRange();

    MascotController& m_mascot;
    double m_width;
    BlobView* m_blob;
};

} // namespace quillbrook
