// The guided setup with the keyboard alone, on the real keyboard through XTest under the window
// manager: Return after "Run again" presses the drawn default, and the keyboard is then on a
// shown, named, enabled control of the panel.
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "core/state/SettingsPane.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/OpenedPanel.h"
#include "x11/X11Session.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace setup_keyboard_x11_test {

using test::X11Session;
using namespace test::keysym;

// The panel open on Settings' projects.
struct Panel {
    Panel() : model(harness.build()) {
        X11Session::movePointer({100, 900});
        model.setShowOnboarding(false);
        model.facets().navigation.setSettingsPaneRequest(SettingsPane::projects);
        model.navigate(Section::settings);
        controller = test::openedPanel(harness);
    }
    bool active() const {
        return X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    SetupView* setup() const { return test::visibleChild<SetupView>(controller->rootView()); }
    // The shown setup's step or footer holds the keyboard: its hand-off after the setup showed is
    // done, and Return is the step's.
    bool stepHoldsTheKeyboard() const {
        const SetupView* shown = setup();
        const QWidget* focused = QApplication::focusWidget();
        return shown != nullptr && focused != nullptr && shown->page() != nullptr &&
               (shown->page()->isAncestorOf(focused) || focused == shown->forwardButton() ||
                focused == shown->backButton());
    }
    // Presses Tab until the focused control is named `name` (or, a button, reads it); false after
    // `limit` presses.
    static bool tabTo(const QString& name, int limit = 60) {
        for (int press = 0; press < limit; ++press) {
            X11Session::pressKey(kTab);
            const QWidget* focused = QApplication::focusWidget();
            const auto* button = qobject_cast<const QAbstractButton*>(focused);
            if (focused != nullptr &&
                (focused->accessibleName() == name || (button != nullptr && button->text() == name)))
                return true;
        }
        return false;
    }

    test::ModelHarness harness;
    ModelCore& model;
    std::unique_ptr<NotchController> controller;
};

std::string describe(const QWidget* widget) {
    if (widget == nullptr)
        return "nothing";
    return std::string(widget->metaObject()->className()) + " \"" + widget->accessibleName().toStdString() +
           "\"";
}

// A shown, named, enabled control of the panel has the keyboard.
void expectAControlHoldsTheKeyboard(const Panel& panel) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the keyboard is on nothing";
    EXPECT_TRUE(focused->isVisible()) << describe(focused);
    EXPECT_TRUE(focused->isEnabled()) << describe(focused);
    EXPECT_EQ(focused->window(), &panel.controller->panel()) << describe(focused);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(focused);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->text(QAccessible::Name).trimmed().isEmpty()) << describe(focused);
}

// Where each setup action leaves the keyboard is a row of the keyboard walk (KeyboardFocusX11Test);
// this is what the user's next key does there.
TEST(SetupKeyboardX11Test, ReturnAfterRunAgainGoesOnWithTheSetup) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // After Run again, Return presses the drawn default: the setup goes on.
    Panel panel;
    ASSERT_TRUE(panel.active());
    ASSERT_TRUE(Panel::tabTo("Run again"));
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return panel.stepHoldsTheKeyboard(); }))
        << describe(QApplication::focusWidget());
    X11Session::pressKey(kReturn);
    EXPECT_TRUE(X11Session::waitUntil([&] { return panel.setup()->counterText() == "2/9"; }))
        << panel.setup()->counterText().toStdString();
    expectAControlHoldsTheKeyboard(panel);
}

} // namespace setup_keyboard_x11_test
} // namespace quillbrook
