// The main journey in the running application, as a new user walks it with the pointer and the
// keyboard only (XTest): the first launch opens the guided setup, the project folder is chosen
// through the file dialog, a name and a key are typed once it closed, the setup finishes; the
// panel opens on hover, every tab is visited, a note is written, made bold with the formatting
// bar and deleted through its confirmation; the workspace is exported and imported through the
// file dialogs, the appearance changed, the application quit from the bar's menu and launched
// again over the same folders. The application is the real `AppDelegate` over the real model,
// folder dialogs and window manager of `scripts/headless`; only the providers are fakes, and no
// step connects one. What the user sees is checked on the X server: the stacking order of the
// dialogs over the panel, which window has the keyboard. Each step's screen is saved under
// build/screenshots/journey/.
#include "app/model/AppModel.h"
#include "app/platform/QtScheduler.h"
#include "gui/design/ValidatedField.h"
#include "gui/navigation/TabStrip.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/platform/DesktopFolderDialogs.h"
#include "gui/shell/AppDelegate.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace main_journey_x11_test {

using test::X11Session;
using namespace test::keysym;

QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// A visible push button anywhere in the application reading `text`: where a confirmation puts
// its answer, in a window of its own or inside the panel.
QPushButton* visibleButton(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

class MainJourneyX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        projectFolder = harness.folder.path() / "projects" / "site";
        std::filesystem::create_directories(projectFolder);
        exportFile = harness.folder.path() / "exports" / "workspace.json";
        std::filesystem::create_directories(exportFile.parent_path());
        QDir(QStringLiteral(QB_SCREENSHOTS_DIR "/journey")).removeRecursively();
        QDir().mkpath(QStringLiteral(QB_SCREENSHOTS_DIR "/journey"));
        X11Session::movePointer(kAway);
    }

    // A walk that stopped half-way leaves nothing on screen for the next test.
    void TearDown() override {
        if (delegate && dialogs().openDialog() != nullptr)
            dialogs().openDialog()->reject();
        delegate.reset();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<QDialog*>(window) != nullptr)
                window->close();
        X11Session::settle();
    }

    // Starts the application over the harness's folders, as `main` does: the model with the
    // desktop's folder dialogs and real waits, the panel, no tray host (the bar keeps the menu).
    void launch() {
        harness.liveScheduler = &scheduler;
        harness.desktopDialogs = std::make_shared<DesktopFolderDialogs>();
        AppDelegate::Environment environment;
        environment.makeModel = [this] {
            harness.build();
            return std::move(harness.model);
        };
        environment.controller.scheduler = &scheduler;
        environment.trayAvailable = [] { return false; };
        environment.terminate = [this] { quitRequested = true; };
        quitRequested = false;
        delegate = std::make_unique<AppDelegate>(std::move(environment));
        delegate->start();
        X11Session::settle(200);
    }

    // Ends the application as leaving `main` does, and reads the settings and the workspace store
    // from disk again, as the next process will.
    void endProcess() {
        delegate.reset();
        harness.defaults.reset();
        harness.defaults =
            std::make_unique<SettingsStore>(harness.folder.path() / "config" / "settings.json");
        harness.store = std::make_shared<WorkspaceStore>(harness.folder.path() / "data");
    }

    ModelCore& model() const { return delegate->model()->core(); }
    NotchController& controller() const { return *delegate->controller(); }
    NotchRootView& rootView() const { return controller().rootView(); }
    QWindow* panelWindow() const { return controller().panel().windowHandle(); }
    DesktopFolderDialogs& dialogs() const {
        return *std::static_pointer_cast<DesktopFolderDialogs>(harness.desktopDialogs);
    }

    // Lets what the input started arrive: the page's burst of changes, the model's answers.
    static void settle(int milliseconds = 150) {
        X11Session::settle(milliseconds);
        test::ModelHarness::deliver();
    }

    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 8000) {
        return X11Session::waitUntil(
            [&] {
                test::ModelHarness::deliver();
                return condition();
            },
            milliseconds);
    }

    void click(const QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        X11Session::click(centreOf(widget));
        settle();
    }

    static void pressWithControl(char key) {
        X11Session::pressKey(static_cast<xcb_keysym_t>(key), {kControl});
        settle(60);
    }

    // Saves the screen as the user sees it, numbered by step.
    void shoot(const char* name) {
        X11Session::settle(100);
        ++step;
        const QString file = QStringLiteral(QB_SCREENSHOTS_DIR "/journey/%1-%2.png")
                                 .arg(step, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromUtf8(name));
        EXPECT_TRUE(X11Session::saveScreen(file)) << file.toStdString();
    }

    bool panelOpen() const {
        return model().isExpanded() && !controller().isAnimating() && model().contentReady();
    }

    SetupView* setup() const { return test::visibleChild<SetupView>(rootView()); }

    // A separate window in front of the panel (on top of it, or the panel out of the way while it
    // is open) and given the keyboard, as a user needs it to read and answer it.
    void expectInFront(QWidget* window, const char* what) {
        ASSERT_NE(window, nullptr) << what;
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr) << what;
        EXPECT_TRUE(waitFor(
            [&] {
                return X11Session::stacksAbove(handle, panelWindow()) || !X11Session::viewable(panelWindow());
            },
            3000))
            << what << " is stacked under the panel";
        EXPECT_TRUE(waitFor([&] { return X11Session::hasInputFocus(handle); }, 3000))
            << what << " does not have the keyboard";
    }

    // The file dialog the application opened: in front of the panel with the keyboard; `path`
    // is typed into its name field and Return answers it. The panel takes the keyboard back.
    void answerFileDialog(const std::filesystem::path& path, const char* name) {
        ASSERT_TRUE(waitFor([&] {
            QFileDialog* open = dialogs().openDialog();
            return open != nullptr && open->isVisible() && open->windowHandle()->isExposed();
        })) << name
            << " never opened";
        QFileDialog* dialog = dialogs().openDialog();
        EXPECT_TRUE(model().dialogOpen());
        expectInFront(dialog, name);
        shoot(name);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        click(field);
        pressWithControl('a');
        ASSERT_TRUE(X11Session::type(path.string()));
        EXPECT_EQ(field->text().toStdString(), path.string()) << "typing did not reach the " << name;
        // Return may first close the field's completion list; a second one answers the dialog.
        for (int attempt = 0; attempt < 3 && dialogs().openDialog() != nullptr; ++attempt) {
            X11Session::pressKey(kReturn);
            waitFor([&] { return dialogs().openDialog() == nullptr; }, 1500);
        }
        ASSERT_EQ(dialogs().openDialog(), nullptr) << name << " did not close";
        EXPECT_TRUE(waitFor([&] { return !model().dialogOpen(); }));
        EXPECT_TRUE(waitFor([&] { return X11Session::hasInputFocus(panelWindow()); }, 3000))
            << "the panel did not take the keyboard back after the " << name;
    }

    // Collapses the panel the way a user does: the pointer leaves it.
    void leavePanel() {
        X11Session::movePointer(kAway);
        ASSERT_TRUE(waitFor([&] { return !model().isExpanded() && !controller().isAnimating(); }))
            << "the panel stayed open after the pointer left";
        settle();
    }

    void openTab(Section section) {
        auto* strip = test::visibleChild<TabStrip>(rootView());
        ASSERT_NE(strip, nullptr);
        for (std::size_t index = 0; index < strip->entries().size(); ++index)
            if (strip->entries()[index].tab == Tab::of(section)) {
                X11Session::click(strip->mapToGlobal(strip->entryRect(index).center().toPoint()));
                ASSERT_TRUE(waitFor([&] { return model().section() == section; }));
                settle();
                return;
            }
        FAIL() << "no tab for the section";
    }

    void openSettingsPane(SettingsPane pane) {
        auto* screen = test::visibleChild<SettingsScreenView>(rootView());
        ASSERT_NE(screen, nullptr);
        for (SettingsSidebarItem* item : screen->sidebarItems())
            if (item->pane() == pane) {
                click(item);
                ASSERT_TRUE(waitFor([&] { return item->isSelected(); }));
                return;
            }
        FAIL() << "no sidebar item for the pane";
    }

    // Answers a confirmation that runs its own event loop, so that a click into it returns: the
    // walk fails instead of hanging there.
    class NestedLoopGuard {
    public:
        NestedLoopGuard() {
            m_timer.setInterval(200);
            QObject::connect(&m_timer, &QTimer::timeout, [this] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && ++m_ticks > 15) {
                    m_tripped = true;
                    modal->close();
                }
            });
            m_timer.start();
        }
        bool tripped() const { return m_tripped; }

    private:
        QTimer m_timer;
        int m_ticks = 0;
        bool m_tripped = false;
    };

    static constexpr QPoint kAway{200, 900};

    test::ModelHarness harness;
    QtScheduler scheduler;
    std::unique_ptr<AppDelegate> delegate;
    bool quitRequested = false;
    std::filesystem::path projectFolder;
    std::filesystem::path exportFile;
    int step = 0;
};

TEST_F(MainJourneyX11Test, ANewUserSetsUpWritesANoteMovesTheWorkspaceAndComesBack) {
    // First launch: the panel opens onto the guided setup.
    launch();
    ASSERT_TRUE(waitFor([&] { return panelOpen() && setup() != nullptr; }));
    EXPECT_TRUE(model().showOnboarding());
    EXPECT_TRUE(controller().panel().isVisible());
    EXPECT_EQ(setup()->counterText(), "1/9");
    shoot("first-launch");
    click(setup()->forwardButton());
    ASSERT_EQ(setup()->counterText(), "2/9");

    // The project folder, chosen through the file dialog.
    auto* existing = test::visibleChild<QWidget>(rootView(), [](QWidget* widget) {
        return widget->accessibleName() == QStringLiteral("Use an existing folder");
    });
    click(existing);
    answerFileDialog(projectFolder, "folder-dialog");
    ASSERT_TRUE(waitFor([&] { return model().workspace().selected().folderPath == projectFolder.string(); }));

    // Typing reaches the name field after the dialog closed.
    QLineEdit* name = test::visibleChild<QLineEdit>(rootView(), [](QLineEdit* editor) {
        return editor->objectName() == QStringLiteral("setupProjectName");
    });
    ASSERT_NE(name, nullptr);
    click(name);
    pressWithControl('a');
    X11Session::type("journey");
    EXPECT_EQ(name->text().toStdString(), "journey");
    shoot("project-named");
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(waitFor([&] { return setup()->counterText() == "3/9"; }));
    EXPECT_EQ(model().workspace().selected().name, "journey");

    // A key typed into GitHub's token field: one with a space fails the form's check, so nothing
    // is sent; then it is cleared and the step skipped.
    auto* github = test::visibleChild<GitHubConnectFormView>(rootView());
    ASSERT_NE(github, nullptr);
    QLineEdit* token = github->tokenField()->editor();
    click(token);
    X11Session::type("ghp_walk key");
    EXPECT_EQ(token->text().toStdString(), "ghp_walk key");
    EXPECT_TRUE(waitFor([&] { return github->tokenField()->problemShown(); }));
    shoot("github-key-typed");
    pressWithControl('a');
    X11Session::pressKey(kBackSpace);
    EXPECT_TRUE(waitFor([&] { return token->text().isEmpty(); }));
    for (const char* next : {"4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}) {
        click(setup()->forwardButton());
        ASSERT_TRUE(waitFor([&] { return setup() != nullptr && setup()->counterText() == next; })) << next;
    }
    shoot("setup-ready");
    click(setup()->forwardButton());
    ASSERT_TRUE(waitFor([&] { return !model().showOnboarding(); }));
    EXPECT_EQ(model().section(), Section::overview);
    EXPECT_TRUE(model().workspace().selected().githubRepository.empty());

    // The pointer leaves: the panel closes to the bar; resting on the bar opens it again.
    leavePanel();
    shoot("collapsed");
    X11Session::movePointer(controller().shapeFrame().center());
    ASSERT_TRUE(waitFor([&] { return panelOpen(); })) << "hovering over the bar did not open the panel";
    shoot("hover-open");

    // Every tab, in the order the bar shows them.
    auto* strip = test::visibleChild<TabStrip>(rootView());
    ASSERT_NE(strip, nullptr);
    std::vector<Tab> tabs;
    for (const TabEntry& entry : strip->entries())
        tabs.push_back(entry.tab);
    ASSERT_GE(tabs.size(), 5u);
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        X11Session::click(strip->mapToGlobal(strip->entryRect(index).center().toPoint()));
        EXPECT_TRUE(waitFor([&] { return model().section() == tabs[index].section(); })) << tabs[index].id();
        settle();
        shoot(("tab-" + QString::fromStdString(tabs[index].id()).toLower().toStdString()).c_str());
    }

    // A note: created, written, made bold with the formatting bar.
    openTab(Section::notes);
    auto* notes = test::visibleChild<NotesView>(rootView());
    ASSERT_NE(notes, nullptr);
    click(notes->newNoteButton());
    ASSERT_TRUE(waitFor([&] {
        return model().workspace().selected().snippets.value_or(std::vector<CodeSnippet>{}).size() == 1;
    }));
    ASSERT_NE(notes->editorFrame(), nullptr);
    RichTextEditor& editor = notes->editorFrame()->editor();
    click(&editor);
    X11Session::type("Ship the walk");
    const auto noteBody = [&] {
        const auto& snippets = model().workspace().selected().snippets;
        return snippets && !snippets->empty() ? snippets->front().body : std::string();
    };
    EXPECT_TRUE(waitFor([&] { return noteBody() == "Ship the walk"; })) << noteBody();
    pressWithControl('a');
    auto* bold = test::visibleChild<IconButton>(
        notes->editorFrame()->bar(), [](IconButton* button) { return button->symbol() == "bold"; });
    click(bold);
    QTextCursor inside(editor.document());
    inside.setPosition(3);
    EXPECT_GE(inside.charFormat().fontWeight(), QFont::Bold) << "the bar's Bold did not reach the text";
    EXPECT_TRUE(waitFor([&] {
        const auto& snippets = model().workspace().selected().snippets;
        return snippets && !snippets->empty() && snippets->front().formatting.has_value();
    })) << "the bold text was not kept with the note";
    shoot("note-bold");
    // The bar's buttons leave the keyboard with the note.
    X11Session::pressKey(kEnd, {kControl});
    X11Session::type("!");
    EXPECT_TRUE(waitFor([&] { return noteBody() == "Ship the walk!"; })) << noteBody();

    // Deleted through its confirmation: the note stays until the user confirms.
    {
        NestedLoopGuard guard;
        click(notes->deleteButton());
        ASSERT_FALSE(guard.tripped()) << "the confirmation ran an event loop of its own";
    }
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(waitFor([&] { return (confirm = visibleButton(QStringLiteral("Delete note"))) != nullptr; }))
        << "no confirmation";
    EXPECT_EQ(model().workspace().selected().snippets.value_or(std::vector<CodeSnippet>{}).size(), 1u)
        << "the note went before the confirmation";
    EXPECT_TRUE(model().dialogOpen());
    if (confirm->window() != &controller().panel())
        expectInFront(confirm->window(), "the delete confirmation");
    else
        EXPECT_TRUE(X11Session::hasInputFocus(panelWindow()));
    shoot("note-delete-confirmation");
    click(confirm);
    ASSERT_TRUE(waitFor([&] {
        return model().workspace().selected().snippets.value_or(std::vector<CodeSnippet>{}).empty();
    }));
    EXPECT_TRUE(waitFor([&] { return !model().dialogOpen(); }));
    EXPECT_TRUE(waitFor([&] { return X11Session::hasInputFocus(panelWindow()); }, 3000))
        << "the panel did not take the keyboard back after the confirmation";
    shoot("note-deleted");

    // Export and import through the file dialogs.
    openTab(Section::settings);
    openSettingsPane(SettingsPane::data);
    auto* data = test::visibleChild<DataPaneView>(rootView());
    ASSERT_NE(data, nullptr);
    click(data->exportButton());
    answerFileDialog(exportFile, "export-dialog");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(exportFile); }));
    EXPECT_EQ(model().dataMessage(), std::optional<std::string>(ModelCore::kExportedMessage));
    shoot("exported");
    click(data->importButton());
    answerFileDialog(exportFile, "import-dialog");
    ASSERT_TRUE(waitFor([&] { return model().workspace().projects().size() == 2; }));
    EXPECT_EQ(model().dataMessage(), std::optional<std::string>(ModelCore::kImportedMessage));
    EXPECT_EQ(model().workspace().selected().name, "journey (2)");
    shoot("imported");

    // A setting changed: the dark appearance.
    openSettingsPane(SettingsPane::appearance);
    auto* appearance = test::visibleChild<AppearancePaneView>(rootView());
    ASSERT_NE(appearance, nullptr);
    QAbstractButton* dark = nullptr;
    for (QAbstractButton* segment : appearance->themePicker()->segments())
        if (segment->text() == QStringLiteral("Dark"))
            dark = segment;
    click(dark);
    ASSERT_TRUE(waitFor([&] { return model().settings().appearance() == "dark"; }));
    shoot("dark-appearance");

    // Quit from the bar's menu (no tray host here).
    leavePanel();
    ASSERT_TRUE(delegate->barHasMenu());
    X11Session::click(controller().shapeFrame().center(), 3);
    QMenu* menu = delegate->statusMenu().menu();
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); })) << "a right click on the bar showed no menu";
    shoot("bar-menu");
    QAction* quit = menu->actions().isEmpty() ? nullptr : menu->actions().last();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), "Quit Quillbrook");
    X11Session::click(menu->mapToGlobal(menu->actionGeometry(quit).center()));
    ASSERT_TRUE(waitFor([&] { return quitRequested; })) << "Quit did not end the application";

    // The next launch: no setup, the bar only, and everything the user did is still there.
    endProcess();
    launch();
    X11Session::settle(300);
    EXPECT_FALSE(model().showOnboarding());
    EXPECT_FALSE(model().isExpanded());
    EXPECT_EQ(model().settings().appearance(), "dark");
    const std::vector<WorkspaceProject>& projects = model().workspace().projects();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].name, "journey");
    EXPECT_EQ(projects[0].folderPath, std::optional<std::string>(projectFolder.string()));
    EXPECT_EQ(projects[1].name, "journey (2)");
    EXPECT_EQ(model().workspace().selected().name, "journey (2)");
    for (const WorkspaceProject& project : projects)
        EXPECT_TRUE(project.snippets.value_or(std::vector<CodeSnippet>{}).empty()) << project.name;
    shoot("relaunched");
    X11Session::movePointer(controller().shapeFrame().center());
    ASSERT_TRUE(waitFor([&] { return panelOpen(); }));
    shoot("relaunched-open");
}

} // namespace main_journey_x11_test
} // namespace quillbrook
