/*
 * Gives the shell one object through which to read and drive the panel, while every value stays in
 * the shared ModelCore. Setters write to the model, and the fields watched by the constructor
 * bring the change back to whoever listens. The texts and flags of the collapsed bar are asked of
 * the model on each call and have no watched field here.
 */
#include "app/model/PanelFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

PanelFacet::PanelFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // A new field with a getter here must be added to this list, or its views are not told of it.
    // The opening refresh delay is not in it, so setting that delay announces nothing through this
    // list.
    watch({static_cast<int>(F::isExpanded), static_cast<int>(F::contentReady), static_cast<int>(F::isPinned),
           static_cast<int>(F::cameraWidth), static_cast<int>(F::topHeight), static_cast<int>(F::panelWidth),
           static_cast<int>(F::contentHeight), static_cast<int>(F::dialogOpen), static_cast<int>(F::alert)});
}

bool PanelFacet::isExpanded() const {
    return model().isExpanded();
}
void PanelFacet::setIsExpanded(bool value) {
    model().setIsExpanded(value);
}
bool PanelFacet::contentReady() const {
    return model().contentReady();
}
void PanelFacet::setContentReady(bool value) {
    model().setContentReady(value);
}
bool PanelFacet::isPinned() const {
    return model().isPinned();
}
void PanelFacet::setIsPinned(bool value) {
    model().setIsPinned(value);
}
double PanelFacet::cameraWidth() const {
    return model().cameraWidth();
}
void PanelFacet::setCameraWidth(double value) {
    model().setCameraWidth(value);
}
double PanelFacet::topHeight() const {
    return model().topHeight();
}
void PanelFacet::setTopHeight(double value) {
    model().setTopHeight(value);
}
double PanelFacet::panelWidth() const {
    return model().panelWidth();
}
void PanelFacet::setPanelWidth(double value) {
    model().setPanelWidth(value);
}
double PanelFacet::contentHeight() const {
    return model().contentHeight();
}
void PanelFacet::setContentHeight(double value) {
    model().setContentHeight(value);
}
// Read only in this facet; the setter is on NavigationFacet.
bool PanelFacet::dialogOpen() const {
    return model().dialogOpen();
}
// Unlike setIsExpanded, which hands the model the new state, this only passes on a wish, so a
// caller should not take isExpanded to have changed on return.
void PanelFacet::requestExpansion(bool expanded) {
    model().requestExpansion(expanded);
}
// Fractions count: 0.5 is half a second.
double PanelFacet::openingRefreshDelay() const {
    return model().openingRefreshDelay();
}
void PanelFacet::setOpeningRefreshDelay(double seconds) {
    model().setOpeningRefreshDelay(seconds);
}

// Empty when there is no alert, so check it before reading the value.
const std::optional<NotchAlert>& PanelFacet::alert() const {
    return model().alert();
}
// The const covers the facet only: the caller gets the model's own mascot and can change it.
MascotController& PanelFacet::mascot() const {
    return model().mascot();
}

std::string PanelFacet::statusLabel() const {
    return model().statusLabel();
}
std::string PanelFacet::compactLabel() const {
    return model().compactLabel();
}
bool PanelFacet::needsAttention() const {
    return model().needsAttention();
}
std::string PanelFacet::attentionText() const {
    return model().attentionText();
}
bool PanelFacet::isConnected() const {
    return model().isConnected();
}
void PanelFacet::openAttention() {
    model().openAttention();
}

} // namespace quillbrook
