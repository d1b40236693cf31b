#pragma once

#include <QObject>

#include <functional>

namespace quillbrook {

// Turns any number of change signals into one recompute per burst: the first signal of a burst
// schedules `recompute` on the next turn of the event loop, and the signals after it until then
// add nothing. A page recomputes its `State` there and renders only what differs.
class ChangeBurst : public QObject {
    Q_OBJECT

public:
    explicit ChangeBurst(std::function<void()> recompute, QObject* parent = nullptr);

    // Follows `signal` of `sender` (any signature: its arguments are ignored).
    template <typename Sender, typename Signal> void follow(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, this, [this] { schedule(); });
    }
    // Asks for a recompute in this burst.
    void schedule();
    // Recomputes now if a recompute is waiting (tests, and a page about to be shown).
    void flush();
    bool pending() const { return m_pending; }

private:
    std::function<void()> m_recompute;
    bool m_pending = false;
};

} // namespace quillbrook
