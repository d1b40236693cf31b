/*
 * Gives the data pane one place to start data operations and read their outcome, while all state
 * stays in the model. The operations return nothing: their result shows up later through the
 * message, the errors and the `erasing` flag. The text getters return references to the model's
 * own values, so copy one that has to survive the next change.
 */
#include "app/model/DataFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

DataFacet::DataFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // `hasPendingSave` and `canRestoreBackup` have no field of their own in this list, so ask them
    // when needed.
    watch({static_cast<int>(F::dataMessage), static_cast<int>(F::storageError),
           static_cast<int>(F::workspaceError), static_cast<int>(F::workspace),
           static_cast<int>(F::erasing)});
}

const std::optional<std::string>& DataFacet::dataMessage() const {
    return model().dataMessage();
}
void DataFacet::setDataMessage(const std::optional<std::string>& value) {
    model().setDataMessage(value);
}
bool DataFacet::dataMessageIsFailure() const {
    return model().dataMessageIsFailure();
}
bool DataFacet::dataMessageActivatedProject() const {
    return model().dataMessageActivatedProject();
}
bool DataFacet::dataMessageIsNews() const {
    return model().dataMessageIsNews();
}
void DataFacet::setDataMessageTold() {
    model().setDataMessageTold();
}
const std::optional<std::string>& DataFacet::storageError() const {
    return model().storageError();
}
const std::optional<std::string>& DataFacet::workspaceError() const {
    return model().workspaceError();
}
bool DataFacet::canRestoreBackup() const {
    return model().canRestoreBackup();
}
void DataFacet::restoreWorkspaceBackup() {
    model().restoreWorkspaceBackup();
}
void DataFacet::exportWorkspace() {
    model().exportWorkspace();
}
void DataFacet::importWorkspace() {
    model().importWorkspace();
}
bool DataFacet::erasing() const {
    return model().erasing();
}
void DataFacet::eraseLocalData() {
    model().eraseLocalData();
}

bool DataFacet::hasPendingSave() const {
    return model().hasPendingSave();
}
void DataFacet::saveNow() {
    // `false` asks for the write itself instead of another delayed save.
    model().saveWorkspace(false);
}

} // namespace quillbrook
