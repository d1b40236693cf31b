#include "gui/shell/ProjectSwitcher.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace quillbrook {
namespace {

double lightness(const QColor& color) {
    return color.toHsl().lightnessF();
}

// The most opaque pixel of an action's icon: its drawn colour.
QColor inkOf(const QAction& action) {
    const QImage image = action.icon().pixmap(28).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    int alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > alpha) {
                alpha = pixel.alpha();
                ink = pixel;
            }
    return ink;
}

// The face shortens a long name at its end, but the number of an imported copy always shows.
TEST(ProjectSwitcherMenuTest, AShortenedNameKeepsTheNumberOfACopy) {
    const QFont font;
    const QFontMetricsF metrics(font);
    const QString copy = QStringLiteral("Tienda de ropa deportiva y calzado (2)");
    const QString plain = QStringLiteral("Tienda de ropa deportiva y calzado");
    const struct {
        QString name;
        double width;
        QString endsWith;
    } cases[] = {
        {copy, metrics.horizontalAdvance(copy), QStringLiteral("calzado (2)")},
        {copy, metrics.horizontalAdvance(QStringLiteral("Tienda de ro (2)")), QStringLiteral("\u2026 (2)")},
        {QStringLiteral("Tienda (12)"), metrics.horizontalAdvance(QStringLiteral("Tien (12)")),
         QStringLiteral("\u2026 (12)")},
        {plain, metrics.horizontalAdvance(QStringLiteral("Tienda de ro")), QStringLiteral("\u2026")},
    };
    for (const auto& c : cases) {
        const QString shown = ProjectSwitcher::shownName(c.name, font, c.width);
        EXPECT_TRUE(shown.endsWith(c.endsWith)) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width + 0.5) << shown.toStdString();
    }
}

// The menu is a window of its own in the application's palette, whatever the panel's is: in the
// dark panel its tick and folders must not take the panel's near-white text.
TEST(ProjectSwitcherMenuTest, IconsTakeTheMenusOwnTextColour) {
    ProjectSwitcher switcher;
    QPalette dark = switcher.palette();
    dark.setColor(QPalette::Window, QColor(28, 28, 30));
    dark.setColor(QPalette::WindowText, QColor(245, 245, 247));
    switcher.setPalette(dark);
    switcher.setEntries(
        {{Uuid::random(), QStringLiteral("Web"), true}, {Uuid::random(), QStringLiteral("Docs"), false}});
    std::unique_ptr<QMenu> menu(switcher.buildMenu(&switcher));
    const double background = lightness(menu->palette().color(QPalette::Window));
    for (int index = 0; index < 2; ++index) {
        const QAction& action = *menu->actions().at(index);
        const QColor ink = inkOf(action);
        ASSERT_TRUE(ink.isValid()) << index;
        EXPECT_GT(std::abs(lightness(ink) - background), 0.4) << action.text().toStdString();
    }
}

// Return opens the menu as Space does; opened by a key, it starts on the active project, so a
// screen reader says where the user is, and the pointer's menu starts on none.
// A switcher of two projects, "Docs" the active one, holding the keyboard a Tab brought.
void showFocused(ProjectSwitcher& switcher) {
    switcher.setEntries(
        {{Uuid::random(), QStringLiteral("Web"), false}, {Uuid::random(), QStringLiteral("Docs"), true}});
    switcher.show();
    QApplication::setActiveWindow(&switcher);
    switcher.setFocus(Qt::TabFocusReason);
}

TEST(ProjectSwitcherMenuTest, ReturnOpensTheMenuOnTheActiveProject) {
    struct Case {
        const char* name;
        Qt::Key key;
    };
    for (const Case& row : {Case{"Return", Qt::Key_Return}, Case{"Space", Qt::Key_Space}}) {
        SCOPED_TRACE(row.name);
        ProjectSwitcher switcher;
        showFocused(switcher);
        ASSERT_TRUE(switcher.hasFocus());
        QTest::keyClick(&switcher, row.key);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu";
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Docs"));
        menu->close();
    }
}

// The menu's keys as in every set of choices: Home and End reach its first and last entries,
// the arrows go round past either end (the menu's own); Esc closes it and gives the keyboard
// back to the switcher. A menu the pointer opened, with no entry active yet, has ends too.
TEST(ProjectSwitcherMenuTest, TheMenusKeysMoveAlongItAndEscGivesTheKeyboardBack) {
    ProjectSwitcher switcher;
    showFocused(switcher);
    QTest::keyClick(&switcher, Qt::Key_Return);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    const std::vector<std::pair<Qt::Key, QString>> presses{{Qt::Key_End, QStringLiteral("Project settings…")},
                                                           {Qt::Key_End, QStringLiteral("Project settings…")},
                                                           {Qt::Key_Down, QStringLiteral("Web")},
                                                           {Qt::Key_Up, QStringLiteral("Project settings…")},
                                                           {Qt::Key_Up, QStringLiteral("New project")},
                                                           {Qt::Key_Home, QStringLiteral("Web")},
                                                           {Qt::Key_Home, QStringLiteral("Web")},
                                                           {Qt::Key_Down, QStringLiteral("Docs")}};
    for (const auto& [key, reached] : presses) {
        QTest::keyClick(menu, key);
        ASSERT_NE(menu->activeAction(), nullptr) << key;
        EXPECT_EQ(menu->activeAction()->text(), reached) << key;
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(switcher.hasFocus()) << QApplication::focusWidget();

    QTest::mouseClick(&switcher, Qt::LeftButton);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    EXPECT_EQ(menu->activeAction(), nullptr) << "the pointer's menu starts on none";
    QTest::keyClick(menu, Qt::Key_End);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Project settings…"));
    menu->close();
}

} // namespace
} // namespace quillbrook
