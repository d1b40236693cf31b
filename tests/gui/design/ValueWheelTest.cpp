// The wheel over a value control in a scrolling pane: it scrolls the pane and leaves the value (and
// the keyboard) where they were, unless the control holds the keyboard, when it changes the value.
#include "gui/design/ValueWheel.h"

#include "support/PointerEvents.h"
#include "support/ScrollFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace value_wheel_test {

// A recipe for one control under test. `value` casts to the class that `make` builds without
// checking, so the two must be changed together.
struct Kind {
    const char* name;
    std::function<QWidget*()> make;
    // The value the control shows, as text.
    std::function<QString(QWidget*)> value;
};

QComboBox* combo(bool editable) {
    auto* box = new QComboBox;
    box->setEditable(editable);
    for (const char* entry : {"Plain text", "JavaScript", "Python", "Rust", "Shell"})
        box->addItem(QString::fromUtf8(entry));
    // Starts on "Python", with entries on both sides, so a wheel step in either direction changes
    // the text.
    box->setCurrentIndex(2);
    return box;
}

// The list is built once and holds only functions; each call of `make` gives a fresh widget, so no
// case inherits a value from another.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"combo box", [] { return combo(false); },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
        {"editable combo box", [] { return combo(true); },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
        {"slider",
         [] {
             auto* slider = new QSlider(Qt::Horizontal);
             slider->setRange(0, 100);
             slider->setValue(50);
             return slider;
         },
         [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); }},
        {"spin box",
         [] {
             auto* box = new QSpinBox;
             box->setRange(1, 180);
             box->setValue(45);
             return box;
         },
         [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
        {"decimal spin box",
         [] {
             auto* box = new QDoubleSpinBox;
             box->setRange(0, 1);
             // With Qt's default step of 1.0, one step from 0.5 would already run into an end of
             // the 0 to 1 range.
             box->setSingleStep(0.1);
             box->setValue(0.5);
             return box;
         },
         [](QWidget* w) { return QString::number(static_cast<QDoubleSpinBox*>(w)->value()); }},
        {"time picker",
         [] {
             // The value is compared as a full time, such as 22:00:00, whatever the display format
             // shows.
             auto* edit = new QTimeEdit(QTime(22, 0));
             edit->setDisplayFormat(QStringLiteral("HH:mm"));
             return edit;
         },
         [](QWidget* w) { return static_cast<QTimeEdit*>(w)->time().toString(); }},
    };
    return all;
}

// A pane taller than its view: a field at its top, the control in its middle.
struct Pane {
    // Owns the whole pane: once the layout and setWidget have parented them, `field` and `control`
    // are deleted with the area, so the raw pointers must not outlive it or be deleted separately.
    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QLineEdit* field = new QLineEdit;
    QWidget* control = nullptr;

    explicit Pane(QWidget* value) : control(value) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addWidget(field);
        column->addWidget(test::block(300));
        column->addWidget(control);
        column->addWidget(test::block(600));
        area->setWidgetResizable(true);
        area->setWidget(content);
        area->resize(320, 240);
        area->show();
        // A widget has the keyboard focus only in the active window; without this the tests'
        // hasFocus checks could fail.
        QApplication::setActiveWindow(area.get());
        test::settleLayouts();
        // The bar clamps to its range, which follows from the laid-out content, so the layouts
        // must settle first; on an empty range 250 would become 0.
        area->verticalScrollBar()->setValue(250);
        test::settleLayouts();
    }
    int scrolled() const { return area->verticalScrollBar()->value(); }
};

TEST(ValueWheelTest, TheWheelChangesAValueOnlyWhereTheKeyboardIs) {
    // Each kind runs twice in a pane of its own, once with the focus on the text field and once on
    // the control.
    for (const Kind& kind : kinds())
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) +
                         (held ? ", holding the keyboard" : ", the keyboard elsewhere"));
            Pane pane(kind.make());
            ASSERT_TRUE(ValueWheel::isValueControl(pane.control));
            QWidget* holder = held ? pane.control : static_cast<QWidget*>(pane.field);
            holder->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(holder->hasFocus());
            // Both baselines are read after the focus has moved, so anything the landing itself
            // shifts is not put down to the wheel.
            const QString before = kind.value(pane.control);
            const int scrolled = pane.scrolled();

            test::wheelOver(pane.control, pane.control->rect().center());
            test::settleLayouts();

            if (held) {
                // Only a difference is required, as the direction and size of a step vary with the
                // control.
                EXPECT_NE(kind.value(pane.control), before) << "the value follows the wheel";
                EXPECT_EQ(pane.scrolled(), scrolled) << "the pane stays";
            } else {
                EXPECT_EQ(kind.value(pane.control), before) << "the value stays";
                EXPECT_GT(pane.scrolled(), scrolled) << "the pane scrolls";
            }
            // Qt's spin boxes accept focus from the wheel by default, so a turn over one could
            // otherwise pull the keyboard out of the field.
            EXPECT_TRUE(holder->hasFocus()) << "the keyboard stays where it was";
        }
}

// Over anything else the wheel scrolls as before, and a scroll bar is no value control.
TEST(ValueWheelTest, OtherPartsOfAPaneScrollAsBefore) {
    Pane pane(combo(false));
    pane.field->setFocus(Qt::TabFocusReason);
    const int scrolled = pane.scrolled();
    QWidget* content = pane.area->widget();
    // The point is in the content's coordinates, which move with the scrolling: with the pane at
    // 250 it is y 450, 200 px down a view about 240 px high.
    test::wheelOver(content, QPoint(20, scrolled + 200));
    EXPECT_GT(pane.scrolled(), scrolled);
    // QScrollBar and QSlider share the base QAbstractSlider, so a test for that class alone would
    // wrongly count the bar as a value control.
    EXPECT_FALSE(ValueWheel::isValueControl(pane.area->verticalScrollBar()));
    EXPECT_FALSE(ValueWheel::isValueControl(pane.field));
}

} // namespace value_wheel_test
} // namespace quillbrook
