// What start-up pays for the images: the sixteen bundled files decoded into their globals,
// as the game loads them, once a round.
#include <benchmark/benchmark.h>

#include "bench/RunFolder.h"
#include "platform/FakeDevice.h"
#include "startup/Assets.h"
#include "startup/Globals.h"

namespace {

void BM_LoadBundledImages(benchmark::State& state) {
    EnterRunFolder();
    InstallFakeDevice();
    for (auto _ : state) {
        LoadImages();
        benchmark::DoNotOptimize(background_png.get());
    }
    if (!background_png || !MessageBoxButton2_PNG) state.SkipWithError("an image did not load");
}
BENCHMARK(BM_LoadBundledImages)->Unit(benchmark::kMillisecond);

}  // namespace
