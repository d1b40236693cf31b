// Input acts in the order it was given, whoever hands the keys on: the window system, or Qt's
// accessibility bridge while a screen reader listens, whose copies of the keys come after the
// screen reader answered (or after the bridge gave up waiting for it). A click, a shortcut and Quit
// that come just after typing act after the letters typed before them reached their field.
#include "gui/design/keyboard/InputOrder.h"

#include "gui/design/keyboard/KeyRepeat.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "support/KeyDelivery.h"
#include "support/PointerEvents.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace input_order_test {

// How the keys reach the window: from the window system, or through the bridge with the screen
// reader answering after so long (past the bridge's time-out of 0.1 s it sends every copy it holds).
struct Delivery {
    const char* name;
    bool bridge;
    quint64 answersAfterMs;
};
const std::vector<Delivery> kDeliveries = {{"the window system", false, 0},
                                           {"a screen reader answering at once", true, 0},
                                           {"a screen reader answering after 0.1 s", true, 100},
                                           {"a screen reader answering after 0.3 s", true, 300},
                                           {"a screen reader answering after 0.5 s", true, 500}};

// A window with the field typed into, another field, a button that takes the first field away and
// the window's shortcuts; each action notes what the first field held when it acted.
struct Window {
    QWidget top;
    QPointer<QLineEdit> typedInto;
    QLineEdit* other = nullptr;
    QPushButton* remove = nullptr;
    std::optional<QString> seen;

    Window() {
        auto* column = new QVBoxLayout(&top);
        typedInto = new QLineEdit;
        other = new QLineEdit;
        remove = new QPushButton(QStringLiteral("Remove"));
        column->addWidget(typedInto);
        column->addWidget(other);
        column->addWidget(remove);
        QObject::connect(remove, &QPushButton::clicked, &top, [this] {
            note();
            delete typedInto;
        });
        PanelShortcut::add(QKeySequence(Qt::CTRL | Qt::Key_N), &top, Qt::WindowShortcut, [this] {
            note();
            other->setFocus(Qt::ShortcutFocusReason);
        });
        PanelShortcut::add(QKeySequence(Qt::Key_Escape), &top, Qt::WindowShortcut, [this] { note(); });
        top.resize(300, 200);
        top.show();
        top.activateWindow();
    }
    void note() { seen = typedInto != nullptr ? typedInto->text() : QStringLiteral("(gone)"); }
};

// Ctrl+N, and Escape.
void controlN(Window& window, quint64 time) {
    test::serverShortcut(window.top.windowHandle(), Qt::Key_N, 57, Qt::ControlModifier, time);
}
void escape(Window& window, quint64 time) {
    test::serverShortcut(window.top.windowHandle(), Qt::Key_Escape, 9, Qt::NoModifier, time);
}

quint64 type(Window& window, test::AccessibilityBridgeDelivery* bridge, const char* word, quint64 time) {
    return test::typeKeys(window.top.windowHandle(), bridge, test::serverLetters(word), time);
}

QPoint centreIn(const Window& window, const QWidget* widget) {
    return widget->mapTo(&window.top, widget->rect().center());
}

TEST(InputOrderTest, WhatComesRightAfterTypingActsAfterTheLettersReachedTheirField) {
    struct Row {
        const char* name;
        // What comes right after the letters, at the server's time given.
        std::function<void(Window&, quint64)> then;
        std::function<void(const Window&)> check;
    };
    const std::vector<Row> rows = {
        {"a click into another field, then more letters",
         [](Window& window, quint64 time) {
             test::clickAt(window.top.windowHandle(), centreIn(window, window.other), time);
             // Typed after the click: into the field clicked.
             type(window, nullptr, "xy", time + 60);
         },
         [](const Window& window) {
             EXPECT_EQ(window.typedInto->text(), QStringLiteral("betaa"));
             EXPECT_EQ(window.other->text(), QStringLiteral("xy"));
         }},
        {"a click on a button that takes the field away",
         [](Window& window, quint64 time) {
             test::clickAt(window.top.windowHandle(), centreIn(window, window.remove), time);
         },
         [](const Window& window) {
             EXPECT_EQ(window.seen, QStringLiteral("betaa"));
             EXPECT_EQ(window.other->text(), QString());
         }},
        {"Ctrl+N, whose action moves the keyboard",
         [](Window& window, quint64 time) { controlN(window, time); },
         [](const Window& window) {
             EXPECT_EQ(window.seen, QStringLiteral("betaa"));
             EXPECT_EQ(window.typedInto->text(), QStringLiteral("betaa"));
             EXPECT_EQ(window.other->text(), QString());
         }},
        {"Escape", [](Window& window, quint64 time) { escape(window, time); },
         [](const Window& window) {
             EXPECT_EQ(window.seen, QStringLiteral("betaa"));
             EXPECT_EQ(window.typedInto->text(), QStringLiteral("betaa"));
         }},
        {"Quit from the tray, outside the window's input",
         [](Window& window, quint64) { InputOrder::inTurn(&window.top, [&window] { window.note(); }); },
         [](const Window& window) { EXPECT_EQ(window.seen, QStringLiteral("betaa")); }},
    };
    KeyRepeat::install();
    InputOrder::install();
    // No copy stays away here past what the bridge sends: the bound is for the test below.
    InputOrder::setCopiesDueWithin(std::chrono::hours(1));
    for (const Delivery& delivery : kDeliveries)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", the keys handed on by " + delivery.name);
            Window window;
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
            window.typedInto->setFocus(Qt::MouseFocusReason);
            std::unique_ptr<test::AccessibilityBridgeDelivery> bridge;
            if (delivery.bridge)
                bridge = std::make_unique<test::AccessibilityBridgeDelivery>(delivery.answersAfterMs);
            const quint64 end = type(window, bridge.get(), "betaa", 1000);
            row.then(window, end);
            for (quint64 now = end; now <= end + 700; now += 10) {
                if (bridge != nullptr)
                    bridge->answerBy(now);
                else
                    QCoreApplication::sendPostedEvents();
            }
            EXPECT_FALSE(InputOrder::holding());
            row.check(window);
        }
    InputOrder::setCopiesDueWithin(InputOrder::kCopiesDueWithin);
}

// A key the screen reader keeps for itself never comes back as a copy: a click after it waits no
// longer than the bridge's time-out allows, then acts; the letters before it are in place.
TEST(InputOrderTest, AKeyTheScreenReaderKeptHoldsAClickUpOnlyForAMoment) {
    KeyRepeat::install();
    InputOrder::install();
    InputOrder::setCopiesDueWithin(std::chrono::milliseconds(30));
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
    window.typedInto->setFocus(Qt::MouseFocusReason);
    test::AccessibilityBridgeDelivery bridge(20);
    quint64 end = type(window, &bridge, "ab", 1000);
    bridge.answerBy(end);
    // The screen reader's own command: the bridge sends no copy of its press.
    bridge.keepNext();
    test::serverKeys(window.top.windowHandle(), {QEvent::KeyPress}, Qt::Key_Insert, QString(), 118, end);
    test::clickAt(window.top.windowHandle(), centreIn(window, window.remove), end + 20);
    bridge.answerBy(end + 100);
    EXPECT_FALSE(window.seen.has_value()) << "the click waits for the key's copy a moment";
    EXPECT_TRUE(InputOrder::holding());
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.seen.has_value(); }, 5000));
    EXPECT_EQ(window.seen, QStringLiteral("ab"));
    EXPECT_FALSE(InputOrder::holding());
    InputOrder::setCopiesDueWithin(InputOrder::kCopiesDueWithin);
}

// Without a screen reader, or with nothing typed, a click and a shortcut act at once: nothing waits.
TEST(InputOrderTest, NothingWaitsWhenNoKeyIsOwed) {
    KeyRepeat::install();
    InputOrder::install();
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
    window.typedInto->setFocus(Qt::MouseFocusReason);
    const quint64 end = type(window, nullptr, "ok", 5000);
    QCoreApplication::sendPostedEvents();
    test::clickAt(window.top.windowHandle(), centreIn(window, window.other), end);
    EXPECT_TRUE(window.other->hasFocus());
    escape(window, end + 100);
    EXPECT_EQ(window.seen, QStringLiteral("ok"));
    bool ran = false;
    InputOrder::inTurn(&window.top, [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(InputOrder::holding());
}

} // namespace input_order_test
} // namespace quillbrook
