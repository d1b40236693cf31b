#include "gui/pages/tools/ToolsPage.h"

#include "gui/design/Announcer.h"
#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"

#include "support/ModelHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quillbrook {
namespace {

struct ToolsPageHarness {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    ToolsPage page{model.facets()};

    QPushButton& button(const char* key) const {
        QPushButton* found = page.view().button(key);
        EXPECT_NE(found, nullptr) << key;
        return *found;
    }
    // A project that never had a note holds none, not an empty list.
    std::size_t notes() const {
        const auto& snippets = model.workspace().selected().snippets;
        return snippets ? snippets->size() : 0;
    }
};

// The clipboard and the project's notes through the page: Paste reads the clipboard's text, Copy
// writes the result as plain text, Save as note adds the result to the selected project once.
TEST(ToolsPageTest, PasteCopyAndSaveAsNoteReachTheClipboardAndTheNotes) {
    ToolsPageHarness h;
    h.page.view().toolEntry(DeveloperTool::base64Encode)->click();
    QApplication::clipboard()->setText(QStringLiteral("ship it"));
    h.button("Paste").click();
    EXPECT_EQ(h.page.state().input, "ship it");
    EXPECT_EQ(h.page.view().result()->toPlainText(), QStringLiteral("c2hpcCBpdA=="));

    QApplication::clipboard()->clear();
    h.button("Copy result").click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("c2hpcCBpdA=="));
    ASSERT_NE(h.page.view().button("Copied"), nullptr);

    // Pasting the same text again changes nothing: the result stays copied.
    QApplication::clipboard()->setText(QStringLiteral("ship it"));
    h.button("Paste").click();
    EXPECT_NE(h.page.view().button("Copied"), nullptr);

    h.button("Save as note").click();
    ASSERT_EQ(h.notes(), 1u);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().body, "c2hpcCBpdA==");
    QPushButton& saved = h.button("Saved");
    EXPECT_FALSE(saved.isEnabled());
    saved.click();
    EXPECT_EQ(h.notes(), 1u);

    // A clipboard without text leaves the input as it was.
    QApplication::clipboard()->clear();
    h.button("Paste").click();
    EXPECT_EQ(h.page.state().input, "ship it");
}

// The model refuses a result over a note's 100 KB: the page says why and the button stays ready
// for another try.
TEST(ToolsPageTest, ARefusedSaveShowsTheModelsReason) {
    ToolsPageHarness h;
    h.page.view().toolEntry(DeveloperTool::base64Encode)->click();
    QApplication::clipboard()->setText(QString(80'000, QLatin1Char('x')));
    h.button("Paste").click();
    ASSERT_GT(h.page.state().output.size(), 100'000u);
    h.button("Save as note").click();
    EXPECT_EQ(h.notes(), 0u);
    ASSERT_NE(h.page.view().saveNotice(), nullptr);
    EXPECT_EQ(h.page.view().saveNotice()->label()->text().toStdString(),
              "Keep up to 200 snippets per project, each up to 100 KB.");
    EXPECT_TRUE(h.button("Save as note").isEnabled());
}

// A paste past the input's 1 MB is refused, by the Paste button and by Ctrl+V alike: the input
// stays as it was and the page says why. A paste that takes the input to the limit exactly is kept.
TEST(ToolsPageTest, APastePastTheLimitIsRefusedAndLeavesTheInputAsItWas) {
    enum class Road { button, keys };
    for (const Road road : {Road::button, Road::keys}) {
        SCOPED_TRACE(road == Road::button ? "Paste button" : "Ctrl+V");
        ToolsPageHarness h;
        h.page.view().show();
        h.page.view().toolEntry(DeveloperTool::sha256)->click();
        ToolInput& input = *h.page.view().input();
        const auto paste = [&](const QString& text) {
            QApplication::clipboard()->setText(text);
            if (road == Road::button) {
                h.button("Paste").click();
                return;
            }
            input.setFocus();
            input.moveCursor(QTextCursor::End);
            QTest::keyClick(&input, Qt::Key_V, Qt::ControlModifier);
        };
        paste(QStringLiteral("kept"));
        ASSERT_EQ(h.page.state().input, "kept");
        const std::string result = h.page.state().output;

        paste(QString(10'000'000, QLatin1Char('x')));
        EXPECT_EQ(h.page.state().input, "kept");
        EXPECT_EQ(input.exactText(), "kept");
        EXPECT_EQ(h.page.state().output, result);
        ASSERT_NE(h.page.view().notice(), nullptr);
        EXPECT_EQ(h.page.view().notice()->label()->text().toStdString(), "Keep the input under 1 MB.");
        // Refused again while the message shows, the paste is said to have done nothing again.
        test::ModelHarness::deliver();
        Announcer::announce(&h.page.view(), QStringLiteral("-"));
        paste(QString(2'000'000, QLatin1Char('x')));
        test::ModelHarness::deliver();
        EXPECT_EQ(Announcer::lastMessage(&h.page.view()), QStringLiteral("Keep the input under 1 MB."));
        EXPECT_EQ(h.page.state().input, "kept");

        // Up to the limit, to the byte, the paste is taken: the button replaces the input, the
        // keys add to it.
        const std::size_t fits = road == Road::button ? 1'000'000 : 1'000'000 - 4;
        paste(QString(static_cast<qsizetype>(fits), QLatin1Char('y')));
        EXPECT_EQ(h.page.state().input.size(), 1'000'000u);
        EXPECT_EQ(h.page.view().notice(), nullptr);
    }
    QApplication::clipboard()->clear();
}

// Clear and Swap replace the input as one edit the user can take back: undo brings back the text
// they replaced, and the tool's state follows it.
TEST(ToolsPageTest, ClearAndSwapCanBeUndone) {
    for (const char* action : {"Clear", "Swap"}) {
        SCOPED_TRACE(action);
        ToolsPageHarness h;
        h.page.view().toolEntry(DeveloperTool::base64Encode)->click();
        ToolInput* input = h.page.view().input();
        QTest::keyClicks(input, "ship it");
        ASSERT_EQ(h.page.state().input, "ship it");
        h.button(action).click();
        ASSERT_NE(h.page.state().input, "ship it");
        input->undo();
        EXPECT_EQ(input->exactText(), "ship it");
        EXPECT_EQ(h.page.state().input, "ship it");
    }
}

// Every way into the input keeps it within its 1 MB, as a paste is kept: Swap of a longer result
// and a drop past the limit are refused, the input left as it was and the page saying why; typing
// at the limit adds nothing; Clear and undo bring back only what was there.
TEST(ToolsPageTest, EveryWayIntoTheInputKeepsItsLimit) {
    ToolsPageHarness h;
    h.page.show();
    ToolInput& input = *h.page.view().input();
    // Texts of a megabyte are compared, never printed.
    const auto refused = [&](const std::string& kept, const char* where) {
        EXPECT_EQ(h.page.state().input.size(), kept.size()) << where;
        EXPECT_TRUE(h.page.state().input == kept) << where;
        EXPECT_TRUE(input.exactText() == kept) << where;
        ASSERT_NE(h.page.view().notice(), nullptr) << where;
        EXPECT_EQ(h.page.view().notice()->label()->text().toStdString(), "Keep the input under 1 MB.")
            << where;
    };
    const auto pasteButton = [&](const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        h.button("Paste").click();
        ASSERT_TRUE(h.page.state().input == text);
    };

    // Base64 of 760 KB is over 1 MB.
    h.page.view().toolEntry(DeveloperTool::base64Encode)->click();
    const std::string encoded(760'000, 'x');
    pasteButton(encoded);
    ASSERT_GT(h.page.state().output.size(), kDeveloperToolInputLimit);
    h.button("Swap").click();
    refused(encoded, "Swap");

    QMimeData dropped;
    dropped.setText(QString(300'000, QLatin1Char('y')));
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input.viewport(), &drop);
    refused(encoded, "drop");

    h.page.view().toolEntry(DeveloperTool::sha256)->click();
    const std::string full(kDeveloperToolInputLimit, 'z');
    pasteButton(full);
    input.setFocus();
    input.moveCursor(QTextCursor::End);
    QTest::keyClicks(&input, "a");
    refused(full, "a typed letter");
    QTest::keyClick(&input, Qt::Key_Return);
    refused(full, "Return");
    QTest::keyClick(&input, Qt::Key_Return, Qt::ShiftModifier);
    refused(full, "Shift+Return");
    // In place of a letter, a letter fits.
    input.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QTest::keyClicks(&input, "b");
    EXPECT_TRUE(h.page.state().input == full.substr(1) + "b");
    EXPECT_EQ(h.page.view().notice(), nullptr);

    h.button("Clear").click();
    EXPECT_EQ(h.page.state().input, "");
    input.undo();
    EXPECT_TRUE(h.page.state().input == full.substr(1) + "b");
    QApplication::clipboard()->clear();
}

// A drop the input would refuse (past its 1 MB) is refused to the drag's source as it enters,
// moves and drops, so a move from another editor deletes nothing there; the page shows and says
// why. A drop that fits lands and is answered as the source asked.
TEST(ToolsPageTest, ADropPastTheLimitIsRefusedToItsSource) {
    ToolsPageHarness h;
    h.page.show();
    ToolInput& input = *h.page.view().input();
    h.page.view().toolEntry(DeveloperTool::sha256)->click();
    const std::string full(kDeveloperToolInputLimit, 'z');
    QApplication::clipboard()->setText(QString::fromStdString(full));
    h.button("Paste").click();
    ASSERT_TRUE(h.page.state().input == full);
    // What the drag's source is told: the action taken, or none.
    const auto answered = [](const QDropEvent& event) {
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    };
    const auto dropOnto = [&](const QString& text) {
        QMimeData data;
        data.setText(text);
        std::vector<Qt::DropAction> answers;
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input.viewport(), &enter);
        answers.push_back(answered(enter));
        QDragMoveEvent move(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input.viewport(), &move);
        answers.push_back(answered(move));
        QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input.viewport(), &drop);
        answers.push_back(answered(drop));
        QCoreApplication::processEvents();
        return answers;
    };
    const std::vector<Qt::DropAction> refused(3, Qt::IgnoreAction);
    EXPECT_EQ(dropOnto(QStringLiteral("abc")), refused);
    EXPECT_TRUE(h.page.state().input == full);
    EXPECT_TRUE(input.exactText() == full);
    ASSERT_NE(h.page.view().notice(), nullptr);
    EXPECT_EQ(h.page.view().notice()->label()->text().toStdString(), "Keep the input under 1 MB.");
    EXPECT_EQ(Announcer::lastMessage(&h.page), h.page.view().notice()->label()->text());

    h.button("Clear").click();
    const std::vector<Qt::DropAction> taken(3, Qt::MoveAction);
    EXPECT_EQ(dropOnto(QStringLiteral("abc")), taken);
    EXPECT_EQ(h.page.state().input, "abc");
    QApplication::clipboard()->clear();
}

// Clear, a Swap whose new input the tool refuses, and Save as note (then "Saved") leave nothing
// for their button to do: the keyboard that pressed it goes to the input, where the next text
// goes, never on to the read-only result; what is typed next lands at the input's end.
TEST(ToolsPageTest, AfterClearSwapOrSaveTheKeyboardGoesToTheInput) {
    const struct {
        const char* action;
        const char* typedOn;
    } cases[] = {{"Clear", "!"}, {"Swap", "hello!"}, {"Save as note", "aGVsbG8=!"}};
    for (const auto& [action, typedOn] : cases) {
        SCOPED_TRACE(action);
        ToolsPageHarness h;
        h.page.show();
        QApplication::setActiveWindow(&h.page);
        h.page.view().toolEntry(DeveloperTool::base64Decode)->click();
        ToolInput* input = h.page.view().input();
        input->setFocus();
        QTest::keyClicks(input, "aGVsbG8=");
        ASSERT_EQ(h.page.state().output, "hello");
        QPushButton& button = h.button(action);
        button.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&button, Qt::Key_Space);
        ASSERT_FALSE(button.isEnabled()) << h.page.state().input;
        EXPECT_EQ(QApplication::focusWidget(), input)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
        QTest::keyClicks(QApplication::focusWidget(), "!");
        EXPECT_EQ(h.page.state().input, typedOn);
    }
}

} // namespace
} // namespace quillbrook
