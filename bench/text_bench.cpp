// The text rasterizer in a burst of sizes, as a label that animates its size draws it: the same
// text at 200 pixel sizes (with an outline every other size), one after another, and the same
// sizes again with the fonts already cached. Reports the fonts opened from their files.
#include <benchmark/benchmark.h>

#include "platform/gl/TextRasterizer.h"

namespace {

constexpr const char* kText = "WILLKOMMEN ZURÜCK Привет مرحبا 3/5";

void BM_TextSizeBurst(benchmark::State& state) {
    platform::TextRasterizer text;
    if (!text.available()) {
        state.SkipWithError("no font installed");
        return;
    }
    platform::TextBitmap out;
    int first = 8;
    for (auto _ : state) {
        // New sizes each round, so every render asks the cache for fonts it does not hold.
        for (int px = first; px < first + 200; ++px)
            text.render(kText, px % 180 + 8, false, px % 2 ? 3 : 0, 0, 1, out);
        first += 200;
    }
    state.counters["renders_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 200), benchmark::Counter::kIsRate);
    state.counters["font_opens"] = text.fontOpens();
    state.counters["open_fonts"] = static_cast<double>(text.openFonts());
}
BENCHMARK(BM_TextSizeBurst)->Unit(benchmark::kMillisecond);

void BM_TextCachedSizes(benchmark::State& state) {
    platform::TextRasterizer text;
    if (!text.available()) {
        state.SkipWithError("no font installed");
        return;
    }
    platform::TextBitmap out;
    for (auto _ : state)
        for (int px = 20; px < 30; ++px) text.render(kText, px, false, 0, 0, 1, out);
    state.counters["renders_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 10), benchmark::Counter::kIsRate);
    state.counters["font_opens"] = text.fontOpens();
}
BENCHMARK(BM_TextCachedSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
