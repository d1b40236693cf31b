#pragma once

#include "app/platform/Scheduler.h"

#include <QObject>

#include <map>

class QTimer;

namespace quillbrook {

// Scheduler over single-shot QTimers (Qt measures them on a monotonic clock).
class QtScheduler : public QObject, public Scheduler {
    Q_OBJECT

public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    Handle schedule(double seconds, std::function<void()> callback) override;
    void cancel(Handle handle) override;

private:
    Handle m_next = 1;
    std::map<Handle, QTimer*> m_timers;
};

} // namespace quillbrook
