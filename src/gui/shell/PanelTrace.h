#pragma once

#include <QObject>
#include <QString>

namespace quillbrook {

class NotchRootView;

// The moments the measuring scripts time the panel by (bench/startup, bench/hover), logged at the
// debug level of the shell category as "<moment> at <milliseconds since the epoch> ms since the
// epoch". The controller makes one only while that level is on, so with logging off nothing is
// watched and nothing is formatted. Painted moments come from the root view's own paints.
class PanelTrace : public QObject {
public:
    // A trace of `root`'s paints, or nullptr while the shell category's debug messages are off.
    static PanelTrace* watch(NotchRootView& root, QObject* parent);

    // The pointer came onto the collapsed bar; the panel opens after `hoverDelayMs`.
    void pointerEntered(int hoverDelayMs);
    // The opening starts: the next paint with the shape grown is its first frame, and the first
    // with the shape and the content at their ends shows it fully open.
    void openingBegan();
    // The collapse is over: the window is back to the bar's size or gone.
    void collapsed();

    // "<moment> at <now> ms since the epoch" followed by `detail`.
    static void note(const char* moment, const QString& detail = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelTrace(NotchRootView& root, QObject* parent);
    void painted(double expansion, double content);

    NotchRootView& m_root;
    bool m_firstPaint = true;
    bool m_opening = false;
    bool m_firstFrame = false;
};

} // namespace quillbrook
