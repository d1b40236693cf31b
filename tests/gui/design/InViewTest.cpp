// Feedback revealed in a scroll area: it shows, with the control that holds the keyboard where both
// fit and alone where they do not; it is revealed once and followed while the page settles, and
// a scroll the user makes afterwards stays.

#include "gui/design/InView.h"
#include "gui/design/ChecklistView.h"
#include "support/ScrollFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillbrook {
namespace {

constexpr int kViewHeight = 160;

void settle() {
    test::settleLayouts();
}

using test::block;

// Whether `widget` lies wholly inside what `area` shows.
bool wholeInView(const QScrollArea& area, const QWidget& widget) {
    const QRect shown(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
    return area.viewport()->rect().contains(shown);
}

// A scroll area `kViewHeight` high over a column: room above, then the field and the feedback in
// the row's order with a gap between, then room below.
struct Column {
    QScrollArea area;
    QWidget* content = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(content);
    QWidget* above = block(0);
    QLineEdit* field = new QLineEdit;
    QWidget* feedback;

    Column(bool fieldFirst, int gap, QWidget* shown) : feedback(shown) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        above->hide();
        layout->addWidget(above);
        layout->addWidget(block(400));
        layout->addWidget(fieldFirst ? static_cast<QWidget*>(field) : feedback);
        layout->addWidget(block(gap));
        layout->addWidget(fieldFirst ? feedback : static_cast<QWidget*>(field));
        layout->addWidget(block(400));
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        area.setWidget(content);
        area.resize(240, kViewHeight);
        area.show();
        field->setFocus();
        settle();
    }
    QScrollBar& bar() { return *area.verticalScrollBar(); }
};

TEST(InViewTest, FeedbackShowsWithTheKeyboardWhereBothFitAndAloneWhereNot) {
    struct Case {
        const char* name;
        bool fieldFirst;
        int gap;
        int feedbackHeight;
        bool bothShow;
    };
    const Case cases[] = {
        {"field above, both fit", true, 40, 60, true},           {"field far above", true, 200, 60, false},
        {"field below, both fit", false, 40, 60, true},          {"field far below", false, 200, 60, false},
        {"feedback taller than the view", true, 10, 300, false},
    };
    for (const Case& row : cases) {
        Column column(row.fieldFirst, row.gap, block(row.feedbackHeight));
        ASSERT_FALSE(wholeInView(column.area, *column.feedback)) << row.name;
        InView::reveal(column.feedback);
        settle();
        if (row.feedbackHeight <= kViewHeight) {
            EXPECT_TRUE(wholeInView(column.area, *column.feedback)) << row.name;
        } else {
            EXPECT_EQ(column.feedback->mapTo(column.area.viewport(), QPoint(0, 0)).y(), 0)
                << row.name << ": a tall feedback shows from its start";
        }
        EXPECT_EQ(wholeInView(column.area, *column.field), row.bothShow) << row.name;
        EXPECT_EQ(column.area.focusWidget(), column.field) << row.name << ": the keyboard stays";

        // Revealed once: nothing scrolls on by itself once it shows.
        int scrolls = 0;
        QObject::connect(&column.bar(), &QScrollBar::valueChanged, [&scrolls] { ++scrolls; });
        settle();
        settle();
        EXPECT_EQ(scrolls, 0) << row.name;
    }
}

// What the action changed settles (a notice placed above): the feedback is followed. The user
// scrolls: the position is theirs, also when the page changes size afterwards.
TEST(InViewTest, FollowsTheSettlingPageUntilTheUserScrolls) {
    Column column(true, 200, block(60));
    InView::reveal(column.feedback);
    settle();
    ASSERT_TRUE(wholeInView(column.area, *column.feedback));

    column.above->setFixedHeight(120);
    column.above->show();
    settle();
    EXPECT_TRUE(wholeInView(column.area, *column.feedback)) << "followed after the notice above";

    column.bar().triggerAction(QAbstractSlider::SliderPageStepSub);
    const int chosen = column.bar().value();
    settle();
    EXPECT_EQ(column.bar().value(), chosen) << "the user's scroll stays";
    column.above->setFixedHeight(200);
    settle();
    EXPECT_EQ(column.bar().value(), chosen) << "and stays while the page changes";
}

// A verification's failure after Return in a field: the checklist reveals its outcome through an
// inner scroll area (a card's) and the page's, and shows whole although the field goes.
TEST(InViewTest, AFailedVerificationShowsThroughNestedAreasBelowTheField) {
    auto* checklist = new ChecklistView;
    checklist->setChecks(githubConnectionChecks());
    auto* card = new QScrollArea;
    card->setFrameShape(QFrame::NoFrame);
    card->setWidgetResizable(true);
    card->setFixedHeight(kViewHeight + 100);
    auto* cardContent = new QWidget;
    auto* cardColumn = new QVBoxLayout(cardContent);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit;
    cardColumn->addWidget(field);
    cardColumn->addWidget(block(220));
    cardColumn->addWidget(checklist);
    cardColumn->addWidget(block(200));
    card->setWidget(cardContent);
    Column page(true, 0, card);
    field->setFocus();
    settle();

    checklist->awaitOutcome();
    ConnectionChecks failed = githubConnectionChecks();
    set(failed, "format", ConnectionCheck::State::passed);
    set(failed, "access", ConnectionCheck::State::failed, "The repository was not found.");
    checklist->setChecks(failed);
    settle();
    EXPECT_TRUE(wholeInView(*card, *checklist));
    EXPECT_TRUE(wholeInView(page.area, *checklist));
    EXPECT_EQ(page.area.focusWidget(), field);
}

// Where the keyboard lands on a control, it shows whole; one longer than the view fills it, from
// its start where its caret shows from there.
TEST(InViewTest, TheKeyboardsControlShowsWholeOrFillsTheViewWithItsCaret) {
    struct Case {
        const char* name;
        InView::Span control;
        std::optional<InView::Span> caret;
        int expected;
    };
    // A view 100 long at offset 50.
    const Case cases[] = {
        {"fits below", {200, 260}, std::nullopt, 160},
        {"fits above", {10, 60}, std::nullopt, 10},
        {"taller, no caret: its start", {200, 500}, std::nullopt, 200},
        {"taller, caret near its start: its start", {200, 500}, InView::Span{210, 225}, 200},
        {"taller, caret further down: the caret at the view's end", {200, 500}, InView::Span{380, 395}, 295},
        {"taller, caret at its end: its end", {200, 500}, InView::Span{485, 500}, 400},
        {"taller, caret past its end (scrolled away in it): its end",
         {200, 500},
         InView::Span{600, 615},
         400},
    };
    for (const Case& row : cases)
        EXPECT_EQ(InView::offsetShowingControl(50, 100, row.control, row.caret), row.expected) << row.name;
}

} // namespace
} // namespace quillbrook
