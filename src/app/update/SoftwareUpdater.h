#pragma once

#include "app/model/UpdaterHooks.h"
#include "app/platform/Scheduler.h"
#include "core/base/Cancellation.h"
#include "core/update/UpdateConfiguration.h"
#include "core/update/UpdateRelease.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillbrook {

class BackgroundExecutor;
class HttpSession;
class SettingsStore;

// The update check of a build configured with a signed feed. It only reads the feed, verifies its
// signature, and reports a newer release with the page that tells the user how to install it;
// it never downloads or runs anything. Checks run when the user asks and, while automatic checks
// are on, once a day. Builds without a feed have no updater at all (`create` answers null).
class SoftwareUpdater : public QObject {
    Q_OBJECT

public:
    struct Environment {
        SettingsStore* defaults = nullptr;
        Scheduler* scheduler = nullptr;
        std::shared_ptr<HttpSession> session;
        std::shared_ptr<BackgroundExecutor> executor;
        // The running version ("1.0.0").
        std::string currentVersion;
        // Wall clock; the system's when empty.
        std::function<Date()> clock;
        // Brings the application forward before a check the user asked for.
        std::function<void()> activate;
    };

    // What a finished check found.
    struct Result {
        // A newer release, when there is one.
        std::optional<UpdateRelease> release;
        // Why the check failed, for the user; empty on success.
        std::string error;
        // Whether the user asked for it (then "up to date" is worth saying).
        bool userInitiated = false;
    };

    static constexpr const char* kAutomaticKey = "updates.automaticChecks";
    static constexpr const char* kLastCheckKey = "updates.lastCheck";
    static constexpr double kCheckInterval = 24 * 60 * 60;

    // Null when the build has no usable feed.
    static std::unique_ptr<SoftwareUpdater> create(const std::optional<UpdateConfiguration>& configuration,
                                                   Environment environment, QObject* parent = nullptr);
    ~SoftwareUpdater() override;

    // The four hooks the model holds. Each holds the updater weakly.
    UpdaterHooks hooks();

    void checkNow(bool userInitiated);
    bool automatic() const;
    void setAutomatic(bool value);
    std::optional<Date> lastCheck() const;
    bool checking() const { return m_checking; }

Q_SIGNALS:
    void checkFinished(const quillbrook::SoftwareUpdater::Result& result);

private:
    SoftwareUpdater(UpdateConfiguration configuration, Environment environment, QObject* parent);
    Date now() const;
    void scheduleAutomaticCheck();

    UpdateConfiguration m_configuration;
    Environment m_environment;
    std::optional<Scheduler::Handle> m_nextCheck;
    std::shared_ptr<CancellationToken> m_cancellation;
    bool m_checking = false;
    // Someone asked while the check ran: its result is answered to them.
    bool m_userWaiting = false;
};

} // namespace quillbrook
