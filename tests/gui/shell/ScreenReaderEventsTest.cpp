// What a screen reader is told as the panel lives: alerts announced, and names announced only
// when they change.
#include "gui/shell/NotchRootView.h"

#include "gui/design/Announcer.h"
#include "gui/navigation/ContentArea.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/CompactBar.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/ProjectSwitcher.h"
#include "support/AccessibleEvents.h"
#include "support/ModelHarness.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quillbrook {
namespace {

using test::AccessibleEvents;
using test::ModelHarness;

class ScreenReaderEventsTest : public ::testing::Test {
protected:
    ModelCore& build() {
        ModelCore& model = harness.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);
        model.setShowOnboarding(false);
        return model;
    }

    static void settle(NotchRootView& view) {
        ModelHarness::deliver();
        QCoreApplication::processEvents();
        view.refreshNow();
        QCoreApplication::processEvents();
    }

    void open(ModelCore& model, NotchRootView& view) {
        model.setIsExpanded(true);
        model.setContentReady(true);
        view.setExpansion(1);
        view.setContentOpacity(1);
        view.show();
        settle(view);
    }

    // Every name a screen reader can read under `root`, by object.
    static std::map<const QObject*, QString> namesUnder(QWidget& root) {
        std::map<const QObject*, QString> names;
        names[&root] = QAccessible::queryAccessibleInterface(&root)->text(QAccessible::Name);
        for (QWidget* widget : root.findChildren<QWidget*>())
            if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget))
                names[widget] = object->text(QAccessible::Name);
        return names;
    }

    // The name changes among `events` that change nothing, as lines.
    static std::string unchangedNames(const AccessibleEvents& events,
                                      const std::map<const QObject*, QString>& before) {
        std::string faults;
        for (const AccessibleEvents::Event& event : events.events()) {
            if (event.type != QAccessible::NameChanged || event.object.isNull())
                continue;
            const auto known = before.find(event.object.data());
            if (known != before.end() && known->second == event.name)
                faults += event.object->metaObject()->className() + std::string(": ") +
                          event.name.toStdString() + "\n";
        }
        return faults;
    }

    ModelHarness harness;
};

TEST_F(ScreenReaderEventsTest, TheEndOfAFocusSessionIsAnnouncedAndTheBarSaysTheTimer) {
    ModelCore& model = build();
    NotchRootView view(harness.root());
    view.resize(836, 430);
    view.show();
    settle(view);
    AccessibleEvents events;

    model.toggleFocus();
    harness.scheduler.advance(1499);
    settle(view);
    // The bar shows the timer and its name says so, not the idle status.
    EXPECT_EQ(view.bar()->label(), QStringLiteral("00:01"));
    EXPECT_TRUE(view.bar()->accessibleName().contains(QStringLiteral("00:01")))
        << view.bar()->accessibleName().toStdString();
    EXPECT_FALSE(view.bar()->accessibleName().contains(QStringLiteral("Idle")));
    EXPECT_TRUE(events.namesOf(QAccessible::Alert).empty());

    harness.scheduler.advance(1);
    settle(view);
    EXPECT_EQ(events.namesOf(QAccessible::Alert),
              std::vector<QString>{QStringLiteral("Focus session complete")});
    EXPECT_EQ(Announcer::lastMessage(view.bar()), QStringLiteral("Focus session complete"));

    // Later ticks while the alert stays say nothing more.
    harness.scheduler.advance(2);
    settle(view);
    EXPECT_EQ(events.count(QAccessible::Alert), 1);
}

// The focus stays on Continue as the setup goes on, so the new step is told by its heading; the
// first step shown is not (the panel opening on it is heard already).
TEST_F(ScreenReaderEventsTest, EachNewStepOfTheSetupIsAnnouncedByItsHeading) {
    ModelCore& model = harness.build();
    ASSERT_TRUE(model.showOnboarding());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    AccessibleEvents events;
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(events.namesOf(QAccessible::Alert).empty());
    std::vector<QString> headings;
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}}) {
        page->view().railEntries()[step]->click();
        settle(view);
        page->flush();
        headings.push_back(page->view().headingText());
    }
    EXPECT_EQ(events.namesOf(QAccessible::Alert), headings);
    EXPECT_NE(headings.front(), headings.back());
}

// "New project" makes another project active and opens the settings: the new one is announced.
TEST_F(ScreenReaderEventsTest, ANewProjectIsAnnouncedAsTheActiveOne) {
    ModelCore& model = build();
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    AccessibleEvents events;
    std::unique_ptr<QMenu> menu(view.header()->switcher()->buildMenu(nullptr));
    menu->actions().at(2)->trigger(); // "New project"
    settle(view);
    ASSERT_EQ(model.workspace().projects().size(), 2U);
    EXPECT_EQ(
        events.namesOf(QAccessible::Alert),
        std::vector<QString>{QString::fromStdString("Active project: " + model.workspace().selected().name)});
}

// Removing the active project from the settings makes another one active, and the content area
// makes every page again for it: the project now active is announced all the same.
TEST_F(ScreenReaderEventsTest, RemovingTheActiveProjectAnnouncesTheOneNowActive) {
    ModelCore& model = build();
    ASSERT_TRUE(model.addProject("Second"));
    // The first project, as a new user has it: the one after it becomes active.
    model.selectProject(model.workspace().projects().front().id());
    model.setSettingsPaneRequest(SettingsPane::projects);
    model.setSection(Section::settings);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* projects = view.findChild<ProjectsPaneView*>();
    ASSERT_NE(projects, nullptr);
    const QWidget* pageBefore = view.content()->page();
    projects->removeProjectButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(projects->removeProjectButton(), Qt::Key_Space);
    settle(view);
    auto* sheet = view.findChild<ConfirmationSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisibleTo(&view));
    AccessibleEvents events;
    // What was said by the time the page made for the new project is in place (the turn after it
    // was built): the announcement does not wait for some later change to reach that page.
    QString heardOnceBuilt;
    QObject::connect(
        view.content(), &ContentArea::pageBuilt, &view,
        [&] { heardOnceBuilt = Announcer::lastMessage(&view); }, Qt::QueuedConnection);
    sheet->destructiveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->destructiveButton(), Qt::Key_Space);
    settle(view);
    settle(view);
    ASSERT_EQ(model.workspace().projects().size(), 1U);
    EXPECT_NE(view.content()->page(), pageBefore) << "the page is made again for the new project";
    EXPECT_EQ(events.namesOf(QAccessible::Alert),
              std::vector<QString>{QStringLiteral("Active project: Second")});
    EXPECT_EQ(heardOnceBuilt, QStringLiteral("Active project: Second"));
}

// Import and Erase make another project active, and the content area makes every page again for
// it: each outcome, with the project now active, is one announcement, said as it ends while the
// panel is open, else when the panel opens again.
TEST_F(ScreenReaderEventsTest, ImportAndEraseAreEachHeardOnce) {
    // A workspace file exported from a model with one project, "Tienda".
    const auto exported = [this] {
        ModelHarness other;
        other.build();
        other.model->core().renameProject("Tienda");
        other.model->core().exportWorkspace();
        const auto file = harness.folder.path() / "exported.json";
        other.dialogs->answer(file);
        ModelHarness::deliver();
        return file;
    };
    struct Case {
        const char* name;
        // The panel is closed while the work runs, and opened once it ended.
        bool closedMeanwhile;
        std::function<void(ModelHarness&, NotchRootView&, DataPaneView&, bool closing)> act;
    };
    const auto close = [](ModelCore& model, NotchRootView& view) {
        model.setIsExpanded(false);
        view.setContentOpacity(0);
        settle(view);
    };
    const auto importFile = [exported, close](ModelHarness& local, NotchRootView& view, DataPaneView& pane,
                                              bool closing) {
        const auto file = exported();
        pane.importButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane.importButton(), Qt::Key_Space);
        if (closing)
            close(local.model->core(), view);
        local.dialogs->answer(file);
    };
    const auto erase = [](ModelHarness&, NotchRootView& view, DataPaneView& pane, bool) {
        pane.eraseButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane.eraseButton(), Qt::Key_Space);
        settle(view);
        auto* sheet = view.findChild<ConfirmationSheet*>();
        ASSERT_NE(sheet, nullptr);
        sheet->destructiveButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sheet->destructiveButton(), Qt::Key_Space);
    };
    const Case cases[] = {{"Import", false, importFile},
                          {"Erase", false, erase},
                          {"Import, closed meanwhile", true, importFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelHarness local;
        ModelCore& model = local.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);
        model.setShowOnboarding(false);
        model.renameProject("Launch");
        model.setSettingsPaneRequest(SettingsPane::data);
        model.setSection(Section::settings);
        NotchRootView view(local.root());
        view.resize(836, 430);
        open(model, view);
        auto* pane = view.findChild<DataPaneView*>();
        ASSERT_NE(pane, nullptr);
        AccessibleEvents events;
        c.act(local, view, *pane, c.closedMeanwhile);
        settle(view);
        settle(view);
        if (c.closedMeanwhile) {
            EXPECT_EQ(events.count(QAccessible::Alert), 0) << "heard while closed";
            open(model, view);
        }
        settle(view);
        const std::vector<QString> heard = events.namesOf(QAccessible::Alert);
        ASSERT_EQ(heard.size(), 1U) << heard.size() << " announcements, the first "
                                    << (heard.empty() ? std::string() : heard.front().toStdString());
        EXPECT_TRUE(heard.front().endsWith(
            QString::fromStdString("Active project: " + model.workspace().selected().name)))
            << heard.front().toStdString();
    }
}

TEST_F(ScreenReaderEventsTest, ATickOfTheFocusPageChangesOnlyTheNamesThatChange) {
    ModelCore& model = build();
    NotchRootView view(harness.root());
    view.resize(836, 430);
    model.setSection(Section::focus);
    open(model, view);
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "ready");
        if (running) {
            model.toggleFocus();
            harness.scheduler.advance(1);
            settle(view);
        }
        const std::map<const QObject*, QString> before = namesUnder(view);
        AccessibleEvents events;
        harness.scheduler.advance(1);
        settle(view);
        EXPECT_EQ(unchangedNames(events, before), "");
        if (!running)
            EXPECT_EQ(events.count(QAccessible::NameChanged), 0);
        else // the ring's time and the bar's timer
            EXPECT_GT(events.count(QAccessible::NameChanged), 0);
    }
}

// A typed character renames only what it changes: the tools' input and an integration's key
// field, whose card sits beside the catalogue of every integration.
TEST_F(ScreenReaderEventsTest, TypingChangesOnlyTheNamesThatChange) {
    struct Case {
        const char* where;
        std::function<void(ModelCore&)> show;
        std::function<QWidget*(NotchRootView&)> field;
    };
    const auto editableTextIn = [](NotchRootView& view) -> QWidget* {
        for (QPlainTextEdit* editor : view.findChildren<QPlainTextEdit*>())
            if (editor->isVisibleTo(&view) && !editor->isReadOnly())
                return editor;
        return nullptr;
    };
    const auto keyFieldIn = [](NotchRootView& view) -> QWidget* {
        for (QLineEdit* field : view.findChildren<QLineEdit*>())
            if (field->isVisibleTo(&view) && field->echoMode() != QLineEdit::Normal)
                return field;
        return nullptr;
    };
    const Case cases[] = {
        {"the tools' input", [](ModelCore& model) { model.setSection(Section::tools); }, editableTextIn},
        {"an integration's key",
         [](ModelCore& model) {
             model.facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::sentry));
             model.setSettingsPaneRequest(SettingsPane::integrations);
             model.setSection(Section::settings);
         },
         keyFieldIn},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.where);
        ModelCore& model = build();
        NotchRootView view(harness.root());
        view.resize(836, 430);
        row.show(model);
        open(model, view);
        QWidget* field = row.field(view);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        for (const char* typed : {"a", "b", "{"}) {
            const std::map<const QObject*, QString> before = namesUnder(view);
            AccessibleEvents events;
            QTest::keyClicks(field, QString::fromUtf8(typed));
            settle(view);
            EXPECT_EQ(unchangedNames(events, before), "") << typed;
        }
    }
}

} // namespace
} // namespace quillbrook
