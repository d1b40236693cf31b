#include "gui/pages/settings/SettingsPage.h"
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/base/Version.h"
#include "core/text/AppStrings.h"
#include "core/text/MarkLimit.h"
#include "gui/design/Footnote.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationsCatalogPage.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "support/AccessibleEvents.h"
#include "support/HeldExecutor.h"
#include "support/MarkedText.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace quillbrook {
namespace {

using test::ModelHarness;

class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the model is built, so the English sentences the tests compare do not depend
        // on the language of the computer.
        harness.defaults->setString("language", "en");
        harness.build();
        QObject::connect(&model(), &ModelCore::appearanceChanged, &listener, [this] { ++appearanceChanges; });
        QObject::connect(&model(), &ModelCore::displayChanged, &listener, [this] { ++displayChanges; });
        QObject::connect(&model(), &ModelCore::languageChanged, &listener, [this] { ++languageChanges; });
    }
    // The screen works on the facets of the model inside the harness, so it is destroyed while the
    // harness is still whole.
    void TearDown() override { screen.reset(); }

    ModelCore& model() { return harness.model->core(); }
    PageSources& sources() { return model().facets(); }

    // Opens the settings screen as the root view would: at the pending request, else the last pane.
    SettingsScreenView& open() {
        const SettingsPane initial =
            SettingsScreenPresenter::initialPane(model().settingsPaneRequest(), model().lastSettingsPane());
        // The new screen is created before reset() destroys the previous one, so for a moment both
        // exist. After a second open(), pointers to the first screen or to its panes must not be
        // used.
        screen.reset(createSettingsPage(initial, sources(), nullptr));
        auto* view = qobject_cast<SettingsScreenView*>(screen.get());
        view->resize(720, 480);
        // Tab follows what the page draws, as the content area has it for every page.
        ReadingOrder::keep(view);
        settle();
        return *view;
    }
    // Null when the pane shown is of another type, which is how the tests tell which pane is open.
    // The pointer is good only until the pane is built again, for example after a switch of pane
    // or a new panel size.
    template <typename View> View* pane() { return qobject_cast<View*>(view().paneContent()); }
    SettingsScreenView& view() { return *qobject_cast<SettingsScreenView*>(screen.get()); }
    // Goes through the sidebar, as the user does, and not through a request to the model. If no
    // item has the pane nothing is clicked, so the caller should check which pane is shown
    // afterwards.
    void click(SettingsPane pane) {
        for (SettingsSidebarItem* item : view().sidebarItems())
            if (item->pane() == pane)
                item->click();
        settle();
    }
    // One turn is not always enough, as handling an event can post another. It does not wait for
    // timers or for work held by an executor; such work has to be released and delivered first.
    static void settle() {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    }

    ModelHarness harness;
    std::unique_ptr<QWidget> screen;
    int appearanceChanges = 0;
    int displayChanges = 0;
    int languageChanges = 0;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

TEST_F(SettingsPageTest, PaneRequestsAreTakenAndThePaneShownBecomesTheLastPane) {
    // The last pane and the request differ on purpose: if the request were ignored, Data would
    // open.
    model().setLastSettingsPane(SettingsPane::data);
    model().setSettingsPaneRequest(SettingsPane::projects);
    open();
    EXPECT_NE(pane<ProjectsPaneView>(), nullptr);
    EXPECT_EQ(model().settingsPaneRequest(), std::nullopt) << "a request is always cleared";
    // The screen built again (another project made active) opens where it was, not on Data.
    EXPECT_EQ(model().lastSettingsPane(), SettingsPane::projects) << "the requested pane is not written back";
    open();
    EXPECT_NE(pane<ProjectsPaneView>(), nullptr);

    // A request while the screen is shown switches and becomes the last pane.
    model().setSettingsPaneRequest(SettingsPane::layout);
    settle();
    EXPECT_NE(pane<LayoutPaneView>(), nullptr);
    EXPECT_EQ(model().settingsPaneRequest(), std::nullopt);
    EXPECT_EQ(model().lastSettingsPane(), SettingsPane::layout);
    // A request for the pane shown is cleared and changes nothing.
    QWidget* shown = view().paneContent();
    model().setSettingsPaneRequest(SettingsPane::layout);
    settle();
    EXPECT_EQ(view().paneContent(), shown);
    EXPECT_EQ(model().settingsPaneRequest(), std::nullopt);

    click(SettingsPane::sections);
    EXPECT_NE(pane<SectionsPaneView>(), nullptr);
    EXPECT_EQ(model().lastSettingsPane(), SettingsPane::sections);

    // Reopened without a request, the screen starts at the last pane.
    open();
    EXPECT_NE(pane<SectionsPaneView>(), nullptr);
}

// The folder row's buttons are named with what they act on, in the panel's language.
TEST_F(SettingsPageTest, TheFolderButtonsNameTheProjectFolder) {
    for (const auto& [language, remove, choose] :
         {std::tuple{"en", "Project folder: Remove", "Project folder: Choose…"},
          std::tuple{"es", "Carpeta del proyecto: Quitar", "Carpeta del proyecto: Elegir…"}}) {
        SCOPED_TRACE(language);
        model().settings().setLanguage(language);
        open();
        // Fetched inside the loop because open() has just replaced the screen of the previous
        // language. The expected names join the row's title to the button's own text, since
        // "Remove" heard alone does not say what is removed.
        ProjectsPaneView* projects = pane<ProjectsPaneView>();
        ASSERT_NE(projects, nullptr);
        EXPECT_EQ(projects->removeFolderButton()->accessibleName().toStdString(), remove);
        EXPECT_EQ(projects->chooseFolderButton()->accessibleName().toStdString(), choose);
    }
    model().settings().setLanguage("en");
}

TEST_F(SettingsPageTest, RenameIsCheckedWhileTypingAndClearedByAProjectSwitch) {
    // The project added last becomes the selected one, so the pane edits "Acme" and typing "other"
    // collides with "Other" in spite of the small letter.
    ASSERT_TRUE(model().addProject("Other"));
    ASSERT_TRUE(model().addProject("Acme"));
    open();
    ProjectsPaneView* projects = pane<ProjectsPaneView>();
    ASSERT_NE(projects, nullptr);
    QTest::keyClicks(projects->nameField(), "other");
    settle();
    ASSERT_EQ(projects->notices().size(), 1u);
    EXPECT_EQ(projects->notices()[0]->label()->text(), "A project already uses this name.");
    // Right under the name field, above the folder row.
    projects->window()->setAttribute(Qt::WA_DontShowOnScreen);
    // Positions are settled only once the window is laid out, which showing it brings about; the
    // attribute set before keeps it off the real screen.
    projects->window()->show();
    settle();
    // The widgets may have different parents, so their tops are compared in the pane's
    // coordinates.
    const auto top = [projects](const QWidget* widget) { return widget->mapTo(projects, QPoint(0, 0)).y(); };
    EXPECT_GT(top(projects->notices()[0]), top(projects->nameField()));
    EXPECT_LT(top(projects->notices()[0]), top(projects->folderRow()));
    EXPECT_FALSE(projects->renameButton()->isEnabled());
    QTest::keyClick(projects->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model().workspace().selected().name, "Acme") << "Return does nothing while the name is refused";

    projects->nameField()->clear();
    // Starts listening after the field has been cleared, so only events caused by the typing that
    // follows are looked at.
    test::AccessibleEvents events;
    QTest::keyClicks(projects->nameField(), "  Shop %1 %@ ");
    settle();
    EXPECT_TRUE(projects->notices().empty());
    for (const auto& event : events.events())
        EXPECT_FALSE(event.type == QAccessible::NameChanged && event.object == projects->nameField())
            << "the field's unchanged name is not sent again as characters are typed";
    QTest::keyClick(projects->nameField(), Qt::Key_Return);
    settle();
    // The outer spaces typed above are gone, while %1 and %@ are kept as ordinary characters. The
    // field is then empty again and shows the new name as its placeholder.
    EXPECT_EQ(model().workspace().selected().name, "Shop %1 %@");
    EXPECT_EQ(projects->nameField()->text(), "");
    EXPECT_EQ(projects->nameField()->placeholderText(), "Shop %1 %@");
    // The current name is read with the field, as it is drawn in it.
    EXPECT_EQ(projects->nameField()->accessibleDescription(), "Shop %1 %@");

    QTest::keyClicks(projects->nameField(), "Half typed");
    settle();
    // Selects the project the harness started with, which is not the one being renamed. A name
    // left in the field would otherwise be applied to the wrong project at the next Return.
    model().selectProject(model().workspace().projects().front().id());
    settle();
    EXPECT_EQ(projects->nameField()->text(), "") << "a project switch empties the field";
}

// A name pasted as one letter with thousands of combining marks is stored within the marks limit:
// the panel draws the name in many places, each paint of such a character costing seconds.
TEST_F(SettingsPageTest, APastedNameOfManyMarksIsStoredWithinTheLimit) {
    const std::string hostile = test::withMarks(3'000);
    const std::string bounded = test::withMarks(MarkLimit::marksPerCharacter);
    open();
    ProjectsPaneView* projects = pane<ProjectsPaneView>();
    ASSERT_NE(projects, nullptr);
    // The text goes through the real clipboard and the field's own paste, so it arrives in one
    // piece as it would from a user. The clipboard is shared by the whole process, hence the
    // clearing at the end.
    QApplication::clipboard()->setText(QString::fromStdString(hostile));
    projects->nameField()->setFocus();
    QTest::keyClick(projects->nameField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(projects->nameField(), Qt::Key_V, Qt::ControlModifier);
    settle();
    // A name with too many marks is shortened, not refused, so no notice appears and Return stores
    // the bounded form.
    EXPECT_TRUE(projects->notices().empty());
    QTest::keyClick(projects->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model().workspace().selected().name, bounded);
    EXPECT_EQ(projects->nameField()->placeholderText().toStdString(), bounded);
    QApplication::clipboard()->clear();
}

TEST_F(SettingsPageTest, RemovalActsOnlyOnTheProjectNamedWhenTheConfirmationOpened) {
    // With the project the harness starts with this makes three, and "Doomed", added last, is the
    // one selected.
    ASSERT_TRUE(model().addProject("Keep"));
    ASSERT_TRUE(model().addProject("Doomed"));
    open();
    ProjectsPaneView* projects = pane<ProjectsPaneView>();
    projects->removeProjectButton()->click();
    settle();
    ASSERT_TRUE(view().confirmationSheet()->isVisibleTo(&view()));
    EXPECT_EQ(view().confirmationSheet()->title()->text(), "Remove Doomed?");
    EXPECT_TRUE(model().dialogOpen()) << "the panel does not collapse under the confirmation";

    // The selection changes while the confirmation is open.
    model().selectProject(model().workspace().projects()[1].id());
    settle();
    view().confirmationSheet()->destructiveButton()->click();
    harness.deliver();
    settle();
    EXPECT_EQ(model().workspace().projects().size(), 3u) << "nothing is removed";
    EXPECT_FALSE(model().dialogOpen());

    // Fetched again because the selection has changed. This time the selected project stays the
    // same from the question to the answer, so the removal goes through.
    projects = pane<ProjectsPaneView>();
    projects->removeProjectButton()->click();
    settle();
    view().confirmationSheet()->destructiveButton()->click();
    harness.deliver();
    settle();
    EXPECT_EQ(model().workspace().projects().size(), 2u);
    // Loads the workspace from the store as well, to show that the removal was saved and not only
    // made in memory.
    EXPECT_EQ(harness.store->load().projects().size(), 2u);
}

// A removal the model refuses (its storage failed before) closes the confirmation at once, as
// Cancel does; one stored closes it once the workspace is saved.
TEST_F(SettingsPageTest, ARefusedRemovalClosesItsConfirmation) {
    ASSERT_TRUE(model().addProject("Doomed"));
    open();
    pane<ProjectsPaneView>()->removeProjectButton()->click();
    settle();
    ASSERT_TRUE(view().confirmationSheet()->isVisibleTo(&view()));
    // Set while the sheet is open, so the refusal meets a confirmation that was allowed to open.
    model().setStorageError(std::string(ModelCore::kSaveFailedError));
    settle();
    // No harness.deliver() follows this click, unlike the one further down. The sheet must close
    // without waiting for any worker, because a refused removal starts no work whose end could
    // close it.
    view().confirmationSheet()->destructiveButton()->click();
    settle();
    EXPECT_FALSE(view().confirmationSheet()->isVisibleTo(&view()));
    EXPECT_FALSE(model().dialogOpen());
    EXPECT_EQ(model().workspace().projects().size(), 2u) << "nothing is removed";

    // With the error cleared the same steps take the other way: the removal is accepted, and the
    // sheet has closed once the save has been delivered.
    model().setStorageError(std::nullopt);
    settle();
    pane<ProjectsPaneView>()->removeProjectButton()->click();
    settle();
    view().confirmationSheet()->destructiveButton()->click();
    harness.deliver();
    settle();
    EXPECT_EQ(model().workspace().projects().size(), 1u);
    EXPECT_FALSE(view().confirmationSheet()->isVisibleTo(&view()));
    EXPECT_FALSE(model().dialogOpen());
}

// While a confirmed removal or erase waits on the keyring it cannot be called back: Cancel shows
// it is unavailable, and neither it nor Esc closes the confirmation before the work ends.
TEST_F(SettingsPageTest, ABusyConfirmationShowsItsCancelUnavailable) {
    // The executor keeps keyring work until releaseAll(), which lets the test stand still in the
    // middle of a removal. It must be in place before build(), as the model is built with it. Work
    // queued while building is released first, so that only the work of the confirmation is held
    // later. The counters connected in SetUp are not connected to this model, and the test does
    // not read them.
    auto keyring = std::make_shared<test::HeldExecutor>();
    harness.keyringWorker = keyring;
    harness.build();
    keyring->releaseAll();
    harness.deliver();
    ASSERT_TRUE(model().addProject("Doomed"));
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::function<bool()> running;
    };
    // The erase comes last because it empties the workspace, while the removal needs the project
    // added above. Both cases open the screen themselves through a pane request, so each begins
    // with a fresh confirmation.
    const std::vector<Case> cases{
        {"Remove project",
         [this] {
             model().setSettingsPaneRequest(SettingsPane::projects);
             open();
             pane<ProjectsPaneView>()->removeProjectButton()->click();
         },
         [this] { return model().removingProject(); }},
        {"Erase",
         [this] {
             model().setSettingsPaneRequest(SettingsPane::data);
             open();
             pane<DataPaneView>()->eraseButton()->click();
         },
         [this] { return model().erasing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        settle();
        // Taken after ask(), which builds a new screen; the sheet of the previous case went with
        // the old one.
        ConfirmationSheet* sheet = view().confirmationSheet();
        ASSERT_TRUE(sheet->isVisibleTo(&view()));
        EXPECT_TRUE(sheet->cancelButton()->isEnabled());
        sheet->destructiveButton()->click();
        settle();
        // Makes sure the work is really held. If it had already ended, the checks on Cancel and
        // Esc would say nothing about a busy sheet.
        ASSERT_TRUE(c.running());
        EXPECT_FALSE(sheet->cancelButton()->isEnabled()) << "Cancel looks usable while it can do nothing";
        QTest::keyClick(sheet, Qt::Key_Escape);
        sheet->cancelButton()->click();
        settle();
        EXPECT_TRUE(sheet->isVisibleTo(&view()));
        EXPECT_TRUE(c.running());

        // The order matters: the keyring work has to end before its result can be delivered to the
        // model, and the model has to know before the screen can follow.
        keyring->releaseAll();
        harness.deliver();
        settle();
        EXPECT_FALSE(c.running());
    }
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kErasedMessage));
}

TEST_F(SettingsPageTest, CancelledEraseChangesNothing) {
    ASSERT_TRUE(model().addProject("Second"));
    // Placed before the screen opens, it serves twice: the pane must show an outcome that is
    // already there, and a cancelled erase must leave it as it was.
    model().setDataMessage(std::string(ModelCore::kExportedMessage));
    // A copy, not a reference, so the comparison at the end is with the workspace as it was before
    // the sheet opened.
    const Workspace before = model().workspace();
    model().setSettingsPaneRequest(SettingsPane::data);
    open();
    DataPaneView* data = pane<DataPaneView>();
    ASSERT_NE(data, nullptr);
    // With 0 as its start, rfind() can match only at the beginning, so this tests for a prefix and
    // leaves the rest of the line free.
    EXPECT_EQ(
        data->versionLine()->text().toStdString().rfind("Quillbrook " + std::string(kApplicationVersion), 0),
        0u);
    EXPECT_EQ(data->outcome()->text(), "Workspace exported. Tokens are never included.");
    data->eraseButton()->click();
    settle();
    EXPECT_EQ(view().confirmationSheet()->title()->text(), "Erase all Quillbrook data on this computer?");
    view().confirmationSheet()->cancelButton()->click();
    settle();
    EXPECT_FALSE(view().confirmationSheet()->isVisibleTo(&view()));
    EXPECT_EQ(model().workspace(), before);
    EXPECT_EQ(model().dataMessage(), std::string(ModelCore::kExportedMessage));
}

TEST_F(SettingsPageTest, ExportAndImportOutcomesShowInTheDataPane) {
    model().setSettingsPaneRequest(SettingsPane::data);
    open();
    DataPaneView* data = pane<DataPaneView>();
    data->exportButton()->click();
    // The answer below is given to the dialog that the click opened, so the test stops here if
    // there is none.
    ASSERT_TRUE(harness.dialogs->isOpen());
    EXPECT_EQ(harness.dialogs->prefilledName, "Quillbrook-workspace.json");
    const auto file = harness.folder.path() / "export.json";
    harness.dialogs->answer(file);
    harness.deliver();
    settle();
    EXPECT_EQ(data->outcome()->text(), "Workspace exported. Tokens are never included.");

    data->importButton()->click();
    harness.dialogs->answer(harness.folder.path() / "missing.json");
    harness.deliver();
    settle();
    EXPECT_EQ(data->outcome()->text(),
              "Import failed. Existing projects were preserved: the file no longer exists.");
    EXPECT_EQ(data->outcome()->color(), Palette::failure()) << "a failure is drawn as one";
    // The sentence names where a file is damaged.
    const auto damaged = harness.folder.path() / "damaged.json";
    // The stray brace is on the third line of the text, which is the line the message has to name.
    std::ofstream(damaged) << "{\n  \"version\": 1,\n  \"projects\": [}\n";
    data->importButton()->click();
    harness.dialogs->answer(damaged);
    harness.deliver();
    settle();
    EXPECT_EQ(data->outcome()->text(),
              "Import failed. Existing projects were preserved: the file is damaged at line 3.");
    data->importButton()->click();
    // Imports the file exported at the start of the test. Its one project is added beside the one
    // already there, which gives two; this also shows that neither failed import left anything
    // behind.
    harness.dialogs->answer(file);
    harness.deliver();
    settle();
    EXPECT_EQ(data->outcome()->text(),
              "Projects imported. Reconnect private providers; credentials were not imported.");
    EXPECT_EQ(data->outcome()->color(), Palette::secondary());
    EXPECT_EQ(model().workspace().projects().size(), 2u);
}

// A sidebar title too long for the column ("Comportamiento", selected and so semibold) shrinks
// until it fits before it is cut: its width does not follow its size in proportion.
TEST_F(SettingsPageTest, ALongSidebarTitleShrinksBeforeItIsCut) {
    // Panel size and text language reach beyond this fixture. The size is held by this object for
    // the length of the test, and the language environment is put back on the last line.
    const test::ScopedPanelSize restore(PanelSize::large);
    model().settings().setLanguage("es");
    model().setSettingsPaneRequest(SettingsPane::behavior);
    SettingsScreenView& shown = open();
    shown.setAttribute(Qt::WA_DontShowOnScreen);
    shown.show();
    settle();
    for (SettingsSidebarItem* item : shown.sidebarItems()) {
        const QString text = item->title()->text();
        EXPECT_FALSE(text.endsWith(QChar(0x2026))) << text.toStdString();
        // Measured with the font the title has now, after any shrinking, against the room it
        // really has. Together with the check for an ellipsis this tells a title that was made
        // smaller from one that was cut.
        EXPECT_LE(QFontMetrics(item->title()->font()).horizontalAdvance(text),
                  item->title()->contentsRect().width())
            << text.toStdString();
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

// The accent swatches are one Tab stop, the chosen swatch; the arrows move to another and choose it.
TEST_F(SettingsPageTest, TheAccentSwatchesAreOneTabStopWalkedWithTheArrows) {
    model().setSettingsPaneRequest(SettingsPane::appearance);
    open();
    AppearancePaneView* appearance = pane<AppearancePaneView>();
    // Collects the swatches that Tab can reach. It reads the focus policies anew at each call,
    // because choosing a swatch moves the single stop to it.
    const auto stops = [appearance] {
        std::vector<AccentSwatch*> found;
        for (AccentSwatch* swatch : appearance->swatches())
            if (swatch->focusPolicy() & Qt::TabFocus)
                found.push_back(swatch);
        return found;
    };
    ASSERT_EQ(stops().size(), 1U);
    AccentSwatch* chosen = stops().front();
    EXPECT_TRUE(chosen->isMarked());
    // Kept as an optional, as there may be no stored accent yet. The test asks only that the arrow
    // changes the stored value, so it does not depend on the order of the colours.
    const std::optional<std::string> before = harness.defaults->stringValue("accentColor");
    chosen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chosen, Qt::Key_Right);
    settle();
    EXPECT_NE(harness.defaults->stringValue("accentColor"), before);
    ASSERT_EQ(stops().size(), 1U);
    EXPECT_TRUE(stops().front()->isMarked());
}

TEST_F(SettingsPageTest, AppearanceAndLayoutWriteTheirKeysAndRunTheirEffects) {
    model().setSettingsPaneRequest(SettingsPane::appearance);
    open();
    AppearancePaneView* appearance = pane<AppearancePaneView>();
    // The key and the signal count are checked straight after the click without settle(), so the
    // setting has to be stored and announced within the click itself. Only the mark on the swatch
    // is read after the event loop has run.
    appearance->themePicker()->segments()[2]->click();
    EXPECT_EQ(harness.defaults->stringValue("appearance"), "dark");
    EXPECT_EQ(appearanceChanges, 1);
    appearance->languagePicker()->segments()[2]->click();
    EXPECT_EQ(harness.defaults->stringValue("language"), "es");
    EXPECT_EQ(languageChanges, 1);
    appearance->swatches().back()->click();
    EXPECT_EQ(harness.defaults->stringValue("accentColor"), "graphite");
    // Choosing a swatch must also change the accent in use, not just the stored key; the palette
    // is read from here by everything that draws.
    EXPECT_EQ(Palette::accentChoice(), AccentChoice::graphite);
    appearance->tabLabelsSwitch()->click();
    EXPECT_EQ(harness.defaults->boolValue("showTabLabels"), false);
    settle();
    EXPECT_TRUE(appearance->swatches().back()->isMarked());

    test::ScopedPanelSize restore(PanelSize::regular);
    click(SettingsPane::layout);
    // The order starts away from "regular", the size set above, and returns to it last. Every
    // click is therefore a real change, and displayChanges must rise by exactly one each time.
    const struct {
        int segment;
        const char* stored;
        double scale;
        bool compact;
    } sizes[] = {{2, "large", 1.08, false}, {0, "compact", 0.92, true}, {1, "regular", 1.0, false}};
    for (const auto& c : sizes) {
        // Taken again on every turn because a change of size replaces the pane; its address is
        // later compared with that of the new one.
        LayoutPaneView* layout = pane<LayoutPaneView>();
        const int before = displayChanges;
        layout->panelSizePicker()->segments()[static_cast<std::size_t>(c.segment)]->click();
        settle();
        EXPECT_EQ(harness.defaults->stringValue("panelSize"), c.stored);
        EXPECT_DOUBLE_EQ(Metrics::scale(), c.scale);
        EXPECT_EQ(Metrics::isCompact(), c.compact);
        EXPECT_EQ(displayChanges, before + 1) << "the panel is laid out again";
        EXPECT_NE(pane<LayoutPaneView>(), layout)
            << c.stored << ": the pane is laid out again at the new scale";
    }
    LayoutPaneView* layout = pane<LayoutPaneView>();
    layout->navigationPicker()->segments()[1]->click();
    EXPECT_EQ(harness.defaults->stringValue("navigationStyle"), "sidebar");
    layout->compactStylePicker()->segments()[2]->click();
    EXPECT_EQ(harness.defaults->stringValue("compactStyle"), "minimal");
    // These cards and the mascot start switched on, so one click must store false. The pairs catch
    // a switch that is wired to the key of another.
    const struct {
        Switch* toggle;
        const char* key;
    } switches[] = {{layout->mascotSwitch(), "mascotEnabled"},
                    {layout->deployCardSwitch(), "showDeployCard"},
                    {layout->focusCardSwitch(), "showFocusCard"},
                    {layout->notesCardSwitch(), "showNotesCard"}};
    for (const auto& c : switches) {
        c.toggle->click();
        EXPECT_EQ(harness.defaults->boolValue(c.key), false) << c.key;
    }
}

// A screen reader's toggle action stores what the switch then shows, as a click does (Qt's
// action flips the switch without a click).
TEST_F(SettingsPageTest, AScreenReadersToggleStoresWhatTheSwitchShows) {
    // Acts through the accessibility interface, where no click is made. A pane that listened only
    // for clicks would show the switch off and store nothing. The ASSERT macros return without a
    // value, so the lambda has to return nothing.
    const auto toggle = [](QAbstractButton* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        settle();
    };
    model().setSettingsPaneRequest(SettingsPane::appearance);
    open();
    toggle(pane<AppearancePaneView>()->tabLabelsSwitch());
    EXPECT_EQ(harness.defaults->boolValue("showTabLabels"), false);
    EXPECT_FALSE(pane<AppearancePaneView>()->tabLabelsSwitch()->isOn());

    click(SettingsPane::layout);
    toggle(pane<LayoutPaneView>()->focusCardSwitch());
    EXPECT_EQ(harness.defaults->boolValue("showFocusCard"), false);

    click(SettingsPane::sections);
    ASSERT_NE(pane<SectionsPaneView>()->tabSwitch("Notes"), nullptr);
    toggle(pane<SectionsPaneView>()->tabSwitch("Notes"));
    // The list holds the tabs that are hidden, so switching a tab off adds its name to it.
    const auto hidden = harness.defaults->stringList("hiddenSections");
    ASSERT_TRUE(hidden);
    EXPECT_NE(std::find(hidden->begin(), hidden->end(), "Notes"), hidden->end());
    EXPECT_FALSE(pane<SectionsPaneView>()->tabSwitch("Notes")->isOn());
}

TEST_F(SettingsPageTest, BehaviorControls) {
    // One display is connected, with id "0", and the stored choice is "3", so the saved display is
    // missing. The delay of 0.3 is likewise a value the picker does not offer.
    model().setDisplays({{"0", "DP-1 · Dell U2720Q"}});
    model().settings().setPreferredDisplay("3");
    model().settings().setHoverDelay(0.3);
    model().setSettingsPaneRequest(SettingsPane::behavior);
    open();
    BehaviorPaneView* behavior = pane<BehaviorPaneView>();
    for (QAbstractButton* segment : behavior->hoverDelayPicker()->segments())
        EXPECT_FALSE(segment->isChecked()) << "a stored delay that is none of the three selects none";
    // The missing display has an entry of its own, which is the current one, so the user sees that
    // the saved choice is kept and what is used meanwhile. Index 1, chosen below, is the connected
    // display.
    EXPECT_EQ(behavior->displayPicker()->count(), 3);
    EXPECT_EQ(behavior->displayPicker()->currentText(), "Saved display disconnected — using primary");
    // The row's title labels the picker for screen readers.
    bool labelled = false;
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(behavior->displayPicker())->relations(QAccessible::Label))
        labelled = labelled || label->text(QAccessible::Name) == "Display";
    EXPECT_TRUE(labelled);

    behavior->hoverDelayPicker()->segments()[0]->click();
    EXPECT_EQ(harness.defaults->doubleValue("hoverDelay"), 0.08);
    // Sends the signal that a choice by the user sends. Setting the index from code would not emit
    // it, and nothing would be stored.
    behavior->displayPicker()->activated(1);
    EXPECT_EQ(harness.defaults->stringValue("preferredDisplay"), "0");
    behavior->hoverSwitch()->click();
    settle();
    EXPECT_EQ(harness.defaults->boolValue("openOnHover"), false);
    // The delay has no meaning while hovering does not open the panel, so its row is disabled with
    // the switch.
    EXPECT_FALSE(behavior->hoverDelayRow()->isEnabled());
    behavior->refreshSwitch()->click();
    EXPECT_EQ(harness.defaults->boolValue("automaticRefresh"), true);
}

// Without a tray the compact bar is the way back into the panel: its switch stays on, cannot be
// turned off, and says why.
TEST_F(SettingsPageTest, WithoutATrayTheCompactBarSwitchIsKeptOnAndSaysWhy) {
    model().settings().setOverlayEnabled(false);
    model().setSettingsPaneRequest(SettingsPane::behavior);
    open();
    BehaviorPaneView* behavior = pane<BehaviorPaneView>();
    EXPECT_FALSE(behavior->overlaySwitch()->isOn());
    EXPECT_TRUE(behavior->overlaySwitch()->isEnabled());
    EXPECT_EQ(behavior->overlayRow()->detail()->text(), BehaviorPaneView::kOverlayDetail);

    // The setting was turned off above, yet the switch now shows on: without a tray the pane shows
    // what is in force and not what was chosen. It has to follow the change while it is open.
    model().setTrayAvailable(false);
    settle();
    EXPECT_TRUE(behavior->overlaySwitch()->isOn());
    EXPECT_FALSE(behavior->overlaySwitch()->isEnabled());
    EXPECT_EQ(behavior->overlayRow()->detail()->text(), BehaviorPaneView::kBarRequiredDetail);
}

TEST_F(SettingsPageTest, VolumeIsWrittenCoalescedAndPreviewedOnRelease) {
    model().setSettingsPaneRequest(SettingsPane::notifications);
    open();
    NotificationsPaneView* notifications = pane<NotificationsPaneView>();
    const std::size_t cuesBefore = harness.audio->cues.size();
    QSlider* slider = notifications->volumeSlider();
    // Stands for the mouse button being held. While the slider is down the label follows each
    // value, but storing waits, so a drag does not write the settings file at every step.
    slider->setSliderDown(true);
    for (int position : {300, 320, 350})
        slider->setValue(position);
    EXPECT_EQ(notifications->volumeLabel()->text(), "35%");
    EXPECT_NE(harness.defaults->doubleValue("soundVolume"), 0.35) << "not written on every step";
    slider->setSliderDown(false);
    settle();
    EXPECT_EQ(harness.defaults->doubleValue("soundVolume"), 0.35);
    // Three steps and one release give a single cue, so the user hears the final volume once and
    // not a burst of sounds along the way.
    ASSERT_EQ(harness.audio->cues.size(), cuesBefore + 1);
    EXPECT_EQ(harness.audio->cues.back(), SoundCue::info);
}

// The switches made again for a moved tab keep their place for Tab: in the pane, before what
// follows the screen (in the panel, the tab strip), not after it.
TEST_F(SettingsPageTest, SectionSwitchesMadeAgainKeepTheirPlaceForTab) {
    model().setSettingsPaneRequest(SettingsPane::sections);
    open();
    // Made after the pane, as the panel's tab strip is.
    auto* after = new QPushButton(QStringLiteral("After"), &view());
    const std::vector<Tab> tabs = sources().navigation.visibleTabs();
    ASSERT_GE(tabs.size(), 3U);
    // Moving a tab makes the pane build its rows again, after the "After" button exists. New
    // widgets go to the end of Qt's focus chain, so the switches would come after that button
    // unless they are put back in their place.
    sources().navigation.moveTab(tabs[1], tabs.back());
    settle();
    SectionsPaneView* sections = pane<SectionsPaneView>();
    ASSERT_NE(sections, nullptr);
    int switches = 0;
    bool afterReached = false;
    // The focus chain is a ring, so the walk ends when it comes back to the view where it began.
    for (QWidget* at = view().nextInFocusChain(); at != &view(); at = at->nextInFocusChain()) {
        if (at == after)
            afterReached = true;
        else if (qobject_cast<Switch*>(at) != nullptr && sections->isAncestorOf(at)) {
            EXPECT_FALSE(afterReached) << at->accessibleName().toStdString() << " comes after the strip";
            ++switches;
        }
    }
    // Without this the test would pass if the walk met no switch at all.
    EXPECT_GT(switches, 0);
}

TEST_F(SettingsPageTest, SectionsRowsAndToolTabs) {
    model().setSettingsPaneRequest(SettingsPane::sections);
    open();
    SectionsPaneView* sections = pane<SectionsPaneView>();
    // The window is never shown in this test, so isVisible() would be false for every widget.
    // isVisibleTo() tells whether the button would show if its pane did.
    EXPECT_FALSE(sections->resetOrderButton()->isVisibleTo(sections));
    ASSERT_NE(sections->tabSwitch("Focus"), nullptr);
    sections->tabSwitch("Focus")->click();
    settle();
    const auto hidden = harness.defaults->stringList("hiddenSections");
    ASSERT_TRUE(hidden);
    EXPECT_NE(std::find(hidden->begin(), hidden->end(), "Focus"), hidden->end());
    EXPECT_NE(sections->tabRow("Focus"), nullptr) << "the row stays";

    model().settings().setSectionOrder({"Notes", "Overview"});
    settle();
    ASSERT_TRUE(sections->resetOrderButton()->isVisibleTo(sections));
    sections->resetOrderButton()->click();
    settle();
    // Resetting stores an empty list, which stands for the built-in order, and the button hides
    // again as there is nothing left to reset.
    EXPECT_EQ(harness.defaults->stringList("sectionOrder"), std::vector<std::string>{});
    EXPECT_FALSE(sections->resetOrderButton()->isVisibleTo(sections));
}

TEST_F(SettingsPageTest, FailedSettingsWriteShowsOnTheScreen) {
    open();
    EXPECT_TRUE(view().writeFailureNotice()->isHidden());
    const auto folder = harness.defaults->path().parent_path();
    // Puts a plain file where the settings folder was, so the next write has nowhere to go and
    // fails on any system. flush() makes the write happen now, not at some later moment.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    model().settings().setSoundVolume(0.4);
    harness.defaults->flush();
    settle();
    EXPECT_FALSE(view().writeFailureNotice()->isHidden());
    // Once the obstacle is gone, a second flush() with no new change must succeed and take the
    // notice away. The failed write therefore has to stay pending, and the folder has to be
    // created again.
    std::filesystem::remove(folder);
    harness.defaults->flush();
    settle();
    EXPECT_TRUE(view().writeFailureNotice()->isHidden());
}

// The Integrations pane is its header and the catalogue; GitHub and Vercel show their connection
// card as the catalogue's pick: what a connected project holds with its actions, the connect form
// only while not connected or while the user changes the connection.
TEST_F(SettingsPageTest, IntegrationsPaneShowsTheConnectionCardOfThePick) {
    model().updateProject(false,
                          [](WorkspaceProject& project) { project.githubRepository = "acme/storefront"; });
    // The repository and the token are both in place before the credential status is loaded, and
    // that before the screen opens, so the card finds a connected project from the start. The
    // account comes from the selected project, which ties the token to it.
    harness.keychain->save("github_pat_11ABCDEFG0123456789_k3Zq", KeychainStore::Provider::github,
                           model().workspace().selected().credentialAccount());
    model().loadCredentialStatus();
    model().facets().navigation.setLastIntegration(SettingsConnection::github());
    model().setSettingsPaneRequest(SettingsPane::integrations);
    open();
    QWidget* pane = view().paneContent();
    ASSERT_NE(pane, nullptr);
    auto* catalogue = pane->findChild<IntegrationsCatalogPage*>();
    // Looks only inside the pane the catalogue shows now and is called again after every change of
    // pick, as the card found before may be gone.
    ASSERT_NE(catalogue, nullptr);
    // The card of the pick shown now (a replaced pane goes on the next turn of the event loop).
    const auto cards = [catalogue] { return catalogue->view()->pane()->findChildren<ConnectionCardView*>(); };
    ASSERT_EQ(pane->findChildren<ConnectionCardView*>().size(), 1)
        << "only the pick's card, inside the catalogue";
    ConnectionCardView* github = cards().front();
    EXPECT_TRUE(github->configuration()->isVisibleTo(github)) << "a connected project shows its connection";
    EXPECT_EQ(github->form(), nullptr) << "no form while connected";
    // One row for the repository and one for the token, of which only the end is shown, enough to
    // recognise it by.
    ASSERT_EQ(github->rowValues().size(), 2);
    EXPECT_EQ(github->rowValues()[0], QStringLiteral("acme/storefront"));
    EXPECT_TRUE(github->rowValues()[1].endsWith(QStringLiteral("k3Zq")));
    EXPECT_FALSE(github->rowValues()[1].contains(QStringLiteral("ABCDEFG"))) << "never the whole token";

    // Change brings the form with a Cancel button, and Cancel leads back to the connection as it
    // was. For a provider that is not connected, as Vercel below, the form has no Cancel because
    // there is nothing to go back to.
    github->changeButton()->click();
    settle();
    ASSERT_NE(github->form(), nullptr);
    EXPECT_TRUE(github->form()->isVisibleTo(github));
    EXPECT_TRUE(github->cancelButton()->isVisibleTo(github));
    github->cancelButton()->click();
    settle();
    EXPECT_TRUE(github->configuration()->isVisibleTo(github));

    catalogue->choose(SettingsConnection::vercel());
    settle();
    ASSERT_EQ(cards().size(), 1);
    ConnectionCardView* vercel = cards().front();
    EXPECT_NE(vercel, github);
    ASSERT_NE(vercel->form(), nullptr) << "not connected: the form";
    EXPECT_TRUE(vercel->form()->isVisibleTo(vercel));
    EXPECT_FALSE(vercel->configuration()->isVisibleTo(vercel));
    EXPECT_FALSE(vercel->cancelButton()->isVisibleTo(vercel));

    // The card it pointed to was replaced when Vercel was picked, so the pointer is dropped and
    // the new card is taken from cards().
    github = nullptr;
    catalogue->choose(SettingsConnection::github());
    settle();
    // No confirmation comes between the click and its effect: the repository is emptied at once
    // and the same pick turns to its connect form.
    cards().front()->disconnectButton()->click();
    settle();
    EXPECT_EQ(model().workspace().selected().githubRepository, "");
    ASSERT_NE(cards().front()->form(), nullptr) << "disconnected at the first click";
    EXPECT_TRUE(cards().front()->form()->isVisibleTo(cards().front()));
}

} // namespace
} // namespace quillbrook
