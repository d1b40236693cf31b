// The panel under the window manager, acted on with the real pointer and keyboard in the ways
// besides a single click or key press: a double-click on a control whose click changes what lies
// under the pointer acts once, the wheel resting on a value control scrolls the pane around it
// unless the control holds the keyboard, and a key held down past the server's repeat delay acts
// once.

#include "app/model/ModelFacets.h"
#include "core/state/PanelSize.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ValidatedField.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/KeyDelivery.h"
#include "support/ModelHarness.h"
#include "x11/OpenedPanel.h"
#include "x11/ScreenReaderBus.h"
#include "x11/ScreenReaderListener.h"
#include "x11/X11Session.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace pointer_ways_test {

using test::X11Session;
using test::keysym::kControl;
using test::keysym::kReturn;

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
        {"the overview's scratchpad card, the scratchpad already written in", Section::overview, std::nullopt,
         [](Opened& open) {
             open.model.facets().notes.setNote("Ship the beta");
             Opened::settle();
         },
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
             EXPECT_EQ(notes->editorFrame()->editor().toPlainText(), QStringLiteral("Ship the beta"));
             EXPECT_TRUE(notes->editorFrame()->editor().textCursor().atEnd())
                 << "the caret after what is written, where writing goes on";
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

// Counts the presses the window system hands the panel's windows, repeats included: each is
// offered to the shortcuts first (a shortcut's press goes no further). Counts too the presses that
// reached a window as a copy sent on again, without a time, as the accessibility bridge sends them.
class PressCounter : public QObject {
public:
    PressCounter() { QApplication::instance()->installEventFilter(this); }
    int presses = 0;
    int copies = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType())
            return false;
        if (event->type() == QEvent::ShortcutOverride)
            ++presses;
        if (event->type() == QEvent::KeyPress && !event->spontaneous()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->timestamp() == 0 && key->nativeScanCode() != 0 && !key->isAutoRepeat())
                ++copies;
        }
        return false;
    }
};

// Whether Qt's accessibility bridge comes to hold the keys (`holding`), or to let them go: a Shift
// pressed on the panel reaches it as the bridge's copy, or without one. The bridge holds them once
// it has heard of a listener on its bus, and lets them go once the last one has left.
bool bridgeComesTo(bool holding) {
    constexpr xcb_keysym_t kShift = 0xffe1;
    for (int probe = 0; probe < 20; ++probe) {
        PressCounter counter;
        X11Session::pressKey(kShift);
        if (X11Session::waitUntil([&] { return counter.copies > 0; }, 250) == holding)
            return true;
    }
    return false;
}

// How the keys reach the panel: from the window system; as the accessibility bridge hands them on
// while a screen reader listens (a copy of each, without a time); through the bridge itself.
enum class KeyPath { windowSystem, bridgeCopies, screenReader };

// Every shortcut and every key a view or a button answers itself, held down for a second (the
// server repeats it from 660 ms on, as release and press pairs): one action.
void heldKeysActOnce(KeyPath path) {
    constexpr xcb_keysym_t kSpace = 0x0020;
    constexpr xcb_keysym_t kLetterN = 0x006e;
    struct Act {
        const char* what;
        Section section;
        std::optional<SetupStep> setup;
        xcb_keysym_t key;
        std::vector<xcb_keysym_t> modifiers;
        // Puts the keyboard where the key is pressed, and returns how many actions the key made.
        std::function<std::function<int()>(Opened&)> prepare;
    };
    // The setup's forward button: how many steps on it went, and how many folder dialogs opened
    // (a repeat reaching the next step's "Change…").
    const auto forward = [](Opened& open) -> std::function<int()> {
        SetupView* setup = open.find<SetupView>();
        EXPECT_TRUE(setup != nullptr && setup->forwardButton() != nullptr);
        if (setup == nullptr || setup->forwardButton() == nullptr)
            return [] { return -1; };
        setup->forwardButton()->setFocus(Qt::TabFocusReason);
        const int step = open.model.onboardingStep();
        return [&open, step] { return open.model.onboardingStep() - step + open.harness.dialogs->opened; };
    };
    // The Vercel form watching three projects, the keyboard on the first one's "×": how many went.
    const auto firstWatched = [](Opened& open) -> std::function<int()> {
        auto* form = open.find<VercelConnectFormView>();
        EXPECT_NE(form, nullptr);
        if (form == nullptr)
            return [] { return -1; };
        const std::vector<std::string> ids = {"prj_first", "prj_second", "prj_third"};
        for (const std::string& id : ids) {
            form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
            EXPECT_TRUE(X11Session::type(id));
            EXPECT_TRUE(X11Session::waitUntil([&] { return form->addButton()->isEnabled(); }));
            form->addButton()->click();
            EXPECT_TRUE(X11Session::waitUntil([&] { return form->manualRow(id) != nullptr; }));
        }
        Opened::settle();
        QWidget* row = form->manualRow("prj_first");
        auto* remove = row != nullptr ? row->findChild<QPushButton*>() : nullptr;
        EXPECT_NE(remove, nullptr);
        if (remove == nullptr)
            return [] { return -1; };
        remove->setFocus(Qt::TabFocusReason);
        return [form = QPointer<VercelConnectFormView>(form), ids] {
            int removed = 0;
            for (const std::string& id : ids)
                removed += form != nullptr && form->manualRow(id) == nullptr ? 1 : 0;
            return removed;
        };
    };
    const std::vector<Act> rows = {
        {"Ctrl+N on Notes: a new note",
         Section::notes,
         std::nullopt,
         kLetterN,
         {kControl},
         [](Opened& open) -> std::function<int()> {
             const std::size_t before = open.model.facets().notes.snippets().size();
             return [&open, before] {
                 return static_cast<int>(open.model.facets().notes.snippets().size() - before);
             };
         }},
        {"Space on the Focus page: the timer starts",
         Section::focus,
         std::nullopt,
         kSpace,
         {},
         [](Opened& open) -> std::function<int()> {
             FocusView* focus = open.find<FocusView>();
             EXPECT_NE(focus, nullptr);
             if (focus == nullptr)
                 return [] { return -1; };
             focus->primaryButton()->setFocus(Qt::TabFocusReason);
             auto changes = std::make_shared<int>(0);
             auto phase = std::make_shared<FocusSession::Phase>(open.model.focus().phase());
             QObject::connect(&open.model, &ModelCore::focusChanged, focus,
                              [changes, phase](const FocusSession& session) {
                                  if (session.phase() != *phase)
                                      ++*changes;
                                  *phase = session.phase();
                              });
             return [changes] { return *changes; };
         }},
        {"Space on the setup's Continue: one step on",
         Section::overview,
         SetupStep::layout,
         kSpace,
         {},
         forward},
        {"Return on the setup's Continue: one step on",
         Section::overview,
         SetupStep::layout,
         kReturn,
         {},
         forward},
        {"Return on the setup's Get started: one step on, no folder chosen",
         Section::overview,
         SetupStep::welcome,
         kReturn,
         {},
         forward},
        {"Return on a watched Vercel project's ×: that project goes",
         Section::deployments,
         std::nullopt,
         kReturn,
         {},
         firstWatched},
        {"Space on a watched Vercel project's ×: that project goes",
         Section::deployments,
         std::nullopt,
         kSpace,
         {},
         firstWatched},
        {"Return in Deploys' \"Add by ID or name\": the project is added, nothing verified",
         Section::deployments,
         std::nullopt,
         kReturn,
         {},
         [](Opened& open) -> std::function<int()> {
             auto* form = open.find<VercelConnectFormView>();
             EXPECT_NE(form, nullptr);
             if (form == nullptr)
                 return [] { return -1; };
             // A token, so that Return in the emptied field would start the verification.
             form->tokenField()->editor()->setFocus(Qt::OtherFocusReason);
             EXPECT_TRUE(X11Session::type("vcp_1"));
             form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
             EXPECT_TRUE(X11Session::type("prj_typed"));
             Opened::settle();
             return [form = QPointer<VercelConnectFormView>(form)] {
                 if (form == nullptr)
                     return -1;
                 return (form->manualRow("prj_typed") != nullptr ? 1 : 0) +
                        (form->checklist()->isVisible() ? 1 : 0);
             };
         }},
        {"Return on Notes' \"New note\": one empty note",
         Section::notes,
         std::nullopt,
         kReturn,
         {},
         [](Opened& open) -> std::function<int()> {
             NotesView* notes = open.find<NotesView>();
             EXPECT_TRUE(notes != nullptr && notes->newNoteButton() != nullptr);
             if (notes == nullptr || notes->newNoteButton() == nullptr)
                 return [] { return -1; };
             notes->newNoteButton()->setFocus(Qt::TabFocusReason);
             const std::size_t before = open.model.facets().notes.snippets().size();
             return [&open, before] {
                 NotesView* shown = open.find<NotesView>();
                 const bool written = shown != nullptr && shown->editorFrame() != nullptr &&
                                      !shown->editorFrame()->editor().toPlainText().isEmpty();
                 return static_cast<int>(open.model.facets().notes.snippets().size() - before) +
                        (written ? 1 : 0);
             };
         }},
    };
    for (const Act& row : rows) {
        SCOPED_TRACE(row.what);
        Opened open(row.section, row.setup);
        Opened::settle();
        const std::function<int()> acted = row.prepare(open);
        Opened::settle();
        std::unique_ptr<test::AccessibilityBridgeDelivery> bridge;
        if (path == KeyPath::bridgeCopies)
            bridge = std::make_unique<test::AccessibilityBridgeDelivery>();
        if (path != KeyPath::windowSystem) {
            ASSERT_TRUE(bridgeComesTo(true)) << "the keys come as the bridge's copies";
        }
        PressCounter counter;
        X11Session::holdKey(row.key, 1000, row.modifiers);
        Opened::settle();
        ASSERT_GT(counter.presses, 3) << "the server repeated the held key";
        EXPECT_EQ(acted(), 1);
    }
}

TEST(PointerWaysX11Test, AHeldKeyActsOnce) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    for (const KeyPath path : {KeyPath::windowSystem, KeyPath::bridgeCopies}) {
        SCOPED_TRACE(path == KeyPath::windowSystem ? "from the window system" : "as the bridge's copies");
        heldKeysActOnce(path);
    }
}

// The same, with a screen reader listening on the desktop's accessibility bus: Qt's bridge holds
// every key until the bus's registry has seen it.
TEST(PointerWaysX11Test, AHeldKeyActsOnceWhileAScreenReaderListens) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!test::ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const test::ScreenReaderBus bus;
    ASSERT_TRUE(test::ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    {
        const test::ScreenReaderListener reader;
        ASSERT_TRUE(reader.listening()) << "the registry took the screen reader's listener";
        heldKeysActOnce(KeyPath::screenReader);
    }
    // The screen reader gone, the bridge lets the keys go, before the bus goes with the test.
    Opened open(Section::notes);
    EXPECT_TRUE(bridgeComesTo(false));
}

// Return pressed twice in quick succession in Deploys' "Add by ID or name", on the real keyboard:
// the project typed is added, and the second press (the field emptied by the first) does not go on
// to start the verification.
TEST(PointerWaysX11Test, AQuickDoubleReturnInTheVercelEntryOnlyAdds) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Opened open(Section::deployments);
    auto* form = open.find<VercelConnectFormView>();
    ASSERT_NE(form, nullptr);
    form->tokenField()->editor()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(X11Session::type("vcp_1"));
    form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(X11Session::type("prj_first"));
    ASSERT_TRUE(X11Session::waitUntil([&] { return form->addButton()->isEnabled(); }));
    form->addButton()->click();
    ASSERT_TRUE(X11Session::waitUntil([&] { return form->manualRow("prj_first") != nullptr; }));
    Opened::settle();
    ASSERT_TRUE(form->connectButton()->isEnabled()) << "the form could verify what it watches";
    form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(X11Session::type("prj_second"));
    Opened::settle();
    X11Session::pressKey(kReturn);
    X11Session::pressKey(kReturn);
    Opened::settle();
    EXPECT_NE(form->manualRow("prj_second"), nullptr) << "the project typed is added";
    EXPECT_FALSE(form->checklist()->isVisible()) << "no verification started";
    EXPECT_TRUE(form->connectButton()->isEnabled());
}

// A held key still types as long as it is held: a letter in a field, Return in the note's editor
// (a line each); only acting on a press is once.
TEST(PointerWaysX11Test, AHeldKeyStillTypes) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    constexpr xcb_keysym_t kLetterX = 0x0078;
    for (const KeyPath path : {KeyPath::windowSystem, KeyPath::bridgeCopies}) {
        SCOPED_TRACE(path == KeyPath::windowSystem ? "from the window system" : "as the bridge's copies");
        Opened open(Section::notes);
        NotesView* notes = open.find<NotesView>();
        ASSERT_TRUE(notes != nullptr && notes->editorFrame() != nullptr);
        std::unique_ptr<test::AccessibilityBridgeDelivery> bridge;
        if (path == KeyPath::bridgeCopies)
            bridge = std::make_unique<test::AccessibilityBridgeDelivery>();
        notes->searchField()->setFocus(Qt::TabFocusReason);
        Opened::settle();
        X11Session::holdKey(kLetterX, 1000);
        Opened::settle();
        EXPECT_GT(notes->searchField()->text().size(), 3) << notes->searchField()->text().toStdString();

        notes->searchField()->clear();
        Opened::settle();
        RichTextEditor& editor = notes->editorFrame()->editor();
        editor.setFocus(Qt::TabFocusReason);
        Opened::settle();
        X11Session::holdKey(kReturn, 1000);
        Opened::settle();
        EXPECT_GT(editor.document()->blockCount(), 3);
    }
}

} // namespace pointer_ways_test
} // namespace quillbrook
