// A key held down acts once, whoever hands the keys on: the window system, or Qt's accessibility
// bridge while a screen reader listens (copies without a time, which may come after the server's
// next keys when the screen reader is slow to answer). A held key still types, deletes
// and moves the caret in a field, and writes lines in an editor.
#include "gui/design/keyboard/KeyRepeat.h"

#include "support/KeyDelivery.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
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

// Keys typed just before a click on another control: a slow screen reader's copies of them come
// after the click has moved the keyboard, and still reach the control they were typed into (not
// the one clicked); where that control is gone, they reach none. Where a key's own copy moves the
// keyboard, the keys typed after it follow, as they do without a screen reader.
TEST(KeyRepeatTest, KeysTypedJustBeforeAClickReachTheControlTheyWereTypedInto) {
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint32 code;
    };
    // The control the keys are typed into, and the one clicked right after.
    struct Controls {
        QWidget top;
        QPointer<QWidget> typedInto;
        QWidget* clicked = nullptr;
        int typedIntoClicks = 0;
        int clickedClicks = 0;
    };
    // What happens after the keys, before the screen reader answers.
    enum class Then { nothing, click, goAndClick };
    struct Row {
        std::string name;
        std::function<void(Controls&)> make;
        std::vector<Stroke> strokes;
        Then then;
        std::function<void(const Controls&)> check;
    };
    const auto fields = [](QLineEdit::EchoMode echo) {
        return [echo](Controls& controls) {
            auto* typedInto = new QLineEdit;
            typedInto->setEchoMode(echo);
            controls.typedInto = typedInto;
            controls.clicked = new QLineEdit;
        };
    };
    const auto buttons = [](Controls& controls) {
        auto* typedInto = new QPushButton(QStringLiteral("Remove"));
        auto* clicked = new QPushButton(QStringLiteral("Keep"));
        QObject::connect(typedInto, &QPushButton::clicked, [&controls] { ++controls.typedIntoClicks; });
        QObject::connect(clicked, &QPushButton::clicked, [&controls] { ++controls.clickedClicks; });
        controls.typedInto = typedInto;
        controls.clicked = clicked;
    };
    // A button whose click gives the keyboard to a field.
    const auto opener = [](Controls& controls) {
        auto* typedInto = new QPushButton(QStringLiteral("Add token"));
        auto* clicked = new QLineEdit;
        QObject::connect(typedInto, &QPushButton::clicked,
                         [clicked] { clicked->setFocus(Qt::OtherFocusReason); });
        controls.typedInto = typedInto;
        controls.clicked = clicked;
    };
    const auto text = [](const QWidget* widget) { return qobject_cast<const QLineEdit*>(widget)->text(); };
    const std::vector<Stroke> hello = {{Qt::Key_H, Qt::NoModifier, QStringLiteral("h"), 43},
                                       {Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), 26},
                                       {Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), 46},
                                       {Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), 46},
                                       {Qt::Key_O, Qt::NoModifier, QStringLiteral("o"), 32}};
    const Stroke paste{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), 55};
    const Stroke space{Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 65};
    const Stroke tab{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 23};
    const std::vector<Stroke> xy = {{Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), 53},
                                    {Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), 29}};
    const std::vector<Row> rows = {
        {"letters typed into a field, then a click into another", fields(QLineEdit::Normal), hello,
         Then::click,
         [&text](const Controls& controls) {
             EXPECT_EQ(text(controls.typedInto), QStringLiteral("hello"));
             EXPECT_EQ(text(controls.clicked), QString());
         }},
        {"a token pasted into a masked field, then a click into a plain one",
         fields(QLineEdit::Password),
         {paste},
         Then::click,
         [&text](const Controls& controls) {
             EXPECT_EQ(text(controls.typedInto), QStringLiteral("glpat-secret"));
             EXPECT_EQ(text(controls.clicked), QString());
         }},
        {"letters typed into a field that goes with the click", fields(QLineEdit::Normal), hello,
         Then::goAndClick,
         [&text](const Controls& controls) { EXPECT_EQ(text(controls.clicked), QString()); }},
        {"Space pressed and let go on a button, then a click on another",
         buttons,
         {space},
         Then::click,
         [](const Controls& controls) {
             EXPECT_EQ(controls.typedIntoClicks, 1);
             EXPECT_EQ(controls.clickedClicks, 0);
         }},
        {"Tab, then letters: the letters go to the next field",
         fields(QLineEdit::Normal),
         {tab, xy[0], xy[1]},
         Then::nothing,
         [&text](const Controls& controls) {
             EXPECT_EQ(text(controls.typedInto), QString());
             EXPECT_EQ(text(controls.clicked), QStringLiteral("xy"));
         }},
        {"Space on a button that gives the keyboard to a field, then letters: typed in the field",
         opener,
         {space, xy[0], xy[1]},
         Then::nothing,
         [&text](const Controls& controls) { EXPECT_EQ(text(controls.clicked), QStringLiteral("xy")); }},
    };
    KeyRepeat::install();
    QApplication::clipboard()->setText(QStringLiteral("glpat-secret"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Controls controls;
        auto* column = new QVBoxLayout(&controls.top);
        row.make(controls);
        column->addWidget(controls.typedInto);
        column->addWidget(controls.clicked);
        controls.top.show();
        controls.top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&controls.top));
        controls.typedInto->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(controls.typedInto->hasFocus());
        test::AccessibilityBridgeDelivery bridge(kLateAnswerMs);
        quint64 time = 100;
        for (const Stroke& stroke : row.strokes) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                test::serverKeys(controls.top.windowHandle(), {type}, stroke.key, stroke.text, stroke.code,
                                 time, {}, stroke.modifiers);
                bridge.answerBy(time);
                QCoreApplication::sendPostedEvents();
                time += 5;
            }
        }
        if (row.then == Then::goAndClick)
            delete controls.typedInto;
        if (row.then != Then::nothing)
            controls.clicked->setFocus(Qt::MouseFocusReason);
        bridge.answerAll();
        row.check(controls);
    }
}

} // namespace key_repeat_test
} // namespace quillbrook
