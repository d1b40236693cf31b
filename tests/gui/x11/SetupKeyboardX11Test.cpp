// The guided setup with the keyboard alone, on the real keyboard through XTest under the window
// manager: where each action leaves the keyboard, as a table of (where, keys) and the control
// that must then hold it. After every row the keyboard is on a shown, named, enabled control of
// the panel, never on nothing, a deleted control or a hidden one.
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "core/state/SettingsPane.h"
#include "gui/design/FocusMemory.h"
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
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace setup_keyboard_x11_test {

using test::X11Session;
using namespace test::keysym;

constexpr xcb_keysym_t kSpace = 0x20;

// The panel open on the setup at `step`, or on Settings' projects without the setup.
struct Panel {
    explicit Panel(std::optional<SetupStep> step) : model(harness.build()) {
        X11Session::movePointer({100, 900});
        model.setShowOnboarding(step.has_value());
        model.setOnboardingStep(step ? static_cast<int>(*step) : 0);
        if (!step) {
            model.facets().navigation.setSettingsPaneRequest(SettingsPane::projects);
            model.navigate(Section::settings);
        }
        controller = test::openedPanel(harness);
    }
    bool active() const {
        return X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    SetupView* setup() const { return test::visibleChild<SetupView>(controller->rootView()); }
    // Presses Tab until the focused control is named `name` (or, a button, reads it); false after
    // `limit` presses.
    static bool tabTo(const QString& name, int limit = 60) {
        return tabUntil(
            [&](const QWidget* focused) {
                const auto* button = qobject_cast<const QAbstractButton*>(focused);
                return focused->accessibleName() == name || (button != nullptr && button->text() == name);
            },
            limit);
    }
    static bool tabUntil(const std::function<bool(const QWidget*)>& reached, int limit = 60) {
        for (int press = 0; press < limit; ++press) {
            X11Session::pressKey(kTab);
            if (QWidget* focused = QApplication::focusWidget(); focused && reached(focused))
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

// The rule after every row: a shown, named, enabled control of the panel has the keyboard.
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

TEST(SetupKeyboardX11Test, EachActionLeavesTheKeyboardWhereTheUserGoesOn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    struct Row {
        const char* where;
        std::optional<SetupStep> step;
        std::function<void(Panel&)> keys;
        // The control that must hold the keyboard, found in the panel after the keys.
        std::function<QWidget*(Panel&)> holder;
        const char* counter;
    };
    const auto firstOfStep = [](Panel& panel) { return FocusMemory::firstTabStopIn(panel.setup()->page()); };
    const auto named = [](const char* name) {
        return [name](Panel& panel) -> QWidget* {
            for (QWidget* widget : panel.controller->rootView().findChildren<QWidget*>())
                if (widget->isVisible() && widget->accessibleName() == QString::fromUtf8(name))
                    return widget;
            return nullptr;
        };
    };
    const std::vector<Row> rows = {
        {"Return on the first screen: the project step's folder choice", SetupStep::welcome,
         [](Panel&) { X11Session::pressKey(kReturn); }, named("Create a new folder"), "2/9"},
        {"Return in the project's name: the GitHub step's first field, not Back", SetupStep::project,
         [](Panel& panel) {
             QLineEdit* name = nullptr;
             for (QLineEdit* editor : panel.controller->rootView().findChildren<QLineEdit*>())
                 if (editor->objectName() == QStringLiteral("setupProjectName") && editor->isVisible())
                     name = editor;
             ASSERT_NE(name, nullptr);
             X11Session::click(name->mapToGlobal(name->rect().center()));
             X11Session::type("panel");
             X11Session::pressKey(kReturn);
         },
         firstOfStep, "3/9"},
        {"Space on Back: the step before's first control", SetupStep::layout,
         [](Panel& panel) {
             ASSERT_TRUE(Panel::tabUntil(
                 [&](const QWidget* focused) { return focused == panel.setup()->backButton(); }));
             X11Session::pressKey(kSpace);
         },
         firstOfStep, "6/9"},
        {"an arrow and Space on the service chips: the chip chosen", SetupStep::integrations,
         [](Panel&) {
             ASSERT_TRUE(Panel::tabTo("Linear"));
             X11Session::pressKey(kRight);
             X11Session::settle(150);
             X11Session::pressKey(kLeft);
             X11Session::settle(150);
             X11Session::pressKey(kLeft);
             X11Session::settle(150);
             X11Session::pressKey(kSpace);
         },
         named("Stripe"), "5/9"},
        {"the rail is one stop: three Tabs reach the folder choice", SetupStep::project,
         [](Panel&) {
             if (QWidget* focused = QApplication::focusWidget())
                 focused->clearFocus();
             for (int press = 0; press < 3; ++press)
                 X11Session::pressKey(kTab);
         },
         named("Create a new folder"), "2/9"},
        {"Run again in Settings: Get started, where Return goes on", std::nullopt,
         [](Panel& panel) {
             ASSERT_TRUE(Panel::tabTo("Run again"));
             X11Session::pressKey(kReturn);
             ASSERT_TRUE(X11Session::waitUntil([&] { return panel.setup() != nullptr; }));
             X11Session::settle(150);
         },
         [](Panel& panel) -> QWidget* { return panel.setup()->forwardButton(); }, "1/9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        Panel panel(row.step);
        ASSERT_TRUE(panel.active());
        row.keys(panel);
        X11Session::settle(200);
        ASSERT_NE(panel.setup(), nullptr);
        EXPECT_EQ(panel.setup()->counterText().toStdString(), row.counter);
        QWidget* holder = row.holder(panel);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), holder)
            << "the keyboard is on " << describe(QApplication::focusWidget()) << ", not " << describe(holder);
        expectAControlHoldsTheKeyboard(panel);
    }

    // After Run again, Return presses the drawn default: the setup goes on.
    Panel panel(std::nullopt);
    ASSERT_TRUE(panel.active());
    ASSERT_TRUE(Panel::tabTo("Run again"));
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return panel.setup() != nullptr; }));
    X11Session::settle(150);
    X11Session::pressKey(kReturn);
    EXPECT_TRUE(X11Session::waitUntil([&] { return panel.setup()->counterText() == "2/9"; }))
        << panel.setup()->counterText().toStdString();
    expectAControlHoldsTheKeyboard(panel);
}

} // namespace setup_keyboard_x11_test
} // namespace quillbrook
