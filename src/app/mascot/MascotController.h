#pragma once

#include "app/platform/Scheduler.h"
#include "core/base/Date.h"
#include "core/state/Headline.h"

#include <QObject>
#include <QPointF>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

enum class MascotMood { neutral, happy, sad, excited, anxious };

struct MascotPose {
    double x = 0;
    bool waving = false;
};

// The mascot's state: its mood with a seven-second reaction, the queue of announced lines worked
// through one 6.4-second slot at a time (waving for 2.4 seconds at the start of each), where it
// rests and where it looks. Draws nothing.
class MascotController : public QObject {
    Q_OBJECT

public:
    using WallClock = std::function<Date()>;

    MascotController(Scheduler& scheduler, WallClock now, QObject* parent = nullptr);
    ~MascotController() override;

    static constexpr std::size_t kQueueLimit = 6;
    static constexpr double kWaveSeconds = 2.4;
    static constexpr double kSlotSeconds = 6.0;
    static constexpr double kGapSeconds = 0.4;
    static constexpr double kReactionSeconds = 7.0;

    // Queues the non-empty lines (keeping the newest six) and starts working through them.
    void announce(const std::vector<std::string>& lines);
    // Shows the mood answering the tone now and `standing` seven seconds later.
    void react(Headline::Tone tone, MascotMood standing);
    // True while a reaction owns the mood: from `react` until its seven seconds have run out.
    bool reactionPending() const { return m_moodTask.has_value(); }
    MascotPose pose(Date at) const;

    MascotMood mood() const { return m_mood; }
    void setMood(MascotMood mood);
    std::optional<QPointF> look() const { return m_look; }
    void setLook(std::optional<QPointF> look);
    double restingX() const { return m_restingX; }
    void setRestingX(double x);
    double range() const { return m_range; }
    void setRange(double range) { m_range = range; }
    Date waveUntil() const { return m_waveUntil; }
    bool announcing() const { return m_announcing; }
    std::size_t queuedLines() const { return m_queue.size(); }

Q_SIGNALS:
    // Emitted on every assignment of the mood, the look, the resting place or the wave time.
    void changed();

private:
    void drainStep();

    Scheduler& m_scheduler;
    WallClock m_now;
    double m_restingX = 0;
    Date m_waveUntil = Date{};
    MascotMood m_mood = MascotMood::neutral;
    std::optional<QPointF> m_look;
    std::optional<Scheduler::Handle> m_moodTask;
    double m_range = 40;
    std::deque<std::string> m_queue;
    bool m_announcing = false;
    std::optional<Scheduler::Handle> m_drainTask;
};

} // namespace quillbrook
