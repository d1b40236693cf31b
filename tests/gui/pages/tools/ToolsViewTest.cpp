#include "gui/pages/tools/ToolsView.h"

#include "core/text/AppStrings.h"
#include "core/text/MarkLimit.h"
#include "gui/design/Announcer.h"
#include "gui/design/Notice.h"
#include "gui/design/PageFrame.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/tools/ToolInput.h"
#include "support/MarkedText.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <string>

#include "support/Gallery.h"

namespace quillbrook {
namespace {

// The page's loop in small: the view's intents change the presenter's state, which is rendered
// again.
struct ToolsPageLoop {
    ToolsPresenter::State state;
    int edits = 0;
    std::string clipboard = "pasted";
    ToolsView view{{
        [this](DeveloperTool tool) {
            ToolsPresenter::selectTool(state, tool);
            render();
        },
        [this](const std::string& text) {
            ++edits;
            if (ToolsPresenter::setInput(state, text))
                render();
        },
        [this] {
            ToolsPresenter::paste(state, clipboard);
            render();
        },
        [this] {
            ToolsPresenter::clear(state);
            render();
        },
        [this] {
            ToolsPresenter::swap(state);
            render();
        },
        [this] {
            ToolsPresenter::generate(state);
            render();
        },
        [this] {
            ToolsPresenter::markCopied(state);
            render();
        },
        [this] {
            ToolsPresenter::markSaved(
                state, false, ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
            render();
        },
    }};

    ToolsPageLoop() {
        ToolsPresenter::appear(state);
        render();
        view.resize(760, 480);
    }
    void render() { view.render(ToolsPresenter::present(state)); }
};

TEST(ToolsViewTest, TypingRunsTheToolWithoutEchoingIntoTheEditor) {
    ToolsPageLoop page;
    page.view.show();
    page.view.input()->setFocus();
    QTest::keyClicks(page.view.input(), "[1, 2]");
    EXPECT_EQ(page.state.input, "[1, 2]");
    EXPECT_EQ(page.view.result()->toPlainText(), "[\n  1,\n  2\n]");
    EXPECT_EQ(page.view.input()->textCursor().position(), 6) << "rendering kept the caret";
    EXPECT_EQ(page.edits, 6);

    QTest::keyClicks(page.view.input(), "x");
    ASSERT_NE(page.view.notice(), nullptr);
    EXPECT_TRUE(page.view.result()->toPlainText().isEmpty());
    page.view.button("Clear")->click();
    EXPECT_EQ(page.view.input()->toPlainText(), "");
    EXPECT_EQ(page.view.notice(), nullptr);
}

TEST(ToolsViewTest, TheUuidToolHidesTheInputAndARefusedSaveSaysWhy) {
    ToolsPageLoop page;
    page.view.show();
    page.view.toolEntry(DeveloperTool::uuid)->click();
    EXPECT_TRUE(page.view.toolEntry(DeveloperTool::uuid)->isSelected());
    EXPECT_TRUE(page.view.inputPane()->isHidden());
    EXPECT_TRUE(page.view.button("Paste")->isHidden());
    EXPECT_FALSE(page.view.button("Generate")->isHidden());
    EXPECT_EQ(page.view.result()->toPlainText().size(), 36);

    page.view.button("Save as note")->click();
    ASSERT_NE(page.view.saveNotice(), nullptr);
    EXPECT_EQ(page.view.saveNotice()->label()->text().toStdString(),
              "Keep up to 200 snippets per project, each up to 100 KB.");
    EXPECT_TRUE(page.view.button("Save as note")->isEnabled());
}

// What comes in reaches the tool as it came, typed or pasted with Ctrl+V: a no-break space, a
// line separator, a carriage return, U+2029 or a noncharacter is not turned into a space or a line
// feed, and a state holding such text does not replace the editor's text (its caret and undo) at
// the next render.
TEST(ToolsViewTest, TypedAndPastedCharactersReachTheToolExactly) {
    enum class Road { typed, pasted };
    const struct {
        Road road;
        const char16_t* text;
        std::string input;
        QString result;
    } cases[] = {
        {Road::typed, u"a\u00A0b", "a\u00A0b", QStringLiteral("a%C2%A0b")},
        {Road::typed, u"a\u2028b", "a\u2028b", QStringLiteral("a%E2%80%A8b")},
        {Road::typed, u"a\u2029b", "a\u2029b", QStringLiteral("a%E2%80%A9b")},
        {Road::typed, u"a\rb", "a\rb", QStringLiteral("a%0Db")},
        {Road::pasted, u"a\r\nb", "a\r\nb", QStringLiteral("a%0D%0Ab")},
        {Road::pasted, u"a\rb\n", "a\rb\n", QStringLiteral("a%0Db%0A")},
        {Road::pasted, u"a\u2029b", "a\u2029b", QStringLiteral("a%E2%80%A9b")},
        {Road::pasted, u"a\uFDD0b\uFDD1", "a\uFDD0b\uFDD1", QStringLiteral("a%EF%B7%90b%EF%B7%91")},
    };
    for (const auto& c : cases) {
        ToolsPageLoop page;
        page.view.show();
        page.view.toolEntry(DeveloperTool::urlEncode)->click();
        page.view.input()->setFocus();
        const QString text = QString::fromUtf16(c.text);
        if (c.road == Road::typed) {
            for (const QChar character : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                QApplication::sendEvent(page.view.input(), &press);
            }
        } else {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(page.view.input(), Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(page.state.input, c.input) << c.input;
        EXPECT_EQ(page.view.result()->toPlainText(), c.result) << c.input;
        const int caret = page.view.input()->textCursor().position();
        page.render();
        EXPECT_EQ(page.view.input()->textCursor().position(), caret) << "the editor was not filled again";
        EXPECT_TRUE(page.view.input()->document()->isUndoAvailable()) << c.input;

        // Typed on, the text keeps what came before, and what is typed after a held character
        // is itself, a line separator too.
        QTest::keyClick(page.view.input(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(page.state.input, c.input + "\u2028") << c.input;
        // A selection copied out of the editor is the text as it came.
        page.view.input()->selectAll();
        QTest::keyClick(page.view.input(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.input + "\u2028") << c.input;
    }
    QApplication::clipboard()->clear();
}

// The Paste button's text stays exact when the user types on.
TEST(ToolsViewTest, PastedTextStaysExactWhileTypingOn) {
    ToolsPageLoop page;
    page.clipboard = "a\r\nb\u2029c\r";
    page.view.show();
    page.view.toolEntry(DeveloperTool::urlEncode)->click();
    page.view.button("Paste")->click();
    EXPECT_EQ(page.state.input, page.clipboard);
    page.view.input()->setFocus();
    page.view.input()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page.view.input(), "d");
    EXPECT_EQ(page.state.input, "a\r\nb\u2029c\rd");
    EXPECT_EQ(page.view.result()->toPlainText(), "a%0D%0Ab%E2%80%A9c%0Dd");
}

// The list of tools is as wide as its longest name where the page has the room: every name shows
// whole at every panel size, in Spanish too.
TEST(ToolsViewTest, EveryToolsNameShowsWhole) {
    for (const PanelSize size : kAllPanelSizes) {
        for (const char* language : {"en", "es"}) {
            SCOPED_TRACE(std::string(rawValue(size)) + " " + language);
            const test::ScopedPanelSize scoped(size);
            AppStrings::Environment environment = AppStrings::defaultEnvironment();
            environment.storedLanguage = [language] { return std::optional<std::string>(language); };
            AppStrings::setEnvironment(environment);
            ToolsPageLoop loop;
            loop.view.resize(static_cast<int>(width(size)) - 40, 480);
            loop.view.show();
            QCoreApplication::processEvents();
            for (const ListEntry* entry : loop.view.findChildren<ListEntry*>())
                EXPECT_GE(entry->width(), entry->wholeWidth()) << entry->titleText().toStdString();
        }
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

// The page as the panel shows it: in the kit's frame, filling the content area of a panel size,
// beside the tab bar or the sidebar. The frame is made first, so the page leaves it first.
struct FramedToolsPage {
    PageFrame frame;
    ToolsPageLoop page;

    explicit FramedToolsPage(QSize area) {
        frame.applyScale();
        frame.column()->addWidget(&page.view);
        frame.resize(area);
        frame.show();
        settle();
    }
    static void settle() {
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
    // The part of `widget` the frame shows, as a share of its height.
    bool wholeInView(const QWidget* widget) const {
        const QRect shown(widget->mapTo(frame.viewport(), QPoint(0, 0)), widget->size());
        return frame.viewport()->rect().contains(shown);
    }
};

// An error the input raises lies inside what the frame shows, at every panel size, beside the tab
// bar and the sidebar, and so do both panes: nothing is cut and nothing needs scrolling to find.
TEST(ToolsViewTest, AnErrorAndBothPanesLieInsideThePageAtEverySize) {
    using Region = test::Gallery::Region;
    for (const PanelSize size : {PanelSize::compact, PanelSize::regular, PanelSize::large}) {
        for (const Region region : {Region::content, Region::sidebarContent}) {
            const test::ScopedPanelSize scoped(size);
            FramedToolsPage framed(test::Gallery::regionSize(size, region));
            ToolsView& view = framed.page.view;
            for (const char* typed : {"{\"a\": tru", "1e400"}) {
                view.button("Clear")->click();
                view.input()->setFocus();
                QTest::keyClicks(view.input(), typed);
                FramedToolsPage::settle();
                const std::string where = std::string(rawValue(size)) +
                                          (region == Region::content ? "" : " sidebar") + " after " + typed;
                ASSERT_NE(view.notice(), nullptr) << where;
                EXPECT_TRUE(framed.wholeInView(view.notice())) << where;
                EXPECT_TRUE(framed.wholeInView(view.inputPane())) << where;
                EXPECT_TRUE(framed.wholeInView(view.result())) << where;
                EXPECT_TRUE(framed.wholeInView(view.button("Paste"))) << where;
            }
        }
    }
}

// The error is said once as it appears and again only when it says something else; the input
// carries it as its description, so it is read with the field it is about.
TEST(ToolsViewTest, TheErrorIsAnnouncedAndTiedToTheInput) {
    ToolsPageLoop page;
    page.view.show();
    page.view.input()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("[1,"));
    QTest::keyClick(page.view.input(), Qt::Key_V, Qt::ControlModifier);
    // Said once the turn that showed it ends.
    QApplication::processEvents();
    const QString ended = page.view.notice()->label()->text();
    EXPECT_EQ(Announcer::lastMessage(&page.view), ended);
    EXPECT_EQ(page.view.input()->accessibleDescription(), ended);
    EXPECT_EQ(page.view.result()->accessibleDescription(), ended);

    // Typing on moves the place, not the message: the description follows, nothing is said.
    QTest::keyClicks(page.view.input(), " ");
    QApplication::processEvents();
    EXPECT_NE(page.view.notice()->label()->text(), ended);
    EXPECT_EQ(page.view.input()->accessibleDescription(), page.view.notice()->label()->text());
    EXPECT_EQ(Announcer::lastMessage(&page.view), ended);

    QTest::keyClicks(page.view.input(), "]");
    QApplication::processEvents();
    EXPECT_EQ(Announcer::lastMessage(&page.view), page.view.notice()->label()->text())
        << "another problem is news";
    QTest::keyClick(page.view.input(), Qt::Key_Backspace);
    QTest::keyClicks(page.view.input(), "2]");
    EXPECT_EQ(page.view.notice(), nullptr);
    EXPECT_TRUE(page.view.input()->accessibleDescription().isEmpty());
}

// The result shows and copies every character of it, a carriage return included.
TEST(ToolsViewTest, TheResultKeepsCarriageReturnsOnScreenAndInACopy) {
    ToolsPageLoop page;
    page.view.show();
    page.view.toolEntry(DeveloperTool::base64Decode)->click();
    page.view.input()->setFocus();
    QTest::keyClicks(page.view.input(), "YQ1iDQpj"); // "a\rb\r\nc"
    EXPECT_EQ(page.view.result()->exactText(), "a\rb\r\nc");
    EXPECT_EQ(page.view.result()->document()->blockCount(), 2) << "only the line feed starts a line";
    EXPECT_NE(page.view.result()->toPlainText().indexOf(QChar(0x240D)), -1) << "the carriage return shows";
    page.view.result()->setFocus();
    page.view.result()->selectAll();
    QTest::keyClick(page.view.result(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "a\rb\r\nc");
    QApplication::clipboard()->clear();
}

// One pasted letter with thousands of combining marks would take the input seconds to lay out at
// every paint: every way a paste comes in keeps each character to the marks limit, counted with
// the marks of the character it joins; zalgo text stays as it is.
TEST(ToolsViewTest, APasteKeepsEveryCharacterWithinTheMarksLimit) {
    const std::size_t limit = MarkLimit::marksPerCharacter;
    const std::string zalgo = test::zalgo("zalgo", 40);
    enum class Road { keys, button, swap };
    std::string encodedMarks = "e";
    for (int i = 0; i < 3'000; ++i)
        encodedMarks += "%CC%81";
    const struct {
        const char* what;
        Road road;
        std::string typed;
        std::string pasted;
        std::string input;
    } cases[] = {
        {"Ctrl+V", Road::keys, "", test::withMarks(3'000) + " x", test::withMarks(limit) + " x"},
        {"Ctrl+V after a letter with marks", Road::keys, "ab", test::withMarks(10, ""),
         test::withMarks(10, "ab")},
        {"Ctrl+V piling marks up", Road::keys, test::withMarks(60), test::withMarks(10, "") + "y",
         test::withMarks(limit) + "y"},
        {"Ctrl+V of zalgo", Road::keys, "", zalgo, zalgo},
        {"Paste button", Road::button, "q", test::withMarks(3'000), test::withMarks(limit)},
        // URL decoding makes the letter of a plain input; Swap puts it in the input.
        {"Swap", Road::swap, encodedMarks, "", test::withMarks(limit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolsPageLoop page;
        page.view.show();
        page.view.toolEntry(c.road == Road::swap ? DeveloperTool::urlDecode : DeveloperTool::urlEncode)
            ->click();
        page.view.input()->setFocus();
        page.view.input()->insertPlainText(QString::fromStdString(c.typed));
        if (c.road == Road::keys) {
            QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
            QTest::keyClick(page.view.input(), Qt::Key_V, Qt::ControlModifier);
        } else if (c.road == Road::button) {
            page.clipboard = c.pasted;
            page.view.button("Paste")->click();
        } else {
            page.view.button("Swap")->click();
        }
        EXPECT_EQ(page.state.input, c.input);
        EXPECT_EQ(page.view.input()->exactText(), c.input);
    }
    QApplication::clipboard()->clear();
}

// However marks reach the input (pasted in front of others, committed by an input method, typed
// one by one, or joined by a deletion), every character keeps the marks limit as the change ends,
// and one undo takes the change back whole.
TEST(ToolsViewTest, EveryWayIntoTheInputKeepsEachCharacterWithinTheMarksLimit) {
    using test::withMarks;
    const std::size_t limit = MarkLimit::marksPerCharacter;
    const auto key = [](QWidget& target, int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&target, &release);
    };
    const auto at = [](ToolInput& input, int position) {
        QTextCursor cursor = input.textCursor();
        cursor.setPosition(position);
        input.setTextCursor(cursor);
    };
    const struct {
        const char* way;
        std::string typed;
        std::function<void(ToolInput&)> edit;
        std::string input;
        std::string undone;
    } cases[] = {
        {"marks pasted again and again at the start", "hello",
         [&](ToolInput& input) {
             at(input, 0);
             for (int i = 0; i < 5; ++i) {
                 QApplication::clipboard()->setText(QString::fromStdString(withMarks(limit, "")));
                 QTest::keyClick(&input, Qt::Key_V, Qt::ControlModifier);
             }
         },
         withMarks(limit + 1, "") + "hello", withMarks(limit + 1, "") + "hello"},
        {"an input method's commit of 3,000 marks", "x",
         [](ToolInput& input) {
             input.moveCursor(QTextCursor::End);
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromStdString(withMarks(3'000)));
             QCoreApplication::sendEvent(&input, &commit);
         },
         "x" + withMarks(limit), "x"},
        {"200 marks typed after a letter", "",
         [&](ToolInput& input) {
             key(input, 0, QStringLiteral("e"));
             for (int i = 0; i < 200; ++i)
                 key(input, 0, QStringLiteral("\u0301"));
         },
         withMarks(limit), ""},
        {"Backspace joining two characters' marks", withMarks(40) + "x" + withMarks(40, ""),
         [&](ToolInput& input) {
             at(input, 42);
             key(input, Qt::Key_Backspace, QString());
         },
         withMarks(limit), withMarks(40) + "x" + withMarks(40, "")},
        {"Delete joining two lines", withMarks(40) + "\n" + withMarks(40, "") + "z",
         [&](ToolInput& input) {
             at(input, 41);
             key(input, Qt::Key_Delete, QString());
         },
         withMarks(limit) + "z", withMarks(40) + "\n" + withMarks(40, "") + "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ToolsPageLoop page;
        page.view.show();
        page.view.toolEntry(DeveloperTool::urlEncode)->click();
        ToolInput& input = *page.view.input();
        input.setFocus();
        input.setExactText(c.typed);
        c.edit(input);
        // Compared whole, printed short.
        EXPECT_FALSE(MarkLimit::exceeded(page.state.input)) << page.state.input.size() << " bytes";
        EXPECT_TRUE(page.state.input == c.input) << page.state.input.size() << " bytes";
        EXPECT_TRUE(input.exactText() == c.input);
        input.undo();
        EXPECT_TRUE(input.exactText() == c.undone) << input.exactText().size() << " bytes after undo";
        input.redo();
        EXPECT_TRUE(input.exactText() == c.input) << input.exactText().size() << " bytes after redo";
    }
    QApplication::clipboard()->clear();
}

// A pasted line without a space, longer than a word can reasonably be, breaks anywhere in the
// input and in the result, so it is laid out at once; a text of words wraps at words again.
TEST(ToolsViewTest, ALongLineWithoutSpacesBreaksAnywhereInBothPanes) {
    ToolsPageLoop page;
    page.view.show();
    page.view.toolEntry(DeveloperTool::urlEncode)->click();
    page.view.input()->setFocus();
    QApplication::clipboard()->setText(QString(20'000, QLatin1Char('x')));
    QTest::keyClick(page.view.input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page.state.input.size(), 20'000u);
    EXPECT_TRUE(page.view.input()->breaksAnywhere());
    EXPECT_EQ(page.view.input()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_TRUE(page.view.result()->breaksAnywhere());

    page.clipboard = "words and spaces";
    page.view.button("Paste")->click();
    EXPECT_FALSE(page.view.input()->breaksAnywhere());
    EXPECT_FALSE(page.view.result()->breaksAnywhere());
    EXPECT_EQ(page.view.result()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QApplication::clipboard()->clear();
}

// Return on a tool of the list opens it, as Space does.
TEST(ToolsViewTest, ReturnOnAToolOpensIt) {
    ToolsPageLoop page;
    page.view.show();
    QApplication::setActiveWindow(&page.view);
    ListEntry* sha = page.view.toolEntry(DeveloperTool::sha256);
    sha->setFocus();
    QTest::keyClick(sha, Qt::Key_Return);
    EXPECT_EQ(page.state.tool, DeveloperTool::sha256);
    page.view.toolEntry(DeveloperTool::jwt)->setFocus();
    QTest::keyClick(page.view.toolEntry(DeveloperTool::jwt), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(page.state.tool, DeveloperTool::jwt);
}

// The list of tools is one Tab stop, the chosen tool, as every list that picks what shows beside it:
// the arrows, Home and End move along it and Return opens the tool the keyboard is on.
TEST(ToolsViewTest, TheListIsOneTabStopWhoseArrowsMove) {
    ToolsPageLoop page;
    page.view.show();
    QApplication::setActiveWindow(&page.view);
    QCoreApplication::processEvents();
    ListEntry* chosen = page.view.toolEntry(page.state.tool);
    std::vector<QWidget*> stops;
    for (DeveloperTool tool : {DeveloperTool::json, DeveloperTool::sha256, DeveloperTool::jwt})
        if ((page.view.toolEntry(tool)->focusPolicy() & Qt::TabFocus) != 0)
            stops.push_back(page.view.toolEntry(tool));
    EXPECT_EQ(stops, std::vector<QWidget*>{chosen}) << "only the chosen tool takes Tab";
    chosen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chosen, Qt::Key_End);
    QWidget* last = QApplication::focusWidget();
    ASSERT_NE(last, chosen) << "End moves to the last tool";
    QTest::keyClick(last, Qt::Key_Home);
    EXPECT_EQ(QApplication::focusWidget(), page.view.toolEntry(DeveloperTool::json))
        << "Home: the first tool";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QWidget* second = QApplication::focusWidget();
    EXPECT_NE(second, page.view.toolEntry(DeveloperTool::json)) << "Down moves on";
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(page.view.toolEntry(page.state.tool), second) << "Return opens the tool the keyboard is on";
}

} // namespace
} // namespace quillbrook
