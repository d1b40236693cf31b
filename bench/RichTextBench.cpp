#include "core/notes/NoteFormatting.h"
#include "core/notes/RichTextCodec.h"
#include "core/text/Utf8.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace {

// A scratchpad at its 1,000,000-byte limit whose style changes every `every` UTF-16 units, cycling
// through the kinds of style the formatting bar sets. Some text lies outside ASCII.
RichText scratchpadAtLimit(std::uint32_t every) {
    RichText value;
    const std::string line = "Ship the release \u2014 caf\u00e9 notes, fix #42 \u2728\n";
    while (value.text.size() + line.size() <= 1'000'000)
        value.text += line;
    value.text.append(1'000'000 - value.text.size(), 'x');

    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle code;
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    title.weight = 600;
    value.styles = {TextStyle::fallback(), bold, red, marked, code, title};

    // Runs of `every` units, ending only between scalars.
    std::uint32_t run = 0;
    std::uint32_t style = 0;
    forEachScalar(value.text, [&](std::int32_t c, std::string_view) {
        run += c > 0xFFFF ? 2 : 1;
        if (run >= every) {
            value.runs.push_back({run, style});
            style = (style + 1) % static_cast<std::uint32_t>(value.styles.size());
            run = 0;
        }
    });
    if (run > 0)
        value.runs.push_back({run, style});
    return value;
}

void BM_RichTextEncode(benchmark::State& state) {
    const RichText value = scratchpadAtLimit(static_cast<std::uint32_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto blob = NoteFormatting::encode(value);
        bytes = blob ? blob->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["blob_bytes"] = static_cast<double>(bytes);
    state.counters["runs"] = static_cast<double>(value.runs.size());
    state.counters["within_limit"] = bytes > 0 && bytes <= RichTextCodec::kMaximumBlobBytes ? 1 : 0;
}
BENCHMARK(BM_RichTextEncode)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RichTextDecode(benchmark::State& state) {
    const RichText value = scratchpadAtLimit(static_cast<std::uint32_t>(state.range(0)));
    const auto blob = NoteFormatting::encode(value);
    for (auto _ : state) {
        const RichText shown = NoteFormatting::decode(blob, value.text);
        benchmark::DoNotOptimize(shown.runs.data());
        if (shown.runs.size() != value.runs.size())
            state.SkipWithError("the blob was not accepted");
    }
    state.counters["blob_bytes"] = static_cast<double>(blob ? blob->size() : 0);
}
BENCHMARK(BM_RichTextDecode)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);

// A text whose style table lists `count` styles, one a character: distinct sizes, or every entry a
// copy of one of three styles. The encoder removes duplicates on every keystroke.
void BM_RichTextNormalize(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const bool distinct = state.range(1) != 0;
    RichText value;
    value.text.assign(count, 'a');
    for (std::size_t i = 0; i < count; ++i) {
        TextStyle style = TextStyle::fallback();
        style.pointSize = 1 + static_cast<double>(distinct ? i : i % 3) / 64;
        value.styles.push_back(style);
        value.runs.push_back({1, static_cast<std::uint32_t>(i)});
    }
    for (auto _ : state) {
        const RichText shape = value.normalized();
        benchmark::DoNotOptimize(shape.styles.data());
    }
}
BENCHMARK(BM_RichTextNormalize)->Args({50'000, 0})->Args({50'000, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
