#pragma once

#include "support/Files.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace quillbrook::test {

// A gnome-keyring of the test's own on a private bus, unlocked with a throwaway password and
// keeping its files in a temporary folder. Nothing another test process does reaches it: the
// keyring daemon reloads collections whose files changed under it, and a locked collection read
// back that way no longer answers searches, so a shared keyring made lock tests depend on timing.
// Stopped on destruction.
class PrivateKeyring {
public:
    // Starts the daemon unlocked.
    PrivateKeyring();
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    // Whether the keyring answers on its bus; false without gnome-keyring-daemon.
    bool isRunning() const { return m_running; }
    const QString& error() const { return m_error; }
    const QString& address() const { return m_bus.address(); }
    // A new connection to the keyring's bus.
    QDBusConnection connect(const QString& purpose) { return m_bus.connect(purpose); }

    // Stops the daemon and starts a fresh one on the same bus over the same files: with `unlocked`
    // false it is as after a login that did not unlock the keyring, the login collection read back
    // from its file and locked. False when it did not come back (see `error()`). A client of the
    // keyring must let go of the session it opened with the old daemon.
    bool restart(bool unlocked);
    // Stops the daemon where it is, as a keyring that hangs: calls to it wait out D-Bus's time-out.
    // `resume` lets it go on, and it then carries out what it was asked meanwhile.
    void pause();
    void resume();

private:
    bool start(bool unlocked);
    void stop();

    PrivateBus m_bus;
    TemporaryFolder m_folder;
    QProcess m_daemon;
    bool m_running = false;
    QString m_error;
};

} // namespace quillbrook::test
