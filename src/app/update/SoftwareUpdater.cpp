/*
 * Runs update checks on a background executor, one at a time, and reports results through
 * checkFinished. Construction and setAutomatic arm a single timer from the stored switch and last
 * check time; that timer and the user's request both enter through checkNow. When a check
 * completes, the running state is cleared first, then the timer is armed anew and the signal goes
 * out.
 */
#include "app/update/SoftwareUpdater.h"

#include "app/platform/Background.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/transport/HttpSession.h"
#include "core/update/UpdateFeed.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quillbrook {

std::unique_ptr<SoftwareUpdater>
SoftwareUpdater::create(const std::optional<UpdateConfiguration>& configuration, Environment environment,
                        QObject* parent) {
    // The settings store and the scheduler are plain pointers that are not owned here, so both
    // must outlive the updater; its destructor still calls the scheduler.
    if (!configuration || environment.defaults == nullptr || environment.scheduler == nullptr ||
        !environment.session || !environment.executor)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<SoftwareUpdater>(
        new SoftwareUpdater(*configuration, std::move(environment), parent));
}

SoftwareUpdater::SoftwareUpdater(UpdateConfiguration configuration, Environment environment, QObject* parent)
    : QObject(parent), m_configuration(std::move(configuration)), m_environment(std::move(environment)) {
    scheduleAutomaticCheck();
}

SoftwareUpdater::~SoftwareUpdater() {
    if (m_nextCheck)
        m_environment.scheduler->cancel(*m_nextCheck);
    if (m_cancellation)
        m_cancellation->cancel();
}

UpdaterHooks SoftwareUpdater::hooks() {
    // The hooks may outlive the updater: the QPointer turns null when it is destroyed, after which
    // reads answer false or nothing and setAutomatic does nothing. activate is captured by copy,
    // so check can still call it then.
    QPointer<SoftwareUpdater> self(this);
    UpdaterHooks hooks;
    hooks.check = [self, activate = m_environment.activate] {
        if (activate)
            activate();
        if (self)
            self->checkNow(true);
    };
    hooks.automatic = [self] { return self ? self->automatic() : false; };
    hooks.setAutomatic = [self](bool value) {
        if (self)
            self->setAutomatic(value);
    };
    hooks.lastCheck = [self]() -> std::optional<Date> { return self ? self->lastCheck() : std::nullopt; };
    return hooks;
}

Date SoftwareUpdater::now() const {
    return m_environment.clock ? m_environment.clock() : currentDate();
}

bool SoftwareUpdater::automatic() const {
    return m_environment.defaults->boolValue(kAutomaticKey).value_or(false);
}

void SoftwareUpdater::setAutomatic(bool value) {
    m_environment.defaults->setBool(kAutomaticKey, value);
    scheduleAutomaticCheck();
}

std::optional<Date> SoftwareUpdater::lastCheck() const {
    const std::optional<double> seconds = m_environment.defaults->doubleValue(kLastCheckKey);
    // A stored NaN or infinity counts as never checked, because it would spoil the wait computed
    // from it.
    if (!seconds || !std::isfinite(*seconds))
        return std::nullopt;
    return dateFromReferenceSeconds(*seconds);
}

void SoftwareUpdater::scheduleAutomaticCheck() {
    // Dropping the earlier timer first keeps at most one pending, however often this is called,
    // and leaves none when automatic checks are off.
    if (m_nextCheck) {
        m_environment.scheduler->cancel(*m_nextCheck);
        m_nextCheck.reset();
    }
    if (!automatic())
        return;
    const std::optional<Date> last = lastCheck();
    double wait = 0;
    if (last) {
        // For a last check 6 hours back, since is 21600 and the wait is 86400 - 21600 = 64800
        // seconds; after 30 hours the difference is negative and becomes 0.
        const double since = referenceSeconds(now()) - referenceSeconds(*last);
        // A last check in the future (the clock stepped back) counts as long ago.
        wait = since < 0 ? 0 : std::max(0.0, kCheckInterval - since);
    }
    QPointer<SoftwareUpdater> self(this);
    m_nextCheck = m_environment.scheduler->schedule(wait, [self] {
        if (!self)
            return;
        // This handle has already fired, so it is forgotten before scheduleAutomaticCheck could
        // cancel it as if it were pending.
        self->m_nextCheck.reset();
        self->checkNow(false);
    });
}

void SoftwareUpdater::checkNow(bool userInitiated) {
    if (m_checking) {
        // The check under way answers the user too: its result is reported as theirs.
        m_userWaiting = m_userWaiting || userInitiated;
        return;
    }
    m_checking = true;
    m_userWaiting = userInitiated;
    // A token cannot be reset once cancelled, so each check gets a fresh one. The background work
    // captures this and the other local copies instead of the updater, whose members it therefore
    // never reads.
    m_cancellation = std::make_shared<CancellationToken>();
    auto session = m_environment.session;
    auto cancellation = m_cancellation;
    const UpdateConfiguration configuration = m_configuration;
    const std::string current = m_environment.currentVersion;
    runInBackground(
        this, *m_environment.executor,
        [session, configuration, current, cancellation] {
            return UpdateFeed::check(*session, configuration, current, *cancellation);
        },
        [this](Outcome<std::optional<UpdateRelease>> outcome) {
            // Both flags are settled before checkFinished goes out, so a slot may call checkNow
            // again. Taking m_userWaiting at the end includes a request that arrived midway.
            m_checking = false;
            Result result;
            result.userInitiated = m_userWaiting;
            m_userWaiting = false;
            try {
                result.release = outcome.get();
                m_environment.defaults->setDouble(kLastCheckKey, referenceSeconds(now()));
            } catch (const CancelledError&) {
                return;
            } catch (const std::exception& error) {
                // The feed's address is the build's; the message names no secret.
                qCWarning(logPlatform) << "Update check failed:" << error.what();
                result.error = error.what();
            }
            scheduleAutomaticCheck();
            Q_EMIT checkFinished(result);
        });
}

} // namespace quillbrook
