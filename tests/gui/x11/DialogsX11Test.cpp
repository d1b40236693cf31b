// The application's dialogs on a real X server, under the window manager of scripts/headless (or
// none, with QB_HEADLESS_WM=none): a dialog window opens above the override-redirect panel,
// transient for it and with the keyboard, the panel takes the keyboard back when it closes, and
// the note-delete confirmation is drawn inside the panel.
#include "app/model/AppModel.h"
#include "app/platform/X11Desktop.h"
#include "gui/navigation/ContentArea.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/platform/DesktopFolderDialogs.h"
#include "gui/shell/AppDelegate.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/KeyboardHolder.h"
#include "x11/OpenedPanel.h"
#include "x11/ScreenReaderBus.h"
#include "x11/X11Session.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quillbrook {
namespace dialogs_x11_test {

using test::X11Session;
using namespace test::keysym;

xcb_window_t idOf(const QWidget& widget) {
    return static_cast<xcb_window_t>(widget.winId());
}

// The highest window on screen among the root window's children.
xcb_window_t topmostViewable() {
    xcb_connection_t* conn = X11Session::connection();
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(conn, xcb_query_tree(conn, X11Session::root()), nullptr);
    if (tree == nullptr)
        return 0;
    xcb_window_t result = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int index = xcb_query_tree_children_length(tree) - 1; index >= 0 && result == 0; --index) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, children[index]), nullptr);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            result = children[index];
        std::free(attributes);
    }
    std::free(tree);
    return result;
}

// Whether the X server gives the keyboard to `window` now.
bool hasInputFocus(xcb_window_t window) {
    return X11Desktop::focusedWindow() == window;
}

class DialogsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        X11Session::movePointer({100, 900});
    }

    void openPanel(ModelCore& model) {
        controller = test::openedPanel(harness);
        settle(0);
        ASSERT_TRUE(model.isExpanded());
        ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(idOf(controller->panel())); }));
    }

    void settle(int milliseconds = 150) {
        X11Session::settle(milliseconds);
        test::ModelHarness::deliver();
        X11Session::settle(30);
    }

    void click(const QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        X11Session::click(widget->mapToGlobal(widget->rect().center()));
        settle();
    }

    void type(const char* letters) {
        for (const char* letter = letters; *letter != '\0'; ++letter)
            X11Session::pressKey(static_cast<xcb_keysym_t>(*letter));
        settle();
    }

    test::ModelHarness harness;
    std::unique_ptr<NotchController> controller;
};

// The guided setup's project step: the folder dialog opens above the panel with the keyboard,
// answers from the keyboard, and afterwards typing reaches the name field again.
TEST_F(DialogsX11Test, TheFolderDialogOpensAboveThePanelAndTheKeyboardComesBack) {
    ModelCore& model = harness.build();
    ASSERT_TRUE(model.showOnboarding());
    openPanel(model);
    SetupView* setup = test::visibleChild<SetupView>(controller->rootView());
    ASSERT_NE(setup, nullptr);
    click(setup->forwardButton());
    ASSERT_EQ(setup->counterText(), "2/9");
    const auto nameField = [this] {
        return test::visibleChild<QLineEdit>(controller->rootView(), [](QLineEdit* editor) {
            return editor->objectName() == QStringLiteral("setupProjectName");
        });
    };
    click(nameField());
    type("pa");
    EXPECT_EQ(nameField()->text(), "pa");

    // "Use an existing folder": the model asks for a folder; the real dialog answers it.
    click(test::visibleChild<QWidget>(controller->rootView(), [](QWidget* widget) {
        return widget->accessibleName() == QStringLiteral("Use an existing folder");
    }));
    ASSERT_TRUE(harness.dialogs->isOpen());
    EXPECT_TRUE(model.dialogOpen());
    const std::filesystem::path chosen = harness.folder.path() / "panel";
    std::filesystem::create_directories(chosen);
    DesktopFolderDialogs dialogs;
    dialogs.chooseExistingFolder(
        [this](std::optional<std::filesystem::path> folder) { harness.dialogs->answer(std::move(folder)); });
    QFileDialog* dialog = dialogs.openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(chosen.string()));
    const xcb_window_t panel = idOf(controller->panel());
    const xcb_window_t window = idOf(*dialog);
    EXPECT_EQ(X11Session::transientFor(window), panel);
    ASSERT_TRUE(X11Session::waitUntil([&] { return dialog->windowHandle()->isExposed(); }));
    settle(200);
    EXPECT_TRUE(X11Session::stacksAbove(window, panel)) << "the dialog is above the panel";
    EXPECT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(window); })) << "and has the keyboard";
    EXPECT_TRUE(controller->panel().isVisible()) << "the panel stays, below it";

    // Return on the real keyboard chooses the folder shown.
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !harness.dialogs->isOpen(); }));
    settle(300);
    EXPECT_FALSE(model.dialogOpen());
    EXPECT_EQ(model.workspace().selected().folderBookmark.has_value(), true);
    EXPECT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(panel); }))
        << "the open panel takes the keyboard back";
    EXPECT_EQ(topmostViewable(), panel) << "and is on top again";

    click(nameField());
    type("nel");
    EXPECT_EQ(nameField()->text(), "panel");
}

// Letters typed right after Return on a button that opens a folder dialog, before the window
// manager gave the dialog the keyboard, reach the dialog's field as typed: none stays behind in
// the panel.
TEST_F(DialogsX11Test, LettersTypedAsTheFolderDialogOpensReachItsField) {
    auto dialogs = std::make_shared<DesktopFolderDialogs>();
    harness.desktopDialogs = dialogs;
    ModelCore& model = harness.build();
    ASSERT_TRUE(model.showOnboarding());
    openPanel(model);
    SetupView* setup = test::visibleChild<SetupView>(controller->rootView());
    ASSERT_NE(setup, nullptr);
    click(setup->forwardButton());
    ASSERT_EQ(setup->counterText(), "2/9");
    QWidget* create = test::visibleChild<QWidget>(controller->rootView(), [](QWidget* widget) {
        return widget->accessibleName() == QStringLiteral("Create a new folder");
    });
    ASSERT_NE(create, nullptr);
    create->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), create);

    // Return, and the name typed straight after it, as a quick typist does.
    xcb_connection_t* conn = X11Session::connection();
    const xcb_keycode_t returnKey = X11Session::keycodeOf(kReturn);
    xcb_test_fake_input(conn, XCB_KEY_PRESS, returnKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(conn, XCB_KEY_RELEASE, returnKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(conn);
    ASSERT_TRUE(X11Session::type("mi-app"));
    ASSERT_TRUE(X11Session::waitUntil([&] { return dialogs->openDialog() != nullptr; }));
    QPointer<QFileDialog> dialog = dialogs->openDialog();
    ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(idOf(*dialog)); }));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(X11Session::waitUntil([&] { return field->hasFocus(); }));
    settle(300);
    EXPECT_EQ(field->text(), QStringLiteral("mi-app"));
    dialog->reject();
    settle(300);
    EXPECT_FALSE(model.dialogOpen());
}

// A click into the open panel gives it the keyboard after another window took it.
TEST_F(DialogsX11Test, AClickIntoTheOpenPanelTakesTheKeyboard) {
    ModelCore& model = harness.build();
    model.setShowOnboarding(false);
    model.navigate(Section::notes);
    openPanel(model);
    model.setIsPinned(true);
    QWidget other;
    other.setGeometry(200, 600, 300, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(idOf(other)); }));
    auto* page = test::visibleChild<NotesPage>(controller->rootView());
    ASSERT_NE(page, nullptr);
    QLineEdit* search = page->view().searchField();
    click(search);
    EXPECT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(idOf(controller->panel())); }));
    type("plan");
    EXPECT_EQ(search->text(), "plan");
}

// The alert asked on quit after a storage error is a window above the panel with the keyboard,
// never a nested event loop; "Keep open" keeps the application and hands the keyboard back.
TEST_F(DialogsX11Test, TheQuitQuestionOpensAboveThePanelWithoutBlocking) {
    // An unreadable workspace file: quitting asks.
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->file(), std::ios::binary) << "{\"version\": 1, \"projects\": [trunc";
    AppDelegate::Environment environment;
    int terminations = 0;
    environment.makeModel = [this] {
        harness.build();
        harness.model->core().setShowOnboarding(false);
        return std::move(harness.model);
    };
    environment.controller.scheduler = &harness.scheduler;
    environment.trayAvailable = [] { return false; };
    environment.terminate = [&terminations] { ++terminations; };
    AppDelegate delegate(std::move(environment));
    delegate.start();
    ASSERT_TRUE(delegate.model()->facets().data.storageError().has_value());
    delegate.openPanel();
    delegate.controller()->finishAnimations();
    harness.scheduler.advance(0.2);
    settle(200);
    const xcb_window_t panel = idOf(delegate.controller()->panel());
    ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(panel); }));

    delegate.quit();
    QMessageBox* question = delegate.quitQuestion();
    ASSERT_NE(question, nullptr) << "asked, and quit() returned without waiting for the answer";
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(delegate.model()->facets().panel.dialogOpen());
    const xcb_window_t window = idOf(*question);
    EXPECT_EQ(X11Session::transientFor(window), panel);
    ASSERT_TRUE(X11Session::waitUntil([&] { return question->windowHandle()->isExposed(); }));
    settle(200);
    EXPECT_TRUE(X11Session::stacksAbove(window, panel));
    EXPECT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(window); }));

    // Return answers the default, "Keep open".
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return delegate.quitQuestion() == nullptr; }));
    settle(200);
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(delegate.model()->facets().panel.dialogOpen());
    EXPECT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(panel); }))
        << "the keyboard is back on the panel";
    EXPECT_EQ(topmostViewable(), panel);

    delegate.quit();
    ASSERT_NE(delegate.quitQuestion(), nullptr);
    QPushButton* quitAnyway = nullptr;
    for (QAbstractButton* button : delegate.quitQuestion()->buttons())
        if (button->text() == QStringLiteral("Quit anyway"))
            quitAnyway = qobject_cast<QPushButton*>(button);
    ASSERT_TRUE(X11Session::waitUntil([&] { return delegate.quitQuestion()->windowHandle()->isExposed(); }));
    settle(200);
    click(quitAnyway);
    EXPECT_TRUE(X11Session::waitUntil([&] { return terminations == 1; }));
}

// The note-delete confirmation is drawn inside the panel: no window opens, Return keeps the note,
// the panel keeps its clicks, and a page rebuilt under it (a notification switching the section)
// drops it without harm.
TEST_F(DialogsX11Test, TheNoteDeleteConfirmationIsDrawnInsideThePanel) {
    ModelCore& model = harness.build();
    model.setShowOnboarding(false);
    model.addSnippet("Deploy steps");
    model.navigate(Section::notes);
    openPanel(model);
    auto* page = test::visibleChild<NotesPage>(controller->rootView());
    ASSERT_NE(page, nullptr);
    click(page->view().noteEntriesInOrder().at(0));
    const auto windows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    };
    const int before = windows();
    click(page->view().deleteButton());
    ConfirmationSheet* sheet = page->view().deleteConfirmation();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(windows(), before) << "no window of its own";
    EXPECT_EQ(sheet->window(), &controller->panel());
    EXPECT_TRUE(model.dialogOpen());

    X11Session::pressKey(kReturn);
    settle();
    EXPECT_EQ(page->view().deleteConfirmation(), nullptr);
    EXPECT_EQ(model.workspace().selected().snippets->size(), 1u) << "a blind Return keeps the note";
    EXPECT_FALSE(model.dialogOpen());

    click(page->view().deleteButton());
    ASSERT_NE(page->view().deleteConfirmation(), nullptr);
    EXPECT_EQ(model.workspace().selected().snippets->size(), 1u);
    click(page->view().deleteConfirmation()->destructiveButton());
    EXPECT_TRUE(model.workspace().selected().snippets->empty());

    model.addSnippet("Second");
    settle();
    click(page->view().noteEntriesInOrder().at(0));
    click(page->view().deleteButton());
    ASSERT_NE(page->view().deleteConfirmation(), nullptr);
    model.navigate(Section::overview);
    settle();
    EXPECT_FALSE(model.dialogOpen());
    EXPECT_EQ(model.workspace().selected().snippets->size(), 1u);
    EXPECT_TRUE(model.isExpanded());
}

// A file dialog the panel opened, answered from the keyboard: however it ends (a file that fails
// to import, one that imports, a folder chosen, each rebuilding or renaming the opener meanwhile)
// the keyboard comes back to a control of the panel, and Tab goes on from there.
TEST_F(DialogsX11Test, AfterAFileDialogTheKeyboardIsOnAControlOfThePanel) {
    struct Case {
        const char* what;
        SettingsPane pane;
        std::function<QWidget*(NotchRootView&)> opener;
        // The file or folder chosen, made under the harness's folder.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
        // The model's state once the answer is settled.
        std::function<bool(ModelCore&)> settled;
    };
    const auto importButton = [](NotchRootView& root) -> QWidget* {
        auto* pane = test::visibleChild<DataPaneView>(root);
        return pane != nullptr ? pane->importButton() : nullptr;
    };
    const std::vector<Case> cases{
        {"a file that fails to import", SettingsPane::data, importButton,
         [](const std::filesystem::path& folder) {
             const std::filesystem::path file = folder / "bad.json";
             std::ofstream(file, std::ios::binary) << R"({"version":1,"projects":[{"id":"x")";
             return file;
         },
         [](ModelCore& model) { return model.dataMessage().has_value(); }},
        {"a file that imports", SettingsPane::data, importButton,
         [](const std::filesystem::path& folder) {
             const std::filesystem::path file = folder / "good.json";
             std::ofstream(file, std::ios::binary)
                 << Workspace(WorkspaceProject("Imported", "", "", "", false)).encodeForExport();
             return file;
         },
         [](ModelCore& model) { return model.workspace().projects().size() > 1; }},
        {"a project folder", SettingsPane::projects,
         [](NotchRootView& root) -> QWidget* {
             auto* pane = test::visibleChild<ProjectsPaneView>(root);
             return pane != nullptr ? pane->chooseFolderButton() : nullptr;
         },
         [](const std::filesystem::path& folder) {
             const std::filesystem::path chosen = folder / "chosen";
             std::filesystem::create_directories(chosen);
             return chosen;
         },
         [](ModelCore& model) { return model.workspace().selected().folderBookmark.has_value(); }},
    };
    // As a screen reader's user meets it: Qt serves the accessibility bus.
    if (!test::ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const test::ScreenReaderBus bus;
    ASSERT_TRUE(test::ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        test::ModelHarness caseHarness;
        auto dialogs = std::make_shared<DesktopFolderDialogs>();
        caseHarness.desktopDialogs = dialogs;
        ModelCore& model = caseHarness.build();
        model.setShowOnboarding(false);
        model.navigate(Section::settings);
        std::unique_ptr<NotchController> panelShown = test::openedPanel(caseHarness);
        model.facets().navigation.setSettingsPaneRequest(item.pane);
        X11Session::settle(150);
        const xcb_window_t panel = idOf(panelShown->panel());
        ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(panel); }));
        ASSERT_TRUE(X11Session::waitUntil([&] { return item.opener(panelShown->rootView()) != nullptr; }));
        QWidget* opener = item.opener(panelShown->rootView());
        bool reached = false;
        for (int press = 0; press < 60 && !reached; ++press) {
            X11Session::pressKey(kTab);
            reached = QApplication::focusWidget() == opener;
        }
        ASSERT_TRUE(reached) << "Tab never reached the opener";

        X11Session::pressKey(' ');
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return dialogs->openDialog() != nullptr && dialogs->openDialog()->windowHandle()->isExposed();
        }));
        QPointer<QFileDialog> dialog = dialogs->openDialog();
        ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(idOf(*dialog)); }));
        // The dialog stays until the panel has the keyboard back, as on a busy desktop where the
        // focus change arrives before the closed dialog is deleted.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        const std::filesystem::path chosen = item.make(caseHarness.folder.path());
        // The name typed into the dialog's field, as a user does; the field's completion list
        // is open when Return answers the dialog.
        dialog->setDirectory(QString::fromStdString(chosen.parent_path().string()));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(X11Session::waitUntil([&] { return field->hasFocus(); }));
        ASSERT_TRUE(X11Session::type(chosen.filename().string()));
        settle(300);
        ASSERT_TRUE(X11Session::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
            << "the completion list did not open";
        X11Session::pressKey(kReturn);
        ASSERT_TRUE(X11Session::waitUntil([&] { return !dialog->isVisible(); }));
        ASSERT_TRUE(X11Session::waitUntil([&] {
            test::ModelHarness::deliver();
            return item.settled(model);
        }));
        settle(300);
        ASSERT_TRUE(X11Session::waitUntil([&] { return hasInputFocus(panel); }));
        EXPECT_TRUE(X11Session::waitUntil([&] { return test::keyboardOnAControl(*panelShown); }, 1000))
            << test::keyboardOnAControl(*panelShown).message();

        const QWidget* before = QApplication::focusWidget();
        X11Session::pressKey(kTab);
        settle();
        EXPECT_NE(QApplication::focusWidget(), before) << "Tab did not move the keyboard";
        EXPECT_TRUE(test::keyboardOnAControl(*panelShown));
        delete dialog;
        panelShown.reset();
        X11Session::settle(100);
    }
}

} // namespace dialogs_x11_test
} // namespace quillbrook
