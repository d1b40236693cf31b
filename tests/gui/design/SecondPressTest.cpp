// A double-click is one click on a control: its second press reaches only the widget its first
// press reached, and no button or card, so a click that removes a row, shows another page, moves a
// control under the pointer or leaves the button where it was does its work once.
#include "gui/design/SecondPress.h"

#include "gui/design/AccessibleControl.h"

#include "support/PointerEvents.h"
#include "support/ScrollFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleHints>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace second_press_test {

// A plain widget that acts on a release inside it, as the kit's cards and chips do.
class ReleaseCard : public QWidget {
public:
    explicit ReleaseCard(int& runs) : m_runs(runs) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()))
            ++m_runs;
    }

private:
    int& m_runs;
};

// A window whose first control lies under `spot`; each fixture says what a click on it does and
// counts what the presses after it reach.
struct Window {
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    QVBoxLayout* column = new QVBoxLayout(top.get());
    // How many times each control acted.
    std::vector<int> acted;

    Window() {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    void show() {
        top->resize(240, 200);
        top->show();
        QApplication::setActiveWindow(top.get());
        settle();
    }
    QWindow* handle() const { return top->windowHandle(); }
    static void settle() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleLayouts();
    }
};

QPushButton* counted(Window& window, const char* title, std::size_t index) {
    auto* button = new QPushButton(QString::fromUtf8(title));
    button->setFixedHeight(40);
    QObject::connect(button, &QPushButton::clicked, [&window, index] { ++window.acted[index]; });
    return button;
}

// Three rows whose button removes its row: the next row's button moves under the pointer.
void removingRows(Window& window) {
    window.acted.assign(3, 0);
    for (std::size_t row = 0; row < 3; ++row) {
        QPushButton* remove = counted(window, "×", row);
        QObject::connect(remove, &QPushButton::clicked, remove, [remove] {
            remove->hide();
            remove->deleteLater();
        });
        window.column->addWidget(remove);
    }
    window.column->addStretch(1);
}

// A button that shows the next page, where a button of that page lies under the pointer.
void changingPages(Window& window) {
    window.acted.assign(2, 0);
    auto* pages = new QStackedWidget;
    QPushButton* next = counted(window, "Continue", 0);
    QPushButton* skip = counted(window, "Skip", 1);
    QObject::connect(next, &QPushButton::clicked, pages, [pages] { pages->setCurrentIndex(1); });
    pages->addWidget(next);
    pages->addWidget(skip);
    window.column->addWidget(pages);
}

// A button that shows a card acting on release under the pointer in its place.
void cardTakingThePlace(Window& window) {
    window.acted.assign(2, 0);
    QPushButton* open = counted(window, "Open", 0);
    auto* card = new ReleaseCard(window.acted[1]);
    card->setFixedHeight(40);
    card->hide();
    QObject::connect(open, &QPushButton::clicked, card, [open, card] {
        open->hide();
        card->show();
    });
    window.column->addWidget(open);
    window.column->addWidget(card);
    window.column->addStretch(1);
}

// A button that stays where it is (Add, Continue on the next step).
void stayingButton(Window& window) {
    window.acted.assign(1, 0);
    window.column->addWidget(counted(window, "Add", 0));
    window.column->addStretch(1);
}

// A button meant to be pressed again at once (a player's next track), which stays where it is.
void pressedAgainButton(Window& window) {
    window.acted.assign(1, 0);
    QPushButton* next = counted(window, "Next track", 0);
    SecondPress::pressAgain(next);
    window.column->addWidget(next);
    window.column->addStretch(1);
}

// A card that stays where it is, marked as a control that acts on its release.
void stayingCard(Window& window) {
    window.acted.assign(1, 0);
    auto* card = new ReleaseCard(window.acted[0]);
    card->setFixedHeight(40);
    AccessibleControl::mark(card, QAccessible::Button, [] {});
    window.column->addWidget(card);
    window.column->addStretch(1);
}

TEST(SecondPressTest, TheSecondPressReachesOnlyWhatTheFirstReached) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    struct DoubleClick {
        const char* what;
        std::function<void(Window&)> build;
        // When (after the first press) and how far from it the second click comes, and a third.
        int later;
        int aside;
        bool third;
        std::vector<int> acted;
    };
    const std::vector<DoubleClick> rows = {
        {"a double-click on a row's remove button", removingRows, 150, 0, false, {1, 0, 0}},
        {"a triple click on a row's remove button", removingRows, 150, 0, true, {1, 0, 0}},
        {"a double-click on a button that changes the page", changingPages, 150, 0, false, {1, 0}},
        {"a double-click on a button whose place a card takes", cardTakingThePlace, 150, 0, false, {1, 0}},
        {"a double-click on a button that stays", stayingButton, 150, 0, false, {1}},
        {"a double-click on a card that stays", stayingCard, 150, 0, false, {1}},
        {"a triple click on a button that stays", stayingButton, 150, 0, true, {1}},
        {"two clicks on a button that stays", stayingButton, interval + 50, 0, false, {2}},
        {"a double-click on a button meant to be pressed again", pressedAgainButton, 150, 0, false, {2}},
        {"three quick clicks on a button meant to be pressed again", pressedAgainButton, 250, 0, true, {3}},
        // Two clicks, not a double-click: each reaches what is under the pointer.
        {"a second click after the double-click interval", removingRows, interval + 50, 0, false, {1, 1, 0}},
        {"a second click farther than the double-click distance",
         removingRows,
         150,
         distance + 10,
         false,
         {1, 1, 0}},
    };
    for (const DoubleClick& row : rows) {
        SCOPED_TRACE(row.what);
        Window window;
        row.build(window);
        window.show();
        const QPoint spot(100, 20);
        const quint64 start = 100000;
        test::clickAt(window.handle(), spot, start);
        Window::settle();
        test::secondClickAt(window.handle(), spot + QPoint(row.aside, 0),
                            start + static_cast<quint64>(row.later));
        Window::settle();
        if (row.third) {
            test::secondClickAt(window.handle(), spot, start + static_cast<quint64>(row.later) * 2);
            Window::settle();
        }
        EXPECT_EQ(window.acted, row.acted);
    }
}

// A double-click on the same control still reaches it whole: a field selects the word under it.
TEST(SecondPressTest, ADoubleClickOnOneControlStillReachesIt) {
    Window window;
    auto* field = new QLineEdit(QStringLiteral("acme panel"));
    field->setFixedHeight(40);
    window.column->addWidget(field);
    window.column->addStretch(1);
    window.show();
    const QPoint spot = field->mapTo(window.top.get(), QPoint(14, field->height() / 2));
    test::clickAt(window.handle(), spot, 200000);
    test::secondClickAt(window.handle(), spot, 200150);
    EXPECT_EQ(field->selectedText(), QStringLiteral("acme"));
}

} // namespace second_press_test
} // namespace quillbrook
