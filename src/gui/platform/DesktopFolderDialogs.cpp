/*
 * Each of the four requests builds a QFileDialog, sets its mode and texts, and passes it to one
 * shared show step, which turns the dialog's finish into a single answer: the chosen path, or no
 * value. Nothing here waits for the user; the answer arrives later through the finished signal.
 * The requests share m_open, which tracks the newest panel, so a new request closes the earlier
 * one before its own appears.
 */
#include "gui/platform/DesktopFolderDialogs.h"

#include "gui/design/ViewText.h"
#include "gui/platform/DialogOwner.h"

#include <QDir>
#include <QFileDialog>

#include <memory>
#include <utility>

namespace quillbrook {

namespace desktop_folder_dialogs_detail {

// The pattern stays outside the localized words because QFileDialog reads it from the parentheses.
QString jsonFilter() {
    return ViewText::localized(QStringLiteral("JSON files")) + QStringLiteral(" (*.json)");
}

// With no parent to free it, the dialog relies on WA_DeleteOnClose, so callers must not delete it.
QFileDialog* makeDialog(QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    auto* dialog = new QFileDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(files);
    dialog->setDirectory(QDir::homePath());
    return dialog;
}

} // namespace desktop_folder_dialogs_detail

void DesktopFolderDialogs::show(QFileDialog* dialog, Done done) {
    // A panel still open from an earlier request is answered as cancelled first, so every
    // request is answered once and only the newest panel stays.
    if (m_open)
        m_open->reject();
    // The lambda is not mutable, so it could not empty a Done captured by value; the shared
    // pointer gives it a slot it can clear.
    auto pending = std::make_shared<Done>(std::move(done));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, pending](int result) {
        if (!*pending)
            return;
        // The slot is emptied before the callback runs, so another finished signal finds nothing
        // to answer.
        const Done answer = std::move(*pending);
        *pending = nullptr;
        const QStringList chosen = dialog->selectedFiles();
        // An accepted dialog without a path counts as cancelled.
        if (result == QDialog::Accepted && !chosen.isEmpty() && !chosen.front().isEmpty())
            answer(std::filesystem::path(chosen.front().toStdString()));
        else
            answer(std::nullopt);
    });
    // Set only after the old panel is rejected, or the rejection above would hit the new one.
    m_open = dialog;
    // Above the panel, transient for it, with the keyboard.
    DialogOwner::show(dialog);
}

void DesktopFolderDialogs::chooseExistingFolder(Done done) {
    using namespace desktop_folder_dialogs_detail;
    QFileDialog* dialog = makeDialog(QFileDialog::AcceptOpen, QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setWindowTitle(ViewText::localized(QStringLiteral("Choose the project folder")));
    dialog->setLabelText(QFileDialog::Accept, ViewText::localized(QStringLiteral("Use this folder")));
    show(dialog, std::move(done));
}

void DesktopFolderDialogs::chooseNewFolder(const std::string& suggestedName, Done done) {
    using namespace desktop_folder_dialogs_detail;
    // AnyFile accepts a name that does not exist yet, which Directory mode would not.
    QFileDialog* dialog = makeDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog->setWindowTitle(ViewText::localized(QStringLiteral("Create a project folder")));
    dialog->setLabelText(QFileDialog::FileName, ViewText::localized(QStringLiteral("Folder name:")));
    dialog->setLabelText(QFileDialog::Accept, ViewText::localized(QStringLiteral("Create folder")));
    // The model creates the folder itself; the panel only names it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(QString::fromStdString(suggestedName));
    show(dialog, std::move(done));
}

void DesktopFolderDialogs::chooseJsonFileToSave(const std::string& suggestedName, Done done) {
    using namespace desktop_folder_dialogs_detail;
    QFileDialog* dialog = makeDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog->setWindowTitle(ViewText::localized(QStringLiteral("Export the workspace")));
    dialog->setNameFilter(jsonFilter());
    // A name typed without a suffix gets one: "workspace" becomes "workspace.json".
    dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->selectFile(QString::fromStdString(suggestedName));
    show(dialog, std::move(done));
}

void DesktopFolderDialogs::chooseJsonFileToOpen(Done done) {
    using namespace desktop_folder_dialogs_detail;
    QFileDialog* dialog = makeDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog->setWindowTitle(ViewText::localized(QStringLiteral("Import a workspace file")));
    dialog->setNameFilter(jsonFilter());
    show(dialog, std::move(done));
}

} // namespace quillbrook
