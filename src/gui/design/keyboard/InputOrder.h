#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QKeyEvent;

namespace quillbrook {

class X11KeyEvents;

// Input acts in the order it was given. While a screen reader listens, Qt's accessibility bridge
// takes every key the window system sends, asks the screen reader about it over the accessibility
// bus and sends the window a copy once it answered (or once it gave up waiting, after a tenth of a
// second), while a click, a shortcut and Quit act as they arrive. Letters typed just before a click
// on another note then went into that note, those before Ctrl+1 or a click on a tab were lost with
// the page, those before Ctrl+Q with the application.
//
// So every key the server sends is noted as owed (read from the server's own events, `X11KeyEvents`,
// before any part of Qt sees them) until it reaches a window: itself, with its time, or the
// bridge's copy of it, without one (the copies come in the order the keys came, so each copy also
// settles every key before it, which the screen reader kept for itself or a shortcut took). While a
// key typed before it is owed, a press of the pointer waits, and everything the pointer does after
// it, and so do the shortcuts of the panel (`PanelShortcut`) and Quit (`inTurn`): each acts once
// the keys typed before it reached the controls they were typed into, in the order everything
// came. A copy that stays away well past the bridge's own time-out, counted from when its key was
// read (the screen reader kept the key, or the bridge dropped it), is waited for no longer; a key
// sent to a window that has gone is not waited for at all.
//
// Without a screen reader every key reaches its window as the server sends it, before anything that
// came after it, and nothing ever waits.
//
// One filter for the whole application, installed with the style (`PanelStyle::install`) after
// `KeyRepeat`, so it sees each event before that rule does.
class InputOrder : public QObject {
    Q_OBJECT

public:
    // Makes the rule the application's (once; later calls do nothing).
    static void install();

    // Runs `action` (while `context` lives) once every key typed before the input being handled now
    // has reached its window, and after any input waiting before it: at once where none is owed.
    // Outside any input (a command from the tray), after the keys typed so far.
    static void inTurn(QObject* context, std::function<void()> action);
    // The same for the shortcut being run: after the keys typed before its own press.
    static void shortcutInTurn(QObject* context, std::function<void()> action);

    // Whether input waits for keys typed before it: what comes now comes after that input.
    static bool holding();

    // How long the copy of a key may stay away, counted from when the key was read, before it is
    // waited for no longer. The bridge gives up on the screen reader 100 ms after it took the key
    // (as it was read) and then sends every copy it holds, so copies come well within this; one
    // that stays away was kept by the screen reader, or dropped.
    static void setCopiesDueWithin(std::chrono::milliseconds due);
    static constexpr std::chrono::milliseconds kCopiesDueWithin{250};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputOrder(QObject* parent);
    ~InputOrder() override;

    // A key press or release of the X server, told in the server's order (`X11KeyEvents`).
    void serverKey(bool pressed, quint32 code, quint64 time);
    bool key(QObject* watched, QKeyEvent& key);
    bool pointer(QObject* watched, QEvent& event, quint64 time);
    // Whether a key the server sent at `time` or before has not reached a window yet.
    bool owedThrough(quint64 time) const;
    // The key the server sent as `pressed` with `code` at `time` reached a window, and so did every
    // key before it, or it never will.
    void settleThrough(bool pressed, quint32 code, quint64 time);
    // The bridge's copy of the oldest owed key event of `code` came: it and every key before it are
    // settled. The time of the key it copies, if any owed key matches.
    std::optional<quint64> settleCopy(bool pressed, quint32 code);
    // The time of the input being handled now, or of the last key the server sent.
    quint64 now() const;

    struct Waiting {
        quint64 time = 0;
        // An event held back, and where it goes...
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
        // ...or an action, run while its context lives.
        QPointer<QObject> context;
        std::function<void()> action;
    };
    void wait(Waiting waiting);
    // Hands on what waits, in order, while nothing typed before it is owed; only what came before
    // `before` when given.
    void release(std::optional<quint64> before = std::nullopt);
    void handOn(Waiting& waiting);
    // Forgets the keys whose copies stayed away past the bound: what waits for them acts.
    void copiesOverdue();

    struct Owed {
        bool pressed;
        quint32 code;
        quint64 time;
        // When it was read here (`m_clock`).
        qint64 readAt;
    };
    // The server's key events that have not reached a window yet, oldest first.
    std::deque<Owed> m_owed;
    static constexpr std::size_t kOwedKept = 256;
    // What waits, in the order it came.
    std::deque<Waiting> m_waiting;
    // The press last offered to the shortcuts, as the server sent it.
    quint32 m_offeredCode = 0;
    quint64 m_offeredAt = 0;
    // The last time the server told, and the time of the input being handed on now.
    quint64 m_serverNow = 0;
    std::optional<quint64> m_current;
    // Set while this filter hands an event on itself, so it does not judge it again.
    bool m_passing = false;
    bool m_releasing = false;
    // Runs while keys are owed; each time, the keys read more than the bound before are forgotten.
    QTimer m_overdue;
    QElapsedTimer m_clock;
    std::unique_ptr<X11KeyEvents> m_serverKeys;
};

} // namespace quillbrook
