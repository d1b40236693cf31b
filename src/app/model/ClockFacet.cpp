#include "app/model/ClockFacet.h"

#include "app/model/AppModel.h"

namespace quillbrook {

ClockFacet::ClockFacet(AppModel& model, QObject* parent) : ModelFacet(model, parent) {
    watch({static_cast<int>(AppModel::Field::now)});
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

} // namespace quillbrook
