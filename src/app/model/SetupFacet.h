#pragma once

#include "app/model/ModelFacet.h"
#include "core/state/Section.h"

#include <vector>

namespace quillbrook {

// What the guided setup reads and changes beyond the other facets: whether it is shown, the
// last step shown (kept in memory only), ending it, and the sections a user may hide. `changed`
// follows these and what changes the sections.
class SetupFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit SetupFacet(ModelCore& model, QObject* parent = nullptr);

    bool showOnboarding() const;
    // The raw value of the last step shown; any value, the setup checks it.
    int onboardingStep() const;
    void setOnboardingStep(int value);
    // Ends the setup: the stored keys say it is complete and the panel shows its pages again.
    void completeOnboarding();

    // The sections the panel offers now, in tab order (the setup's visible-section list).
    std::vector<Section> availableSections() const;
};

} // namespace quillbrook
