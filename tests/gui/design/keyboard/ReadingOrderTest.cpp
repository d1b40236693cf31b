// The Tab order a kept part gets from what it draws: rows made after the controls under them,
// columns side by side, a part hidden then shown with rows made meanwhile.

#include "gui/design/keyboard/ReadingOrder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillbrook {
namespace reading_order_test {

QPushButton* button(const char* name, QWidget* parent = nullptr) {
    auto* made = new QPushButton(QString::fromUtf8(name), parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setFocusPolicy(Qt::StrongFocus);
    return made;
}

// A window with a control before the part and one after it, as the panel has its header above a
// page and its tab bar under it.
struct Window {
    Window() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(part);
        column->addWidget(after);
        content = new QVBoxLayout(part);
    }
    void show() {
        window.resize(400, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The names of the controls Tab reaches from `before`, in order, up to `after`.
    std::string tabOrder() const {
        std::string names;
        for (QWidget* at = before->nextInFocusChain(); at != after && at != before;
             at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isVisible())
                names += (names.empty() ? "" : " ") + at->objectName().toStdString();
        return names;
    }
    QWidget window;
    QPushButton* before = button("before");
    QWidget* part = new QWidget;
    QPushButton* after = button("after");
    QVBoxLayout* content = nullptr;
};

TEST(ReadingOrderTest, TabFollowsWhatIsDrawnAfterEachChange) {
    struct Case {
        const char* name;
        // Builds the part before the window shows and keeps it.
        std::function<void(Window&)> build;
        // What changes once it shows.
        std::function<void(Window&)> change;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"rows made anew above the controls made first",
         [](Window& w) {
             w.content->addWidget(button("heading"));
             auto* rows = new QWidget;
             rows->setObjectName("rows");
             new QVBoxLayout(rows);
             w.content->addWidget(rows);
             w.content->addWidget(button("refresh"));
         },
         [](Window& w) {
             auto* rows = w.part->findChild<QWidget*>("rows");
             for (const char* name : {"row1", "row2", "row3"})
                 rows->layout()->addWidget(button(name));
         },
         "heading row1 row2 row3 refresh"},
        {"rows moved in their column",
         [](Window& w) {
             for (const char* name : {"row1", "row2", "row3"})
                 w.content->addWidget(button(name));
         },
         [](Window& w) {
             auto* last = w.part->findChild<QPushButton*>("row3");
             w.content->removeWidget(last);
             w.content->insertWidget(0, last);
         },
         "row3 row1 row2"},
        {"two columns: the left one whole, then the right",
         [](Window& w) {
             auto* sides = new QHBoxLayout;
             auto* left = new QVBoxLayout;
             auto* right = new QVBoxLayout;
             sides->addLayout(left);
             sides->addLayout(right);
             w.content->addLayout(sides);
             // Made right column first: creation order is not reading order.
             right->addWidget(button("language"));
             right->addWidget(button("size"));
             left->addWidget(button("accent"));
             left->addWidget(new QLabel("Accent"));
             left->addWidget(button("theme"));
             left->addWidget(button("motion"));
             w.content->addWidget(button("continue"));
         },
         nullptr, "accent theme motion language size continue"},
        {"a part hidden, its rows made meanwhile, then shown",
         [](Window& w) {
             w.content->addWidget(button("search"));
             auto* list = new QWidget;
             list->setObjectName("list");
             new QVBoxLayout(list);
             w.content->addWidget(list);
             w.content->addWidget(button("add"));
         },
         [](Window& w) {
             auto* list = w.part->findChild<QWidget*>("list");
             list->hide();
             QApplication::processEvents();
             for (const char* name : {"note1", "note2"})
                 list->layout()->addWidget(button(name));
             QApplication::processEvents();
             list->show();
         },
         "search note1 note2 add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        c.build(w);
        ReadingOrder::keep(w.part);
        w.show();
        QApplication::processEvents();
        if (c.change) {
            c.change(w);
            // A few turns of the event loop, as the panel's: rows made in a shown part show on the
            // next one, and the order follows on the one after.
            for (int turn = 0; turn < 3; ++turn)
                QApplication::processEvents();
        }
        EXPECT_EQ(w.tabOrder(), c.expected);
        // What Tab does, not only the chain: from the control before the part through to the one
        // after it.
        w.before->setFocus(Qt::TabFocusReason);
        std::string reached;
        for (int press = 0; press < 12 && QApplication::focusWidget() != w.after; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != w.after)
                reached +=
                    (reached.empty() ? "" : " ") + QApplication::focusWidget()->objectName().toStdString();
        }
        EXPECT_EQ(reached, c.expected);
    }
}

// A row made and Tab pressed at once, before the event loop turns: the order is put right first.
TEST(ReadingOrderTest, ATabPressedRightAfterARowIsMadeReachesItWhereItIsDrawn) {
    Window w;
    w.content->addWidget(button("first"));
    ReadingOrder::keep(w.part);
    w.show();
    QApplication::processEvents();
    auto* made = button("made");
    w.content->insertWidget(0, made);
    made->show();
    w.part->layout()->activate();
    w.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), made);
}

} // namespace reading_order_test
} // namespace quillbrook
