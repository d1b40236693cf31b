#pragma once

#include "app/platform/FolderDialogs.h"

#include <QFileDialog>
#include <QPointer>

namespace quillbrook {

// The folder and file panels on `QFileDialog`: the desktop's own dialog (through its portal) where
// the platform theme offers one, else Qt's. Each panel is a window of its own, never modal, so the
// application keeps running while it is open; the model marks a dialog as open until `done` runs,
// which keeps the panel from collapsing under it. Each is shown through the `DialogOwner` (the
// panel), so it opens above the panel with the keyboard. `done` runs exactly once, on the GUI thread.
class DesktopFolderDialogs : public FolderDialogs {
public:
    void chooseExistingFolder(Done done) override;
    void chooseNewFolder(const std::string& suggestedName, Done done) override;
    void chooseJsonFileToSave(const std::string& suggestedName, Done done) override;
    void chooseJsonFileToOpen(Done done) override;

    // The panel open now, or null (for tests).
    QFileDialog* openDialog() const { return m_open; }

private:
    void show(QFileDialog* dialog, Done done);

    QPointer<QFileDialog> m_open;
};

} // namespace quillbrook
