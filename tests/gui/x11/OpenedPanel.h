#pragma once

#include "gui/shell/NotchController.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <memory>

namespace quillbrook::test {

// The panel over the harness's model, opened at once as the application opens it (the setup's
// first launch, a click on the bar), its animations run to their end and the X server settled.
inline std::unique_ptr<NotchController> openedPanel(ModelHarness& harness) {
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    auto controller = std::make_unique<NotchController>(harness.root(), environment);
    controller->setExpanded(true, false);
    harness.scheduler.advance(0.2);
    controller->finishAnimations();
    X11Session::settle(200);
    return controller;
}

} // namespace quillbrook::test
