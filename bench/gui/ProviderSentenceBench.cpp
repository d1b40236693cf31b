// A token that sees several websites names them in one of our sentences, which the connect form's
// checklist and the page's notice draw. Each row times the sentence drawn as it was composed
// before its names were gated (every name whole, as the provider sent it) and as it is composed
// now (each name cut and isolated by the choice's label).
//
// BM_DrawChoice: the sentence of two websites, the first named by the shape, composed and drawn
// in a wrapping label as wide as the checklist's column. Arguments: the name (0: a megabyte
// line, 1: one letter of 20,000 marks, 2: a name of real length) and the composition (0: as
// before, 1: as now).

#include "app/design/Palette.h"
#include "core/integrations/DataFastWebsite.h"
#include "core/integrations/IntegrationError.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace provider_sentence_bench {

constexpr const char* kSiteID = "66f1c2a9b3e4d5f6a7b8c9d0";

std::string named(std::int64_t shape) {
    switch (shape) {
    case 0:
        return std::string(1'000'000, 'w');
    case 1: {
        std::string marks = "e";
        for (int i = 0; i < 20'000; ++i)
            marks += "\u0301";
        return marks;
    }
    default:
        return "Acme Storefront Customer Support Knowledge Base and Help Centre";
    }
}

std::string sentence(const std::string& name, bool gated) {
    const DataFastWebsite first{kSiteID, name, std::nullopt, std::nullopt};
    const DataFastWebsite second{"670a1b2c3d4e5f6a7b8c9d0e", std::string("Alpha Shop"), std::nullopt,
                                 std::nullopt};
    if (gated)
        return IntegrationError::websiteChoice({first.label(), second.label()}).errorDescription();
    return "This token can see several websites. Enter the ID of the one to watch: " + name + " (" + kSiteID +
           "), Alpha Shop (670a1b2c3d4e5f6a7b8c9d0e).";
}

void BM_DrawChoice(benchmark::State& state) {
    const std::string name = named(state.range(0));
    const bool gated = state.range(1) == 1;
    std::size_t bytes = 0;
    int width = 0;
    for (auto _ : state) {
        const std::string text = sentence(name, gated);
        ThemedLabel label(QString::fromStdString(text), ViewFonts::system(11), Palette::secondary());
        label.setWordWrap(true);
        width = label.minimumSizeHint().width();
        label.resize(230, label.heightForWidth(230));
        benchmark::DoNotOptimize(label.grab());
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["minimumWidth"] = static_cast<double>(width);
}
BENCHMARK(BM_DrawChoice)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace provider_sentence_bench
} // namespace quillbrook
