// A scroll area as a screen reader walks it: the count of its children read, then the area
// changes (its scroll bars hide or show, its window hides or shows), then each child asked for by
// index. Every index outside the list of the moment answers nothing; none reads past the list.
#include "gui/design/AccessibleScrollArea.h"
#include "gui/design/PageFrame.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace accessible_scroll_area_test {

// A window holding one scroll area whose content overflows both ways, so both bars show.
struct Area {
    std::string kind;
    std::function<QAbstractScrollArea*()> make;
};

QWidget* bigContent() {
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(900, 900);
    return content;
}

const std::vector<Area>& areas() {
    static const std::vector<Area> all{
        {"scroll area",
         [] {
             auto* area = new QScrollArea;
             area->setWidget(bigContent());
             return area;
         }},
        {"page frame",
         [] {
             auto* frame = new PageFrame;
             frame->setContent(bigContent());
             // The page frame never scrolls across; asked to here, so both bars can go.
             frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
             return frame;
         }},
        {"bare scroll area",
         [] {
             auto* area = new QAbstractScrollArea;
             area->horizontalScrollBar()->setRange(0, 500);
             area->verticalScrollBar()->setRange(0, 500);
             return area;
         }},
        {"text edit",
         [] {
             auto* edit = new QTextEdit;
             edit->setLineWrapMode(QTextEdit::NoWrap);
             edit->setPlainText(QString(400, QLatin1Char('x')) + QString(80, QLatin1Char('\n')));
             return edit;
         }},
        {"plain text edit",
         [] {
             auto* edit = new QPlainTextEdit;
             edit->setLineWrapMode(QPlainTextEdit::NoWrap);
             edit->setPlainText(QString(400, QLatin1Char('x')) + QString(80, QLatin1Char('\n')));
             return edit;
         }},
        {"list view",
         [] {
             auto* list = new QListView;
             QStringList rows;
             for (int row = 0; row < 80; ++row)
                 rows << QString(120, QLatin1Char('a' + row % 26));
             list->setModel(new QStringListModel(rows, list));
             return list;
         }},
    };
    return all;
}

void setBarsShown(QAbstractScrollArea& area, bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    area.setHorizontalScrollBarPolicy(policy);
    area.setVerticalScrollBarPolicy(policy);
    QApplication::processEvents();
}

// What changes between the count and the questions by index.
struct Change {
    std::string what;
    std::function<void(QWidget& window, QAbstractScrollArea& area)> before;
    std::function<void(QWidget& window, QAbstractScrollArea& area)> between;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> all{
        {"both bars hide", [](QWidget&, QAbstractScrollArea& area) { setBarsShown(area, true); },
         [](QWidget&, QAbstractScrollArea& area) { setBarsShown(area, false); }},
        {"both bars show", [](QWidget&, QAbstractScrollArea& area) { setBarsShown(area, false); },
         [](QWidget&, QAbstractScrollArea& area) { setBarsShown(area, true); }},
        {"the window hides",
         [](QWidget& window, QAbstractScrollArea& area) {
             setBarsShown(area, true);
             window.show();
         },
         [](QWidget& window, QAbstractScrollArea&) { window.hide(); }},
        {"the window shows",
         [](QWidget& window, QAbstractScrollArea& area) {
             setBarsShown(area, true);
             window.hide();
         },
         [](QWidget& window, QAbstractScrollArea&) {
             window.show();
             QApplication::processEvents();
         }},
    };
    return all;
}

TEST(AccessibleScrollAreaTest, EveryIndexOutsideTheListOfTheMomentAnswersNothing) {
    for (const Area& kind : areas()) {
        for (const Change& change : changes()) {
            SCOPED_TRACE(kind.kind + ", " + change.what);
            QWidget window;
            window.setAttribute(Qt::WA_DontShowOnScreen);
            auto* layout = new QVBoxLayout(&window);
            QAbstractScrollArea* area = kind.make();
            layout->addWidget(area);
            window.resize(240, 180);
            window.show();
            QApplication::processEvents();
            change.before(window, *area);

            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(area);
            ASSERT_NE(object, nullptr);
            const QAccessible::Id id = QAccessible::uniqueId(object);
            const int counted = object->childCount();
            change.between(window, *area);

            // The client finds the object again by its id, as the bridge does, and asks by index.
            object = QAccessible::accessibleInterface(id);
            ASSERT_NE(object, nullptr);
            const int now = object->childCount();
            for (const int index : {counted - 1, counted, counted + 1, now, -1, INT_MAX, INT_MIN}) {
                QAccessibleInterface* child = object->child(index);
                if (index < 0 || index >= now) {
                    EXPECT_EQ(child, nullptr) << "index " << index << " of " << now;
                    continue;
                }
                ASSERT_NE(child, nullptr) << "index " << index << " of " << now;
                EXPECT_EQ(object->indexOfChild(child), index);
                EXPECT_NE(child->role(), QAccessible::NoRole);
            }
            // The places the bars took answer with what is there now.
            const QRect whole = object->rect();
            for (const QPoint corner : {whole.bottomRight() - QPoint(2, 2), whole.topRight() - QPoint(2, -2),
                                        whole.bottomLeft() + QPoint(2, -2)}) {
                QAccessibleInterface* at = object->childAt(corner.x(), corner.y());
                if (at != nullptr) {
                    EXPECT_GE(object->indexOfChild(at), 0);
                }
            }
        }
    }
}

// The scroll areas of the kit and of the pages read as Qt's did: the viewport first, then each bar
// that shows, by the container that holds it.
TEST(AccessibleScrollAreaTest, TheChildrenAreTheViewportAndTheBarsShown) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&window);
    auto* area = new QScrollArea;
    area->setWidget(bigContent());
    layout->addWidget(area);
    window.resize(240, 180);
    window.show();
    QApplication::processEvents();
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->role(), QAccessible::Client);
    ASSERT_EQ(object->childCount(), 3);
    EXPECT_EQ(object->child(0)->object(), area->viewport());
    EXPECT_EQ(object->child(1)->object(), area->horizontalScrollBar()->parentWidget());
    EXPECT_EQ(object->child(2)->object(), area->verticalScrollBar()->parentWidget());
    EXPECT_EQ(object->child(1)->parent()->object(), area);
    setBarsShown(*area, false);
    EXPECT_EQ(object->childCount(), 1);
    EXPECT_EQ(object->indexOfChild(
                  QAccessible::queryAccessibleInterface(area->verticalScrollBar()->parentWidget())),
              -1);
}

} // namespace accessible_scroll_area_test
} // namespace quillbrook
