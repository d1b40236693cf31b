#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Opens the desktop's own notification settings. Which program does that depends on the desktop
// ($XDG_CURRENT_DESKTOP, a list separated by ":"); the program is looked up on PATH once and
// started detached with a fixed argument list, never through a shell. Where no known program is
// found, `isAvailable()` is false and nothing can be opened.
class NotificationSettingsLauncher {
public:
    struct Command {
        std::string program; // the absolute path of the executable
        std::vector<std::string> arguments;
        bool operator==(const Command&) const = default;
    };
    // The absolute path of an executable of that name, or the empty text when there is none.
    using FindProgram = std::function<std::string(const std::string&)>;

    // The command for the first desktop of `currentDesktops` that has a known settings program
    // found by `findProgram`.
    static std::optional<Command> commandFor(const std::string& currentDesktops,
                                             const FindProgram& findProgram);

    // Reads the desktop and looks the program up on PATH.
    static NotificationSettingsLauncher fromEnvironment();
    explicit NotificationSettingsLauncher(std::optional<Command> command) : m_command(std::move(command)) {}

    bool isAvailable() const { return m_command.has_value(); }
    const std::optional<Command>& command() const { return m_command; }
    // Starts the program detached; false when there is none or it could not be started.
    bool open() const;

private:
    std::optional<Command> m_command;
};

} // namespace quillbrook
