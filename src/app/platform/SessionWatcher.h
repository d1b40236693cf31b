#pragma once

#include <QObject>
#include <QString>

namespace quillbrook {

// Reports the desktop states during which refreshing pauses. Reasons:
//   "system"  – the computer is about to sleep (cleared on wake),
//   "display" – the screensaver is active,
//   "session" – the user's session is not the active one.
class SessionWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SessionWatcher() override = default;

    static constexpr const char* kSystemReason = "system";
    static constexpr const char* kDisplayReason = "display";
    static constexpr const char* kSessionReason = "session";

Q_SIGNALS:
    void suspensionChanged(const QString& reason, bool suspended);
};

} // namespace quillbrook
