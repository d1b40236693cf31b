/*
 * Writes a bus configuration into a temporary folder, runs dbus-daemon on it as a child process
 * and reads the address the daemon prints; connect() then opens connections to that address. A
 * start that fails leaves the address empty, which isRunning() reports as false.
 */
#include "support/PrivateBus.h"

#include <QUuid>

#include <fstream>

namespace quillbrook::test {

PrivateBus::PrivateBus(const QString& serviceFolder) {
    const auto config = m_folder.path() / "bus.conf";
    // The unnamed stream is closed at the end of this statement, so the daemon started below finds
    // the file complete.
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n"
        << "  <listen>unix:dir=" << m_folder.path().string() << "</listen>\n"
        << "  <auth>EXTERNAL</auth>\n"
        << (serviceFolder.isEmpty() ? std::string()
                                    : "  <servicedir>" + serviceFolder.toStdString() + "</servicedir>\n")
        << "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n</busconfig>\n";
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                    QStringLiteral("--config-file=") + QString::fromStdString(config.string())});
    if (!m_daemon.waitForStarted(5000))
        return;
    // Output may arrive in pieces, so this waits for a whole line and gives up after 5 seconds
    // without new data.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

QDBusConnection PrivateBus::connect(const QString& purpose) {
    // Qt hands back the existing connection for a name already in use; the UUID gives two calls
    // with the same purpose separate ones.
    const QString name = purpose + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

} // namespace quillbrook::test
