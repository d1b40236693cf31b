#include "gui/design/WrapLayout.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// A child with a fixed size, so the cases read in plain pixels.
QWidget* box(int width, int height) {
    auto* widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

// Three items of 100, 60 and 80 px with 10 px between them: one line where the width holds them,
// as many lines as it takes where it does not, and never narrower than the widest item.
TEST(WrapLayoutTest, ItemsWrapOntoLinesTheWidthHolds) {
    QWidget host;
    auto* layout = new WrapLayout(10, &host);
    QWidget* first = box(100, 20);
    QWidget* second = box(60, 30);
    QWidget* third = box(80, 20);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(third);

    EXPECT_EQ(layout->sizeHint(), QSize(260, 30));
    EXPECT_EQ(layout->minimumSize().width(), 100);

    struct Case {
        int width;
        int height;
        std::vector<QPoint> positions;
    };
    const Case cases[] = {
        {300, 30, {{0, 5}, {110, 0}, {180, 5}}}, {260, 30, {{0, 5}, {110, 0}, {180, 5}}},
        {259, 60, {{0, 5}, {110, 0}, {0, 40}}},  {150, 60, {{0, 0}, {0, 30}, {70, 35}}},
        {140, 90, {{0, 0}, {0, 30}, {0, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(layout->heightForWidth(c.width), c.height);
        layout->setGeometry(QRect(0, 0, c.width, c.height));
        EXPECT_EQ(first->pos(), c.positions[0]);
        EXPECT_EQ(second->pos(), c.positions[1]);
        EXPECT_EQ(third->pos(), c.positions[2]);
    }

    // A hidden item takes no room.
    second->hide();
    EXPECT_EQ(layout->sizeHint(), QSize(190, 20));
}

// A host that places columns side by side measures the rows in them unwrapped.
TEST(WrapLayoutTest, UnwrappedWidthKeepsEveryRowOnOneLine) {
    QWidget host;
    auto* column = new QHBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new WrapLayout(10);
    row->addWidget(box(100, 20));
    row->addWidget(box(60, 20));
    column->addLayout(row);
    EXPECT_EQ(column->minimumSize().width(), 100);
    EXPECT_EQ(WrapLayout::unwrappedWidth(*column), 170);
}

} // namespace
} // namespace quillbrook
