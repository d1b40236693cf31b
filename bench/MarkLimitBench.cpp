// The marks limit over a megabyte, the most a paste brings: the check every paste and every line
// field's edit runs, and the cut of the texts that need one, the costliest shapes included (a
// letter of half a million marks; what follows a cut character and keeps joining it: Hangul
// jamo, and text after a run of prefix marks). Argument: the shape (0 prose, 1 Japanese, 2 zalgo,
// 3 one letter's marks, 4 one run of jamo, 5 text after prefix marks, 6 syllables after a cut one).

#include "core/text/MarkLimit.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace mark_limit_bench {

constexpr std::size_t kBytes = 1'000'000;

std::string filled(std::string_view head, std::string_view piece) {
    std::string text(head);
    while (text.size() + piece.size() <= kBytes)
        text += piece;
    return text;
}

std::string shaped(std::int64_t shape) {
    std::string zalgoLetter = "z";
    for (int i = 0; i < 40; ++i)
        zalgoLetter += i % 2 == 0 ? "\u0301" : "\u0316";
    switch (shape) {
    case 0:
        return filled("", "ship the release then write the notes for it ");
    case 1:
        return filled("", "\u65E5\u672C\u8A9E\u306E\u6587\u7AE0");
    case 2:
        return filled("", zalgoLetter);
    case 3:
        return filled("e", "\u0301");
    case 4:
        return filled("", "\u1100");
    case 5: {
        std::string prefixes;
        for (int i = 0; i < 70; ++i)
            prefixes += "\u0600";
        return filled(prefixes, "ab");
    }
    default: {
        // A syllable of 100 leading consonants, then syllables that each start by joining the cut
        // one: every scalar after the cut is asked of the splitter.
        std::string syllable;
        for (int i = 0; i < 100; ++i)
            syllable += "\u1100";
        return filled(syllable + "\u1161", "\u1100\u1161");
    }
    }
}

void BM_MarkLimitCheck(benchmark::State& state) {
    const std::string text = shaped(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkLimit::exceeded(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkLimitCheck)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_MarkLimitCut(benchmark::State& state) {
    const std::string text = shaped(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state)
        kept = MarkLimit::cut(text).size();
    state.counters["kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkLimitCut)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

} // namespace mark_limit_bench
} // namespace quillbrook
