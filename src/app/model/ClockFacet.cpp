/*
 * Forwards each question to the model and keeps no time itself. Only the model's `now` field is
 * watched, so `currentTime` moves on without any signal from here.
 */
#include "app/model/ClockFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

ClockFacet::ClockFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    watch({static_cast<int>(ModelCore::Field::now)});
}

Date ClockFacet::now() const {
    return model().now();
}
Date ClockFacet::currentTime() const {
    return model().currentTime();
}
Calendar ClockFacet::calendar() const {
    return model().userCalendar();
}
bool ClockFacet::dataIsStale() const {
    return model().dataIsStale();
}
Scheduler& ClockFacet::scheduler() const {
    return model().scheduler();
}

} // namespace quillbrook
