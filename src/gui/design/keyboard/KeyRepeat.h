#pragma once

#include <QObject>

#include <deque>
#include <memory>
#include <unordered_map>

class QKeyEvent;

namespace quillbrook {

class X11KeyReleases;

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
// The rule holds whoever hands the keys on. While a screen reader listens, Qt's accessibility
// bridge takes every key event before this filter sees it, lets the screen reader hear it, and
// sends the window a copy without a time, a millisecond or so later; no release reaches the filter
// with its time then. So the releases' times are read from the server's own events as well
// (`X11KeyReleases`), and a copy is judged as the press it copies was: Qt offers each press of the
// window system to the shortcuts, with its time, before the bridge takes the press itself, and the
// copy comes before the server's next repeat of that key.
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
    explicit KeyRepeat(QObject* parent);
    ~KeyRepeat() override;
    void released(quint32 code, quint64 time);
    bool releasedAt(quint32 code, quint64 time) const;
    bool repeats(const QKeyEvent& press);

    // How long a release's time is kept: the server's events of a held key pile up while the
    // application is busy, and `X11KeyReleases` reads every one of them before Qt hands on the
    // first.
    static constexpr quint64 kReleasesKeptMs = 10000;

    // When each key (by the window system's code for it) was released lately, oldest first.
    std::unordered_map<quint32, std::deque<quint64>> m_released;
    // Whether the last press of each key that came with its time repeated a held key.
    std::unordered_map<quint32, bool> m_lastPressRepeated;
    std::unique_ptr<X11KeyReleases> m_serverReleases;
    bool m_repeating = false;
};

} // namespace quillbrook
