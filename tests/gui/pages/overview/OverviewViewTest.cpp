/*
 * Drives the real overview widget with hand-built views and checks what a user would meet: which
 * cards show, where rows sit, what a click does and where Tab goes. Data flows one way, from a
 * View value through render into the widgets, and clicks come back through the Intents callbacks.
 * Tests that read only visibility, text or row order never show the widget. Those that read
 * positions or sizes show it, give it a fixed size and let the layout run first, since geometry
 * means nothing before that.
 */
#include "gui/pages/overview/OverviewView.h"

#include "gui/design/ElidedLabel.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/MarkTile.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"

#include "support/ScopedPanelSize.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

namespace quillbrook {
namespace overview_view_test {

// Selects the status card for the left column; a View without this choice shows the setup card, as
// CardsFollowTheView expects. Pulse, focus and notes stay empty unless a test adds them.
OverviewPresenter::View connectedView(std::vector<OverviewStatusPresenter::StatusItem> items) {
    OverviewPresenter::View view;
    view.left = OverviewPresenter::LeftCard::status;
    view.statusItems = std::move(items);
    return view;
}

// The id doubles as the title, as plain text that needs no translation. Tests that depend on the
// title's real width replace it afterwards.
OverviewStatusPresenter::StatusItem item(std::string id, OverviewStatusPresenter::StatusValue value) {
    OverviewStatusPresenter::StatusItem result;
    result.id = id;
    result.title = ShownText::plain(id);
    result.value = std::move(value);
    return result;
}

// Rows are matched by id from one render to the next. Rebuilding them on each refresh would lose
// state tied to the widget, such as keyboard focus.
TEST(OverviewViewTest, StatusRowsKeepTheirWidgetsWhileTheyReorder) {
    using Value = OverviewStatusPresenter::StatusValue;
    OverviewView view({});
    view.render(connectedView({item("pulls", Value::of(ShownText::plain("3"), Tone::neutral)),
                               item("ci", Value::of(ShownText::key("Passing"), Tone::success))}));
    // Kept to compare identity after the second render, in which "pulls" moves from first to
    // second place and "ci" changes both value and tone.
    TileRow* pulls = view.statusRow("pulls");
    ASSERT_NE(pulls, nullptr);
    view.render(connectedView({item("ci", Value::of(ShownText::key("%lld failing", {1}), Tone::failure)),
                               item("pulls", Value::of(ShownText::plain("3"), Tone::neutral))}));
    EXPECT_EQ(view.statusOrder(), (std::vector<std::string>{"ci", "pulls"}));
    EXPECT_EQ(view.statusRow("pulls"), pulls);
    // The view is never shown here, so isVisible() would be false for each child. isVisibleTo asks
    // whether the card would appear if the view did.
    EXPECT_TRUE(view.statusCard()->isVisibleTo(&view));
    EXPECT_FALSE(view.setupCard()->isVisibleTo(&view));
}

// Renders the same view object twice, since render must hide a card whose content has gone as well
// as show one that has content.
TEST(OverviewViewTest, CardsFollowTheView) {
    OverviewView view({});
    OverviewPresenter::View shown;
    shown.focus = OverviewPresenter::FocusCard{
        "25:00",          false, ShownText::plain("<i>Ship</i>"),
        TextKey("Start"), false, TextKey("Today · %lld min · %lld sessions", {0, 0})};
    std::string note;
    // Builds ten lines with ten line breaks. The label is expected to keep seven breaks, so a long
    // note is cut and cannot stretch the card.
    for (int line = 1; line <= 10; ++line)
        note += "line " + std::to_string(line) + "\n";
    OverviewState state;
    state.note = note;
    // Takes the card from the presenter instead of writing it by hand, so the shortening of the
    // note is tested together with its display.
    shown.notes = OverviewPresenter::notesCard(state);
    view.render(shown);
    EXPECT_TRUE(view.setupCard()->isVisibleTo(&view));
    EXPECT_FALSE(view.pulseCard()->isVisibleTo(&view));
    EXPECT_FALSE(view.focusReset()->isVisibleTo(&view));
    EXPECT_EQ(view.focusTime()->text(), "25:00");
    EXPECT_EQ(view.noteText()->text().count('\n'), 7);
    // A note is text the user typed. As plain text, a note containing tags shows them literally
    // instead of being formatted by Qt.
    EXPECT_EQ(view.noteText()->textFormat(), Qt::PlainText);

    // Both cards are optional values, and an empty one means that the card is hidden, not drawn
    // blank.
    shown.focus.reset();
    shown.notes.reset();
    view.render(shown);
    EXPECT_FALSE(view.focusCard()->isVisibleTo(&view));
    EXPECT_FALSE(view.notesCard()->isVisibleTo(&view));
}

// The scratchpad card says "click to write": a click anywhere in it opens the notes, also well
// below a short note's one line.
TEST(OverviewViewTest, AClickAnywhereInTheScratchpadCardWrites) {
    // Fixes the panel size the layout depends on. It is declared before the view, so it is still
    // in force when the view is destroyed.
    const test::ScopedPanelSize regular(PanelSize::regular);
    // Captured by reference in the callback, so it has to outlive the view that holds the
    // callback.
    int opened = 0;
    OverviewView::Intents intents;
    intents.openNotes = [&opened] { ++opened; };
    OverviewView view(intents);
    OverviewPresenter::View shown;
    shown.focus = OverviewPresenter::FocusCard{
        "25:00",          false, ShownText::plain("Ship"),
        TextKey("Start"), false, TextKey("Today · %lld min · %lld sessions", {0, 0})};
    OverviewState state;
    state.note = "hello";
    shown.notes = OverviewPresenter::notesCard(state);
    view.render(shown);
    view.resize(880, 520);
    view.show();
    // Lets pending show and layout events run; before that, the positions read below could be
    // stale.
    QCoreApplication::processEvents();
    SettingsGroup& card = *view.notesCard();
    const QWidget* line = view.noteText();
    // A point in the middle of the card, 24 pixels under the label's bottom edge. If the label
    // began at y 40 and were 20 high, the click would land at y 84.
    const QPoint below(card.width() / 2, line->mapTo(&card, QPoint(0, line->height())).y() + 24);
    // Makes sure that the point is still inside the card. Otherwise childAt would return null for
    // a reason that has nothing to do with clicking.
    ASSERT_LT(below.y(), card.height());
    // QTest sends a click straight to the widget it is given, so the test first finds the child a
    // real pointer would hit, then converts the point to that child's coordinates. Clicking the
    // card directly would miss a child that swallows the event.
    QWidget* at = card.childAt(below);
    ASSERT_NE(at, nullptr) << "nothing of the card lies under the pointer below the note's line";
    QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, at->mapFrom(&card, below));
    // Exactly one: the click must reach the card's handler, and must not be handled both by the
    // child and by the card.
    EXPECT_EQ(opened, 1);
}

// The status rows line up with the card's heading, as the rows of any group do, and a title and
// a value that fit the row together both show whole ("Pull requests" beside "Not loaded").
TEST(OverviewViewTest, StatusRowsUseTheCardsWholeColumn) {
    using Value = OverviewStatusPresenter::StatusValue;
    const test::ScopedPanelSize regular(PanelSize::regular);
    OverviewView view({});
    // The id stays "pulls" for the lookup below, while the title becomes the real wording, whose
    // width decides whether the row has to elide.
    OverviewStatusPresenter::StatusItem pulls = item("pulls", Value::notLoaded());
    pulls.title = ShownText::key("Pull requests");
    OverviewStatusPresenter::StatusItem production = item("vercel", Value::notLoaded());
    production.title = ShownText::key("Production");
    view.render(connectedView({pulls, production}));
    view.resize(880, 400);
    view.show();
    QCoreApplication::processEvents();
    SettingsGroup& card = *view.statusCard();
    // The left edge of the heading's icon, in card coordinates. The row tiles are mapped to the
    // same card, so the two x values can be compared directly.
    const int heading = card.eyebrow()->icon()->mapTo(&card, QPoint()).x();
    for (const char* id : {"pulls", "vercel"}) {
        SCOPED_TRACE(id);
        TileRow& row = *view.statusRow(id);
        EXPECT_EQ(row.tile()->mapTo(&card, QPoint()).x(), heading);
        EXPECT_FALSE(row.titleLabel()->isElided());
        // The trailing widget is only known by a general type. The cast gives null for another
        // kind of widget, and the assertion stops the test before it is used.
        const auto* value = qobject_cast<const ElidedLabel*>(row.trailing());
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(value->isElided());
    }
}

// Tab walks the page as it is drawn: down the status column (refresh, then the rows), then wholly to
// the right, down the pulse, the focus card and the scratchpad, after every render, also one that
// makes status rows and pulse cells anew.
TEST(OverviewViewTest, TabFollowsWhatIsDrawnAfterEachRender) {
    using Value = OverviewStatusPresenter::StatusValue;
    const test::ScopedPanelSize regular(PanelSize::regular);
    const auto metric = [](std::string id, std::string value) {
        OverviewPulsePresenter::Metric result;
        result.id = id;
        result.label = TextKey(id);
        result.value = std::move(value);
        return result;
    };
    // Fills every part that can hold a tab stop, so the whole path from the refresh button to the
    // scratchpad is walked.
    const auto page = [&](std::vector<OverviewStatusPresenter::StatusItem> items,
                          std::vector<OverviewPulsePresenter::Metric> pulse) {
        OverviewPresenter::View shown = connectedView(std::move(items));
        shown.pulse = std::move(pulse);
        shown.focus = OverviewPresenter::FocusCard{
            "12:00",          true, ShownText::plain("Ship"),
            TextKey("Pause"), true, TextKey("Today · %lld min · %lld sessions", {0, 0})};
        shown.notes = OverviewPresenter::NotesCard{ShownText::plain("A note"), false};
        return shown;
    };
    // The second render puts "ci" before existing rows and "Visitors" after existing cells. Qt
    // appends new widgets to the end of the focus chain, so the view must set the tab order again
    // to keep them in their drawn place.
    const std::vector<std::pair<const char*, OverviewPresenter::View>> renders = {
        {"first render", page({item("pulls", Value::of(ShownText::plain("1"), Tone::neutral)),
                               item("vercel", Value::of(ShownText::key("Ready"), Tone::success))},
                              {metric("Commits", "3"), metric("Deploys", "1")})},
        {"a refresh that changes the rows and the pulse",
         page({item("ci", Value::of(ShownText::key("%lld failing", {1}), Tone::failure)),
               item("pulls", Value::of(ShownText::plain("2"), Tone::neutral)),
               item("vercel", Value::of(ShownText::key("Ready"), Tone::success))},
              {metric("Commits", "4"), metric("Deploys", "1"), metric("Visitors", "9")})},
    };
    OverviewView view({});
    // Lays the widget out as if visible without putting a window on the screen.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(900, 600);
    view.show();
    for (const auto& [what, shown] : renders) {
        SCOPED_TRACE(what);
        view.render(shown);
        QCoreApplication::processEvents();
        // The checks below assume columns side by side; in the stacked layout the step to the
        // right would not exist.
        ASSERT_FALSE(view.isStacked());
        std::vector<QWidget*> stops;
        // The focus chain is a ring, so the walk ends when it is back at the view. It also holds
        // widgets that Tab skips, which the filter removes. The first render should leave 1 + 2 +
        // 2 + 3 = 8 stops and the second 1 + 3 + 3 + 3 = 10.
        for (QWidget* at = view.nextInFocusChain(); at != &view; at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&view) && at->isEnabled())
                stops.push_back(at);
        // Brings widgets with different parents into the view's coordinates, without which their
        // rectangles could not be compared.
        const auto drawn = [&](const QWidget* widget) {
            return QRect(widget->mapTo(&view, QPoint()), widget->size());
        };
        // Every row and cell is a stop of its own, once.
        EXPECT_EQ(stops.size(), 1 + shown.statusItems.size() + shown.pulse.size() + 3);
        for (std::size_t index = 1; index < stops.size(); ++index) {
            const QRect before = drawn(stops[index - 1]);
            const QRect next = drawn(stops[index]);
            // QRect::right() is the last pixel inside the rectangle. A widget at x 0 with width
            // 100 has right() 99, so a neighbour starting at 100 counts as wholly right.
            const bool whollyRight = next.left() > before.right();
            // A step back to the left is accepted only when the next stop also starts below the
            // whole of the previous one.
            const bool whollyLeft = next.right() < before.left();
            // Down the same column, wholly to the right (the next column), or onto a line wholly
            // below (the focus card under the pulse's last cell).
            EXPECT_TRUE(whollyRight || (next.top() >= before.top() && !whollyLeft) ||
                        next.top() > before.bottom())
                << stops[index - 1]->accessibleName().toStdString() << " → "
                << stops[index]->accessibleName().toStdString();
        }
    }
}

} // namespace overview_view_test
} // namespace quillbrook
namespace quillbrook::overview_view_test {

// Rows that arrive after the page was laid out are measured at once, not squeezed until the
// nested layouts settle over later turns of the event loop.
TEST(OverviewViewTest, StatusRowsTakeTheirHeightAtTheFirstLayout) {
    using Value = OverviewStatusPresenter::StatusValue;
    OverviewView view({});
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(900, 600);
    view.show();
    // Rendered after show on purpose, so the rows are added to a page that already has its layout.
    view.render(connectedView(
        {item("pulls", Value::error()), item("ci", Value::loading()), item("sentry", Value::notLoaded())}));
    // One pixel more is enough to make a visible widget lay itself out again at once. No events
    // are processed in between, so the rows must have their full height from this single pass.
    view.resize(900, 601);
    for (const char* id : {"pulls", "ci", "sentry"}) {
        TileRow* row = view.statusRow(id);
        ASSERT_TRUE(row);
        // A row lower than its minimum hint would be squeezed and its content cut off.
        EXPECT_GE(row->height(), row->minimumSizeHint().height()) << id;
    }
}

} // namespace quillbrook::overview_view_test
