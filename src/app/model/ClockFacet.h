#pragma once

#include "app/model/ModelFacet.h"
#include "core/base/Calendar.h"
#include "core/base/Date.h"

namespace quillbrook {

class Scheduler;

// The model's clock: the displayed time (`now`, moved by the one-second clock, once a minute
// while the panel is collapsed and no focus session runs) and the user's calendar. Only what shows
// time subscribes to `changed`.
class ClockFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit ClockFacet(ModelCore& model, QObject* parent = nullptr);

    Date now() const;
    // The current wall-clock time, read at the call.
    Date currentTime() const;
    Calendar calendar() const;
    // GitHub's or Vercel's data was read more than ten minutes before `now`.
    bool dataIsStale() const;
    // Where the model's timers run; the shell schedules its own on it too.
    Scheduler& scheduler() const;
};

} // namespace quillbrook
