// A key held down acts once, whoever hands the keys on: the window system, or Qt's accessibility
// bridge while a screen reader listens (copies without a time, which may come after the server's
// next keys when the screen reader is slow to answer). A held key still types, deletes
// and moves the caret in a field, and writes lines in an editor.
#include "gui/design/keyboard/KeyRepeat.h"

#include "support/KeyDelivery.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace key_repeat_test {

// What the server sends at one moment: a press, a release, or a held key's repeat (a release and
// a press at one time).
struct Moment {
    std::vector<QEvent::Type> types;
    quint64 time;
};

const std::vector<Moment> kHeld = {{{QEvent::KeyPress}, 100},
                                   {{QEvent::KeyRelease, QEvent::KeyPress}, 760},
                                   {{QEvent::KeyRelease, QEvent::KeyPress}, 793},
                                   {{QEvent::KeyRelease, QEvent::KeyPress}, 826},
                                   {{QEvent::KeyRelease}, 900}};
const std::vector<Moment> kPressedTwice = {{{QEvent::KeyPress}, 100},
                                           {{QEvent::KeyRelease}, 160},
                                           {{QEvent::KeyPress}, 400},
                                           {{QEvent::KeyRelease}, 460}};
// Held, let go and pressed again at once: two presses.
const std::vector<Moment> kHeldThenPressedAgain = {{{QEvent::KeyPress}, 100},
                                                   {{QEvent::KeyRelease, QEvent::KeyPress}, 600},
                                                   {{QEvent::KeyRelease, QEvent::KeyPress}, 633},
                                                   {{QEvent::KeyRelease}, 640},
                                                   {{QEvent::KeyPress}, 700},
                                                   {{QEvent::KeyRelease}, 780}};
// Pressed twice by a tool typing for the user: each press and its release in one millisecond.
const std::vector<Moment> kTypedTwice = {{{QEvent::KeyPress, QEvent::KeyRelease}, 100},
                                         {{QEvent::KeyPress, QEvent::KeyRelease}, 130}};

enum class Delivery { windowSystem, accessibilityBridge, accessibilityBridgeAnsweringLate };

// How late a slow screen reader answers, in the server's time: the copies of a key come after the
// server's next keys, a held key's first press after its first repeat.
constexpr quint64 kLateAnswerMs = 50;

// A window holding the one control a row presses keys on.
struct Window {
    QWidget top;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    QTextEdit* editor = nullptr;
    int clicked = 0;
    int returned = 0;
};

TEST(KeyRepeatTest, AHeldKeyActsOnceAndStillTypesWhoeverHandsItOn) {
    struct Row {
        std::string name;
        // Makes the control that holds the keyboard.
        std::function<QWidget*(Window&)> control;
        Qt::Key key;
        QString text;
        quint32 code;
        std::vector<Moment> moments;
        std::function<void(const Window&)> check;
    };
    const auto button = [](Window& window) -> QWidget* {
        window.button = new QPushButton(QStringLiteral("Remove"));
        QObject::connect(window.button, &QPushButton::clicked, [&window] { ++window.clicked; });
        return window.button;
    };
    const auto field = [](Window& window) -> QWidget* {
        window.field = new QLineEdit(QStringLiteral("abcdef"));
        QObject::connect(window.field, &QLineEdit::returnPressed, [&window] { ++window.returned; });
        return window.field;
    };
    // A button whose click gives the keyboard to a field below it.
    const auto opener = [](Window& window) -> QWidget* {
        window.button = new QPushButton(QStringLiteral("Replace key…"));
        window.field = new QLineEdit;
        window.top.layout()->addWidget(window.field);
        QObject::connect(window.button, &QPushButton::clicked, [&window] {
            ++window.clicked;
            window.field->setFocus(Qt::OtherFocusReason);
        });
        return window.button;
    };
    const auto editor = [](Window& window) -> QWidget* {
        window.editor = new QTextEdit;
        return window.editor;
    };
    const std::vector<Row> rows = {
        {"Space held on a button clicks it once", button, Qt::Key_Space, QStringLiteral(" "), 65, kHeld,
         [](const Window& window) { EXPECT_EQ(window.clicked, 1); }},
        {"Space held, let go and pressed again on a button clicks it twice", button, Qt::Key_Space,
         QStringLiteral(" "), 65, kHeldThenPressedAgain,
         [](const Window& window) { EXPECT_EQ(window.clicked, 2); }},
        {"Space pressed twice on a button clicks it twice", button, Qt::Key_Space, QStringLiteral(" "), 65,
         kPressedTwice, [](const Window& window) { EXPECT_EQ(window.clicked, 2); }},
        {"Space held on a button that gives the keyboard to a field: one click, nothing typed", opener,
         Qt::Key_Space, QStringLiteral(" "), 65, kHeld,
         [](const Window& window) {
             EXPECT_EQ(window.clicked, 1);
             EXPECT_EQ(window.field->text(), QString());
         }},
        {"Space typed twice by a tool on a button clicks it twice", button, Qt::Key_Space,
         QStringLiteral(" "), 65, kTypedTwice, [](const Window& window) { EXPECT_EQ(window.clicked, 2); }},
        {"Return held in a field answers once", field, Qt::Key_Return, QStringLiteral("\r"), 36, kHeld,
         [](const Window& window) { EXPECT_EQ(window.returned, 1); }},
        {"Return held, let go and pressed again in a field answers twice", field, Qt::Key_Return,
         QStringLiteral("\r"), 36, kHeldThenPressedAgain,
         [](const Window& window) { EXPECT_EQ(window.returned, 2); }},
        {"Return pressed twice in a field answers twice", field, Qt::Key_Return, QStringLiteral("\r"), 36,
         kPressedTwice, [](const Window& window) { EXPECT_EQ(window.returned, 2); }},
        {"a letter typed twice by a tool in a field", field, Qt::Key_X, QStringLiteral("x"), 53, kTypedTwice,
         [](const Window& window) { EXPECT_EQ(window.field->text(), QStringLiteral("abcdefxx")); }},
        {"a letter held in a field types it on every repeat", field, Qt::Key_X, QStringLiteral("x"), 53,
         kHeld, [](const Window& window) { EXPECT_EQ(window.field->text(), QStringLiteral("abcdefxxxx")); }},
        {"Backspace held in a field deletes on every repeat", field, Qt::Key_Backspace, QStringLiteral("\b"),
         22, kHeld, [](const Window& window) { EXPECT_EQ(window.field->text(), QStringLiteral("ab")); }},
        {"Left held in a field moves on every repeat", field, Qt::Key_Left, QString(), 113, kHeld,
         [](const Window& window) { EXPECT_EQ(window.field->cursorPosition(), 2); }},
        {"Return held in an editor writes a line on every repeat", editor, Qt::Key_Return,
         QStringLiteral("\r"), 36, kHeld,
         [](const Window& window) { EXPECT_EQ(window.editor->document()->blockCount(), 5); }},
    };
    KeyRepeat::install();
    const std::vector<std::pair<Delivery, std::string>> deliveries = {
        {Delivery::windowSystem, ", from the window system"},
        {Delivery::accessibilityBridge, ", through the accessibility bridge"},
        {Delivery::accessibilityBridgeAnsweringLate, ", through the accessibility bridge answering late"}};
    for (const auto& [delivery, way] : deliveries) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + way);
            Window window;
            auto* column = new QVBoxLayout(&window.top);
            QWidget* control = row.control(window);
            column->insertWidget(0, control);
            window.top.show();
            window.top.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control->hasFocus());
            std::unique_ptr<test::AccessibilityBridgeDelivery> bridge;
            if (delivery == Delivery::accessibilityBridge)
                bridge = std::make_unique<test::AccessibilityBridgeDelivery>();
            else if (delivery == Delivery::accessibilityBridgeAnsweringLate)
                bridge = std::make_unique<test::AccessibilityBridgeDelivery>(kLateAnswerMs);
            // A screen reader answering at once sends the copies of what the server sent at one
            // moment before the server's next moment (it answers in about a millisecond, a held key
            // repeats some thirty milliseconds apart); a slow one, after a later moment.
            for (const Moment& moment : row.moments) {
                test::serverKeys(window.top.windowHandle(), moment.types, row.key, row.text, row.code,
                                 moment.time);
                if (bridge != nullptr)
                    bridge->answerBy(moment.time);
                QCoreApplication::sendPostedEvents();
            }
            if (bridge != nullptr)
                bridge->answerAll();
            row.check(window);
        }
    }
}

// A press a shortcut takes goes no further, so the bridge sends no copy of it; Qt takes the repeats
// of a shortcut that does not repeat without a word. The copies of the key's next presses are
// still judged each by its own press.
TEST(KeyRepeatTest, PressesAShortcutTookLeaveTheNextCopiesTheirOwnPresses) {
    KeyRepeat::install();
    for (const quint64 answersAfterMs : {quint64{0}, kLateAnswerMs}) {
        SCOPED_TRACE(answersAfterMs == 0 ? "the screen reader answering at once" : "answering late");
        QWidget top;
        auto* column = new QVBoxLayout(&top);
        auto* list = new QPushButton(QStringLiteral("Projects"));
        auto* remove = new QPushButton(QStringLiteral("Remove"));
        column->addWidget(list);
        column->addWidget(remove);
        int clicked = 0;
        QObject::connect(remove, &QPushButton::clicked, [&clicked] { ++clicked; });
        // Space is a shortcut while the list holds the keyboard.
        int taken = 0;
        const auto shortcutTakes = [&] {
            if (QApplication::focusWidget() != list)
                return false;
            ++taken;
            return true;
        };
        top.show();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        test::AccessibilityBridgeDelivery bridge(answersAfterMs);
        const auto press = [&](QWidget* control, const std::vector<Moment>& moments, quint64 from) {
            control->setFocus(Qt::TabFocusReason);
            for (const Moment& moment : moments) {
                test::serverKeys(top.windowHandle(), moment.types, Qt::Key_Space, QStringLiteral(" "), 65,
                                 from + moment.time, shortcutTakes);
                bridge.answerBy(from + moment.time);
                QCoreApplication::sendPostedEvents();
            }
            bridge.answerAll();
        };
        // Pressed, then held a moment (a short repeat delay), on the list; then held on Remove.
        press(list, {{{QEvent::KeyPress}, 100}, {{QEvent::KeyRelease}, 150}}, 0);
        press(list,
              {{{QEvent::KeyPress}, 100},
               {{QEvent::KeyRelease, QEvent::KeyPress}, 130},
               {{QEvent::KeyRelease, QEvent::KeyPress}, 160},
               {{QEvent::KeyRelease}, 200}},
              100);
        press(remove, kHeld, 300);
        EXPECT_EQ(taken, 4);
        EXPECT_EQ(clicked, 1);
    }
}

} // namespace key_repeat_test
} // namespace quillbrook
