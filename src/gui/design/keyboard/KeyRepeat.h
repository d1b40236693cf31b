#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

class QKeyEvent;
class QWidget;

namespace quillbrook {

class X11KeyEvents;

// A key held down acts once: its repeats are marked as repeats wherever they go. On X the server
// repeats a held key as a release and a press with the same time, and Qt marks the pair as a
// repeat only when the press is already read when it handles the release, which it often is not:
// a held Ctrl+N made a note per repeat, a held Space started and paused the timer over and over,
// a held Space pressed a button again and again. Here a press of a key at the very time of that
// key's release just before it is a repeat, whatever Qt says (a press and a release in one
// millisecond, as a tool typing for the user sends them, are no repeat): such a press reaches the
// window marked as one (a
// field still types it, a list still moves on it; a button, and a view asking
// `QKeyEvent::isAutoRepeat`, leave it), and `pressRepeats` tells a shortcut, which Qt runs before
// the window sees the press, that it comes from a held key. Return's repeats go nowhere at all
// (a field's Return, a step's, a row's act once), except in an editor, where each is a new line.
// The repeats of a key that acts or types reach only the control its first press reached: a held
// Space that pressed a button which gave the keyboard to a field types nothing there.
//
// The rule holds whoever hands the keys on. While a screen reader listens, Qt's accessibility
// bridge takes every key event before this filter sees it, lets the screen reader hear it, and
// sends the window a copy without a time, a millisecond or so later; no release reaches the filter
// with its time then. So the server's own key events are read as well (`X11KeyEvents`, in the
// server's order), and a copy is judged as the press it copies was: Qt offers each press of the
// window system to the shortcuts, with its time, before the bridge takes the press itself, and the
// copies come in the order of the presses, though a slow screen reader's may come after the
// server's next presses of that key.
//
// A copy reaches the control that held the keyboard when its press was offered, and not one a
// click gave the keyboard to while the screen reader had the key: letters typed into a title and a
// click into the body leave the letters in the title, and a token pasted into a masked field
// followed by a click into a plain one shows nowhere. A copy of a press typed into a control that
// went meanwhile goes nowhere. (A click waits for the copies of the keys typed before it,
// `InputOrder`; this is for copies that came too late even for that.) A press typed while a click
// waits goes where the keyboard is once the click acted. The copy of a release goes where the copy
// of its press went. A
// keyboard moved any other way (a key's own copy, a control handing it on) takes the presses
// still waiting with it, as it would have without the screen reader.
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
    // A key press or release of the X server, told in the server's order (`X11KeyEvents`).
    void serverKey(bool pressed, quint32 code, quint64 time);
    // Whether the server's press of `code` at `time` came at the time of that key's release just
    // before it; nothing when the server told no such press (no X server, a made-up key).
    std::optional<bool> serverSays(quint32 code, quint64 time) const;
    bool repeats(const QKeyEvent& press);
    // A press of `code` at `time` was offered to the shortcuts; its verdict waits for its copy.
    void offered(quint32 code, quint64 time, bool repeat);
    // The keyboard went from `from` to `to`, not by a click: the presses waiting for their copies
    // that were typed into `from` go to `to`.
    void keyboardMoved(const QWidget* from, QWidget* to);
    // Hands the copy of a release to the control the copy of its press went to, where that was not
    // the keyboard's holder; whether it did so (or dropped the copy, that control being gone).
    bool releasedWherePressed(QKeyEvent& release);
    // Sends `key` to `to` as it is, without judging it again.
    void handOn(QObject* to, QKeyEvent& key);
    // The press of `code` at `time` came itself: no copy of it will come.
    void forgetOffer(quint32 code, quint64 time);
    // No copy will come of the presses of `code` offered before `time`.
    void forgetOffersBefore(quint32 code, quint64 time);
    // Nor of those offered too long before the server's `now`.
    void forgetStaleOffers(quint32 code, quint64 now);
    // A release reached the window: with its time, or as a copy.
    void released(const QKeyEvent& release);

    // How long the server's presses are kept: its events of a held key pile up while the
    // application is busy, and `X11KeyEvents` tells every one of them before Qt hands on the first.
    static constexpr quint64 kServerPressesKeptMs = 10000;

    struct ServerPress {
        quint64 time;
        bool repeat;
    };
    // Of each key (by the window system's code for it), as the server sent them: the time of its
    // release when that was its last event (0 after a press), its presses lately, and its releases
    // that have not reached a window yet, oldest first.
    struct ServerKey {
        quint64 releasedAt = 0;
        std::deque<ServerPress> presses;
        std::deque<quint64> releases;
    };
    std::unordered_map<quint32, ServerKey> m_server;
    // When each key was last released, as Qt hands the releases on: where no server tells its own
    // order, a press at that very time repeats.
    std::unordered_map<quint32, quint64> m_released;
    // How long, and how many, of a key's offered presses wait for their copies. The bridge sends a
    // copy once the screen reader answers, or gives up on it after a tenth of a second. A press a
    // shortcut took has none, nor has one whose window went: its offer is forgotten when the copy
    // of a later release of the key comes, and else after this long, since an offer kept for it
    // would judge the next copy by the wrong press. Forgetting one too soon only judges a copy by a
    // later press of the same key, which at worst leaves a press without effect.
    static constexpr quint64 kOffersKeptMs = 1000;
    static constexpr std::size_t kOffersKept = 64;

    // A press offered to the shortcuts, with its time, whether it repeated a held key, and the
    // control that held the keyboard then (`holder`; `heldBy` names it, for comparing only, once
    // it is gone; null where no control held it).
    struct Offer {
        quint64 time;
        bool repeat;
        QPointer<QWidget> holder;
        const QWidget* heldBy;
    };
    // Of each key, the presses offered to the shortcuts whose copies have not come yet, oldest
    // first.
    std::unordered_map<quint32, std::deque<Offer>> m_offers;
    // The press the copy being judged copies (none for a press with a time).
    std::optional<Offer> m_copied;
    // Of each key whose last press was a copy handed to another control than the keyboard's
    // holder, that control (null once gone): its release goes there too.
    std::unordered_map<quint32, QPointer<QWidget>> m_pressedInto;
    // The control that last lost the keyboard (for comparing only).
    const QWidget* m_keyboardLeft = nullptr;
    // The control holding the keyboard at each key's last press that was not a repeat.
    std::unordered_map<int, QPointer<QWidget>> m_reached;
    std::unique_ptr<X11KeyEvents> m_serverKeys;
    bool m_repeating = false;
    // Whether a repeat is being handed on marked as one.
    bool m_handingOn = false;
};

} // namespace quillbrook
