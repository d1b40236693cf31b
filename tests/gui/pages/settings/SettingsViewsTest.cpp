/*
 * Drives the settings widgets as a user would, with synthetic clicks, keys, drags and
 * accessibility calls, then checks what they show and what they report. The widgets under test
 * hold no model: a test hands them a view through render(), often built by a presenter, and they
 * answer through std::function callbacks. A changed selection or choice therefore appears only
 * after the callback, or the test itself, renders again. Focus tests show and activate the window
 * before they set focus, because Qt gives keyboard focus only inside the active window.
 */
#include "gui/design/Notice.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "support/ScopedPanelSize.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

namespace quillbrook {
namespace {

// Only the sidebar is filled in. The confirmation and the write failure keep their defaults, so a
// test that needs either sets it on the returned view.
SettingsScreenView::View screenView(SettingsPane shown) {
    SettingsScreenView::View view;
    view.sidebar = SettingsScreenPresenter::sidebar(shown);
    return view;
}

TEST(SettingsScreenViewTest, SidebarClicksAskForThePaneAndEveryPaneOpensAtItsTop) {
    SettingsScreenView screen;
    screen.resize(640, 420);
    std::vector<SettingsPane> asked;
    // The callback only records the pane and does not render. That is what lets the checks after
    // the click show that the selection has stayed on the first entry.
    screen.onSelect = [&asked](SettingsPane pane) { asked.push_back(pane); };
    screen.render(screenView(SettingsPane::projects));
    ASSERT_EQ(screen.sidebarItems().size(), 8u);
    EXPECT_TRUE(screen.sidebarItems()[0]->isSelected());
    screen.show();

    QTest::mouseClick(screen.sidebarItems()[4], Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<SettingsPane>{SettingsPane::sections}) << "Sections comes fifth";
    // A click moves nothing by itself: the screen's pick does, and screen readers hear it as the
    // selected entry of the list (never a checked box).
    const auto checked = [&screen](std::size_t index) {
        // The accessible state is read afresh on each call, so the same lambda serves before and
        // after a render.
        const QAccessible::State state =
            QAccessible::queryAccessibleInterface(screen.sidebarItems()[index])->state();
        EXPECT_FALSE(state.checkable);
        return state.selected;
    };
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(4));
    screen.render(screenView(SettingsPane::sections));
    EXPECT_FALSE(screen.sidebarItems()[0]->isSelected());
    EXPECT_TRUE(screen.sidebarItems()[4]->isSelected());
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(4));
    QTest::mouseClick(screen.sidebarItems()[4], Qt::LeftButton);
    EXPECT_TRUE(checked(4)) << "clicking the shown pane keeps it selected";

    // The content is far taller than the 420-pixel screen, so there is something to scroll. A pane
    // that fits would stay at 0 and prove nothing about the reset.
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    screen.showPane(SettingsPane::sections, tall);
    QScrollArea* first = screen.paneScrollArea();
    ASSERT_NE(first, nullptr);
    first->verticalScrollBar()->setValue(500);
    // The scroll area is asked for again after each showPane() instead of reusing the first
    // pointer, because the answer depends on the pane shown and can even be null, as for the
    // integrations pane below.
    screen.showPane(SettingsPane::data, new QWidget);
    ASSERT_NE(screen.paneScrollArea(), nullptr);
    EXPECT_EQ(screen.paneScrollArea()->verticalScrollBar()->value(), 0);

    auto* catalogue = new QWidget;
    screen.showPane(SettingsPane::integrations, catalogue);
    EXPECT_EQ(screen.paneScrollArea(), nullptr) << "the catalogue scrolls itself";
    EXPECT_EQ(screen.paneContent(), catalogue);
}

// A click on another entry takes the keyboard to it, from the sidebar or from outside it: Down
// then goes on from the entry clicked, not from where the keyboard stood.
TEST(SettingsScreenViewTest, AClickedSidebarEntryIsWhereTheArrowsGoOn) {
    for (const bool fromTheList : {true, false}) {
        SCOPED_TRACE(fromTheList ? "the keyboard in the sidebar" : "the keyboard outside it");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* outside = new QLineEdit;
        auto* screen = new SettingsScreenView;
        layout->addWidget(outside);
        layout->addWidget(screen);
        window.resize(640, 460);
        // The callback renders the pane asked for at once, so the selection moves while the click
        // is still being handled. The keyboard has to end on the clicked entry in spite of that
        // redraw.
        screen->onSelect = [screen](SettingsPane pane) { screen->render(screenView(pane)); };
        screen->render(screenView(SettingsPane::projects));
        window.show();
        QApplication::setActiveWindow(&window);
        const std::vector<SettingsSidebarItem*>& items = screen->sidebarItems();
        // An entry and a QLineEdit are unrelated pointer types, so one side is cast to QWidget* to
        // give the conditional expression a common type.
        QWidget* start = fromTheList ? static_cast<QWidget*>(items[0]) : outside;
        start->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(start->hasFocus());

        QTest::mouseClick(items[2], Qt::LeftButton);
        ASSERT_TRUE(items[2]->isSelected());
        EXPECT_EQ(QApplication::focusWidget(), items[2]);
        // The key goes to whatever holds the focus, as a real press would. From the clicked entry
        // 2, Down reaches 3; had the keyboard stayed on entry 0, it would have gone to 1 instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), items[3]);
    }
}

// A click on a segment takes the keyboard to it wherever it was, so the arrows go on from the
// choice clicked: with the keyboard on the first of three, a click on the third, then Left, chooses
// the second (not the third again from the first's place, and not the first's neighbour).
TEST(SegmentedPickerTest, AClickedSegmentIsWhereTheArrowsGoOn) {
    for (const bool fromThePicker : {true, false}) {
        SCOPED_TRACE(fromThePicker ? "the keyboard on the chosen segment" : "the keyboard outside");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* outside = new QLineEdit;
        auto* picker = new SegmentedPicker(QStringLiteral("Theme"));
        layout->addWidget(outside);
        layout->addWidget(picker);
        // Exactly one option is marked as chosen when the argument is one of the three values. The
        // comparison is by content, since one side is a std::string.
        const auto render = [picker](const std::string& chosen) {
            std::vector<SettingsChoice> options;
            for (const char* value : {"system", "light", "dark"})
                options.push_back(SettingsChoice{TextKey(value), value, value == chosen});
            picker->render(options);
        };
        std::vector<std::string> chosen;
        // Recording and redrawing together play the part of the model. Without the redraw, the
        // Left key would start from a picker that still shows "system" as its choice.
        picker->onChoose = [&](const std::string& value) {
            chosen.push_back(value);
            render(value);
        };
        render("system");
        window.show();
        QApplication::setActiveWindow(&window);
        // The buttons are fetched once and compared with the focus widget after two more renders,
        // so the picker has to keep the same buttons when it is rendered again with the same
        // options.
        const std::vector<QAbstractButton*> segments = picker->segments();
        QWidget* start = fromThePicker ? static_cast<QWidget*>(segments[0]) : outside;
        start->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(start->hasFocus());

        QTest::mouseClick(segments[2], Qt::LeftButton);
        EXPECT_EQ(chosen, std::vector<std::string>{"dark"});
        EXPECT_EQ(QApplication::focusWidget(), segments[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(chosen, (std::vector<std::string>{"dark", "light"}));
        EXPECT_EQ(QApplication::focusWidget(), segments[1]);
    }
}

TEST(SettingsScreenViewTest, ConfirmationSitsInsideTheScreenAndEscapeCancels) {
    SettingsScreenView screen;
    screen.resize(640, 420);
    int confirmed = 0;
    int cancelled = 0;
    screen.onConfirm = [&confirmed] { ++confirmed; };
    screen.onCancel = [&cancelled] { ++cancelled; };
    SettingsScreenView::View view = screenView(SettingsPane::projects);
    // The project name itself contains "%1", which is also how QString marks an argument. The
    // title must keep it as typed and not treat it as a place to fill in.
    view.confirmation = SettingsScreenPresenter::removal("Acme %1");
    // The screen is shown first because isVisible() is true only when a widget's ancestors are
    // visible too.
    screen.show();
    screen.render(view);

    ConfirmationSheet* sheet = screen.confirmationSheet();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->isWindow()) << "no window of its own, so the panel keeps the pointer";
    EXPECT_EQ(sheet->geometry(), screen.rect());
    EXPECT_EQ(sheet->title()->text(), "Remove Acme %1?");
    // Neither answer is followed by a render here, so the one sheet can be used for both: Escape
    // reports a cancel, and the destructive button then still reports a confirmation. It is the
    // later render without a confirmation that is checked to hide it.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    QTest::mouseClick(sheet->destructiveButton(), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);

    view.confirmation.reset();
    screen.render(view);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(SettingsScreenViewTest, FailedSettingsWriteIsShown) {
    SettingsScreenView screen;
    SettingsScreenView::View view = screenView(SettingsPane::layout);
    screen.render(view);
    // This screen is not shown, so isVisible() would be false in both states. isHidden() tells
    // whether the notice itself has been hidden, which is the difference being tested.
    EXPECT_TRUE(screen.writeFailureNotice()->isHidden());
    view.settingsWriteFailed = true;
    screen.render(view);
    EXPECT_FALSE(screen.writeFailureNotice()->isHidden());
}

TEST(SettingsControlsTest, PickersCallOnlyForTheUsersChoice) {
    SegmentedPicker picker(QStringLiteral("Theme"));
    std::vector<std::string> chosen;
    picker.onChoose = [&chosen](const std::string& value) { chosen.push_back(value); };
    picker.render(choices({{ShownText::key("System"), "system"}, {ShownText::key("Dark"), "dark"}}, "dark"));
    ASSERT_EQ(picker.segments().size(), 2u);
    EXPECT_TRUE(picker.segments()[1]->isChecked());
    EXPECT_TRUE(chosen.empty());
    // "dark" is the rendered choice, so clicking the first segment is a real change and gives
    // exactly one call, with "system".
    picker.segments()[0]->click();
    EXPECT_EQ(chosen, std::vector<std::string>{"system"});

    MenuPicker menu(QStringLiteral("Display for the bar"));
    menu.onChoose = [&chosen](const std::string& value) { chosen.push_back(value); };
    // One display is connected, "DP-1" with value "0", while the stored choice is "7". The menu
    // has three entries, and the last of them stands for the stored display that is not connected.
    menu.render(BehaviorPanePresenter::displayMenu("7", {{"0", "DP-1"}}));
    EXPECT_EQ(menu.count(), 3);
    EXPECT_EQ(menu.currentIndex(), 2) << "the disconnected display stays the current choice";
    // The list is shared with the segmented picker above and already holds "system", so a size of
    // one means the menu has added nothing.
    EXPECT_EQ(chosen.size(), 1u) << "rendering chose nothing";
}

// The keyboard reaches a picker once, its arrows choose, and screen readers hear radio buttons.
TEST(SettingsControlsTest, APickerIsOneTabStopWhoseArrowsChoose) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* picker = new SegmentedPicker(QStringLiteral("Panel size"));
    auto* after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(picker);
    layout->addWidget(after);
    // This variable stands in for the stored setting. A key press reaches onChoose, which writes
    // it, and the render that follows marks the new option, so each further arrow starts from the
    // last choice.
    std::string model = "small";
    const auto render = [&] {
        picker->render(choices({{ShownText::key("Compact"), "small"},
                                {ShownText::key("Regular"), "regular"},
                                {ShownText::key("Large"), "large"}},
                               model));
    };
    picker->onChoose = [&](const std::string& value) {
        model = value;
        render();
    };
    render();
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    QCoreApplication::processEvents();

    // Each key is sent to the current focus widget and not to a fixed segment, so a step that
    // leaves the focus in the wrong place also makes the later steps go wrong.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picker->segments()[0]) << "Tab lands on the chosen option";
    // Starting from "small", two presses of Right pass "regular" and stop at "large", the last
    // option. The third press below wraps to "small", and Left from there wraps back to "large".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(model, "large");
    EXPECT_EQ(QApplication::focusWidget(), picker->segments()[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(model, "small") << "the arrows wrap around";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(model, "large");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(model, "small") << "Home chooses the first option";
    EXPECT_EQ(QApplication::focusWidget(), picker->segments()[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(model, "large") << "End chooses the last option";
    EXPECT_EQ(QApplication::focusWidget(), picker->segments()[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "one Tab leaves the picker";
    // Shift+Tab enters the picker from the other side and lands on "large", which is the chosen
    // option and here also the last one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), picker->segments()[2]);

    // The model is "large" at this point, so only the segment at index 2 may report itself
    // checked.
    for (std::size_t i = 0; i < picker->segments().size(); ++i) {
        QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(picker->segments()[i]);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->role(), QAccessible::RadioButton);
        EXPECT_EQ(segment->state().checked, i == 2) << i;
    }
    QAccessibleInterface* regular = QAccessible::queryAccessibleInterface(picker->segments()[1]);
    EXPECT_EQ(regular->text(QAccessible::Name), QStringLiteral("Regular"));
    // A press made through the accessibility interface has to take the same path as a click: it
    // calls onChoose, which moves the model from "large" to "regular".
    regular->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model, "regular");
}

TEST(NotificationsPaneViewTest, VolumeFollowsTheSliderAtOnceAndPreviewsOnRelease) {
    NotificationsPaneView pane;
    std::vector<double> moved;
    std::vector<double> released;
    pane.onVolume = [&moved](double volume) { moved.push_back(volume); };
    pane.onVolumeReleased = [&released](double volume) { released.push_back(volume); };
    NotificationsPaneView::View view;
    NotificationsPanePresenter::State state;
    // NaN compares false with every number, so a plain range check can let it through. A stored
    // NaN has to come out as a readable "0%".
    state.soundVolume = std::numeric_limits<double>::quiet_NaN();
    view.rules = NotificationsPanePresenter::present(state);
    pane.render(view);
    EXPECT_EQ(pane.volumeLabel()->text(), "0%");

    // Holding the slider down in code stands in for a mouse drag. The slider counts in
    // thousandths, so 290 is reported as 0.29 and shown as "29%".
    pane.volumeSlider()->setSliderDown(true);
    pane.volumeSlider()->setValue(290);
    EXPECT_EQ(pane.volumeLabel()->text(), "29%") << "shown before anything is stored";
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_DOUBLE_EQ(moved.back(), 0.29);
    // The view still carries the old volume, shown as 0%. If render() wrote it to the slider
    // during the drag, the handle would jump back under the user's pointer.
    pane.render(view); // the model has not caught up yet
    EXPECT_EQ(pane.volumeSlider()->value(), 290) << "a drag is not undone by a redraw";
    // Letting the slider go makes Qt emit its release signal, which should produce one call
    // carrying the volume where the drag ended.
    pane.volumeSlider()->setSliderDown(false);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_DOUBLE_EQ(released.back(), 0.29);
}

// Each key press on the volume slider changes the percentage it shows, and the key let go keeps
// and previews the volume as a drag let go does.
TEST(NotificationsPaneViewTest, EveryKeyOnTheVolumeChangesItAndIsHeard) {
    struct Row {
        Qt::Key key;
        int presses;
        const char* shown;
    };
    // Each row starts from 50%. An arrow moves one point and a page key ten, so four presses of
    // Right give 50 + 4 = 54% and two of Page Down give 50 - 20 = 30%. Home and End go straight to
    // the limits.
    const Row rows[] = {
        {Qt::Key_Right, 1, "51%"}, {Qt::Key_Right, 4, "54%"},  {Qt::Key_Left, 1, "49%"},
        {Qt::Key_Up, 1, "51%"},    {Qt::Key_PageUp, 1, "60%"}, {Qt::Key_PageDown, 2, "30%"},
        {Qt::Key_Home, 1, "0%"},   {Qt::Key_End, 1, "100%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        NotificationsPaneView pane;
        std::vector<double> released;
        pane.onVolumeReleased = [&released](double volume) { released.push_back(volume); };
        NotificationsPaneView::View view;
        // A default state has a volume of 50%, which the assertion below confirms before the
        // expected results in the table are relied on.
        view.rules = NotificationsPanePresenter::present({});
        pane.render(view);
        ASSERT_EQ(pane.volumeLabel()->text(), "50%");
        for (int press = 0; press < row.presses; ++press)
            QTest::keyClick(pane.volumeSlider(), row.key);
        EXPECT_EQ(pane.volumeLabel()->text(), row.shown);
        // keyClick() sends both a press and a release, so every repetition counts as its own
        // release.
        ASSERT_EQ(released.size(), static_cast<std::size_t>(row.presses));
        // The reported volume is turned into text by the presenter and has to match the label, so
        // what is reported and what is shown cannot drift apart.
        EXPECT_EQ(NotificationsPanePresenter::volumeText(released.back()), row.shown);
    }
    // A key that moves nothing (the end already reached) plays nothing.
    NotificationsPaneView pane;
    int releases = 0;
    pane.onVolumeReleased = [&releases](double) { ++releases; };
    NotificationsPaneView::View view;
    NotificationsPanePresenter::State state;
    // At full volume End has nowhere to go, and Tab is not a volume key. Both are pressed and
    // released on the slider, yet neither may count as a release of the volume.
    state.soundVolume = 1.0;
    view.rules = NotificationsPanePresenter::present(state);
    pane.render(view);
    QTest::keyClick(pane.volumeSlider(), Qt::Key_End);
    QTest::keyClick(pane.volumeSlider(), Qt::Key_Tab);
    EXPECT_EQ(releases, 0);
}

// A key pressed on the slider whose release lands elsewhere (Tab leaves it) is not let go when the
// keyboard comes back: the release of the key that brought it (Shift+Tab) neither stores the volume
// nor plays the cue, though the volume changed meanwhile.
TEST(NotificationsPaneViewTest, AKeyLetGoElsewhereIsNotHeardWhenTheKeyboardComesBack) {
    // Tab leaves the volume alone while Right changes it, so the leftover key press is tried both
    // with and without a change of its own.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Right}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        NotificationsPaneView pane;
        int releases = 0;
        pane.onVolumeReleased = [&releases](double) { ++releases; };
        NotificationsPaneView::View view;
        view.rules = NotificationsPanePresenter::present({});
        pane.render(view);
        QSlider* slider = pane.volumeSlider();
        // keyPress() sends no release, which leaves the key held from the slider's point of view.
        QTest::keyPress(slider, key);
        releases = 0;
        // The keyboard leaves before the key is let go; the volume moves meanwhile (a drag).
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent() delivers at once and leaves ownership with the caller, so an event on the
        // stack is fine. postEvent() would take ownership and need one from the heap.
        QApplication::sendEvent(slider, &out);
        // A hundred slider steps are ten points, enough for the volume to differ from its value
        // when the key went down.
        slider->setValue(slider->value() + 100);
        // Counting starts again here, so only the returning focus and the stray key release below
        // can add to it.
        releases = 0;
        QFocusEvent in(QEvent::FocusIn, Qt::BacktabFocusReason);
        QApplication::sendEvent(slider, &in);
        QTest::keyRelease(slider, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(releases, 0);
    }
}

TEST(NotificationsPaneViewTest, RowsFollowThePermission) {
    NotificationsPaneView pane;
    NotificationsPanePresenter::State state;
    state.permissionText = "Allowed by the desktop";
    NotificationsPaneView::View view;
    view.rules = NotificationsPanePresenter::present(state);
    pane.render(view);
    // The default state cannot request permission, so the enable button is off, and the detail
    // rows are off with it. Setting canRequest and enabled below turns the rows on.
    EXPECT_FALSE(pane.enableButton()->isEnabled()) << "without a notification service";
    EXPECT_FALSE(pane.detailRows()->isEnabled());
    state.canRequest = true;
    state.enabled = true;
    view.rules = NotificationsPanePresenter::present(state);
    pane.render(view);
    EXPECT_TRUE(pane.enabledSwitch()->isOn());
    EXPECT_TRUE(pane.detailRows()->isEnabled());
    EXPECT_EQ(pane.permissionRow()->detail()->text(), "Allowed by the desktop");
}

TEST(SectionsPaneViewTest, RowsAreKeptByIdentity) {
    SectionsPaneView pane;
    SectionsPanePresenter::State state;
    state.language = "en";
    state.availableTabs = {{Tab::of(Section::overview), "Overview", std::nullopt},
                           {Tab::of(Section::focus), "Focus", std::nullopt}};
    pane.render(SectionsPanePresenter::present(state));
    // The pointer is kept across the next render and compared afterwards, to show that the row was
    // not replaced by a new widget.
    SettingsRow* focus = pane.tabRow("Focus");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(pane.tabSwitch("Overview"), nullptr) << "Always on";
    std::vector<std::pair<std::string, bool>> toggled;
    pane.onTabVisible = [&toggled](const Tab& tab, bool on) { toggled.emplace_back(tab.id(), on); };
    pane.tabSwitch("Focus")->click();
    // The section is on, so the click asks for false. The pane only reports the wish; the state
    // changes further down, when the test hides the section and renders.
    EXPECT_EQ(toggled, (std::vector<std::pair<std::string, bool>>{{"Focus", false}}));

    state.hiddenSections = {"Focus"};
    pane.render(SectionsPanePresenter::present(state));
    EXPECT_EQ(pane.tabRow("Focus"), focus) << "updated in place";
    EXPECT_FALSE(pane.tabSwitch("Focus")->isOn());
}

// Rename from the keyboard: the button goes once the name is taken, and the keyboard stays in
// the name field rather than moving on to the folder's buttons.
TEST(ProjectsPaneViewTest, RenameFromTheKeyboardLeavesItInTheNameField) {
    ProjectsPaneView pane;
    ProjectsPanePresenter::State state;
    state.projectName = "Shop";
    state.rename = "Store";
    pane.render(ProjectsPanePresenter::present(state), state.rename);
    pane.show();
    QApplication::setActiveWindow(&pane);
    // The typed name "Store" differs from the current "Shop", which is what makes the button
    // usable.
    ASSERT_TRUE(pane.renameButton()->isEnabled());
    pane.renameButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pane.renameButton()->hasFocus());

    // This is the state after an accepted rename: the project has the new name and the typed text
    // is gone. Qt passes the focus along the tab order when the focused widget is hidden, so the
    // pane has to place it in the name field itself.
    state.projectName = "Store";
    state.rename.clear();
    pane.render(ProjectsPanePresenter::present(state), state.rename);
    ASSERT_TRUE(pane.renameButton()->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), pane.nameField());
}

TEST(ProjectsPaneViewTest, ConnectionValuesAreCutInTheMiddle) {
    ConnectionValueLabel label;
    label.render(
        {ShownText::plain("a-very-long-organisation-name/and-an-even-longer-repository-name-here"), false});
    // The text shown depends on the label's width. At 120 pixels the long value cannot fit, and
    // both its beginning and its end have to survive the cut.
    label.resize(120, 20);
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.startsWith("a-very")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("here")) << shown.toStdString();
    // The preferred width stays bounded for this long value, so a long name does not push the pane
    // wider.
    EXPECT_LE(label.sizeHint().width(), 260);
}

// An identifier's underscores are drawn at every panel size (a font may draw "_" below the
// descent it reports).
TEST(ProjectsPaneViewTest, ConnectionValuesDrawTheirUnderscores) {
    for (const PanelSize size : {PanelSize::compact, PanelSize::regular, PanelSize::large}) {
        // Declared before the label, so the label is created, measured and drawn under the panel
        // size being tried.
        const test::ScopedPanelSize scoped(size);
        ConnectionValueLabel label;
        label.render({ShownText::plain("prj_docs1"), false});
        // At its own preferred size the label has room for the whole identifier, which the column
        // arithmetic below depends on.
        label.resize(label.sizeHint());
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // The label's own render(), which takes a value, hides QWidget::render(). The cast reaches
        // the base version, which paints the widget into the image.
        static_cast<QWidget&>(label).render(&image);
        // The columns of the underscore, between "prj" and "docs1", right-aligned in the label.
        const QFontMetrics metrics(label.font());
        // The columns are found from the right edge: stepping back over "docs1" gives the end of
        // the underscore, and stepping back over "_" gives its start.
        const int end = label.width() - metrics.horizontalAdvance(QStringLiteral("docs1"));
        const int start = end - metrics.horizontalAdvance(QStringLiteral("_"));
        int darkest = 255;
        // All rows are searched, since the stroke may lie lower than the font metrics say. One
        // column is left out on either side to keep out ink from the neighbouring letters. A
        // darkest value still near 255 means that only the white background was found.
        for (int y = 0; y < image.height(); ++y)
            for (int x = start + 1; x < end - 1; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 200) << rawValue(size);
    }
}

} // namespace
} // namespace quillbrook
