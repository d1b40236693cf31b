#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quillbrook {

// Where a core message comes from. The application maps each area to a logging category of
// its own ("quillbrook.transport", …).
enum class LogArea {
    transport, // requests, answers that cannot be used or decoded, pauses
    storage,   // the workspace file, its backup and recovery copies
    text,      // locales and text lookup
};

enum class LogLevel { debug, info, warning, critical };

struct LogMessage {
    LogArea area = LogArea::transport;
    LogLevel level = LogLevel::info;
    std::string text;
};

// Receives every message; called on the thread that logs, possibly several at once.
using LogSink = std::function<void(const LogMessage&)>;

// "transport", "storage", "text".
std::string_view logAreaName(LogArea area);

// Replaces the sink of every later message. An empty sink restores the default, which writes
// warnings and critical messages to standard error and drops the rest.
void setLogSink(LogSink sink);

// A logged line is one line of at most this many bytes, whatever it quotes.
inline constexpr std::size_t kLogLineBytes = 4096;

// The text as a log line: well-formed UTF-8, every line break (a CR LF pair as one) a space and
// every other control character but the tab U+FFFD, so a quoted text can neither end the line nor
// forge the next one, each character within the marks limit, and cut where a character ends to
// `kLogLineBytes` with an ellipsis when it is longer. A short plain line is kept as it is.
std::string boundedLogLine(std::string_view text);

// Hands one message to the sink as a bounded line (`boundedLogLine`). Messages name what failed
// and why; they never carry a key, a token, a header value or a request body.
void logMessage(LogArea area, LogLevel level, std::string text);

inline void logDebug(LogArea area, std::string text) {
    logMessage(area, LogLevel::debug, std::move(text));
}
inline void logInfo(LogArea area, std::string text) {
    logMessage(area, LogLevel::info, std::move(text));
}
inline void logWarning(LogArea area, std::string text) {
    logMessage(area, LogLevel::warning, std::move(text));
}

} // namespace quillbrook
