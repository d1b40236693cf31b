#pragma once

#include "core/state/PanelSize.h"
#include "core/state/Section.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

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

// The panel open on `section`, or on the setup of a first launch, with the keyboard, the pointer
// out of the way.
class OpenPanel {
public:
    enum class Setup { done, shown };

    // `keyring`: the keyring worker, when the test answers for the keyring itself (a `HeldExecutor`).
    explicit OpenPanel(Section section, Setup setup = Setup::done, int setupStep = 0,
                       PanelSize size = PanelSize::regular,
                       std::shared_ptr<BackgroundExecutor> keyring = nullptr)
        : model(builtAt(harness, size, std::move(keyring))) {
        X11Session::movePointer({100, 900});
        model.setShowOnboarding(setup == Setup::shown);
        model.setOnboardingStep(setupStep);
        model.navigate(section);
        controller = test::openedPanel(harness);
    }
    bool active() const {
        return X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    template <typename T> T* find() const { return test::visibleChild<T>(controller->rootView()); }
    // Presses Tab until `reached` holds for the focused widget; false after `limit` presses.
    static bool tabUntil(const std::function<bool(QWidget*)>& reached, int limit = 80) {
        for (int press = 0; press < limit; ++press) {
            X11Session::pressKey(keysym::kTab);
            if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && reached(focused))
                return true;
        }
        return false;
    }

    test::ModelHarness harness;
    ModelCore& model;
    std::unique_ptr<NotchController> controller;

private:
    // The model, its panel size read from the settings as at a launch.
    static ModelCore& builtAt(test::ModelHarness& harness, PanelSize size,
                              std::shared_ptr<BackgroundExecutor> keyring) {
        harness.defaults->setString("panelSize", std::string(rawValue(size)));
        harness.keyringWorker = std::move(keyring);
        return harness.build();
    }
};

} // namespace quillbrook::test
