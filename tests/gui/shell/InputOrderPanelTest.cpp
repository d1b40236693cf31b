// In the real panel, letters typed just before a click, a shortcut, a page switch or Quit are
// stored in the control they were typed into, all of them and nowhere else, whoever hands the keys
// on: the window system, or Qt's accessibility bridge while a screen reader listens, answering at
// once or late (past the bridge's time-out of 0.1 s it sends every copy it holds). The panel is
// the application's own (`AppDelegate` over the real model); the keys, clicks and shortcuts come as
// the window system hands them to the panel's window, with the server's times.
#include "app/model/ModelFacets.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/keyboard/InputOrder.h"
#include "gui/navigation/TabStrip.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/setup/SetupFlow.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"
#include "gui/shell/AppDelegate.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/KeyDelivery.h"
#include "support/ModelHarness.h"
#include "support/PointerEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace input_order_panel_test {

// The last letter is doubled, so a repeat lost or merged on the way leaves "beta" and a letter
// sent twice makes the word longer; either fails the comparison.
constexpr const char* kWord = "betaa";

// How the keys reach the panel: from the window system, or through the bridge with the screen
// reader answering after so long.
struct Delivery {
    // Used in the trace of a failing row.
    const char* name;
    // False leaves the row without a bridge object, and the keys then go straight to the window.
    bool bridge;
    // Milliseconds on the same scale as the server's times; without a bridge nothing reads it.
    quint64 answersAfterMs;
};
// The delays lie on both sides of the bridge's time-out: 0 is well within it, 100 ms is exactly at
// it, and 300 and 500 ms are past it, where held copies are sent without waiting for the answer.
const std::vector<Delivery> kDeliveries = {{"the window system", false, 0},
                                           {"a screen reader answering at once", true, 0},
                                           {"a screen reader answering after 0.1 s", true, 100},
                                           {"a screen reader answering after 0.3 s", true, 300},
                                           {"a screen reader answering after 0.5 s", true, 500}};

// Finds the first visible descendant of type T that also passes `matches`, if one is given. A
// widget on a hidden page is not visible, so the search sees the page on screen only; `root`
// itself is not looked at.
template <typename T> T* shown(const QWidget& root, const std::function<bool(T*)>& matches = {}) {
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* widget = dynamic_cast<T*>(child);
            widget && widget->isVisible() && (!matches || matches(widget)))
            return widget;
    // Null means "not on screen now", which the callers check before they use the result.
    return nullptr;
}

// The application over a project with two notes and a scratchpad, its panel open.
class Application {
public:
    // The callbacks capture `this`, so the object must stay at its address; the test holds it
    // through a pointer.
    Application() {
        AppDelegate::Environment environment;
        environment.makeModel = [this] {
            harness.build();
            // Turned off before the delegate sees the model, so the start does not open the guided
            // setup.
            harness.model->core().setShowOnboarding(false);
            // The model belongs to the delegate from here on; `model()` reaches it there.
            return std::move(harness.model);
        };
        environment.controller.scheduler = &harness.scheduler;
        environment.trayAvailable = [] { return false; };
        environment.askQuit = [](std::function<void(AppDelegate::QuitAnswer)> answered) {
            // A storage error would bring up this question, and the answer keeps the application
            // open. A quit that expected to end then shows no termination.
            answered(AppDelegate::QuitAnswer::keepOpen);
        };
        // Nothing really ends: the model is still there when `atQuit` runs, so a row can read what
        // had been stored at the very moment of quitting. The hook is empty until a row sets it.
        environment.terminate = [this] {
            ++terminations;
            if (atQuit)
                atQuit();
        };
        delegate = std::make_unique<AppDelegate>(std::move(environment));
        delegate->start();
    }
    // Valid as long as the delegate lives, so not across a change to another `Application`.
    ModelCore& model() { return delegate->model()->core(); }
    NotchController& controller() { return *delegate->controller(); }
    QWidget& root() { return controller().rootView(); }
    // The native window behind the panel. Keys and clicks are given to it and not to a widget, so
    // Qt's own routing decides where they go.
    QWindow* window() { return controller().panel().windowHandle(); }
    template <typename T> T* find(const std::function<bool(T*)>& matches = {}) {
        return shown<T>(root(), matches);
    }

    // The panel open and drawn, the model's changes arrived.
    void settle() {
        // Opens only a collapsed panel, so calling this again on an open one just brings it up to
        // date.
        if (!model().isExpanded())
            delegate->openPanel();
        // The order matters: the clock starts what was scheduled, the animations are ended, and
        // then the model's changes arrive.
        harness.scheduler.advance(0.3);
        controller().finishAnimations();
        test::ModelHarness::deliver();
        // The changes just delivered may have begun animations of their own, so these are ended as
        // well before the queued events run.
        controller().finishAnimations();
        QCoreApplication::processEvents();
    }

    // The project as each row starts it: notes A and B as made, the scratchpad as made, no search,
    // no setup, the panel open on `section`.
    void reset(Section section) {
        model().setShowOnboarding(false);
        // The whole list is replaced, which also drops a note that an earlier row created. The ids
        // stay the same for the life of the application, so a row can find its notes again.
        model().updateProject(false, [this](WorkspaceProject& project) {
            project.name = "Acme";
            project.snippets =
                std::vector<CodeSnippet>{CodeSnippet(noteA, "Alpha", "Text", "first body", {}),
                                         CodeSnippet(noteB, "Second", "Text", "second body", {})};
        });
        // A known text and not an empty one: a letter that strays into the scratchpad, or a text
        // that is lost from it, both show.
        model().setNote("pad");
        model().navigate(section);
        settle();
    }

    // The shown note `id` (the scratchpad's when empty), the keyboard nowhere in it yet.
    void openNote(const std::optional<Uuid>& id) {
        // The assertions leave only this function. A caller goes on after a failure and has to
        // check the control it then looks for.
        auto* notes = find<NotesView>();
        ASSERT_NE(notes, nullptr);
        // A search left over from before could keep the wanted note out of the list.
        if (!notes->searchField()->text().isEmpty()) {
            notes->searchField()->clear();
            settle();
        }
        // The scratchpad has no id, so an empty optional selects its own entry.
        ListEntry* entry = id ? notes->noteEntry(*id) : notes->scratchpadEntry();
        ASSERT_NE(entry, nullptr);
        entry->click();
        settle();
    }

    // The pointer leads into the model's list and holds only until the notes change; look the note
    // up again after each step. The list must exist, which `reset` provides.
    const CodeSnippet* note(const Uuid& id) {
        for (const CodeSnippet& snippet : *model().workspace().selected().snippets)
            if (snippet.id() == id)
                return &snippet;
        return nullptr;
    }

    // Declared before the delegate, which uses its scheduler, so that it is destroyed after the
    // delegate.
    test::ModelHarness harness;
    std::unique_ptr<AppDelegate> delegate;
    const Uuid noteA = Uuid::random();
    const Uuid noteB = Uuid::random();
    // Lets the test see that a row ended the application, so the next row gets a new one.
    int terminations = 0;
    std::function<void()> atQuit;
};

// Where the letters are typed: the page shown, the control readied and given the keyboard; what
// that control stores (the model's value, or the text a field of the view held last, kept also
// once the field is gone) and where a click "elsewhere" on its page lands.
struct Source {
    const char* name;
    // Where `reset` opens the panel before `ready` runs; it also decides whether leaving for the
    // Overview tab makes sense.
    Section section;
    // Empties the control and returns it, or null when the page does not show it. Starting empty
    // lets the stored text be compared with the typed word alone.
    std::function<QWidget*(Application&)> ready;
    // Called after the row has settled, and also from within the quit.
    std::function<std::string(Application&)> stored;
    std::function<QWidget*(Application&)> elsewhere;
    // True where the list of notes is beside the control, so the actions on that list can be used.
    bool notes = false;
};

// The text `control` held last, followed while it lives.
std::shared_ptr<QString> followText(QWidget* control) {
    // The string is shared between the caller and the connection, so it outlives the control: when
    // an action destroys the page, the last text can still be read.
    auto text = std::make_shared<QString>();
    // Line edits and plain text edits are followed; for any other control the text stays empty.
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        *text = line->text();
        QObject::connect(line, &QLineEdit::textChanged, line, [text](const QString& now) { *text = now; });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        *text = plain->toPlainText();
        // This signal carries no text, so the control is read again. Making the control the
        // context ends the connection with it, so the captured pointer is never used afterwards.
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain,
                         [text, plain] { *text = plain->toPlainText(); });
    }
    return text;
}

// Six places to type into. The notes are read back from the model; the setup, the key and the
// tools' input are read through `followText`, as their text is held by a field of the view.
std::vector<Source> sources() {
    // Static, because the functions in the table run long after this call has returned. One text
    // at a time is enough: each `ready` that needs it puts its own control's text here before
    // typing starts.
    static std::shared_ptr<QString> followed;
    const auto followedText = [](Application&) { return followed ? followed->toStdString() : std::string(); };
    // For the note rows "elsewhere" is the search field, which takes the keyboard when clicked.
    // Letters handed on too late would land there, and the test checks that it stays empty.
    const auto search = [](Application& app) -> QWidget* {
        auto* notes = app.find<NotesView>();
        return notes != nullptr ? notes->searchField() : nullptr;
    };
    return {
        {"a note's title", Section::notes,
         [](Application& app) -> QWidget* {
             // Emptied before the note is opened, so the editor comes up without the old title.
             app.model().updateProject(false, [&app](WorkspaceProject& project) {
                 for (CodeSnippet& snippet : *project.snippets)
                     if (snippet.id() == app.noteA)
                         snippet.title.clear();
             });
             app.openNote(app.noteA);
             auto* notes = app.find<NotesView>();
             return notes != nullptr ? notes->titleField() : nullptr;
         },
         [](Application& app) {
             const CodeSnippet* note = app.note(app.noteA);
             // No row types this text, so a note that vanished fails the comparison with a
             // readable value.
             return note != nullptr ? note->title : std::string("(gone)");
         },
         search, true},
        {"a note's body", Section::notes,
         [](Application& app) -> QWidget* {
             app.model().updateProject(false, [&app](WorkspaceProject& project) {
                 for (CodeSnippet& snippet : *project.snippets)
                     if (snippet.id() == app.noteA)
                         snippet.body.clear();
             });
             app.openNote(app.noteA);
             auto* notes = app.find<NotesView>();
             // The frame can be absent even with the page shown, so both are checked before the
             // editor is taken.
             return notes != nullptr && notes->editorFrame() != nullptr ? &notes->editorFrame()->editor()
                                                                        : nullptr;
         },
         [](Application& app) {
             const CodeSnippet* note = app.note(app.noteA);
             return note != nullptr ? note->body : std::string("(gone)");
         },
         search, true},
        {"the scratchpad", Section::notes,
         [](Application& app) -> QWidget* {
             app.openNote(std::nullopt);
             // `reset` has put "pad" here. It is cleared with the scratchpad already open, and the
             // settling after it brings the empty text into the editor.
             app.model().setNote("");
             app.settle();
             auto* notes = app.find<NotesView>();
             return notes != nullptr && notes->editorFrame() != nullptr ? &notes->editorFrame()->editor()
                                                                        : nullptr;
         },
         [](Application& app) { return app.model().note(); }, search, true},
        {"the setup's project name", Section::overview,
         [](Application& app) -> QWidget* {
             // The step is chosen before the setup is shown, so it opens on the project's name.
             app.model().setOnboardingStep(static_cast<int>(SetupStep::project));
             app.model().setShowOnboarding(true);
             app.settle();
             auto* name = app.find<ValidatedField>();
             if (name == nullptr)
                 return nullptr;
             // Cleared before it is followed, so the followed text begins empty and holds only
             // what is typed.
             name->editor()->clear();
             followed = followText(name->editor());
             return name->editor();
         },
         followedText,
         // Continue, which names the project as typed.
         [](Application& app) -> QWidget* {
             auto* setup = app.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         }},
        {"an integration's key", Section::settings,
         [](Application& app) -> QWidget* {
             app.model().setSettingsPaneRequest(SettingsPane::integrations);
             app.settle();
             // The catalog has many rows of the same type, so the row is picked by the connection
             // it stands for.
             auto* row = app.find<CatalogRow>([](CatalogRow* entry) {
                 return entry->row().source == SettingsConnection::of(IntegrationKind::stripe);
             });
             if (row == nullptr)
                 return nullptr;
             row->click();
             // The form appears only after the row's click has been worked through.
             app.settle();
             auto* form = app.find<IntegrationConnectFormView>();
             if (form == nullptr)
                 return nullptr;
             form->keyField()->editor()->clear();
             followed = followText(form->keyField()->editor());
             return form->keyField()->editor();
         },
         followedText,
         [](Application& app) -> QWidget* {
             // Looked up again and not kept from `ready`, since a kept pointer would dangle if the
             // form had been rebuilt.
             auto* form = app.find<IntegrationConnectFormView>();
             return form != nullptr ? form->verifyButton() : nullptr;
         }},
        {"the tools' input", Section::tools,
         [](Application& app) -> QWidget* {
             auto* tools = app.find<ToolsView>();
             if (tools == nullptr)
                 return nullptr;
             tools->input()->clear();
             followed = followText(tools->input());
             return tools->input();
         },
         followedText,
         // Another tool of the list.
         [](Application& app) -> QWidget* {
             auto* tools = app.find<ToolsView>();
             return tools != nullptr ? tools->toolEntry(DeveloperTool::base64Encode) : nullptr;
         }},
    };
}

// Maps a point from the widget's coordinates to the panel's, because the events are addressed to
// the panel's window. Fractions are rounded to whole points.
QPoint inWindow(Application& app, const QWidget* widget, QPointF at) {
    return widget->mapTo(&app.controller().panel(), at.toPoint());
}

// What comes right after the letters, at the server's time given; null where it has nothing to act
// on in the row's page.
struct Then {
    const char* name;
    // Rows for which this is false are skipped altogether and not counted as passed.
    std::function<bool(const Source&)> applies;
    // The time comes after the last letter's, as it would from the server, though a bridge may
    // still be holding the letters.
    std::function<void(Application&, const Source&, quint64)> act;
};

void click(Application& app, const QWidget* widget, quint64 time) {
    // A missing target is reported as a failure here, so callers can pass the result of a lookup
    // without checking it.
    ASSERT_NE(widget, nullptr);
    test::clickAt(app.window(), inWindow(app, widget, widget->rect().center()), time);
}

// Ten actions that take the keyboard away, change the page or end the application. Three of them
// apply to some sources only.
std::vector<Then> followers() {
    const auto always = [](const Source&) { return true; };
    const auto onNotes = [](const Source& source) { return source.notes; };
    return {
        {"a click on another note's row", onNotes,
         [](Application& app, const Source&, quint64 time) {
             auto* notes = app.find<NotesView>();
             click(app, notes != nullptr ? notes->noteEntry(app.noteB) : nullptr, time);
         }},
        {"a click on New note", onNotes,
         [](Application& app, const Source&, quint64 time) {
             auto* notes = app.find<NotesView>();
             click(app, notes != nullptr ? notes->newNoteButton() : nullptr, time);
         }},
        {"a click elsewhere on the page", always,
         [](Application& app, const Source& source, quint64 time) {
             // The target depends on the source: the search field for notes, Continue for the
             // setup, the verify button for the key, another tool for the tools' input.
             click(app, source.elsewhere(app), time);
         }},
        {"a click on another tab", [](const Source& source) { return source.section != Section::overview; },
         [](Application& app, const Source&, quint64 time) {
             // The setup row is left out of this action, as it already starts from the Overview
             // section.
             auto* strip = app.find<TabStrip>();
             ASSERT_NE(strip, nullptr);
             // The tab is found by what it leads to and not by its position, so the order of the
             // tabs does not matter.
             for (std::size_t index = 0; index < strip->entries().size(); ++index)
                 if (strip->entries()[index].tab == Tab::of(Section::overview)) {
                     test::clickAt(app.window(), inWindow(app, strip, strip->entryRect(index).center()),
                                   time);
                     // Leaves the function once the click is sent, so the failure below is reached
                     // only when no such tab exists.
                     return;
                 }
             FAIL() << "no Overview tab";
         }},
        {"Ctrl+N", always,
         [](Application& app, const Source&, quint64 time) {
             test::serverShortcut(app.window(), Qt::Key_N, 57, Qt::ControlModifier, time);
         }},
        {"Ctrl+1", always,
         [](Application& app, const Source&, quint64 time) {
             test::serverShortcut(app.window(), Qt::Key_1, 10, Qt::ControlModifier, time);
         }},
        {"Ctrl+9", always,
         [](Application& app, const Source&, quint64 time) {
             test::serverShortcut(app.window(), Qt::Key_9, 18, Qt::ControlModifier, time);
         }},
        {"Ctrl+Q", always,
         [](Application& app, const Source&, quint64 time) {
             test::serverShortcut(app.window(), Qt::Key_Q, 24, Qt::ControlModifier, time);
         }},
        // The status menu's Quit, from outside the panel's input (the tray's menu is another
        // program's; the bar's has its own window).
        {"Quit from the menu", always,
         [](Application& app, const Source&, quint64) {
             // Quit is the last entry. Triggering it runs the command at once, with no event
             // through the panel's window and so no server time: waiting letters must be stored
             // without any later input to prompt it.
             app.delegate->statusMenu().menu()->actions().back()->trigger();
         }},
        {"Escape", always,
         [](Application& app, const Source&, quint64 time) {
             test::serverShortcut(app.window(), Qt::Key_Escape, 9, Qt::NoModifier, time);
         }},
    };
}

// Runs every source with each action that applies and each delivery: 30 pairs for the three note
// sources, 7 for the setup and 8 each for the key and the tools make 53, times 5 deliveries is 265
// rows. Each row types the word, acts 10 ms later, lets the held keys arrive, and then checks the
// control and every other place the letters could have gone.
TEST(InputOrderPanelTest, LettersTypedJustBeforeAnActionAreStoredWhereTheyWereTyped) {
    // One application for the whole table, another after each quit.
    auto made = std::make_unique<Application>();
    // Every copy the bridge sends comes within the row; the bound is `InputOrderTest`'s.
    InputOrder::setCopiesDueWithin(std::chrono::hours(1));
    // Grows from row to row and never starts over, so no event appears older than one the
    // application has already seen.
    quint64 time = 100'000;
    for (const Source& source : sources())
        for (const Then& then : followers()) {
            if (!then.applies(source))
                continue;
            for (const Delivery& delivery : kDeliveries) {
                SCOPED_TRACE(std::string(source.name) + ", then " + then.name + ", the keys handed on by " +
                             delivery.name);
                // An application that has quit is not used again. The old one is destroyed first,
                // so two never exist at once, which a plain assignment would cause.
                if (made->terminations > 0) {
                    made.reset();
                    made = std::make_unique<Application>();
                }
                Application& app = *made;
                app.reset(source.section);
                // Becomes null by itself when the widget is destroyed, so the assertion below also
                // catches a control that went away while it was being readied.
                QPointer<QWidget> control = source.ready(app);
                ASSERT_NE(control, nullptr) << "the control to type into";
                // Focus as if by a click: a line edit selects its whole text when reached by Tab,
                // but not for this reason.
                control->setFocus(Qt::MouseFocusReason);
                ASSERT_TRUE(control->hasFocus());
                // Taken after the control is ready and before any key, so the later comparison
                // shows only what the letters and the action changed.
                const std::string name = app.model().workspace().selected().name;
                const std::size_t notes = app.model().workspace().selected().snippets->size();
                // Stays empty when nothing quits. An empty value never equals the word, so a quit
                // that bypassed the hook fails as well.
                std::optional<std::string> storedAtQuit;
                // The hook refers to this row's locals, so each row sets its own before its action
                // can quit.
                app.atQuit = [&] { storedAtQuit = source.stored(app); };
                // Compared afterwards, so the value at the quit is checked only in rows that
                // really ended the application.
                const int terminations = app.terminations;

                std::unique_ptr<test::AccessibilityBridgeDelivery> bridge;
                // Has to exist before the first key is typed, so that it takes part in handing on
                // all the letters.
                if (delivery.bridge)
                    bridge = std::make_unique<test::AccessibilityBridgeDelivery>(delivery.answersAfterMs);
                const quint64 end =
                    test::typeKeys(app.window(), bridge.get(), test::serverLetters(kWord), time);
                // The action goes in before the loop below lets time pass, so with a slow screen
                // reader it overtakes letters that are still held. That is the case this test is
                // for.
                then.act(app, source, end + 10);
                // Time moves in steps of 10 ms up to 700 ms after the typing, which is longer than
                // the slowest answer of 500 ms.
                for (quint64 now = end; now <= end + 700; now += 10) {
                    if (bridge != nullptr)
                        bridge->answerBy(now);
                    else
                        QCoreApplication::sendPostedEvents();
                }
                // Removed before settling, so the events of the settling run without it.
                bridge.reset();
                app.settle();
                // Ten seconds between rows: if the typing ended at 100,400, the next row would
                // begin at 110,400, far from anything still measured in milliseconds.
                time = end + 10'000;

                // Nothing may be held back once the row is over, or it would spill into the next
                // one.
                EXPECT_FALSE(InputOrder::holding());
                EXPECT_EQ(source.stored(app), kWord);
                if (app.terminations != terminations) {
                    // The final text alone is not enough: letters stored only after the quit would
                    // be lost in a real one.
                    EXPECT_EQ(storedAtQuit, kWord) << "stored when the application ended";
                }
                // Nowhere else: the other note, a new one, the scratchpad, the search, the project.
                const CodeSnippet* other = app.note(app.noteB);
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(other->title, "Second");
                EXPECT_EQ(other->body, "second body");
                const std::vector<CodeSnippet>& now = *app.model().workspace().selected().snippets;
                // New note and Ctrl+N may add one note, and no row may add more.
                EXPECT_LE(now.size(), notes + 1);
                // A note that the action created must be empty: text in it would be letters that
                // arrived after the keyboard had moved there.
                for (const CodeSnippet& snippet : now)
                    if (snippet.id() != app.noteA && snippet.id() != app.noteB) {
                        EXPECT_EQ(snippet.title, "") << "a new note";
                        EXPECT_EQ(snippet.body, "") << "a new note";
                    }
                // Where the scratchpad is the source it holds the word, which was checked above;
                // everywhere else it must still be as `reset` left it.
                if (std::string(source.name) != "the scratchpad") {
                    EXPECT_EQ(app.model().note(), "pad");
                }
                // The notes page may no longer be on screen after the action; its search field is
                // checked only when it is.
                if (auto* notesView = app.find<NotesView>()) {
                    EXPECT_EQ(notesView->searchField()->text(), QString());
                }
                // Continue is the one action that takes the typed text further, into the project's
                // name. In all other rows the name must be unchanged.
                const bool named = std::string(then.name) == "a click elsewhere on the page" &&
                                   std::string(source.name) == "the setup's project name";
                EXPECT_EQ(app.model().workspace().selected().name, named ? std::string(kWord) : name);
            }
        }
    // The limit belongs to the whole process, so the usual value is put back for the tests that
    // run after this one.
    InputOrder::setCopiesDueWithin(InputOrder::kCopiesDueWithin);
}

} // namespace input_order_panel_test
} // namespace quillbrook
