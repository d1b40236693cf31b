// Where the keyboard goes when a control that holds it is disabled while its work runs, and where
// it is once the control is enabled again: back on the control where it only waited on a line
// that cannot act, kept where the user or the holder took it otherwise, and never on a widget
// that is gone or hidden.

#include "gui/design/keyboard/FocusHandOff.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace quillbrook {
namespace focus_hand_off_test {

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
    QPushButton* control = new QPushButton(QStringLiteral("Refresh"));
    QPointer<QLabel> status = new QLabel(QStringLiteral("Manual refresh"));
    QLineEdit* field = new QLineEdit;
    QPushButton* next = new QPushButton(QStringLiteral("Connection…"));
};

TEST(FocusHandOffTest, TheKeyboardWaitsWhereTheOutcomeShowsAndComesBackOnlyFromALine) {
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
            KeyboardRing::giveFromKeyboard(w.control);
        else
            QTest::mouseClick(w.control, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w.control);
        ASSERT_EQ(KeyboardFocus::shows(w.control), c.fromKeyboard);

        FocusHandOff::setEnabled(w.control, false, holder);
        EXPECT_EQ(QApplication::focusWidget(), holder) << "Qt's own choice took it";
        if (c.meanwhile)
            c.meanwhile(w);
        FocusHandOff::setEnabled(w.control, true, w.status);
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
        FocusHandOff::setEnabled(w.control, false, still);
        FocusHandOff::setEnabled(w.control, true, still);
        if (before != w.control) {
            EXPECT_EQ(QApplication::focusWidget(), before);
        }
    }
}

} // namespace focus_hand_off_test
} // namespace quillbrook
