// The GitHub page's view: rows kept by identity across refreshes, provider text shown as typed,
// links only on rows that have one, and the commit map's hover.
#include "gui/pages/github/GitHubPageView.h"
#include "gui/design/TileRow.h"
#include "gui/pages/github/CommitMapView.h"
#include "gui/pages/github/ProviderRowList.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace github_page_view_test {

GitHubPagePresenter::Row row(std::int64_t id, std::string title,
                             std::optional<std::string> link = std::nullopt) {
    GitHubPagePresenter::Row result;
    result.id = id;
    result.icon = "arrow.triangle.pull";
    result.title = std::move(title);
    result.meta = "#" + std::to_string(id);
    result.link = std::move(link);
    return result;
}

TEST(GitHubPageViewTest, RowsAreKeptByIdentityAndShowProviderTextAsTyped) {
    std::vector<std::string> opened;
    ProviderRowList list;
    list.open = [&](const std::string& link) { opened.push_back(link); };
    list.render({row(1, "<b>x</b><img src=x>", "https://github.com/a/b/pull/1"), row(2, "Second")});
    QWidget* first = list.row(1);
    QWidget* second = list.row(2);
    ASSERT_NE(first, nullptr);
    auto* tile = qobject_cast<TileRow*>(first);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->titleText(), QStringLiteral("<b>x</b><img src=x>"));
    for (const QLabel* label : first->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(tile->hasAction());
    EXPECT_FALSE(qobject_cast<TileRow*>(second)->hasAction());

    // A refresh that changes the second row and adds a third keeps the first row's widget.
    list.render({row(3, "Third"), row(1, "<b>x</b><img src=x>", "https://github.com/a/b/pull/1"),
                 row(2, "Second, renamed")});
    EXPECT_EQ(list.row(1), first);
    EXPECT_NE(list.row(2), nullptr);
    EXPECT_EQ(list.count(), 3u);
    list.render({row(1, "<b>x</b><img src=x>", "https://github.com/a/b/pull/1")});
    EXPECT_EQ(list.row(1), first);
    EXPECT_EQ(list.row(2), nullptr);

    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"https://github.com/a/b/pull/1"});
}

TEST(GitHubPageViewTest, AnIdentifierRepeatedInAnAnswerShowsOneRowAndLeavesNoneBehind) {
    ProviderRowList list;
    const auto shownRows = [&] {
        int shown = 0;
        for (const TileRow* tile : list.findChildren<TileRow*>())
            shown += tile->parentWidget() != nullptr && !tile->isHidden() ? 1 : 0;
        return shown;
    };
    for (int refresh = 0; refresh < 3; ++refresh) {
        list.render({row(7, "First"), row(7, "Again"), row(8, "Other"), row(7, "Third time")});
        EXPECT_EQ(list.count(), 2u) << "refresh " << refresh;
        EXPECT_EQ(shownRows(), 2) << "refresh " << refresh;
        EXPECT_EQ(qobject_cast<TileRow*>(list.row(7))->titleText(), QStringLiteral("First"));
    }
    list.render({});
    EXPECT_EQ(shownRows(), 0);
}

TEST(GitHubPageViewTest, CommitGridForwardsTheDayUnderThePointer) {
    std::vector<std::optional<DailyCommits>> hovered;
    CommitMapView map;
    map.hovered = [&](std::optional<DailyCommits> day) { hovered.push_back(day); };
    const Date start = dateFromUnixSeconds(1'772'323'200); // Sunday 1 March 2026, UTC
    const std::vector<DailyCommits> days{{start, 3}, {start + Seconds(86400), 0}};
    map.render(CommitMapPresenter::present({days, "en_US", "UTC", {}}));
    map.resize(400, 300);
    map.show();
    CommitGrid* grid = map.grid();
    const auto move = [grid](QPoint point) {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), grid->mapToGlobal(QPointF(point)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    };
    move(grid->cellRect(0, 1).center());
    move(grid->cellRect(0, 1).center() + QPoint(1, 0)); // the same day: nothing new
    move(grid->cellRect(0, 5).center());                // an empty cell
    ASSERT_EQ(hovered.size(), 2u);
    EXPECT_EQ(hovered[0], days[1]);
    EXPECT_EQ(hovered[1], std::nullopt);
}

} // namespace github_page_view_test
} // namespace quillbrook
