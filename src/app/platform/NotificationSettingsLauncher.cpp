/*
 * Turns the session's desktop names into a command that opens a notification page, and runs that
 * command on request. fromEnvironment reads the variable and hands commandFor a lookup on PATH;
 * the command found, or none, is stored in the object it returns. commandFor depends on nothing
 * but its two arguments and the table, so it can be run with a made-up lookup. open uses the
 * stored command and does not search again.
 */
#include "app/platform/NotificationSettingsLauncher.h"

#include "app/platform/LogCategories.h"
#include "core/text/CaselessMatch.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace quillbrook {

namespace notification_settings_launcher_detail {

struct KnownProgram {
    std::string_view desktop; // as $XDG_CURRENT_DESKTOP names it, compared ignoring case
    std::string_view program;
    std::string_view argument;
};

// Each desktop's own settings program and the argument that opens its notification page; a
// desktop may list several programs, the first found wins.
constexpr std::array kKnownPrograms{
    KnownProgram{"GNOME", "gnome-control-center", "notifications"},
    KnownProgram{"Unity", "gnome-control-center", "notifications"},
    KnownProgram{"Budgie", "budgie-control-center", "notifications"},
    KnownProgram{"KDE", "systemsettings", "kcm_notifications"},
    KnownProgram{"KDE", "systemsettings5", "kcm_notifications"},
    KnownProgram{"X-Cinnamon", "cinnamon-settings", "notifications"},
    KnownProgram{"XFCE", "xfce4-notifyd-config", ""},
    KnownProgram{"MATE", "mate-notification-properties", ""},
    KnownProgram{"LXQt", "lxqt-config-notificationd", ""},
};

} // namespace notification_settings_launcher_detail

std::optional<NotificationSettingsLauncher::Command>
NotificationSettingsLauncher::commandFor(const std::string& currentDesktops, const FindProgram& findProgram) {
    using notification_settings_launcher_detail::kKnownPrograms;
    std::string_view rest = currentDesktops;
    // The order of the desktop list outranks the order of the table: the entries for one name are
    // tried before the next name is looked at. "ubuntu:GNOME" first yields "ubuntu", which matches
    // no entry, then "GNOME", and the empty rest ends the loop.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view desktop = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        for (const auto& known : kKnownPrograms) {
            if (!equalIgnoringCase(known.desktop, desktop))
                continue;
            const std::string path = findProgram(std::string(known.program));
            // Only an absolute path is started: a relative one would depend on the working folder.
            if (path.empty() || path.front() != '/')
                continue;
            Command command{path, {}};
            // An empty argument in the table means none is passed; appended as it is, it would
            // reach the program as an empty parameter.
            if (!known.argument.empty())
                command.arguments.emplace_back(known.argument);
            return command;
        }
    }
    return std::nullopt;
}

NotificationSettingsLauncher NotificationSettingsLauncher::fromEnvironment() {
    const std::string desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString();
    return NotificationSettingsLauncher(commandFor(desktops, [](const std::string& name) {
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
    }));
}

bool NotificationSettingsLauncher::open() const {
    if (!m_command)
        return false;
    QStringList arguments;
    for (const std::string& argument : m_command->arguments)
        arguments.append(QString::fromStdString(argument));
    const QString program = QString::fromStdString(m_command->program);
    // Success says only that the process started; what it does afterwards is not seen here.
    if (!QProcess::startDetached(program, arguments)) {
        qCWarning(logPlatform).noquote() << "The notification settings could not be opened with" << program;
        return false;
    }
    return true;
}

} // namespace quillbrook
