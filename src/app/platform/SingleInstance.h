#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace quillbrook {

// One Quillbrook per user session: the first process owns a well-known name on the session bus
// and answers "OpenPanel"; a later launch finds the name taken, asks the owner to open its panel
// and leaves (two processes would both write the workspace). Safe to use before the application
// object exists: `claim` makes only blocking bus calls.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "dev.quillbrook.Quillbrook")

public:
    static constexpr const char* kServiceName = "dev.quillbrook.Quillbrook";
    static constexpr const char* kObjectPath = "/dev/quillbrook/Quillbrook";
    static constexpr const char* kInterface = "dev.quillbrook.Quillbrook";

    enum class Claim {
        // This process owns the name and answers the next launches.
        owner,
        // Another process owns it and was asked to open its panel.
        handedOver,
        // Another process owns it but did not answer in time.
        ownerSilent,
        // No session bus, or the bus refused: run without the guard.
        unavailable,
    };

    // Works over its own connection to `bus`, which it keeps while it owns the name.
    explicit SingleInstance(QDBusConnection bus, QObject* parent = nullptr);
    // The session bus, through a connection of this class's own.
    static QDBusConnection sessionConnection();

    Claim claim(int timeoutMilliseconds = 5000);

public Q_SLOTS:
    // Called over the bus by a later launch.
    Q_SCRIPTABLE void OpenPanel();

Q_SIGNALS:
    void openRequested();

private:
    QDBusConnection m_bus;
};

} // namespace quillbrook
