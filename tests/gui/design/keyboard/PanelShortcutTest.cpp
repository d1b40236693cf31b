// A shortcut held down acts once: its key's repeats do nothing, and reach no control either; the
// next press acts again.
#include "gui/design/keyboard/PanelShortcut.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace panel_shortcut_test {

// Each row gets a fresh window with a line edit above a button, and one shortcut registered on
// that window. Synthetic key events go to whichever control holds the focus, first as one long
// hold and then as a separate click. Two counters and the field's text show whether the shortcut,
// the button or the field took them.
TEST(PanelShortcutTest, AHeldShortcutActsOncePerPress) {
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Qt::ShortcutContext context;
        // The control holding the keyboard while the key is held.
        bool field;
    } rows[] = {
        {"Ctrl+N in the window, the keyboard in a field", Qt::Key_N, Qt::ControlModifier, Qt::WindowShortcut,
         true},
        {"Space on a page, the keyboard on a button", Qt::Key_Space, Qt::NoModifier,
         Qt::WidgetWithChildrenShortcut, false},
        {"Escape in the window", Qt::Key_Escape, Qt::NoModifier, Qt::WindowShortcut, true},
        {"Ctrl and a number in the window", Qt::Key_2, Qt::ControlModifier, Qt::WindowShortcut, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        auto* button = new QPushButton(QStringLiteral("Reset"));
        int pressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
        column->addWidget(field);
        column->addWidget(button);
        int acted = 0;
        PanelShortcut::add(QKeySequence(row.key | row.modifiers), &window, row.context,
                           [&acted] { ++acted; });
        window.show();
        QApplication::setActiveWindow(&window);
        // The two branches are unrelated pointer types, so one is cast to their common base for
        // the conditional to compile.
        QWidget* holder = row.field ? static_cast<QWidget*>(field) : button;
        // Focus is only reported in an active window, so this comes after showing and activating
        // it.
        holder->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(holder->hasFocus());

        // Held: the press, then the repeats past the delay, then the release.
        QTest::simulateEvent(holder, true, row.key, row.modifiers, QString(), false);
        // The last argument marks these presses as auto-repeats; if each one acted, the count
        // would end at 11, not 1.
        for (int repeat = 0; repeat < 10; ++repeat)
            QTest::simulateEvent(holder, true, row.key, row.modifiers, QString(), true);
        QTest::simulateEvent(holder, false, row.key, row.modifiers, QString(), false);
        EXPECT_EQ(acted, 1);
        // A button clicks when Space is released, so this count is read after the release.
        EXPECT_EQ(pressed, 0) << "no repeat went on to the button";
        EXPECT_TRUE(field->text().isEmpty()) << "no repeat went on to the field";

        QTest::keyClick(holder, row.key, row.modifiers);
        EXPECT_EQ(acted, 2) << "the next press acts";
    }
}

} // namespace panel_shortcut_test
} // namespace quillbrook
