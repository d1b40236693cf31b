// The panel under the window manager, acted on with the real pointer in the ways besides a single
// click: a double-click on a control whose click changes what lies under the pointer acts once,
// and the wheel resting on a value control scrolls the pane around it unless the control holds the
// keyboard.

#include "app/model/ModelFacets.h"
#include "core/state/PanelSize.h"
#include "gui/design/ValidatedField.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/OpenedPanel.h"
#include "x11/X11Session.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace pointer_ways_test {

using test::X11Session;

// The panel open on `section` (and the setup at `setupStep` when given), at `size`.
class Opened {
public:
    explicit Opened(Section section, std::optional<SetupStep> setupStep = std::nullopt,
                    PanelSize size = PanelSize::regular)
        : model(builtAt(harness, size)) {
        X11Session::movePointer({100, 900});
        model.setShowOnboarding(setupStep.has_value());
        model.setOnboardingStep(setupStep ? static_cast<int>(*setupStep) : 0);
        model.navigate(section);
        controller = test::openedPanel(harness);
        X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    template <typename T> T* find() const { return test::visibleChild<T>(controller->rootView()); }
    // Lets the model's changes arrive and the panel draw them.
    static void settle() {
        test::ModelHarness::deliver();
        X11Session::settle(150);
    }

    test::ModelHarness harness;
    ModelCore& model;
    std::unique_ptr<NotchController> controller;

private:
    static ModelCore& builtAt(test::ModelHarness& harness, PanelSize size) {
        harness.defaults->setString("panelSize", std::string(rawValue(size)));
        return harness.build();
    }
};

QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

std::string setupCounter(Opened& open) {
    SetupView* setup = open.find<SetupView>();
    return setup != nullptr ? setup->counterText().toStdString() : std::string("no setup");
}

// A double-click on every kind of control whose click moves another under the pointer: a row's
// remove button, a step's forward button, a card that changes the page. Each acts once.
TEST(PointerWaysX11Test, ADoubleClickActsOnce) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    struct Act {
        const char* what;
        Section section;
        std::optional<SetupStep> setup;
        std::function<void(Opened&)> prepare;
        // The control double-clicked.
        std::function<QWidget*(Opened&)> target;
        std::function<void(Opened&)> check;
    };
    const auto vercelForm = [](Opened& open) { return open.find<VercelConnectFormView>(); };
    const std::vector<Act> rows = {
        {"a watched project's × in Deploys' form, with a project after it", Section::deployments,
         std::nullopt,
         [vercelForm](Opened& open) {
             VercelConnectFormView* form = vercelForm(open);
             ASSERT_NE(form, nullptr);
             for (const char* id : {"prj_first", "prj_second", "prj_third"}) {
                 form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
                 ASSERT_TRUE(X11Session::type(id));
                 ASSERT_TRUE(X11Session::waitUntil([&] { return form->addButton()->isEnabled(); }));
                 form->addButton()->click();
                 ASSERT_TRUE(X11Session::waitUntil([&] { return form->manualRow(id) != nullptr; }));
             }
             Opened::settle();
         },
         [vercelForm](Opened& open) -> QWidget* {
             QWidget* row = vercelForm(open) != nullptr ? vercelForm(open)->manualRow("prj_second") : nullptr;
             return row != nullptr ? row->findChild<QPushButton*>() : nullptr;
         },
         [vercelForm](Opened& open) {
             VercelConnectFormView* form = vercelForm(open);
             ASSERT_NE(form, nullptr);
             EXPECT_EQ(form->manualRow("prj_second"), nullptr) << "the project double-clicked goes";
             EXPECT_NE(form->manualRow("prj_first"), nullptr);
             EXPECT_NE(form->manualRow("prj_third"), nullptr) << "the project moved under the pointer stays";
         }},
        {"the setup's Continue", Section::overview, SetupStep::layout, nullptr,
         [](Opened& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         },
         [](Opened& open) { EXPECT_EQ(setupCounter(open), "8/9") << "one step on"; }},
        {"the overview's scratchpad card", Section::overview, std::nullopt, nullptr,
         [](Opened& open) -> QWidget* {
             for (QWidget* widget : open.controller->rootView().findChildren<QWidget*>())
                 if (widget->isVisible() &&
                     widget->accessibleName() == QStringLiteral("Write in the scratchpad"))
                     return widget;
             return nullptr;
         },
         [](Opened& open) {
             EXPECT_EQ(open.model.section(), Section::notes);
             NotesView* notes = open.find<NotesView>();
             ASSERT_TRUE(notes != nullptr && notes->editorFrame() != nullptr);
             EXPECT_EQ(QApplication::focusWidget(), &notes->editorFrame()->editor())
                 << "the scratchpad's editor holds the keyboard";
         }},
    };
    for (const Act& row : rows) {
        SCOPED_TRACE(row.what);
        Opened open(row.section, row.setup);
        if (row.prepare)
            row.prepare(open);
        if (::testing::Test::HasFatalFailure())
            return;
        QWidget* target = row.target(open);
        ASSERT_NE(target, nullptr);
        X11Session::doubleClick(centreOf(target));
        Opened::settle();
        row.check(open);
    }
}

// How far each scroll area above `widget` is scrolled, innermost first.
std::vector<int> scrolledAbove(const QWidget* widget) {
    std::vector<int> scrolled;
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(above))
            scrolled.push_back(area->verticalScrollBar()->value());
    return scrolled;
}

// The pointer resting on the cue volume in a scrolled settings pane: the wheel scrolls the pane and
// stores nothing; with the keyboard on the slider, it changes the volume.
TEST(PointerWaysX11Test, TheWheelOverAValueControlScrollsItsPane) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Opened open(Section::settings, std::nullopt, PanelSize::compact);
    open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::notifications);
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<NotificationsPaneView>() != nullptr; }));
    Opened::settle();
    QSlider* volume = open.find<NotificationsPaneView>()->volumeSlider();
    ASSERT_TRUE(volume != nullptr && volume->isVisible());
    const double stored = open.model.settings().soundVolume();
    const int value = volume->value();
    // The slider in the middle of its pane, which scrolls on the way the wheel turns.
    QScrollArea* pane = nullptr;
    for (QWidget* above = volume->parentWidget(); above != nullptr && pane == nullptr;
         above = above->parentWidget())
        pane = qobject_cast<QScrollArea*>(above);
    ASSERT_NE(pane, nullptr);
    pane->ensureWidgetVisible(volume, 0, pane->viewport()->height() / 2 - volume->height());
    Opened::settle();
    QScrollBar* bar = pane->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the pane scrolls at the compact size";
    const bool down = bar->value() < bar->maximum();
    const std::vector<int> before = scrolledAbove(volume);
    X11Session::wheel(centreOf(volume), down);
    X11Session::settle(250);
    EXPECT_EQ(volume->value(), value) << "the volume stays";
    EXPECT_EQ(open.model.settings().soundVolume(), stored) << "nothing is stored";
    EXPECT_NE(scrolledAbove(volume), before) << "the pane scrolls";
    EXPECT_FALSE(volume->hasFocus()) << "the wheel gives the slider no keyboard";

    volume->setFocus(Qt::TabFocusReason);
    X11Session::wheel(centreOf(volume), true);
    X11Session::settle(250);
    EXPECT_NE(volume->value(), value) << "holding the keyboard, the slider takes the wheel";
}

} // namespace pointer_ways_test
} // namespace quillbrook
