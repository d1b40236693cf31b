/*
 * Checks how requests for a folder or a file become QFileDialog panels and how their answers come
 * back. A request opens a panel and returns at once; its callback later receives the chosen path,
 * or an empty optional when the panel is cancelled. The tests reach the panel through openDialog,
 * close it from code and count the answers, since a request must be answered exactly once.
 */
#include "gui/platform/DesktopFolderDialogs.h"

#include "support/Files.h"

#include <QFileDialog>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quillbrook {
namespace {

using Answer = std::optional<std::filesystem::path>;

// Records every answer a panel gives.
struct Answers {
    // The callback holds a pointer to this object, which therefore has to stay alive and in place
    // until the panel has answered.
    FolderDialogs::Done done() {
        return [this](Answer answer) { received.push_back(std::move(answer)); };
    }
    // A list and not a single value, so that a missing or a repeated answer shows in its size. An
    // empty entry stands for a cancelled panel.
    std::vector<Answer> received;
};

TEST(DesktopFolderDialogsTest, PanelsAreNonModalWindowsSetUpForTheirUse) {
    struct Case {
        const char* name;
        std::function<void(DesktopFolderDialogs&, FolderDialogs::Done)> open;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode files;
        QString filter;
        QString prefilled;
        QString acceptLabel;
    };
    // An empty filter, prefilled name or accept label means that the case does not check that
    // property.
    const std::vector<Case> cases{
        {"existing folder", [](auto& d, auto done) { d.chooseExistingFolder(std::move(done)); },
         QFileDialog::AcceptOpen, QFileDialog::Directory, QString(), QString(), "Use this folder"},
        {"new folder", [](auto& d, auto done) { d.chooseNewFolder("my-project", std::move(done)); },
         QFileDialog::AcceptSave, QFileDialog::AnyFile, QString(), "my-project", "Create folder"},
        {"export",
         [](auto& d, auto done) { d.chooseJsonFileToSave("Quillbrook-workspace.json", std::move(done)); },
         QFileDialog::AcceptSave, QFileDialog::AnyFile, "*.json", "Quillbrook-workspace.json", QString()},
        {"import", [](auto& d, auto done) { d.chooseJsonFileToOpen(std::move(done)); },
         QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "*.json", QString(), QString()},
    };
    for (const Case& c : cases) {
        DesktopFolderDialogs dialogs;
        Answers answers;
        c.open(dialogs, answers.done());
        QFileDialog* dialog = dialogs.openDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(dialog->isModal()) << c.name << ": the application keeps running under it";
        EXPECT_EQ(dialog->windowModality(), Qt::NonModal) << c.name;
        EXPECT_EQ(dialog->acceptMode(), c.mode) << c.name;
        EXPECT_EQ(dialog->fileMode(), c.files) << c.name;
        if (!c.filter.isEmpty()) {
            ASSERT_EQ(dialog->nameFilters().size(), 1) << c.name << ": only JSON files are offered";
            // Just the pattern in parentheses is compared, so the wording before it can change
            // freely.
            EXPECT_TRUE(dialog->nameFilters().front().endsWith("(" + c.filter + ")")) << c.name;
        }
        if (!c.prefilled.isEmpty()) {
            // The dialog reports full paths, so the folder is stripped before comparing. With
            // nothing selected, value(0) yields an empty string and the check fails without
            // reading past the list.
            EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), c.prefilled) << c.name;
        }
        if (!c.acceptLabel.isEmpty()) {
            EXPECT_EQ(dialog->labelText(QFileDialog::Accept), c.acceptLabel) << c.name;
        }
        EXPECT_TRUE(answers.received.empty()) << c.name << ": nothing is answered while the panel is open";
        dialog->reject();
        // No events are processed in between, so the answer has to arrive before reject returns.
        ASSERT_EQ(answers.received.size(), 1u) << c.name;
        EXPECT_FALSE(answers.received.front()) << c.name << ": cancelled";
    }
}

TEST(DesktopFolderDialogsTest, AcceptedPanelAnswersTheChosenPathOnce) {
    test::TemporaryFolder folder;
    DesktopFolderDialogs dialogs;
    Answers answers;
    dialogs.chooseJsonFileToSave("Quillbrook-workspace.json", answers.done());
    QFileDialog* dialog = dialogs.openDialog();
    ASSERT_NE(dialog, nullptr);
    // Nothing here creates backup.json: for a file that exists, a saving QFileDialog can stop to
    // ask about overwriting.
    const QString target = QString::fromStdString((folder.path() / "backup.json").string());
    dialog->selectFile(target);
    // QFileDialog declares accept protected, so it is called by name. The direct connection runs
    // it before the next line, which makes the reject really come second.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    dialog->reject(); // a second close after the answer changes nothing

    ASSERT_EQ(answers.received.size(), 1u);
    ASSERT_TRUE(answers.received.front());
    EXPECT_EQ(*answers.received.front(), folder.path() / "backup.json");
}

TEST(DesktopFolderDialogsTest, ANewRequestAnswersTheOpenPanelAsCancelled) {
    DesktopFolderDialogs dialogs;
    Answers first;
    Answers second;
    dialogs.chooseJsonFileToOpen(first.done());
    // Kept to compare addresses, never read through, so it does not matter whether the older panel
    // still exists after the next request.
    QFileDialog* older = dialogs.openDialog();
    dialogs.chooseExistingFolder(second.done());

    // Opening the second panel is enough to answer the first request; nobody closes the older
    // panel by hand.
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_FALSE(first.received.front());
    EXPECT_NE(dialogs.openDialog(), older);
    // The cancellation belongs to the first request alone and must not reach the second callback.
    EXPECT_TRUE(second.received.empty());
    dialogs.openDialog()->reject();
    EXPECT_EQ(second.received.size(), 1u);
}

} // namespace
} // namespace quillbrook
