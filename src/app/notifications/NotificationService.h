#pragma once

#include "app/platform/NotificationBus.h"
#include "app/platform/Scheduler.h"
#include "core/base/Date.h"
#include "core/state/AttentionEvent.h"
#include "core/state/NotificationLedger.h"
#include "core/state/NotificationRequest.h"
#include "core/state/Section.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

class AppModel;
class SettingsStore;

// Connects the model to the desktop's notification server: a notification when a focus session
// ends (our own timer, set for the session's deadline) and one summary when a refresh brings
// failures not seen before. Keeps the "permission" the notification settings show (whether a
// server answers), lets the mascot read a notification out while the panel is open, and opens
// the notification's project and section when it is clicked.
//
// The model reaches the service only through the five signals the constructor connects
// (`notificationsRequested`, `notificationPreferencesChanged`, `focusChanged`, `eventsReceived`,
// `localDataReset`); the service holds the model weakly and does nothing further once it is gone.
class NotificationService : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kLedgerKey = "notifications.ledger.v1";

    // Texts written into the model's `notificationPermissionText` (English; the views translate).
    static constexpr const char* kAllowedText = "Allowed by the desktop";
    static constexpr const char* kNoServerText =
        "No notification service is running on this desktop. Notifications appear once one is running.";
    static constexpr const char* kNoAnswerText =
        "The desktop's notification service did not answer. Try again in a moment.";
    static constexpr const char* kRefusedText =
        "The desktop's notification service did not accept a notification.";

    // Follows `model`'s signals, loads the ledger from `defaults` and asks `connection`'s
    // notification server whether it is there. Timers run on the model's scheduler.
    NotificationService(AppModel& model, SettingsStore& defaults, QDBusConnection connection,
                        QObject* parent = nullptr);
    ~NotificationService() override;

    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // The ledger as it is in memory.
    const NotificationLedger& ledger() const { return m_ledger; }
    // When the pending focus notification is due, while one is pending.
    std::optional<Date> pendingFocusDeadline() const { return m_focusDeadline; }
    // Whether the server answered at the last check.
    bool serverPresent() const { return m_present; }

private:
    // Where a click on a posted notification leads.
    struct Target {
        std::string identifier;
        std::string section;
        std::optional<std::string> project;
    };

    void followModel();
    void refreshPermission(std::function<void()> then = nullptr);
    void applyPresence(NotificationBus::Presence presence);
    void requestPermission();
    void preferencesChanged();
    void scheduleFocus();
    void cancelFocus();
    void receive(const std::vector<AttentionEvent>& events, const std::string& scope);
    void reset();
    void saveLedger();
    // Posts at once; while the panel is open, the mascot reads it out first (outside quiet hours).
    void post(const NotificationRequest& request);
    void clicked(quint32 id, const QString& action);
    void forget(quint32 id);
    void open(Section section);

    QPointer<AppModel> m_model;
    SettingsStore& m_defaults;
    Scheduler& m_scheduler;
    NotificationBus m_bus;
    NotificationLedger m_ledger;
    bool m_present = false;
    std::optional<Scheduler::Handle> m_focusTimer;
    std::optional<Date> m_focusDeadline;
    // Notifications this process posted that the current server still shows, by the server's id,
    // and the server's id of each identifier.
    std::map<quint32, Target> m_issued;
    std::map<std::string, quint32> m_delivered;
    // The server's owner as last announced, and a count raised whenever a server that may have
    // given us ids leaves, so its late answers are dropped.
    QString m_serverOwner;
    quint64 m_serverGeneration = 0;
};

} // namespace quillbrook
