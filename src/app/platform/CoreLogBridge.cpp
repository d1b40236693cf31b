/*
 * Hooks into logging at two points that are installed separately. One takes each core message,
 * picks a Qt category by its area and a Qt logging call by its level. The other stands in front of
 * the current Qt message handler and passes every line on in bounded form. Forwarded core messages
 * go through Qt's logging, so they are bounded as well once both are installed.
 */
#include "app/platform/CoreLogBridge.h"

#include "app/platform/LogCategories.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>

#include <atomic>
#include <string>
#include <string_view>

namespace quillbrook {
namespace core_log_bridge_detail {

Q_LOGGING_CATEGORY(transportCategory, "quillbrook.transport")
Q_LOGGING_CATEGORY(textCategory, "quillbrook.text")

void forward(const LogMessage& message) {
    const QLoggingCategory& category = coreLogCategory(message.area);
    const QString text = QString::fromUtf8(message.text.data(), static_cast<qsizetype>(message.text.size()));
    switch (message.level) {
    case LogLevel::debug:
        // Testing first spares a disabled category the UTF-8 conversion. The "%s" keeps percent
        // signs in the text from being read as format directives.
        if (category.isDebugEnabled())
            QMessageLogger().debug(category, "%s", qUtf8Printable(text));
        break;
    case LogLevel::info:
        if (category.isInfoEnabled())
            QMessageLogger().info(category, "%s", qUtf8Printable(text));
        break;
    case LogLevel::warning:
        if (category.isWarningEnabled())
            QMessageLogger().warning(category, "%s", qUtf8Printable(text));
        break;
    case LogLevel::critical:
        if (category.isCriticalEnabled())
            QMessageLogger().critical(category, "%s", qUtf8Printable(text));
        break;
    }
}

// The handler every bounded line goes on to.
std::atomic<QtMessageHandler>& boundedNext() {
    static std::atomic<QtMessageHandler> next{nullptr};
    return next;
}

void boundLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QtMessageHandler next = boundedNext().load();
    // Null until installLogLineBound has stored a handler; there is nothing to pass the line to.
    if (next == nullptr)
        return;
    const QByteArray utf8 = message.toUtf8();
    const std::string line =
        boundedLogLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    next(type, context, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

} // namespace core_log_bridge_detail

const QLoggingCategory& coreLogCategory(LogArea area) {
    using namespace core_log_bridge_detail;
    switch (area) {
    case LogArea::transport:
        return transportCategory();
    case LogArea::storage:
        // The model logs its own storage failures under the same category: one category, one filter.
        return logStorage();
    case LogArea::text:
        return textCategory();
    }
    // An area that matches no case is logged as transport.
    return transportCategory();
}

void installLogLineBound() {
    using namespace core_log_bridge_detail;
    const QtMessageHandler previous = qInstallMessageHandler(&boundLine);
    // On a repeated call the previous handler is boundLine itself; storing it would make boundLine
    // call itself without end.
    if (previous != &boundLine)
        boundedNext().store(previous);
}

void installCoreLogBridge() {
    setLogSink(&core_log_bridge_detail::forward);
}

} // namespace quillbrook
