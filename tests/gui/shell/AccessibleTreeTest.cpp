// The panel as a screen reader reads it: the accessible tree of the guided setup's steps, of
// every tab's page and of every settings pane, over a real model, checked for what leaves a
// screen-reader user stuck.
#include "gui/shell/NotchRootView.h"

#include "app/model/ConnectFlow.h"
#include "core/state/SettingsPane.h"
#include "core/text/AppStrings.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ViewText.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupView.h"
#include "support/ModelHarness.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace accessible_tree_test {

using test::ModelHarness;

bool hasAction(QAccessibleInterface* object) {
    QAccessibleActionInterface* actions = object->actionInterface();
    if (actions == nullptr)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction()) ||
           names.contains(QAccessibleActionInterface::showMenuAction());
}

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

bool isField(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::SpinBox;
}

// Walks the visible tree under `object`, writing each fault as a line.
void walk(QAccessibleInterface* object, const QString& path, std::vector<std::string>& faults) {
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return;
    const QAccessible::Role role = object->role();
    const QString name = object->text(QAccessible::Name).trimmed();
    const QString description = object->text(QAccessible::Description);
    const QString here = path + " > " + (name.isEmpty() ? QString::number(role, 16) : name);
    const auto fault = [&](const char* what) { faults.push_back(here.toStdString() + ": " + what); };
    const bool actionable = isControl(role) || hasAction(object);
    if (actionable && name.isEmpty())
        fault("a control without a name");
    if (isField(role) && name.isEmpty())
        fault("a field without a name");
    const auto* widget = qobject_cast<const QWidget*>(object->object());
    if (widget != nullptr && widget->testAttribute(Qt::WA_SetCursor) &&
        widget->cursor().shape() == Qt::PointingHandCursor && !object->state().disabled &&
        !hasAction(object) && !isField(role))
        fault("clickable without a press action");
    for (const char* chosen : {"Selected", "Current step"})
        if (!description.isEmpty() && description == ViewText::localized(chosen))
            fault("the chosen state told in the description");
    if (description.startsWith(QStringLiteral("<")))
        fault("a description in rich text");
    if (!name.isEmpty() && description.trimmed() == name)
        fault("a description that repeats the name");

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
    if (radios > 1 && checked == 0)
        fault("a set of choices with none checked");
    for (int index = 0; index < object->childCount(); ++index)
        walk(object->child(index), here, faults);
}

// A checklist's rows as a screen reader reads them: each must tell its step's state in words,
// since the mark beside it is only drawn. Returns the rows it read.
int checkStateFaults(QWidget& root, const QString& where, std::vector<std::string>& faults) {
    int rows = 0;
    for (const ChecklistView* list : root.findChildren<ChecklistView*>()) {
        if (!list->isVisibleTo(&root))
            continue;
        const QList<QWidget*> shown = list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const ConnectionCheck& check : list->checks()) {
            QWidget* row = nullptr;
            for (QWidget* candidate : shown)
                if (candidate->objectName() == QString::fromStdString(check.id))
                    row = candidate;
            if (row == nullptr)
                continue;
            ++rows;
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(row);
            const QString heard =
                object->text(QAccessible::Name) + QLatin1Char(' ') + object->text(QAccessible::Description);
            if (!heard.contains(ViewText::of(ChecklistView::stateWord(check.state))))
                faults.push_back(where.toStdString() + " > " + heard.toStdString() +
                                 ": a check's state told only by its mark");
        }
    }
    return rows;
}

std::string report(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& line : faults)
        text += line + "\n";
    return text;
}

class AccessibleTreeTest : public ::testing::Test {
protected:
    ModelCore& build() {
        ModelCore& model = harness.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);
        return model;
    }

    void open(ModelCore& model, NotchRootView& view) {
        model.setIsExpanded(true);
        model.setContentReady(true);
        view.setExpansion(1);
        view.setContentOpacity(1);
        view.show();
        settle(view);
    }

    static void settle(NotchRootView& view) {
        ModelHarness::deliver();
        QCoreApplication::processEvents();
        view.refreshNow();
        QCoreApplication::processEvents();
    }

    static std::vector<std::string> faultsOf(QWidget& root, const QString& where) {
        std::vector<std::string> faults;
        walk(QAccessible::queryAccessibleInterface(&root), where, faults);
        return faults;
    }

    ModelHarness harness;
};

TEST_F(AccessibleTreeTest, EveryStepOfTheFirstLaunchReadsWell) {
    ModelCore& model = build();
    ASSERT_TRUE(model.showOnboarding());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    auto* page = dynamic_cast<SetupPage*>(view.setupPage());
    ASSERT_NE(page, nullptr);
    const std::size_t steps = page->view().railEntries().size();
    ASSERT_EQ(steps, 9U);
    for (std::size_t step = 0; step < steps; ++step) {
        page->view().railEntries()[step]->click();
        settle(view);
        page->flush();
        const QString where = QStringLiteral("setup step %1").arg(step + 1);
        EXPECT_EQ(report(faultsOf(view, where)), "");
    }
}

TEST_F(AccessibleTreeTest, EveryTabsPageReadsWell) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    for (const Tab& tab : model.visibleTabs()) {
        model.select(tab);
        settle(view);
        EXPECT_EQ(report(faultsOf(view, QString::fromStdString(tab.id()))), "");
    }
}

TEST_F(AccessibleTreeTest, EverySettingsPaneReadsWell) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    for (const SettingsPane pane :
         {SettingsPane::projects, SettingsPane::integrations, SettingsPane::appearance, SettingsPane::layout,
          SettingsPane::behavior, SettingsPane::notifications, SettingsPane::data, SettingsPane::sections}) {
        model.setSettingsPaneRequest(pane);
        model.setSection(Section::settings);
        settle(view);
        const QString where = QStringLiteral("settings pane %1").arg(static_cast<int>(pane));
        EXPECT_EQ(report(faultsOf(view, where)), "");
    }
}

// Every state a step can be in, on the GitHub and the Vercel flows, read where their checklists
// show: the setup's steps, every tab and the integrations' settings pane.
TEST_F(AccessibleTreeTest, EveryChecksStateIsHeard) {
    using State = ConnectionCheck::State;
    ModelCore& model = build();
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

    EXPECT_GT(rows, 0) << "no checklist was shown";
    EXPECT_EQ(report(faults), "");
}

} // namespace accessible_tree_test
} // namespace quillbrook
