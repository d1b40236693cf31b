// Where the keyboard goes when a control that holds it is disabled while its work runs, and where
// it is once the control is enabled again: back on the control where it only waited on a line
// that cannot act, kept where the user or the holder took it otherwise, and never on a widget
// that is gone or hidden.

#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace quillbrook {
namespace keyboard_hand_off_test {

// A window with the control that acts, a status line, a field and a button after them (Qt's own
// choice for the keyboard of a disabled control).
struct Window {
    Window() {
        auto* column = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(control), static_cast<QWidget*>(status),
                                static_cast<QWidget*>(field), static_cast<QWidget*>(next)})
            column->addWidget(widget);
        window.show();
        QApplication::setActiveWindow(&window);
        KeyboardRing::follow();
    }
    QWidget window;
    QPointer<QPushButton> control = new QPushButton(QStringLiteral("Refresh"));
    QPointer<QLabel> status = new QLabel(QStringLiteral("Manual refresh"));
    QLineEdit* field = new QLineEdit;
    QPushButton* next = new QPushButton(QStringLiteral("Connection…"));
};

TEST(KeyboardHandOffTest, TheKeyboardWaitsWhereTheOutcomeShowsAndComesBackOnlyFromALine) {
    enum class Holder { status, field };
    struct Case {
        const char* name;
        Holder holder;
        bool fromKeyboard;
        // What happens while the control is disabled.
        std::function<void(Window&)> meanwhile;
        // The widget with the keyboard once the control is enabled again.
        std::function<QWidget*(Window&)> after;
    };
    const auto control = [](Window& w) -> QWidget* { return w.control; };
    const std::vector<Case> cases{
        {"a line held it: back on the control, its ring shown", Holder::status, true, nullptr, control},
        {"brought by the pointer: back without a ring", Holder::status, false, nullptr, control},
        {"a field held it: it stays in the field", Holder::field, true, nullptr,
         [](Window& w) -> QWidget* { return w.field; }},
        {"moved by the user meanwhile: it stays", Holder::status, true,
         [](Window& w) { w.next->setFocus(Qt::TabFocusReason); },
         [](Window& w) -> QWidget* { return w.next; }},
        {"the line gone meanwhile: nothing is given to what is gone", Holder::status, true,
         [](Window& w) { delete w.status.data(); },
         [](Window&) -> QWidget* { return QApplication::focusWidget(); }},
        {"the control hidden meanwhile: not given to a hidden control", Holder::status, true,
         [](Window& w) { w.control->hide(); }, [](Window& w) -> QWidget* { return w.status; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        QWidget* holder = c.holder == Holder::status ? static_cast<QWidget*>(w.status) : w.field;
        if (c.fromKeyboard)
            KeyboardHandOff::give(w.control, KeyboardHandOff::Brought::byKey);
        else
            QTest::mouseClick(w.control, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w.control);
        ASSERT_EQ(KeyboardFocus::shows(w.control), c.fromKeyboard);

        KeyboardHandOff::setEnabled(w.control, false, holder);
        EXPECT_EQ(QApplication::focusWidget(), holder) << "Qt's own choice took it";
        if (c.meanwhile)
            c.meanwhile(w);
        KeyboardHandOff::setEnabled(w.control, true, w.status);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, c.after(w));
        if (focused == w.control) {
            EXPECT_EQ(KeyboardFocus::shows(w.control), c.fromKeyboard);
        }
        if (focused != nullptr) {
            EXPECT_TRUE(focused->isVisible());
        }
        // Enabled again without having held the keyboard: nothing moves.
        QWidget* before = QApplication::focusWidget();
        QWidget* still = c.holder == Holder::status ? static_cast<QWidget*>(w.status) : w.field;
        KeyboardHandOff::setEnabled(w.control, false, still);
        KeyboardHandOff::setEnabled(w.control, true, still);
        if (before != w.control) {
            EXPECT_EQ(QApplication::focusWidget(), before);
        }
    }
}

// Where `KeyboardHandOff::give` sends the keyboard after an action, in a window with the control
// that acted, its successor, and a field that had the keyboard before.
TEST(KeyboardHandOffTest, TheKeyboardGoesToTheControlThatCanActElseItsSuccessorElseNowhere) {
    using Brought = KeyboardHandOff::Brought;
    enum class Lands { control, successor, staysOnField };
    struct Case {
        const char* name;
        Brought brought;
        // Done to the window before the hand-off.
        std::function<void(Window&)> before;
        bool successorGiven;
        Lands lands;
        // Done after the hand-off, before the landing is checked (the control's run ends).
        std::function<void(Window&)> after = nullptr;
    };
    const std::vector<Case> cases{
        {"the control can act: it keeps the keyboard, its ring shown", Brought::byKey, nullptr, true,
         Lands::control},
        {"clicked: the control keeps it, no ring", Brought::byPointer, nullptr, true, Lands::control},
        {"the control hidden: its successor, ring shown", Brought::byKey,
         [](Window& w) { w.control->hide(); }, true, Lands::successor},
        {"the control gone: its successor", Brought::byKey, [](Window& w) { delete w.control.data(); }, true,
         Lands::successor},
        {"the control gone after a click: its successor, no ring", Brought::byPointer,
         [](Window& w) { delete w.control.data(); }, true, Lands::successor},
        {"the control gone, no successor: nothing moves", Brought::byKey,
         [](Window& w) { delete w.control.data(); }, false, Lands::staysOnField},
        {"the control hidden, its successor hidden too: nothing moves, not Qt's next control", Brought::byKey,
         [](Window& w) {
             w.control->hide();
             w.next->hide();
         },
         true, Lands::staysOnField},
        {"the control busy: nothing moves while it runs", Brought::byKey,
         [](Window& w) { w.control->setEnabled(false); }, true, Lands::staysOnField},
        {"the control busy: back on it, ring shown, as its run ends", Brought::byKey,
         [](Window& w) { w.control->setEnabled(false); }, true, Lands::control,
         [](Window& w) { w.control->setEnabled(true); }},
        {"the control busy and the user moved on meanwhile: it stays where they put it", Brought::byKey,
         [](Window& w) { w.control->setEnabled(false); }, true, Lands::successor,
         [](Window& w) {
             w.next->setFocus(Qt::TabFocusReason);
             w.control->setEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        KeyboardHandOff::give(w.field, Brought::byPointer);
        ASSERT_EQ(QApplication::focusWidget(), w.field);
        if (c.before)
            c.before(w);
        // A key or a click brought the action.
        KeyboardRing::follow();
        KeyboardHandOff::give(w.control, c.brought, c.successorGiven ? w.next : nullptr);
        if (c.after)
            c.after(w);
        QWidget* expected = c.lands == Lands::control     ? static_cast<QWidget*>(w.control)
                            : c.lands == Lands::successor ? static_cast<QWidget*>(w.next)
                                                          : static_cast<QWidget*>(w.field);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        if (c.lands != Lands::staysOnField) {
            EXPECT_EQ(KeyboardFocus::shows(expected), c.brought == Brought::byKey);
        }
    }
}

TEST(KeyboardHandOffTest, AnInactiveWindowOnlyRemembersAndTheRingComesWithIt) {
    Window w;
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(w.window.isActiveWindow());
    KeyboardHandOff::give(w.next, KeyboardHandOff::Brought::byKey);
    EXPECT_NE(QApplication::focusWidget(), w.next) << "the hand-off took the focus from the active window";
    EXPECT_EQ(w.window.focusWidget(), w.next) << "the window does not remember where the keyboard goes";
    QApplication::setActiveWindow(&w.window);
    EXPECT_EQ(QApplication::focusWidget(), w.next);
    EXPECT_TRUE(KeyboardFocus::shows(w.next));
}

// A verification's form in a short scroll area: the key field, Verify, a second field, the line
// that explains, and, far below, where the outcome shows (it cannot show beside the fields).
struct Form {
    Form() {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (QWidget* widget : {static_cast<QWidget*>(key), static_cast<QWidget*>(verify),
                                static_cast<QWidget*>(scope), static_cast<QWidget*>(explanation)})
            column->addWidget(widget);
        column->addSpacing(600);
        column->addWidget(outcome);
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setWidget(content);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(240, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        KeyboardRing::follow();
    }
    QWidget window;
    QLineEdit* key = new QLineEdit;
    QPushButton* verify = new QPushButton(QStringLiteral("Verify"));
    QLineEdit* scope = new QLineEdit;
    QLabel* explanation = new QLabel(QStringLiteral("Verification checks the key."));
    QPushButton* outcome = new QPushButton(QStringLiteral("Checklist"));
};

TEST(KeyboardHandOffTest, AVerificationsOutcomeTakesTheKeyboardOnlyWhereTheRunLeftIt) {
    enum class At { nowhere, key, verify, scope, outcome };
    const auto widget = [](Form& f, At at) -> QWidget* {
        switch (at) {
        case At::key:
            return f.key;
        case At::verify:
            return f.verify;
        case At::scope:
            return f.scope;
        case At::outcome:
            return f.outcome;
        case At::nowhere:
            break;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        // Where the keyboard is as the run starts, where the user takes it while the run goes on,
        // and where it is once the outcome showed.
        At start;
        At movedTo;
        At lands;
    };
    const std::vector<Case> cases{
        {"Return in the key field, left there: the outcome takes it", At::key, At::nowhere, At::outcome},
        {"Return in the key field, the user moved to the next field: it stays there", At::key, At::scope,
         At::scope},
        {"Space on Verify, back on it as the run ends: it stays on Verify, which can act again", At::verify,
         At::nowhere, At::verify},
        {"Space on Verify, the user moved to the key field: it stays there", At::verify, At::key, At::key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        QTest::qWait(20);
        KeyboardHandOff::give(widget(f, c.start), KeyboardHandOff::Brought::byKey);
        ASSERT_EQ(QApplication::focusWidget(), widget(f, c.start));

        KeyboardHandOff::setEnabled(f.verify, false, f.explanation);
        if (QWidget* moved = widget(f, c.movedTo))
            moved->setFocus(Qt::TabFocusReason);
        // The render that ends the run reveals its outcome, then enables Verify again.
        InView::reveal(f.outcome, InView::Keyboard::followsFeedback);
        KeyboardHandOff::setEnabled(f.verify, true, f.explanation);
        QTest::qWait(50);
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, widget(f, c.lands))
            << "the keyboard is on " << (focused ? focused->metaObject()->className() : "nothing");
    }
}

} // namespace keyboard_hand_off_test
} // namespace quillbrook
