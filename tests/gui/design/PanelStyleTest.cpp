// The application's style and the panel's palette, checked on drawn pixels: what a user sees
// must tell a disabled button, an unticked box and the chosen segment apart in both appearances.
#include "gui/design/PanelStyle.h"

#include "app/design/Palette.h"
#include "core/text/MarkLimit.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/NavigationList.h"
#include "gui/design/PageFrame.h"
#include "gui/design/Switch.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/media/MediaButton.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/IconButton.h"
#include "support/MarkedText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// `widget` drawn on the panel's palette in `appearance`.
QImage drawn(QWidget& widget, Appearance appearance, QSize size) {
    widget.setPalette(ViewColors::panelPalette(appearance));
    widget.setAutoFillBackground(true);
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int difference(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// How many pixels inside `area` differ clearly from `background`.
int marked(const QImage& image, QColor background, QRect area) {
    int count = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += difference(image.pixelColor(x, y), background) > 60 ? 1 : 0;
    return count;
}

// The mean colour of `area`.
QColor mean(const QImage& image, QRect area) {
    long red = 0, green = 0, blue = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++n) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
        }
    return QColor(static_cast<int>(red / n), static_cast<int>(green / n), static_cast<int>(blue / n));
}

TEST(PanelStyleTest, TheApplicationRunsOnThePanelStyle) {
    EXPECT_NE(qobject_cast<PanelStyle*>(QApplication::style()), nullptr);
    PanelStyle::install(); // a second call changes nothing
    EXPECT_NE(qobject_cast<PanelStyle*>(QApplication::style()), nullptr);
}

// The text of a disabled button is drawn dimmed: its brightest (dark) or darkest (light) pixel
// stays well short of an enabled button's.
TEST(PanelStyleTest, ADisabledButtonDrawsDimmed) {
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light}) {
        QPushButton enabled(QStringLiteral("Continue"));
        QPushButton disabled(QStringLiteral("Continue"));
        disabled.setEnabled(false);
        const QImage on = drawn(enabled, appearance, {120, 30});
        const QImage off = drawn(disabled, appearance, {120, 30});
        const QColor text = Palette::primary().resolve(appearance);
        const auto closest = [&](const QImage& image) {
            int best = 1000;
            for (int y = 8; y < 22; ++y)
                for (int x = 20; x < 100; ++x)
                    best = std::min(best, difference(image.pixelColor(x, y), text));
            return best;
        };
        EXPECT_LT(closest(on), 40) << "enabled text reaches the text colour";
        EXPECT_GT(closest(off), 120) << "disabled text stays dimmed";
    }
}

// An unticked box is outlined in both appearances; a ticked one is filled with the accent.
TEST(PanelStyleTest, ACheckboxShowsItsBox) {
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light}) {
        QCheckBox box;
        const QImage unticked = drawn(box, appearance, {24, 24});
        const QColor background = Palette::background().resolve(appearance);
        EXPECT_GT(marked(unticked, background, QRect(0, 0, 24, 24)), 20);
        box.setChecked(true);
        const QImage ticked = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator =
            box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).adjusted(3, 3, -3, -3);
        int closest = 1000;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y)
            for (int x = indicator.left(); x <= indicator.right(); ++x)
                closest = std::min(
                    closest, difference(ticked.pixelColor(x, y), Palette::accent().resolve(appearance)));
        EXPECT_LT(closest, 12);
    }
}

// A framed button asks for room between its title (and icon) and its frame on either side, and a
// short title keeps Fusion's least width; a flat button draws no frame and asks for no room.
TEST(PanelStyleTest, AFramedButtonKeepsRoomAroundItsTitle) {
    const int room = 2 * (PanelStyle::kButtonTitleRoom + 1);
    QPixmap dot(16, 16);
    dot.fill(Qt::black);
    struct Case {
        QString title;
        bool icon;
    };
    for (const Case& sample :
         {Case{QStringLiteral("OK"), false}, Case{QStringLiteral("Open overview"), false},
          Case{QStringLiteral("Guardar como nota"), false},
          Case{QStringLiteral("Verificar y conectar 2 proyectos"), false},
          Case{QStringLiteral("Save as &note"), true}}) {
        QPushButton framed(sample.title);
        QPushButton flat(sample.title);
        flat.setFlat(true);
        int content = QFontMetrics(framed.font()).size(Qt::TextShowMnemonic, sample.title).width();
        if (sample.icon) {
            framed.setIcon(QIcon(dot));
            flat.setIcon(QIcon(dot));
            content += framed.iconSize().width() + 4;
        }
        EXPECT_EQ(framed.sizeHint().width(), std::max(80, content + room)) << sample.title.toStdString();
        if (content + room > 80) {
            EXPECT_LT(flat.sizeHint().width(), content + room) << sample.title.toStdString();
        }
        if (!sample.icon) {
            EXPECT_EQ(PanelStyle::buttonWidthFor(QFontMetrics(framed.font()), sample.title), content + room);
        }
    }
}

// The chosen segment of a picker stands clearly apart from the others.
TEST(PanelStyleTest, TheChosenSegmentStandsOut) {
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light}) {
        SegmentedPicker picker(QStringLiteral("Theme"));
        picker.render({{ShownText::key("System"), "system", false},
                       {ShownText::key("Dark"), "dark", true},
                       {ShownText::key("Light"), "light", false}});
        const QImage image = drawn(picker, appearance, {240, 28});
        const auto fill = [&](int index) {
            const QRect segment = picker.segments()[static_cast<std::size_t>(index)]->geometry();
            // A strip beside the label, inside the frame.
            return mean(image, QRect(segment.left() + 4, segment.top() + 5, 6, segment.height() - 10));
        };
        EXPECT_GT(difference(fill(1), fill(0)), 60);
        EXPECT_GT(difference(fill(1), fill(2)), 60);
        EXPECT_LT(difference(fill(0), fill(2)), 10);
    }
}

// A page's scroll bar is thin, has no arrows and shows only while the content overflows.
// Menus and combo box lists are windows of their own: they take the palette of the panel they open
// from, dark on the dark panel, and follow it when the appearance changes.
TEST(PanelStyleTest, PopUpsTakeThePanelsPalette) {
    QWidget panel;
    panel.setPalette(ViewColors::panelPalette(Appearance::Dark));
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&panel);
    auto* combo = new QComboBox(&panel);
    combo->addItems({QStringLiteral("Plain text"), QStringLiteral("Markdown")});
    layout->addWidget(combo);
    panel.show();
    QCoreApplication::processEvents();
    auto* menu = new QMenu(&panel);
    menu->addAction(QStringLiteral("New project"));
    menu->ensurePolished();
    combo->showPopup();
    QCoreApplication::processEvents();
    QWidget* list = combo->view()->window();
    ASSERT_NE(list, &panel);
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light, Appearance::Dark}) {
        panel.setPalette(ViewColors::panelPalette(appearance));
        QCoreApplication::processEvents();
        const QColor window = ViewColors::panelPalette(appearance).color(QPalette::Window);
        const QColor text = ViewColors::panelPalette(appearance).color(QPalette::WindowText);
        EXPECT_EQ(menu->palette().color(QPalette::Window), window);
        EXPECT_EQ(menu->palette().color(QPalette::WindowText), text);
        EXPECT_EQ(list->palette().color(QPalette::Window), window);
        EXPECT_EQ(combo->view()->palette().color(QPalette::Text), text);
    }
    combo->hidePopup();
}

// Once the pointer presses, the focused control and Qt's own controls drop the ring the keyboard
// gave them, until the keyboard moves the focus again.
TEST(PanelStyleTest, ThePointerEndsTheKeyboardsRing) {
    KeyboardRing::follow();
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QCheckBox(QStringLiteral("First"), &window);
    auto* second = new QCheckBox(QStringLiteral("Second"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(first, &tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_TRUE(KeyboardFocus::shows(second));

    const QPointF point(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, point, window.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_FALSE(KeyboardFocus::shows(second));

    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(second, &backtab);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(KeyboardFocus::shows(first));
}

// The keyboard's ring comes back with the keyboard: to the control that opened a menu once a key
// chose in it, and wherever code hands the keyboard back as the keyboard had it (a form cancelled),
// whatever the pointer did before.
TEST(PanelStyleTest, TheRingComesBackWithTheKeyboard) {
    KeyboardRing::follow();
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&window);
    auto* opener = new QPushButton(QStringLiteral("Acme"), &window);
    auto* other = new QPushButton(QStringLiteral("Replace key\u2026"), &window);
    layout->addWidget(opener);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus(Qt::OtherFocusReason);
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(other, &backtab);
    ASSERT_TRUE(opener->hasFocus());
    ASSERT_TRUE(KeyboardFocus::shows(opener));

    QMenu menu(&window);
    QAction* choice = menu.addAction(QStringLiteral("Shop"));
    menu.popup(opener->mapToGlobal(QPoint(0, opener->height())));
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    menu.setActiveAction(choice);
    QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&menu, &choose);
    QCoreApplication::processEvents();
    ASSERT_FALSE(menu.isVisible());
    EXPECT_TRUE(opener->hasFocus());
    EXPECT_TRUE(KeyboardFocus::shows(opener)) << "back from the menu a key chose in";
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));

    // The pointer ends the ring; code handing the keyboard back as the keyboard's shows it again.
    const QPointF point(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, point, window.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    ASSERT_FALSE(KeyboardFocus::shows(opener));
    KeyboardHandOff::give(other, KeyboardHandOff::Brought::byKey);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(KeyboardFocus::shows(other));
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "Qt's own controls draw their ring";
    KeyboardHandOff::give(opener, KeyboardHandOff::Brought::byPointer);
    EXPECT_FALSE(KeyboardFocus::shows(opener)) << "as the pointer had it";
}

// What Return and Enter reach in the window below the button: the holder answers them as the
// setup or a form does.
class ReturnHolder : public QWidget {
public:
    int returns = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ++returns;
        else
            QWidget::keyPressEvent(event);
    }
};

// Return and Enter press a focused button of every kind the panel uses once, by the style alone:
// a default push button is not pressed again by Qt, nor a list's entry by its list. A disabled
// button is not pressed; a checkable one (a picker's segment, a switch) and a choice of a set are
// neither pressed nor toggled, and Return goes on to what holds them.
TEST(PanelStyleTest, ReturnAndEnterPressAFocusedButtonOnce) {
    struct Row {
        const char* kind;
        std::function<QAbstractButton*(QWidget*)> make;
        bool pressed;
    };
    const std::vector<Row> rows = {
        {"push button", [](QWidget* host) { return new QPushButton(QStringLiteral("Save"), host); }, true},
        {"default push button",
         [](QWidget* host) {
             auto* button = new QPushButton(QStringLiteral("Continue"), host);
             button->setDefault(true);
             button->setAutoDefault(true);
             return button;
         },
         true},
        {"header icon button", [](QWidget* host) { return new IconButton(host); }, true},
        {"attention button", [](QWidget* host) { return new AttentionButton(host); }, true},
        {"media button", [](QWidget* host) { return new MediaButton(host); }, true},
        {"list entry",
         [](QWidget* host) {
             return new ListEntry("doc.text", Palette::accent().resolve(Appearance::Dark), true, host);
         },
         true},
        {"navigation list entry",
         [](QWidget* host) {
             auto* entry = new QPushButton(QStringLiteral("General"), host);
             (new NavigationList(host, QStringLiteral("Settings")))->setEntries({entry});
             return entry;
         },
         true},
        {"picker segment",
         [](QWidget* host) {
             auto* segment = new QPushButton(QStringLiteral("Dark"), host);
             segment->setCheckable(true);
             return segment;
         },
         false},
        {"switch", [](QWidget* host) { return new Switch(QStringLiteral("Sounds"), false, host); }, false},
        {"choice of a set",
         [](QWidget* host) {
             auto* swatch = new QPushButton(QStringLiteral("Blue"), host);
             AccessibleControl::mark(swatch, QAccessible::RadioButton, {});
             return swatch;
         },
         false},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Row& row : rows)
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(row.kind) + ", " + key.name);
            ReturnHolder window;
            window.setAttribute(Qt::WA_DontShowOnScreen);
            auto* layout = new QVBoxLayout(&window);
            QAbstractButton* button = row.make(&window);
            button->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(button);
            int clicks = 0;
            QObject::connect(button, &QAbstractButton::clicked, &window, [&clicks] { ++clicks; });
            window.show();
            QApplication::setActiveWindow(&window);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            QTest::keyClick(button, key.key, key.modifiers);
            EXPECT_EQ(clicks, row.pressed ? 1 : 0);
            EXPECT_EQ(window.returns, row.pressed ? 0 : 1) << "what holds the button";
            // Held down, the key repeats: the button is pressed once all the same.
            if (row.pressed) {
                for (int repeat = 0; repeat < 3; ++repeat) {
                    QKeyEvent held(QEvent::KeyPress, key.key, key.modifiers, QString(), true);
                    QApplication::sendEvent(button, &held);
                }
                EXPECT_EQ(clicks, 1) << "pressed again by the key's repeats";
            }
            EXPECT_FALSE(button->isChecked());
            // Disabled, the same button takes no press.
            clicks = 0;
            button->setEnabled(false);
            QTest::keyClick(button, key.key, key.modifiers);
            EXPECT_EQ(clicks, 0) << "disabled";
        }
}

// Every line field of the panel keeps each character within the marks limit, whatever brings
// the text: typing on, a paste, a text set by its owner. A field with a rule of its own keeps it.
TEST(PanelStyleTest, ALineFieldKeepsTheMarksLimit) {
    const QString hostile = QString::fromStdString(test::withMarks(20'000));
    const QString bounded = QString::fromStdString(test::withMarks(MarkLimit::marksPerCharacter));
    QLineEdit field;
    field.show();
    field.setText(QStringLiteral("Caf\u00E9 ") + hostile);
    EXPECT_EQ(field.text(), QStringLiteral("Caf\u00E9 ") + bounded);
    field.clear();
    QApplication::clipboard()->setText(hostile);
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), bounded);
    // Marks pasted after a letter count with the marks it has.
    QApplication::clipboard()->setText(QString::fromStdString(test::withMarks(10, "")));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), bounded);
    EXPECT_EQ(field.cursorPosition(), bounded.size());
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.text(), bounded + QStringLiteral("x"));
    QApplication::clipboard()->clear();

    QLineEdit numbers;
    QIntValidator digits(0, 99);
    numbers.setValidator(&digits);
    numbers.show();
    EXPECT_EQ(numbers.validator(), &digits);
}

// Qt's line field brings the caret back one place past the text on a redo after a caret move,
// and the next key then pads the text with a space nobody typed: every line field of the panel
// keeps its caret within its text, so redo gives back exactly what was there.
TEST(PanelStyleTest, ALineFieldsRedoKeepsTheCaretWithinTheText) {
    // What the field held before `ab` was typed: nothing, or a text cleared first (the caret's
    // place then stays as the redo shortens the text).
    for (const QString& before : {QString(), QStringLiteral("abZ")}) {
        SCOPED_TRACE(before.toStdString());
        QLineEdit field;
        field.show();
        field.setFocus();
        if (!before.isEmpty()) {
            QTest::keyClicks(&field, before);
            field.selectAll();
            QTest::keyClick(&field, Qt::Key_Backspace);
        }
        QTest::keyClicks(&field, "ab");
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClick(&field, Qt::Key_Right);
        QTest::keyClicks(&field, "cd");
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(field.text(), QStringLiteral("ab"));
        EXPECT_EQ(field.cursorPosition(), 2);
        QTest::keyClicks(&field, "Z");
        EXPECT_EQ(field.text(), QStringLiteral("abZ"));
    }
}

TEST(PanelStyleTest, ScrollBarsAreThinAndShowOnlyWhenNeeded) {
    const auto frameOf = [](int contentHeight) {
        auto frame = std::make_unique<PageFrame>();
        auto* content = new QWidget;
        content->setFixedHeight(contentHeight);
        frame->setContent(content);
        drawn(*frame, Appearance::Dark, {300, 200});
        QCoreApplication::processEvents();
        return frame;
    };
    EXPECT_FALSE(frameOf(100)->verticalScrollBar()->isVisible());
    const auto frame = frameOf(600);
    QScrollBar& bar = *frame->verticalScrollBar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.width(), PanelStyle::kScrollBarExtent);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = bar.value();
    option.rect = bar.rect();
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).isEmpty());
    const QRect slider =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(slider.top(), 0);
    EXPECT_GT(slider.height(), 24);
    EXPECT_LT(slider.height(), bar.height());
}

} // namespace
} // namespace quillbrook
