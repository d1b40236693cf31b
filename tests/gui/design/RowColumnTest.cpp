#include "gui/design/RowColumn.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace quillbrook {
namespace {

// A row of a fixed height that can be changed, as a row whose content grew or shrank.
class Row : public QWidget {
public:
    explicit Row(int height) : m_height(height) {}
    void setRowHeight(int height) {
        m_height = height;
        updateGeometry();
    }
    QSize sizeHint() const override { return {120, m_height}; }

private:
    int m_height;
};

// The column inside a scroll area, as the deployments page holds it.
struct Fixture {
    Fixture() {
        area.setWidgetResizable(true);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(column);
        layout->addStretch();
        area.setWidget(content);
        area.resize(300, 400);
        area.show();
    }
    static void settle() {
        for (int round = 0; round < 4; ++round)
            QApplication::processEvents();
    }
    std::vector<int> tops() const {
        std::vector<int> result;
        for (QWidget* row : column->rows())
            result.push_back(row->isHidden() ? -1 : row->geometry().top());
        return result;
    }

    QScrollArea area;
    RowColumn* column = new RowColumn;
};

TEST(RowColumnTest, RowsStackAtTheirHeightsAndFollowChanges) {
    Fixture fixture;
    auto* first = new Row(30);
    auto* second = new Row(40);
    auto* third = new Row(20);
    fixture.column->setRows({first, second, third});
    Fixture::settle();
    EXPECT_EQ(fixture.tops(), (std::vector<int>{0, 30, 70}));
    EXPECT_EQ(fixture.column->height(), 90);
    for (QWidget* row : fixture.column->rows())
        EXPECT_EQ(row->width(), fixture.column->width());

    // A row that grows pushes the rows below it down, and the column grows with it.
    second->setRowHeight(55);
    Fixture::settle();
    EXPECT_EQ(fixture.tops(), (std::vector<int>{0, 30, 85}));
    EXPECT_EQ(fixture.column->height(), 105);

    // A hidden row takes no room; shown again, it takes its place back.
    first->hide();
    Fixture::settle();
    EXPECT_EQ(fixture.tops(), (std::vector<int>{-1, 0, 55}));
    first->show();
    Fixture::settle();
    EXPECT_EQ(fixture.tops(), (std::vector<int>{0, 30, 85}));

    // A new order moves the rows; a row left out is no longer placed.
    fixture.column->setRows({third, first});
    delete second;
    Fixture::settle();
    EXPECT_EQ(fixture.tops(), (std::vector<int>{0, 20}));
    EXPECT_EQ(fixture.column->height(), 50);

    // The rows follow the column's width.
    fixture.area.resize(500, 400);
    Fixture::settle();
    for (QWidget* row : fixture.column->rows())
        EXPECT_EQ(row->width(), fixture.column->width());
}

TEST(RowColumnTest, ARowWithWrappedTextTakesItsHeightForTheWidth) {
    Fixture fixture;
    auto* label = new QLabel(QStringLiteral("A long line of text that wraps when the column is narrow enough "
                                            "to need more than one line for all of it."));
    label->setWordWrap(true);
    auto* below = new Row(10);
    fixture.column->setRows({label, below});
    Fixture::settle();
    const int wide = label->height();
    EXPECT_EQ(wide, label->heightForWidth(fixture.column->width()));
    EXPECT_EQ(below->y(), wide);

    fixture.area.resize(120, 400);
    Fixture::settle();
    EXPECT_GT(label->height(), wide);
    EXPECT_EQ(below->y(), label->height());
}

} // namespace
} // namespace quillbrook
