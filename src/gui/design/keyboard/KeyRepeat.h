#pragma once

#include <QObject>

#include <unordered_map>

class QKeyEvent;

namespace quillbrook {

// A key held down acts once: its repeats are marked as repeats wherever they go. On X the server
// repeats a held key as a release and a press with the same time, and Qt marks the pair as a
// repeat only when the press is already read when it handles the release, which it often is not:
// a held Ctrl+N made a note per repeat, a held Space started and paused the timer over and over,
// a held Space pressed a button again and again. Here a press of a key at the very time of that
// key's release is a repeat, whatever Qt says: such a press reaches the window marked as one (a
// field still types it, a list still moves on it; a button, and a view asking
// `QKeyEvent::isAutoRepeat`, leave it), and `pressRepeats` tells a shortcut, which Qt runs before
// the window sees the press, that it comes from a held key. Return's repeats go nowhere at all
// (a field's Return, a step's, a row's act once), except in an editor, where each is a new line.
//
// One filter for the whole application, installed with the style (`PanelStyle::install`); it reads
// the keys as the window system hands them to a window.
class KeyRepeat : public QObject {
    Q_OBJECT

public:
    // Makes the rule the application's (once; later calls do nothing).
    static void install();

    // Whether the press being handled now (the last the window system sent) repeats a held key.
    static bool pressRepeats();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool repeats(const QKeyEvent& press) const;

    // When each key (by the window system's code for it) was last released.
    std::unordered_map<quint32, quint64> m_released;
    bool m_repeating = false;
};

} // namespace quillbrook
