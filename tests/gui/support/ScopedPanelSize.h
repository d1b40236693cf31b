#pragma once

#include "app/design/Metrics.h"
#include "core/state/PanelSize.h"

namespace quillbrook::test {

// Sets the panel size's metrics for one test and puts the regular ones back afterwards.
class ScopedPanelSize {
public:
    explicit ScopedPanelSize(PanelSize size) { apply(size); }
    ~ScopedPanelSize() { apply(PanelSize::regular); }
    ScopedPanelSize(const ScopedPanelSize&) = delete;
    ScopedPanelSize& operator=(const ScopedPanelSize&) = delete;

    static void apply(PanelSize size) {
        switch (size) {
        case PanelSize::compact:
            Metrics::set(0.92, true);
            break;
        case PanelSize::regular:
            Metrics::set(1.0, false);
            break;
        case PanelSize::large:
            Metrics::set(1.08, false);
            break;
        }
    }
};

} // namespace quillbrook::test
