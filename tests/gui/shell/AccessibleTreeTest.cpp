// The panel as a screen reader reads it: the accessible tree of the guided setup's steps, of
// every tab's page and of every settings pane, over a real model, checked for what leaves a
// screen-reader user stuck.
#include "gui/shell/NotchRootView.h"

#include "app/model/ConnectFlow.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/SettingsPane.h"
#include "core/text/AppStrings.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewText.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupSteps.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/ProjectSwitcher.h"
#include "support/ModelHarness.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace accessible_tree_test {

using test::ModelHarness;

// Counts only press, toggle and show menu as ways to use an object. Qt offers a set-focus action
// for plain focusable widgets, so having an action interface, or any action at all, would not show
// that something can be activated.
bool hasAction(QAccessibleInterface* object) {
    QAccessibleActionInterface* actions = object->actionInterface();
    if (actions == nullptr)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction()) ||
           names.contains(QAccessibleActionInterface::showMenuAction());
}

// Roles that must carry a name even when the object offers no action. walk joins this with
// hasAction, so a custom widget with an unlisted role is still held to the naming rule once it can
// be pressed.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// Fields are kept apart from controls because they are used by typing: walk wants a name for them
// but excuses them from having a press action.
bool isField(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::SpinBox;
}

// Walks the visible tree under `object`, writing each fault as a line; `inNamedGroup`: whether the
// first object above it that a screen reader names is a named group.
void walk(QAccessibleInterface* object, const QString& path, std::vector<std::string>& faults,
          bool inNamedGroup = false) {
    // Returning here drops the whole branch, so pages that are built but hidden add no faults to
    // the one on show.
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return;
    const QAccessible::Role role = object->role();
    const QString name = object->text(QAccessible::Name).trimmed();
    const QString description = object->text(QAccessible::Description);
    // A nameless object appears in the path as its role number in hexadecimal, so the line still
    // tells where to look: a radio button without a name is written as 2d.
    const QString here = path + " > " + (name.isEmpty() ? QString::number(role, 16) : name);
    const auto fault = [&](const char* what) { faults.push_back(here.toStdString() + ": " + what); };
    const bool actionable = isControl(role) || hasAction(object);
    if (actionable && name.isEmpty())
        fault("a control without a name");
    if (isField(role) && name.isEmpty())
        fault("a field without a name");
    const auto* widget = qobject_cast<const QWidget*>(object->object());
    // The attribute is set on a widget that was given a cursor itself. Without that test, cursor()
    // would hand back the parent's shape and each label inside a clickable card would be reported
    // too. Disabled widgets are passed over since they cannot be clicked at the moment.
    if (widget != nullptr && widget->testAttribute(Qt::WA_SetCursor) &&
        widget->cursor().shape() == Qt::PointingHandCursor && !object->state().disabled &&
        !hasAction(object) && !isField(role))
        fault("clickable without a press action");
    // The words are localized before the comparison, as the description holds the text shown in
    // the current language.
    for (const char* chosen : {"Selected", "Current step"})
        if (!description.isEmpty() && description == ViewText::localized(chosen))
            fault("the chosen state told in the description");
    // A plain widget without an accessible description answers with its tool tip, and a tool tip
    // may be rich text, so markup could be read aloud.
    if (description.startsWith(QStringLiteral("<")))
        fault("a description in rich text");
    if (!name.isEmpty() && description.trimmed() == name)
        fault("a description that repeats the name");

    // Only direct children are counted, so the radio buttons of one set must share a parent in the
    // accessible tree for this check to see them together.
    int radios = 0;
    int checked = 0;
    for (int index = 0; index < object->childCount(); ++index) {
        QAccessibleInterface* child = object->child(index);
        // Buttons of a picker, where one is always chosen (a set of cards may start with none).
        if (child == nullptr || child->state().invisible || child->role() != QAccessible::RadioButton ||
            qobject_cast<const QAbstractButton*>(child->object()) == nullptr)
            continue;
        ++radios;
        checked += child->state().checked ? 1 : 0;
    }
    // One radio button alone is let through. Three with none checked are a fault, while three with
    // one checked are not.
    if (radios > 1 && checked == 0)
        fault("a set of choices with none checked");
    // Each choice is heard with its set's name ("Theme", "System"): the first object above a radio
    // button that a screen reader names (a nameless filler, a row that only lays out, says
    // nothing) is a named group, whatever draws the set.
    if (role == QAccessible::RadioButton && !inNamedGroup)
        fault("a choice outside a named group");
    const bool silent = role == QAccessible::Client && name.isEmpty();
    // A named group turns the flag on, a nameless client passes on what it was given, and anything
    // else turns it off. For a group "Theme" holding a nameless row holding "System", the flag
    // goes true, true, and the choice is accepted; were the row named, the choice would get false
    // and be reported.
    const bool childrenInNamedGroup =
        silent ? inNamedGroup : role == QAccessible::Grouping && !name.isEmpty();
    for (int index = 0; index < object->childCount(); ++index)
        walk(object->child(index), here, faults, childrenInNamedGroup);
}

// Walks the visible tree under `object` for what leaves a keyboard and screen-reader user lost
// in lists: a stop the keyboard reaches that says nothing, and a column of entries that picks what
// shows beside it told as a set of check boxes ("GitHub, check box, checked").
void walkLists(QAccessibleInterface* object, const QString& path, std::vector<std::string>& faults) {
    // As in walk, an invisible object ends the branch, so a focusable widget on a hidden page is
    // not taken for a keyboard stop.
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return;
    const QString name = object->text(QAccessible::Name).trimmed();
    const QString here = path + " > " + (name.isEmpty() ? QString::number(object->role(), 16) : name);
    const QAccessible::State state = object->state();
    // Disabled objects are left out because the keyboard cannot stop on them, even though they may
    // still be marked focusable.
    if (state.focusable && !state.disabled && name.isEmpty())
        faults.push_back(here.toStdString() + ": a focusable object without a name");

    // Check boxes in a column, one of them checked: buttons made checkable to show a pick.
    std::vector<QRect> boxes;
    int checked = 0;
    for (int index = 0; index < object->childCount(); ++index) {
        QAccessibleInterface* child = object->child(index);
        // Checkable buttons report the check box role without being a QCheckBox. Real QCheckBox
        // widgets are left out, since a column of independent options may well have just one of
        // them on.
        if (child == nullptr || child->state().invisible || child->role() != QAccessible::CheckBox ||
            qobject_cast<const QAbstractButton*>(child->object()) == nullptr ||
            qobject_cast<const QCheckBox*>(child->object()) != nullptr)
            continue;
        boxes.push_back(child->rect());
        checked += child->state().checked ? 1 : 0;
    }
    // At least three boxes must share the same left edge to count as a column. Buttons side by
    // side differ in their left edge and are not reported, and two boxes are too few to call a
    // list.
    const bool column = boxes.size() > 2 && std::all_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                            return box.left() == boxes.front().left();
                        });
    // Exactly one checked box is the sign of a pick. With two or none checked the column is taken
    // for real options and passes.
    if (column && checked == 1)
        faults.push_back(here.toStdString() + ": a navigation list told as a set of check boxes");

    // A list that picks: one entry selected.
    if (object->role() == QAccessible::List || object->role() == QAccessible::PageTabList) {
        // Only visible, selectable children count as entries, so headings and spacers inside a
        // list do not disturb the sum.
        int entries = 0;
        int selected = 0;
        for (int index = 0; index < object->childCount(); ++index) {
            QAccessibleInterface* child = object->child(index);
            if (child == nullptr || child->state().invisible || !child->state().selectable)
                continue;
            ++entries;
            selected += child->state().selected ? 1 : 0;
        }
        // A list without selectable entries only shows things and passes. With four entries, one
        // selected is right, while none or two are reported with their number.
        if (entries > 0 && selected != 1)
            faults.push_back(here.toStdString() + ": a list that picks with " + std::to_string(selected) +
                             " entries selected");
    }
    for (int index = 0; index < object->childCount(); ++index)
        walkLists(object->child(index), here, faults);
}

// A checklist's rows as a screen reader reads them: each must tell its step's state in words,
// since the mark beside it is only drawn. Returns the rows it read.
int checkStateFaults(QWidget& root, const QString& where, std::vector<std::string>& faults) {
    int rows = 0;
    for (const ChecklistView* list : root.findChildren<ChecklistView*>()) {
        // Visibility is asked relative to the root, so a checklist on a page that is not on show
        // is skipped and adds nothing to the row count.
        if (!list->isVisibleTo(&root))
            continue;
        // Rows are matched with their checks by object name, which must equal the check's id, and
        // are looked for among the direct children only. A list that wraps its rows in another
        // widget would match none here.
        const QList<QWidget*> shown = list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const ConnectionCheck& check : list->checks()) {
            QWidget* row = nullptr;
            for (QWidget* candidate : shown)
                if (candidate->objectName() == QString::fromStdString(check.id))
                    row = candidate;
            // A check without a row is not a fault in itself. It is left out of the count, which
            // is why the caller also expects the sum of rows to be above zero.
            if (row == nullptr)
                continue;
            ++rows;
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(row);
            // The state word may sit in the name or in the description, as a screen reader can
            // speak both, so the two are joined before the search.
            const QString heard =
                object->text(QAccessible::Name) + QLatin1Char(' ') + object->text(QAccessible::Description);
            if (!heard.contains(ViewText::of(ChecklistView::stateWord(check.state))))
                faults.push_back(where.toStdString() + " > " + heard.toStdString() +
                                 ": a check's state told only by its mark");
        }
    }
    return rows;
}

// Gives an empty string when there are no faults. Comparing that with "" makes a failing test
// print each fault on its own line, where comparing counts would only give a number.
std::string report(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& line : faults)
        text += line + "\n";
    return text;
}

// The common ground of the tests: a model from the harness, a root view opened over it, and
// helpers that settle the view before its accessible tree is read. The order in a test is build,
// then make the view, then open, and after each change of the model or click a settle before
// anything is read.
class AccessibleTreeTest : public ::testing::Test {
protected:
    // The sizes are fixed so that the layout does not depend on the machine's screen. The column
    // check in walkLists compares positions, which makes a steady layout matter.
    ModelCore& build() {
        ModelCore& model = harness.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);
        return model;
    }

    // Expansion and opacity are set straight to their end values, so there is no opening animation
    // to wait for. The view must be shown before the final settle, because the walks skip objects
    // that are invisible.
    void open(ModelCore& model, NotchRootView& view) {
        model.setIsExpanded(true);
        model.setContentReady(true);
        view.setExpansion(1);
        view.setContentOpacity(1);
        view.show();
        settle(view);
    }

    // Work waiting in the harness is delivered first, then Qt's events, and then the view is
    // refreshed. The second round of events handles what the refresh itself posts, such as layout
    // requests and deferred deletions of layout items, so that the tree is read in its final
    // shape.
    static void settle(NotchRootView& view) {
        ModelHarness::deliver();
        QCoreApplication::processEvents();
        view.refreshNow();
        QCoreApplication::processEvents();
    }

    // Starts with a new list for each call, so faults of one page are not reported again under the
    // next. The given place becomes the head of each path.
    static std::vector<std::string> faultsOf(QWidget& root, const QString& where) {
        std::vector<std::string> faults;
        walk(QAccessible::queryAccessibleInterface(&root), where, faults);
        return faults;
    }

    // A member of the fixture, so each test gets its own, and it is still alive when the view
    // declared in the test's body is destroyed.
    ModelHarness harness;
};

TEST_F(AccessibleTreeTest, EveryStepOfTheFirstLaunchReadsWell) {
    ModelCore& model = build();
    // A freshly built model is expected to ask for the first launch. If it did not, the setup page
    // would not be the one on show and the walk would read something else.
    ASSERT_TRUE(model.showOnboarding());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    const std::size_t steps = page->view().railEntries().size();
    // The number is fixed on purpose: a rail that came up short would otherwise make the loop pass
    // after reading fewer steps.
    ASSERT_EQ(steps, 9U);
    for (std::size_t step = 0; step < steps; ++step) {
        // The entries are fetched again on each turn, so no button pointer is kept across a click
        // that may change the rail.
        page->view().railEntries()[step]->click();
        settle(view);
        page->flush();
        const QString where = QStringLiteral("setup step %1").arg(step + 1);
        EXPECT_EQ(report(faultsOf(view, where)), "");
    }
}

TEST_F(AccessibleTreeTest, EveryTabsPageReadsWell) {
    ModelCore& model = build();
    // With the first launch still on, the setup would take the place of the tabs, so it is turned
    // off before the view is made.
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    for (const Tab& tab : model.visibleTabs()) {
        model.select(tab);
        settle(view);
        // The tab's id heads each fault line, so a failure tells which page it came from without a
        // trace.
        EXPECT_EQ(report(faultsOf(view, QString::fromStdString(tab.id()))), "");
    }
}

TEST_F(AccessibleTreeTest, EverySettingsPaneReadsWell) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    // The panes are listed by hand, here and in the keyboard test below. A new pane is not covered
    // until it is added to both lists.
    for (const SettingsPane pane :
         {SettingsPane::projects, SettingsPane::integrations, SettingsPane::appearance, SettingsPane::layout,
          SettingsPane::behavior, SettingsPane::notifications, SettingsPane::data, SettingsPane::sections}) {
        // The pane is requested before the section is chosen, so the request is already waiting
        // when the settings screen comes up.
        model.setSettingsPaneRequest(pane);
        model.setSection(Section::settings);
        settle(view);
        const QString where = QStringLiteral("settings pane %1").arg(static_cast<int>(pane));
        EXPECT_EQ(report(faultsOf(view, where)), "");
    }
}

TEST_F(AccessibleTreeTest, EveryKeyboardStopIsNamedAndNavigationListsAreLists) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    // Reads the tree anew at each call and returns the finished text, so it must be called after
    // settle; the view is held by reference and has to outlive it.
    const auto faults = [&view](const QString& where) {
        std::vector<std::string> found;
        walkLists(QAccessible::queryAccessibleInterface(&view), where, found);
        return report(found);
    };
    for (const Tab& tab : model.visibleTabs()) {
        model.select(tab);
        settle(view);
        EXPECT_EQ(faults(QString::fromStdString(tab.id())), "");
    }
    for (const SettingsPane pane :
         {SettingsPane::projects, SettingsPane::integrations, SettingsPane::appearance, SettingsPane::layout,
          SettingsPane::behavior, SettingsPane::notifications, SettingsPane::data, SettingsPane::sections}) {
        model.setSettingsPaneRequest(pane);
        model.setSection(Section::settings);
        settle(view);
        EXPECT_EQ(faults(QStringLiteral("settings pane %1").arg(static_cast<int>(pane))), "");
    }
}

TEST_F(AccessibleTreeTest, TheSetupsKeyboardStopsAreNamed) {
    ModelCore& model = build();
    ASSERT_TRUE(model.showOnboarding());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    for (std::size_t step = 0; step < page->view().railEntries().size(); ++step) {
        page->view().railEntries()[step]->click();
        settle(view);
        page->flush();
        // Declared inside the loop, so a fault in one step is not carried into the expectations
        // for the later ones.
        std::vector<std::string> found;
        walkLists(QAccessible::queryAccessibleInterface(&view), QStringLiteral("setup step %1").arg(step + 1),
                  found);
        EXPECT_EQ(report(found), "");
    }
}

// Whether the visible tree under `object` holds `target`.
bool reaches(QAccessibleInterface* object, QAccessibleInterface* target) {
    // A target below an invisible parent counts as not reached, even if the target itself exists
    // and answers queries.
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return false;
    // The objects behind the interfaces are compared, not the interfaces. The target stands for a
    // real widget, so an item in the tree that has no object, and gives null, cannot match it by
    // chance.
    if (object->object() == target->object())
        return true;
    for (int index = 0; index < object->childCount(); ++index)
        if (reaches(object->child(index), target))
            return true;
    return false;
}

TEST_F(AccessibleTreeTest, AnOpenConfirmationIsADialogNamedByItsQuestion) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    // The visible widget of type T inside the view (not every view's class is known to Qt's casts).
    const auto shown = [&view]<typename T>(T*) -> T* {
        // The null pointer passed in serves only to tell the compiler which T is wanted. All child
        // widgets are tried with a C++ cast, hidden ones are skipped, and the first match in the
        // order of the tree is returned.
        for (QWidget* widget : view.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<T*>(widget); found != nullptr && widget->isVisible())
                return found;
        return nullptr;
    };
    struct Case {
        const char* what;
        // Brings the view to the place and clicks the button that asks. An ASSERT inside it leaves
        // only this function, not the test, so a failure there is followed by the missing sheet
        // being reported in the loop.
        std::function<void()> ask;
    };
    const std::vector<Case> cases{
        {"erase",
         [&] {
             model.setSettingsPaneRequest(SettingsPane::data);
             model.setSection(Section::settings);
             settle(view);
             auto* pane = shown(static_cast<DataPaneView*>(nullptr));
             ASSERT_NE(pane, nullptr);
             pane->eraseButton()->click();
         }},
        {"remove project",
         [&] {
             // The last project cannot be removed.
             ASSERT_TRUE(model.addProject("Second"));
             model.setSettingsPaneRequest(SettingsPane::projects);
             model.setSection(Section::settings);
             settle(view);
             auto* pane = shown(static_cast<ProjectsPaneView*>(nullptr));
             ASSERT_NE(pane, nullptr);
             pane->removeProjectButton()->click();
         }},
        {"delete note",
         [&] {
             model.setSection(Section::notes);
             settle(view);
             auto* notes = shown(static_cast<NotesView*>(nullptr));
             ASSERT_NE(notes, nullptr);
             // The note is made first and the view settled, since the delete button is looked for
             // only once there is a note to delete.
             notes->newNoteButton()->click();
             settle(view);
             ASSERT_NE(notes->deleteButton(), nullptr);
             notes->deleteButton()->click();
         }},
    };
    // The cases share one model and one view and run in order. Each must leave no sheet open, or
    // the next would find the old sheet in place of its own.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        item.ask();
        settle(view);
        ConfirmationSheet* sheet = shown(static_cast<ConfirmationSheet*>(nullptr));
        ASSERT_NE(sheet, nullptr);
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(sheet);
        ASSERT_NE(dialog, nullptr);
        // Both roles announce a dialog to a screen reader, so a plain question and a warning are
        // accepted alike.
        EXPECT_TRUE(dialog->role() == QAccessible::Dialog || dialog->role() == QAccessible::AlertMessage)
            << "role " << dialog->role();
        // Checked on its own, because an empty title and an empty name would be equal and pass the
        // next expectation.
        EXPECT_FALSE(sheet->title()->text().isEmpty());
        EXPECT_EQ(dialog->text(QAccessible::Name), sheet->title()->text());
        EXPECT_EQ(dialog->text(QAccessible::Description), sheet->message()->text());
        // The interface can be queried from the widget even if no parent lists it as a child. This
        // makes sure that a reader walking down from the view really comes to the dialog.
        EXPECT_TRUE(reaches(QAccessible::queryAccessibleInterface(&view), dialog));
        EXPECT_EQ(report(faultsOf(view, QString::fromUtf8(item.what))), "");
        // Cancelling closes the sheet without carrying out the action, so the data, the second
        // project and the note remain for the cases that follow.
        sheet->cancelButton()->click();
        settle(view);
        EXPECT_FALSE(sheet->isVisible());
    }
}

// A row that only names what it is ("GitHub") leaves a screen-reader user without what it holds
// ("Not connected"): the setup's summary and the overview's status rows are named with both.
TEST_F(AccessibleTreeTest, SummaryAndStatusRowsAreNamedWithTheirValues) {
    ModelCore& model = build();
    ASSERT_TRUE(model.showOnboarding());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    // The summary is on the last step, so the last rail entry is clicked whatever their number.
    page->view().railEntries().back()->click();
    settle(view);
    page->flush();
    // The line is a plain widget without a meta-object of its own: found by its C++ type.
    std::vector<const SetupSummaryLine*> lines;
    for (const QWidget* widget : view.findChildren<QWidget*>())
        if (const auto* line = dynamic_cast<const SetupSummaryLine*>(widget))
            lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    for (const SetupSummaryLine* line : lines) {
        // An empty value must stop the test here: the expected name is built from the same value,
        // so "GitHub: " with nothing after it would count as equal.
        ASSERT_FALSE(line->valueText().isEmpty()) << line->titleLabel()->text().toStdString();
        EXPECT_EQ(line->accessibleName(),
                  line->titleLabel()->text() + QStringLiteral(": ") + line->valueText());
    }

    model.setShowOnboarding(false);
    // The project is given a repository so that the pull request and CI rows are on the overview
    // to be read.
    model.updateProject(false, [](WorkspaceProject& project) { project.githubRepository = "acme/web"; });
    model.setSection(Section::overview);
    settle(view);
    std::vector<std::string> named;
    for (TileRow* row : view.findChildren<TileRow*>()) {
        const QString title = row->titleText();
        if (!row->isVisibleTo(&view) ||
            (title != QStringLiteral("Pull requests") && title != QStringLiteral("CI")))
            continue;
        const QString name = QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name);
        named.push_back(name.toStdString());
        // The name must be longer than the title, the colon and the space. For "CI" that is 2 + 2
        // = 4 characters, so "CI: " alone fails and any value after it passes.
        EXPECT_TRUE(name.startsWith(title + QStringLiteral(": ")) && name.size() > title.size() + 2)
            << name.toStdString();
    }
    // Both rows have to be found. Without this, a renamed title would let the loop skip everything
    // and the test pass.
    EXPECT_EQ(named.size(), 2U);
}

// The switcher says which project is active, also after "New project" chose another, and its menu
// checks the current one rather than only drawing a tick.
TEST_F(AccessibleTreeTest, TheProjectSwitcherNamesTheActiveProjectAndChecksItInItsMenu) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    ProjectSwitcher& switcher = *view.header()->switcher();
    const auto checkedEntries = [&] {
        // The menu is built without a parent, so the caller owns it and the smart pointer deletes
        // it at the end of each call. A new one is built each time to show the current state.
        std::unique_ptr<QMenu> menu(switcher.buildMenu(nullptr));
        std::vector<std::string> checked;
        int checkable = 0;
        for (const QAction* action : menu->actions()) {
            checkable += action->isCheckable() ? 1 : 0;
            if (action->isChecked())
                checked.push_back(action->text().toStdString());
        }
        // Only the project entries may be checkable. An action such as "New project" that could be
        // checked would make the count larger than the number of projects.
        EXPECT_EQ(checkable, static_cast<int>(model.workspace().projects().size()));
        return checked;
    };
    const std::string first = model.workspace().selected().name;
    EXPECT_TRUE(switcher.accessibleName().contains(QString::fromStdString(first)));
    EXPECT_EQ(checkedEntries(), std::vector<std::string>{first});

    // Kept in the test's own scope, as the menus made inside the helper are gone when it returns,
    // and their actions with them.
    std::unique_ptr<QMenu> menu(switcher.buildMenu(nullptr));
    // The entry is taken by its place in the list of actions, where separators count as well.
    // Adding or moving entries ahead of it would trigger another one.
    menu->actions().at(2)->trigger(); // "New project"
    settle(view);
    const std::string added = model.workspace().selected().name;
    // If the selection had not moved, the checks after this would only repeat those made for the
    // first project, so the test stops here.
    ASSERT_NE(added, first);
    EXPECT_TRUE(switcher.accessibleName().contains(QString::fromStdString(added)))
        << switcher.accessibleName().toStdString();
    EXPECT_EQ(checkedEntries(), std::vector<std::string>{added});
}

// Controls whose face is a bare word ("Remove", "Done", "Enable…") are named with what they act on.
TEST_F(AccessibleTreeTest, ControlsOfABareWordAreNamedWithWhatTheyActOn) {
    // The form is tested alone, without a model or a root view: a state is turned into a
    // presentation and rendered, and the rows are then found by project id.
    VercelConnectFormView form({});
    VercelConnectFormPresenter::State state;
    state.selected = {VercelConfiguration("prj_web", ""), VercelConfiguration("prj_docs", "")};
    form.render(VercelConnectFormPresenter::present(state), {});
    for (const char* project : {"prj_web", "prj_docs"}) {
        QWidget* row = form.manualRow(project);
        ASSERT_NE(row, nullptr);
        const auto* remove = row->findChild<QPushButton*>();
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->accessibleName().toStdString(), std::string("Remove ") + project);
    }

    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    model.setSettingsPaneRequest(SettingsPane::notifications);
    model.setSection(Section::settings);
    settle(view);
    std::vector<std::string> cues;
    for (const QPushButton* button : view.findChildren<QPushButton*>()) {
        // The query takes a pointer to a changeable object, so the constness is cast away; only
        // the name is read.
        const QString name =
            QAccessible::queryAccessibleInterface(const_cast<QPushButton*>(button))->text(QAccessible::Name);
        // The whole name is compared, so "Play the cue: Done" is fine while "Done" alone is not.
        // Hidden buttons are checked too, as nothing here filters by visibility.
        for (const char* bare : {"Done", "Broken", "New", "Focus", "Enable…"})
            EXPECT_NE(name, QString::fromUtf8(bare)) << "a button named only " << bare;
        if (name.startsWith(QStringLiteral("Play the cue: ")))
            cues.push_back(name.toStdString());
    }
    // The order counts as well as the names: the buttons come in the order of the widget tree, so
    // rearranging the cues changes this list.
    EXPECT_EQ(cues, (std::vector<std::string>{"Play the cue: Done", "Play the cue: Broken",
                                              "Play the cue: New", "Play the cue: Focus"}));

    // The volume reads in percent as its label shows, and the quiet hours' pickers, named by
    // the hour they show, are labelled by which end they are.
    auto* pane = view.findChild<NotificationsPaneView*>();
    ASSERT_NE(pane, nullptr);
    QSlider* volume = pane->volumeSlider();
    // Set through the slider's own range, whatever its maximum is, while the interface must answer
    // in percent: half the range reads as 50 out of 100.
    volume->setValue(volume->maximum() / 2);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(volume);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 50);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("50%"));
    // The way back is tested too. Writing 20 percent through the interface must put the slider at
    // a fifth of its range; a bridge that wrote the number unchanged would fail unless the range
    // ended at 100.
    slider->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(volume->value(), volume->maximum() / 5);
    for (const auto& [picker, label] : {std::pair<QWidget*, const char*>{pane->quietStartPicker(), "From"},
                                        {pane->quietEndPicker(), "Until"}}) {
        QStringList labels;
        // The relations are asked from the picker's side for the objects that label it. The list
        // is compared whole, so a missing label fails, and so does a second one.
        for (const auto& [other, relation] :
             QAccessible::queryAccessibleInterface(picker)->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(label)});
    }
}

// Every state a step can be in, on the GitHub and the Vercel flows, read where their checklists
// show: the setup's steps, every tab and the integrations' settings pane.
// A bare verb ("Start", "Reset", "Use", "Manage…", "Choose…") says nothing of what it acts on; a
// card's one control is not a second control inside another of the same name.
TEST_F(AccessibleTreeTest, BareVerbsAreNamedWithWhatTheyActOnAndNoControlHoldsItsTwin) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    const std::vector<QString> bare{QStringLiteral("Start"),      QStringLiteral("Pause"),
                                    QStringLiteral("Resume"),     QStringLiteral("Reset"),
                                    QStringLiteral("Use"),        QString::fromUtf8("Manage…"),
                                    QString::fromUtf8("Choose…"), QString::fromUtf8("Change…")};
    // One place to visit. The pane is filled in for the settings section alone; for the others no
    // request is made, so none is left waiting.
    struct Place {
        const char* where;
        Section section;
        std::optional<SettingsPane> pane;
    };
    for (const Place& place :
         {Place{"overview", Section::overview, std::nullopt}, Place{"focus", Section::focus, std::nullopt},
          Place{"projects pane", Section::settings, SettingsPane::projects}}) {
        SCOPED_TRACE(place.where);
        if (place.pane)
            model.setSettingsPaneRequest(*place.pane);
        model.setSection(place.section);
        settle(view);
        int named = 0;
        for (QPushButton* button : view.findChildren<QPushButton*>()) {
            // Pages not on show keep their buttons in the widget tree, so only visible ones are
            // judged and counted for this place.
            if (!button->isVisible())
                continue;
            ++named;
            const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
            EXPECT_EQ(std::count(bare.begin(), bare.end(), name), 0)
                << "a button named only " << name.toStdString();
        }
        // A place that showed no button at all would have no bad names either, so at least one is
        // required.
        EXPECT_GT(named, 0);
    }

    // The overview's scratchpad: one control named for what it does, not one inside another.
    model.setSection(Section::overview);
    settle(view);
    std::vector<QAccessibleInterface*> notes;
    // Held in a std::function so that it can call itself. It goes down below a match as well,
    // which is how a button inside another of the same name is found: the card and its inner
    // button would give two.
    const std::function<void(QAccessibleInterface*)> find = [&](QAccessibleInterface* object) {
        if (object->role() == QAccessible::Button &&
            object->text(QAccessible::Name) == QStringLiteral("Write in the scratchpad"))
            notes.push_back(object);
        for (int index = 0; index < object->childCount(); ++index)
            if (QAccessibleInterface* child = object->child(index))
                find(child);
    };
    find(QAccessible::queryAccessibleInterface(&view));
    EXPECT_EQ(notes.size(), 1U);
}

TEST_F(AccessibleTreeTest, EveryChecksStateIsHeard) {
    using State = ConnectionCheck::State;
    ModelCore& model = build();
    // The two flows together cover passed, failed, running and warning; the checks not set here
    // keep the state they start with. They are put into the model before the view is made, so the
    // checklists are built from them.
    ConnectionChecks github = githubConnectionChecks();
    set(github, "format", State::passed);
    set(github, "access", State::failed, "A server with the specified hostname could not be found.");
    set(github, "pulls", State::running);
    ConnectionChecks vercel = vercelConnectionChecks();
    set(vercel, "format", State::warning, "Pull requests still work; CI status stays hidden.");
    model.githubFlow().setChecks(github);
    model.vercelFlow().setChecks(vercel);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);

    // Faults and rows are gathered over all the places visited and judged once at the end, so one
    // run lists everything that is wrong.
    std::vector<std::string> faults;
    int rows = 0;
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    for (std::size_t step = 0; step < page->view().railEntries().size(); ++step) {
        page->view().railEntries()[step]->click();
        settle(view);
        page->flush();
        rows += checkStateFaults(view, QStringLiteral("setup step %1").arg(step + 1), faults);
    }
    // The steps have to be read first: after this the setup gives way to the tabs, where the same
    // checks may be shown again.
    model.setShowOnboarding(false);
    settle(view);
    for (const Tab& tab : model.visibleTabs()) {
        model.select(tab);
        settle(view);
        rows += checkStateFaults(view, QString::fromStdString(tab.id()), faults);
    }
    model.setSettingsPaneRequest(SettingsPane::integrations);
    model.setSection(Section::settings);
    settle(view);
    rows += checkStateFaults(view, QStringLiteral("settings integrations"), faults);

    // With no rows read there would be no faults, and the last expectation would pass without
    // having tested anything.
    EXPECT_GT(rows, 0) << "no checklist was shown";
    EXPECT_EQ(report(faults), "");
}

// The setup's sets of choices (the services, the accents) are each one keyboard stop of radio
// buttons with the chosen one checked; a connected service says so, and the key field names its
// provider.
TEST_F(AccessibleTreeTest, TheSetupsSetsAreOneStopAndSayWhatIsChosenAndConnected) {
    ModelCore& model = build();
    // One service is connected beforehand, so that exactly one radio button has something to say
    // beyond its name.
    model.updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, IntegrationKind::stripe, true, ""); });
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);

    // The set named `name`: its radio buttons, the ones the keyboard stops on and the checked ones.
    struct Set {
        int radios = 0;
        int stops = 0;
        int checked = 0;
        std::vector<std::string> connected;
    };
    // The flag is passed by value and stays on for everything below the named group, however deep,
    // while groups beside it are not affected. The results go into the one set handed down by
    // reference.
    const std::function<void(QAccessibleInterface*, const QString&, bool, Set&)> read =
        [&read](QAccessibleInterface* object, const QString& name, bool inside, Set& set) {
            if (object == nullptr || !object->isValid() || object->state().invisible)
                return;
            inside = inside ||
                     (object->role() == QAccessible::Grouping && object->text(QAccessible::Name) == name);
            if (inside && object->role() == QAccessible::RadioButton) {
                ++set.radios;
                // The radio buttons that can take the focus are the set's keyboard stops. In a
                // group of eight only one may be focusable, and the arrow keys are then the way to
                // the others.
                set.stops += object->state().focusable ? 1 : 0;
                set.checked += object->state().checked ? 1 : 0;
                if (object->text(QAccessible::Description) == QStringLiteral("Connected"))
                    set.connected.push_back(object->text(QAccessible::Name).toStdString());
            }
            for (int index = 0; index < object->childCount(); ++index)
                read(object->child(index), name, inside, set);
        };
    const auto setNamed = [&](const char* name) {
        Set set;
        read(QAccessible::queryAccessibleInterface(&view), QString::fromUtf8(name), false, set);
        return set;
    };

    // The step's enum value is used as the index into the rail, so the entries must stand in the
    // same order as the enum.
    page->view().railEntries()[static_cast<std::size_t>(SetupStep::integrations)]->click();
    settle(view);
    page->flush();
    const Set services = setNamed("Services");
    EXPECT_EQ(services.radios, 8);
    EXPECT_EQ(services.stops, 1);
    EXPECT_EQ(services.checked, 1);
    // Connected and chosen are separate facts: Stripe is the connected service, while the key
    // field below belongs to Linear.
    EXPECT_EQ(services.connected, std::vector<std::string>{"Stripe"});
    bool keyNamed = false;
    // All line edits are tried and one visible match is enough, since the name is what is being
    // tested and cannot be relied on to find the field.
    for (const QLineEdit* field : view.findChildren<QLineEdit*>())
        keyNamed =
            keyNamed || (field->isVisible() && field->accessibleName() == "Personal API key for Linear");
    EXPECT_TRUE(keyNamed) << "the key field names its provider";

    page->view().railEntries()[static_cast<std::size_t>(SetupStep::appearance)]->click();
    settle(view);
    page->flush();
    // The accents must follow the same rule as the services, eight choices with one stop and one
    // checked, but have no connected state to compare.
    const Set accents = setNamed("Accent");
    EXPECT_EQ(accents.radios, 8);
    EXPECT_EQ(accents.stops, 1);
    EXPECT_EQ(accents.checked, 1);
}

} // namespace accessible_tree_test
} // namespace quillbrook
