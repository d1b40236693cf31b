/*
 * Gives the guided setup its view of the model: calls go straight through and nothing is stored
 * here, so a getter answers with the model's value at that moment.
 */
#include "app/model/SetupFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

SetupFacet::SetupFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    watch({static_cast<int>(F::showOnboarding), static_cast<int>(F::onboardingStep),
           static_cast<int>(F::workspace)});
    // Settings are announced by their own field type, so they are watched apart from the model
    // fields above.
    watchSettings({SettingField::sectionOrder, SettingField::hiddenSections, SettingField::toolTabs});
}

bool SetupFacet::showOnboarding() const {
    return model().showOnboarding();
}
int SetupFacet::onboardingStep() const {
    return model().onboardingStep();
}
void SetupFacet::setOnboardingStep(int value) {
    model().setOnboardingStep(value);
}
void SetupFacet::completeOnboarding() {
    model().completeOnboarding();
}

std::vector<Section> SetupFacet::availableSections() const {
    return model().availableSections();
}

} // namespace quillbrook
