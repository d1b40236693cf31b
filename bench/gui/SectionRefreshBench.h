#pragma once

#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace quillbrook::section_bench {

// Times a section's refresh, alternating two reads that differ as successive reads do: only the
// update of its widgets, or, `painted`, on a shown window, where the event loop also lays it out
// and repaints what changed, as the panel does.
inline void refreshSection(benchmark::State& state, IntegrationSectionView& view,
                           const IntegrationData& first, const IntegrationData& second,
                           const SectionContext& context, bool painted) {
    view.resize(640, 900);
    view.showData(first, context);
    if (painted) {
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        QApplication::processEvents();
    }
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        view.showData(flip ? second : first, context);
        QApplication::processEvents();
    }
}

} // namespace quillbrook::section_bench
