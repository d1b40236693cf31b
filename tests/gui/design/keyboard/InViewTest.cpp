// Feedback revealed in a scroll area: it shows with the control that holds the keyboard where both
// fit; where they do not, the control stays in view beside it, or the keyboard goes to feedback
// that takes it. It is revealed once and followed while the page settles, and a scroll the user
// makes afterwards stays.

#include "gui/design/keyboard/InView.h"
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

TEST(InViewTest, FeedbackShowsWithTheKeyboardWhereBothFitAndBesideItWhereNot) {
    struct Case {
        const char* name;
        bool fieldFirst;
        int gap;
        int feedbackHeight;
        bool bothShow;
    };
    const Case cases[] = {
        {"field above, both fit", true, 40, 60, true},
        {"field far above", true, 200, 60, false},
        {"field below, both fit", false, 40, 60, true},
        {"field far below", false, 200, 60, false},
        {"field above, the feedback's start fits", true, 60, 120, false},
        {"feedback taller than the view", true, 10, 300, false},
    };
    for (const Case& row : cases) {
        Column column(row.fieldFirst, row.gap, block(row.feedbackHeight));
        ASSERT_FALSE(wholeInView(column.area, *column.feedback)) << row.name;
        InView::reveal(column.feedback);
        settle();
        EXPECT_EQ(wholeInView(column.area, *column.feedback), row.bothShow) << row.name;
        EXPECT_TRUE(wholeInView(column.area, *column.field)) << row.name << ": the keyboard's control shows";
        EXPECT_EQ(column.area.focusWidget(), column.field) << row.name << ": the keyboard stays";
        if (!row.bothShow) {
            // At the edge nearest to the feedback, which shows beyond it as far as it fits.
            const QRect field(column.field->mapTo(column.area.viewport(), QPoint(0, 0)),
                              column.field->size());
            if (row.fieldFirst)
                EXPECT_EQ(field.top(), 0) << row.name;
            else
                EXPECT_EQ(field.bottom(), column.area.viewport()->rect().bottom()) << row.name;
            const QRect feedback(column.feedback->mapTo(column.area.viewport(), QPoint(0, 0)),
                                 column.feedback->size());
            EXPECT_EQ(column.area.viewport()->rect().intersects(feedback),
                      row.gap + column.field->height() < kViewHeight)
                << row.name;
        }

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
    Column column(true, 40, block(60));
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
// inner scroll area (a card's) and the page's. Where the field shows with it, the keyboard stays in
// the field; where it cannot, the keyboard goes to the checklist, so both show.
TEST(InViewTest, AFailedVerificationShowsThroughNestedAreasWithTheKeyboard) {
    struct Case {
        const char* name;
        int gap;
        bool keyboardStays;
    };
    for (const Case& row :
         {Case{"far below the field", 220, false}, Case{"just below the field", 10, true}}) {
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
        cardColumn->addWidget(block(300));
        cardColumn->addWidget(field);
        cardColumn->addWidget(block(row.gap));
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
        EXPECT_TRUE(wholeInView(*card, *checklist)) << row.name;
        EXPECT_TRUE(wholeInView(page.area, *checklist)) << row.name;
        QWidget* holder = page.area.focusWidget();
        EXPECT_EQ(holder, row.keyboardStays ? static_cast<QWidget*>(field) : checklist) << row.name;
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(wholeInView(*card, *holder)) << row.name;
        EXPECT_TRUE(wholeInView(page.area, *holder)) << row.name;
    }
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
