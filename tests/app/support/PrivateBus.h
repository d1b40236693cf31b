#pragma once

#include "support/Files.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace quillbrook::test {

// A D-Bus daemon of the test's own, with no service activation: tests that own well-known names
// (media players) run in parallel without meeting each other. Stopped on destruction.
class PrivateBus {
public:
    // With `serviceFolder`, the bus starts the services described there when a call asks for it.
    explicit PrivateBus(const QString& serviceFolder = QString());
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // A new connection to this bus under a name unique in the process.
    QDBusConnection connect(const QString& purpose);

private:
    TemporaryFolder m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace quillbrook::test
