/*
 * Cleans each message into one bounded line and hands it to the installed sink, or to standard
 * error when there is none. The sink is shared by all threads and guarded by one mutex, which is
 * held only while the pointer is copied or replaced.
 */
#include "core/log/Log.h"

#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace quillbrook {
namespace log_detail {

// A static inside a function is created on first use, so logging works even during the start-up of
// other static objects.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const LogSink>& installedSink() {
    static std::shared_ptr<const LogSink> sink;
    return sink;
}

std::string_view levelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::critical:
        return "critical";
    }
    return "info";
}

void writeToStandardError(const LogMessage& message) {
    // Relies on LogLevel being declared from least to most severe.
    if (message.level < LogLevel::warning)
        return;
    const std::string area(logAreaName(message.area));
    const std::string level(levelName(message.level));
    // "%s" stops at a zero byte; boundedLogLine() has already replaced those, so the text is
    // written whole.
    std::fprintf(stderr, "quillbrook.%s: %s: %s\n", area.c_str(), level.c_str(), message.text.c_str());
}

} // namespace log_detail

std::string_view logAreaName(LogArea area) {
    switch (area) {
    case LogArea::transport:
        return "transport";
    case LogArea::storage:
        return "storage";
    case LogArea::text:
        return "text";
    }
    return "transport";
}

std::string boundedLogLine(std::string_view text) {
    const std::string valid = validUtf8(text);
    std::string line;
    line.reserve(valid.size());
    bool afterCarriageReturn = false;
    forEachScalar(valid, [&](std::int32_t c, std::string_view bytes) {
        // "a\r\nb" becomes "a b": the CR writes the space and the LF after it is dropped.
        const bool secondOfPair = afterCarriageReturn && c == '\n';
        afterCarriageReturn = c == '\r';
        if (secondOfPair)
            return;
        // Must be tested before the control range, which also contains CR and LF.
        if (isLineBreakScalar(static_cast<char32_t>(c)))
            line += ' ';
        else if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F))
            line += "\uFFFD";
        else
            line.append(bytes);
    });
    // Measured only now, since a one-byte control character grows to the three bytes of U+FFFD.
    std::string kept = MarkLimit::exceeded(line) ? MarkLimit::cut(line) : std::move(line);
    if (kept.size() <= kLogLineBytes)
        return kept;
    constexpr std::string_view kEllipsis = "\u2026";
    // The ellipsis takes 3 bytes, leaving 4093 for the text.
    return MarkLimit::cut(kept, kLogLineBytes - kEllipsis.size()) + std::string(kEllipsis);
}

// A message already being delivered on another thread may still reach the old sink after this
// returns.
void setLogSink(LogSink sink) {
    auto replacement = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(log_detail::sinkMutex());
    log_detail::installedSink() = std::move(replacement);
}

void logMessage(LogArea area, LogLevel level, std::string text) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard lock(log_detail::sinkMutex());
        // The copy keeps the sink alive if it is replaced meanwhile, and calling it unlocked lets
        // a sink log or call setLogSink() without deadlock.
        sink = log_detail::installedSink();
    }
    const LogMessage message{area, level, boundedLogLine(text)};
    if (sink)
        (*sink)(message);
    else
        log_detail::writeToStandardError(message);
}

} // namespace quillbrook
