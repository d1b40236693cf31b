/*
 * Runs gnome-keyring-daemon as a child process on a private bus and polls that bus until the
 * secret service's name is taken. The daemon's home, data, config and runtime folders all lie in
 * one temporary folder that outlasts a restart, so a new daemon finds the files of the old one.
 * The constructor and restart() share start(), while restart() and the destructor share stop(). A
 * failed start leaves its reason in m_error and m_running false.
 */
#include "support/PrivateKeyring.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <filesystem>

#include <signal.h>

namespace quillbrook::test {

PrivateKeyring::PrivateKeyring() {
    if (!m_bus.isRunning()) {
        m_error = QStringLiteral("the private bus did not start");
        return;
    }
    start(true);
}

PrivateKeyring::~PrivateKeyring() {
    stop();
}

bool PrivateKeyring::restart(bool unlocked) {
    if (!m_bus.isRunning())
        return false;
    stop();
    // start() sets this flag only to true, so it is cleared here; otherwise a failed restart would
    // still read as running.
    m_running = false;
    m_error.clear();
    QDBusConnection bus = m_bus.connect(QStringLiteral("keyring-restart"));
    // The old daemon's name goes before the new one may take it.
    const QDeadlineTimer deadline(10000);
    // If the old name were still registered, the probe in start() could take it for the new
    // daemon's and report success too early. After 10 seconds the start is tried regardless.
    while (!deadline.hasExpired() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
        QThread::msleep(20);
    return start(unlocked);
}

bool PrivateKeyring::start(bool unlocked) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("gnome-keyring-daemon is not installed");
        return false;
    }
    // An existing folder is accepted, so a restart passes through here again and keeps what the
    // folders hold.
    const auto folder = [this](const char* name) {
        const auto path = m_folder.path() / name;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return QString::fromStdString(path.string());
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    environment.insert(QStringLiteral("HOME"), folder("home"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
    if (unlocked)
        arguments.insert(1, QStringLiteral("--unlock"));
    m_daemon.start(program, arguments);
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("gnome-keyring-daemon did not start");
        return false;
    }
    // The login password, then end of input so the daemon stops reading; without it the daemon
    // reads nothing and leaves the login collection locked.
    if (unlocked) {
        m_daemon.write("quillbrook-private-keyring");
        m_daemon.waitForBytesWritten(5000);
    }
    m_daemon.closeWriteChannel();

    QDBusConnection bus = m_bus.connect(QStringLiteral("keyring-probe"));
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        // A process that has started may not answer yet; owning the name is what counts as
        // running.
        if (bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
            m_running = true;
            return true;
        }
        QThread::msleep(20);
    }
    m_error = QStringLiteral("the keyring did not take its name on the bus");
    return false;
}

void PrivateKeyring::pause() {
    // SIGSTOP cannot be caught, and the frozen process keeps its bus connection and name, so
    // callers wait instead of getting an immediate error.
    if (m_daemon.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_daemon.processId()), SIGSTOP);
}

void PrivateKeyring::resume() {
    if (m_daemon.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_daemon.processId()), SIGCONT);
}

void PrivateKeyring::stop() {
    // A process stopped by pause() would not act on the terminate request until continued, and
    // would sit out the 3 seconds before being killed.
    resume();
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

} // namespace quillbrook::test
