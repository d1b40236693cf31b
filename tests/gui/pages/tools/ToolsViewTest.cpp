#include "gui/pages/tools/ToolsView.h"

#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/common/ListEntry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// The page's loop in small: the view's intents change the presenter's state, which is rendered
// again.
struct ToolsPageLoop {
    ToolsPresenter::State state;
    int edits = 0;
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
            ToolsPresenter::paste(state, std::string("pasted"));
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

// What is typed reaches the tool as typed: a no-break space or a line separator is not turned
// into a space or a line feed, and a state holding such text does not replace the editor's text
// (its caret and undo) at the next render.
TEST(ToolsViewTest, TypedCharactersReachTheToolExactly) {
    const struct {
        const char16_t* typed;
        std::string input;
        QString result;
    } cases[] = {
        {u"a\u00A0b", "\x61\xc2\xa0\x62", QStringLiteral("a%C2%A0b")},
        {u"a\u2028b",
         "a\xe2\x80\xa8"
         "b",
         QStringLiteral("a%E2%80%A8b")},
    };
    for (const auto& c : cases) {
        ToolsPageLoop page;
        page.view.show();
        page.view.toolEntry(DeveloperTool::urlEncode)->click();
        page.view.input()->setFocus();
        for (const QChar character : QString::fromUtf16(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(page.view.input(), &press);
        }
        EXPECT_EQ(page.state.input, c.input) << c.input;
        EXPECT_EQ(page.view.result()->toPlainText(), c.result) << c.input;
        const int caret = page.view.input()->textCursor().position();
        page.render();
        EXPECT_EQ(page.view.input()->textCursor().position(), caret) << "the editor was not filled again";
        EXPECT_TRUE(page.view.input()->document()->isUndoAvailable()) << c.input;
    }
}

} // namespace
} // namespace quillbrook
