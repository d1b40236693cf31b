/*
 * Carries termination signals from an async handler into the Qt event loop over a non-blocking
 * socket pair. The handler writes the signal number to end 0, the notifier watches end 1, and
 * `readPending` empties it and emits. The descriptors are process-wide because a signal handler
 * has no object to work with.
 */
#include "app/platform/TerminationSignals.h"

#include "app/platform/LogCategories.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillbrook {

namespace termination_signals_detail {

// Written by the handler, read on the GUI thread.
int pipeEnds[2] = {-1, -1};
// Installing and resetting both loop over this list, so a signal added here is covered by both.
constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int number) {
    // `write` may change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    // Async-signal-safe; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

} // namespace termination_signals_detail

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    namespace detail = termination_signals_detail;
    // A descriptor already set means another instance is active; this one then keeps a null
    // notifier, and its destructor leaves the other's handlers alone.
    if (detail::pipeEnds[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, detail::pipeEnds) != 0) {
        qCWarning(logPlatform) << "Termination signals are not watched; quitting from outside skips the save";
        return;
    }
    m_notifier = new QSocketNotifier(detail::pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action = {};
    action.sa_handler = detail::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Handlers come last, so that the first signal already finds an open pair and a connected
    // notifier.
    for (const int number : detail::kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    namespace detail = termination_signals_detail;
    if (m_notifier == nullptr)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Default handling returns before the descriptors close, so no later signal makes the handler
    // write to a closed or reused number.
    for (const int number : detail::kSignals)
        ::sigaction(number, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(detail::pipeEnds[0]);
    ::close(detail::pipeEnds[1]);
    // Back to -1, so a later instance can install itself again.
    detail::pipeEnds[0] = detail::pipeEnds[1] = -1;
}

void TerminationSignals::readPending() {
    unsigned char byte = 0;
    int last = 0;
    // Signals that arrived together are merged: bytes 15 and 2 give one emission, with 2. The loop
    // ends when the non-blocking read finds nothing.
    while (::read(termination_signals_detail::pipeEnds[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        Q_EMIT terminationRequested(last);
}

} // namespace quillbrook
