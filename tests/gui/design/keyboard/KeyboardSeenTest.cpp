// The keyboard is seen: every kind of control the panel has paints differently while it holds the
// keyboard a Tab brought than without it, in both appearances.
#include "app/design/AccentChoice.h"
#include "app/design/Palette.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/NavigationList.h"
#include "gui/design/Switch.h"
#include "gui/design/SymbolView.h"
#include "gui/design/TileRow.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/media/MediaButton.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/category/ProviderTab.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/IconButton.h"
#include "support/Gallery.h"
#include "support/KeyboardMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillbrook {
namespace keyboard_seen_test {

// A control built inside `host`, the one that takes the keyboard.
using Build = std::function<QWidget*(QWidget& host)>;

struct Kind {
    const char* name;
    Build build;
};

QPushButton* pushButton(QWidget& host, const QString& title, bool flat, bool isDefault) {
    auto* button = new QPushButton(title, &host);
    button->setFlat(flat);
    button->setDefault(isDefault);
    return button;
}

// A row's remove button: flat, a symbol laid inside it.
QWidget* rowButton(QWidget& host) {
    auto* button = new QPushButton(&host);
    button->setFlat(true);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->addWidget(new SymbolView("xmark", 9, Palette::secondary()));
    button->setFixedSize(18, 18);
    return button;
}

QWidget* chosenSegment(QWidget& host) {
    auto* picker = new SegmentedPicker(QStringLiteral("Theme"), &host);
    picker->render({{ShownText::key("System"), "system", false},
                    {ShownText::key("Light"), "light", true},
                    {ShownText::key("Dark"), "dark", false}});
    return picker->segments()[1];
}

QWidget* swatch(QWidget& host, bool chosen) {
    auto* swatch = new AccentSwatch(AccentChoice::blue, &host);
    swatch->render(
        {.choice = AccentChoice::blue, .value = "blue", .title = TextKey("Blue"), .selected = chosen});
    return swatch;
}

QWidget* aSwitch(QWidget& host, bool on) {
    return new Switch(QStringLiteral("Tab names"), on, &host);
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"push button", [](QWidget& host) { return pushButton(host, QStringLiteral("Save"), false, false); }},
        {"flat button", [](QWidget& host) { return pushButton(host, QStringLiteral("Reset"), true, false); }},
        {"default button",
         [](QWidget& host) { return pushButton(host, QStringLiteral("Start"), false, true); }},
        {"row button ×", rowButton},
        {"chosen segment of a picker", chosenSegment},
        {"chosen accent swatch", [](QWidget& host) { return swatch(host, true); }},
        {"accent swatch", [](QWidget& host) { return swatch(host, false); }},
        {"switch off", [](QWidget& host) { return aSwitch(host, false); }},
        {"switch on", [](QWidget& host) { return aSwitch(host, true); }},
        {"check box", [](QWidget& host) { return new QCheckBox(QStringLiteral("Focus card"), &host); }},
        {"ticked check box",
         [](QWidget& host) {
             auto* box = new QCheckBox(QStringLiteral("Focus card"), &host);
             box->setChecked(true);
             return box;
         }},
        {"provider tab in view",
         [](QWidget& host) {
             auto* tab = new ProviderTab(Brand::vercel, QStringLiteral("Vercel"), &host);
             tab->setCurrent(true);
             return tab;
         }},
        {"provider tab",
         [](QWidget& host) { return new ProviderTab(Brand::github, QStringLiteral("GitHub"), &host); }},
        {"list entry",
         [](QWidget& host) {
             auto* entry =
                 new ListEntry("doc.text", Palette::accent().resolve(Appearance::Dark), true, &host);
             entry->setTexts(QStringLiteral("Release checklist"), QStringLiteral("Edited today"));
             entry->setSelected(true);
             return entry;
         }},
        {"tile row",
         [](QWidget& host) {
             return new TileRow(
                 {.icon = "checkmark", .title = QStringLiteral("main"), .localized = false}, [] {}, nullptr,
                 &host);
         }},
        {"settings sidebar entry",
         [](QWidget& host) {
             auto* entry = new SettingsSidebarItem({.pane = SettingsPane::appearance,
                                                    .title = TextKey("Appearance"),
                                                    .symbol = "paintpalette",
                                                    .tint = QColor(Qt::magenta),
                                                    .selected = true},
                                                   &host);
             // As the settings sidebar holds it: the entry of a navigation list.
             auto* list = new NavigationList(&host, QStringLiteral("Settings"));
             list->setEntries({entry});
             list->setChosen(entry);
             return entry;
         }},
        {"icon button",
         [](QWidget& host) {
             auto* button = new IconButton(&host);
             button->set("xmark", QStringLiteral("Close find"), false);
             return button;
         }},
        {"media button",
         [](QWidget& host) {
             auto* button = new MediaButton(&host);
             button->set(MediaButton::Symbol::play, 11, QStringLiteral("Play"));
             // Its strip places it by hand.
             button->setFixedSize(24, 24);
             return button;
         }},
        // A field of a form (a project name, a token): an editor without a frame in its well.
        {"text field in a well",
         [](QWidget& host) {
             return (new ValidatedField(QStringLiteral("Project name"), QStringLiteral("my-saas"), false,
                                        &host))
                 ->editor();
         }},
        {"key field in a well",
         [](QWidget& host) {
             return (new ValidatedField(QStringLiteral("Access token"), QStringLiteral("Vercel token"), true,
                                        &host))
                 ->editor();
         }},
        // A search field: framed by the style.
        {"framed text field", [](QWidget& host) { return new QLineEdit(&host); }},
        // A title typed in place: no frame, no well.
        {"frameless text field",
         [](QWidget& host) {
             auto* title = new QLineEdit(QStringLiteral("Release checklist"), &host);
             title->setFrame(false);
             title->setTextMargins(8, 5, 8, 5);
             return title;
         }},
        // A note's text: an editor with no frame of its own, in the note's frame.
        {"note editor",
         [](QWidget& host) {
             static RichTextHost text;
             auto* frame = new NoteEditorFrame(text, QStringLiteral("Note"), &host);
             frame->setFixedSize(200, 40);
             return &frame->editor();
         }},
        // The outcome of a verification, a Tab stop of its own.
        {"verification checklist",
         [](QWidget& host) {
             auto* checklist = new ChecklistView(&host);
             checklist->setChecks({{"repository", "Repository access", std::string("Not found."),
                                    ConnectionCheck::State::failed}});
             return checklist;
         }},
        {"menu picker",
         [](QWidget& host) {
             auto* picker = new MenuPicker(QStringLiteral("Display"), &host);
             picker->render({{ShownText::plain("Built-in display"), "builtin", true}});
             return picker;
         }},
    };
    return all;
}

// A window in the panel's palette holding one control beside a plain button, shown and active.
struct Stage {
    explicit Stage(Appearance appearance) {
        window.setPalette(ViewColors::panelPalette(appearance));
        window.setAutoFillBackground(true);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        layout = new QHBoxLayout(&window);
        layout->setContentsMargins(12, 12, 12, 12);
    }
    QWidget* place(const Build& build) {
        QWidget* control = build(window);
        // The control, or what holds it (a picker for its segment).
        QWidget* part = control;
        while (part->parentWidget() != &window)
            part = part->parentWidget();
        layout->addWidget(part);
        layout->addStretch(1);
        window.resize(320, 64);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        return control;
    }
    QWidget window;
    QHBoxLayout* layout;
};

TEST(KeyboardSeenTest, EveryKindOfControlShowsTheKeyboard) {
    KeyboardRing::follow();
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark})
        for (const Kind& kind : kinds()) {
            Stage stage(appearance);
            QWidget* control = stage.place(kind.build);
            const bool seen = test::keyboardSeenOn(*control);
            EXPECT_TRUE(control->hasFocus()) << kind.name;
            // For people to look at: each control holding the keyboard.
            QString name =
                QString::fromUtf8(kind.name) + (appearance == Appearance::Dark ? "-dark" : "-light");
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z-]+")), QStringLiteral("-"));
            stage.window.grab().save(test::Gallery::directory(QStringLiteral("keyboard")) + QLatin1Char('/') +
                                     name + QStringLiteral(".png"));
            EXPECT_TRUE(seen) << kind.name << (appearance == Appearance::Dark ? " (dark)" : " (light)");
        }
}

// The window left for another and made active again: whatever kind of control the keyboard was on,
// its ring comes back with the window, as it went. The other window is another program's (nothing
// in it takes the focus) or a dialog of the application's own (a file dialog), whose field takes the
// keyboard until it closes.
TEST(KeyboardSeenTest, TheRingComesBackWithTheWindow) {
    KeyboardRing::follow();
    for (const bool dialogOfOurOwn : {false, true}) {
        for (const Kind& kind : kinds()) {
            const std::string where =
                std::string(kind.name) +
                (dialogOfOurOwn ? ", back from a dialog" : ", back from another window");
            Stage stage(Appearance::Light);
            QWidget* control = stage.place(kind.build);
            control->clearFocus();
            QCoreApplication::processEvents();
            const test::KeyboardLook without = test::lookOf(control);
            test::focusAsByTab(*control);
            ASSERT_TRUE(test::differ(test::lookOf(control), without)) << where << ": no ring after Tab";
            {
                QWidget other;
                other.setAttribute(Qt::WA_DontShowOnScreen);
                auto* field = dialogOfOurOwn ? new QLineEdit(&other) : nullptr;
                other.show();
                QApplication::setActiveWindow(&other);
                if (field != nullptr)
                    field->setFocus(Qt::ActiveWindowFocusReason);
                QCoreApplication::processEvents();
                ASSERT_FALSE(control->hasFocus()) << where;
            }
            QApplication::setActiveWindow(&stage.window);
            QCoreApplication::processEvents();
            ASSERT_TRUE(control->hasFocus()) << where;
            EXPECT_TRUE(test::differ(test::lookOf(control), without))
                << where << ": the ring did not come back";
        }
    }
}

// The keyboard's ring is not a default button's mark: a button holding the keyboard beside a default
// one without it (the confirmation's erase button beside "Cancel") looks unlike it.
TEST(KeyboardSeenTest, TheRingIsNotTheDefaultButtonsMark) {
    KeyboardRing::follow();
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        Stage stage(appearance);
        QWidget* focused = stage.place(
            [](QWidget& host) { return pushButton(host, QStringLiteral("Erase"), false, false); });
        auto* byDefault = pushButton(stage.window, QStringLiteral("Erase"), false, true);
        stage.layout->insertWidget(0, byDefault);
        QCoreApplication::processEvents();
        test::focusAsByTab(*focused);
        ASSERT_EQ(focused->size(), byDefault->size());
        EXPECT_GE(test::pixelsApart(test::paintOf(*focused), test::paintOf(*byDefault)), test::kSeenPixels)
            << (appearance == Appearance::Dark ? "dark" : "light");
    }
}

} // namespace keyboard_seen_test
} // namespace quillbrook
