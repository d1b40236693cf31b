#pragma once

#include "app/model/ModelFacet.h"

#include <optional>
#include <string>

namespace quillbrook {

// The workspace's data as a whole: the outcome message of the last data operation, the storage
// and workspace errors, and restoring the backup, export, import and erasing local data.
class DataFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit DataFacet(ModelCore& model, QObject* parent = nullptr);

    const std::optional<std::string>& dataMessage() const;
    void setDataMessage(const std::optional<std::string>& value);
    // A failed export, import or erase.
    bool dataMessageIsFailure() const;
    // The operation made another project the active one (an import, an erase).
    bool dataMessageActivatedProject() const;
    // Set anew and not yet told to a screen reader; `setDataMessageTold` once it is.
    bool dataMessageIsNews() const;
    void setDataMessageTold();
    const std::optional<std::string>& storageError() const;
    const std::optional<std::string>& workspaceError() const;
    bool canRestoreBackup() const;
    void restoreWorkspaceBackup();
    void exportWorkspace();
    void importWorkspace();
    void eraseLocalData();
    // An erase is removing the keys; the rest of it follows once they are gone.
    bool erasing() const;
    // A debounced save is waiting; `saveNow` writes it at once (before quitting).
    bool hasPendingSave() const;
    void saveNow();
};

} // namespace quillbrook
