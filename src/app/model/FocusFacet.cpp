/*
 * Passes the focus timer's reads and commands to ModelCore; the facet keeps no copy, so a getter
 * shows the model's current value.
 */
#include "app/model/FocusFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

FocusFacet::FocusFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // A getter added for another model field needs that field in this list, or listeners of
    // `changed` would miss it.
    watch({static_cast<int>(F::focus), static_cast<int>(F::focusLog), static_cast<int>(F::focusIntent)});
}

const FocusSession& FocusFacet::focus() const {
    return model().focus();
}
const FocusLog& FocusFacet::focusLog() const {
    return model().focusLog();
}
const std::string& FocusFacet::focusIntent() const {
    return model().focusIntent();
}
void FocusFacet::setFocusIntent(const std::string& value) {
    model().setFocusIntent(value);
}
void FocusFacet::toggleFocus() {
    model().toggleFocus();
}
void FocusFacet::resetFocus(std::optional<std::int64_t> minutes) {
    model().resetFocus(minutes);
}
void FocusFacet::saveFocus() {
    model().saveFocus();
}

} // namespace quillbrook
