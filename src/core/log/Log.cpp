#include "core/log/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace quillbrook {
namespace log_detail {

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
    if (message.level < LogLevel::warning)
        return;
    const std::string area(logAreaName(message.area));
    const std::string level(levelName(message.level));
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

void setLogSink(LogSink sink) {
    auto replacement = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(log_detail::sinkMutex());
    log_detail::installedSink() = std::move(replacement);
}

void logMessage(LogArea area, LogLevel level, std::string text) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard lock(log_detail::sinkMutex());
        sink = log_detail::installedSink();
    }
    const LogMessage message{area, level, std::move(text)};
    if (sink)
        (*sink)(message);
    else
        log_detail::writeToStandardError(message);
}

} // namespace quillbrook
