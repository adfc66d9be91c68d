// What start-up pays for the images: the sixteen bundled files decoded into their globals,
// as the game loads them, once a round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/FakeDevice.h"
#include "startup/Assets.h"
#include "startup/Globals.h"

namespace {

bool EnterRunFolder() {
    static const bool entered = [] {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        return chdir((exe.parent_path() / "run").c_str()) == 0;
    }();
    return entered;
}

void BM_LoadBundledImages(benchmark::State& state) {
    if (!EnterRunFolder()) {
        state.SkipWithError("no run folder beside the benchmark");
        return;
    }
    InstallFakeDevice();
    for (auto _ : state) {
        LoadImages();
        benchmark::DoNotOptimize(background_png.get());
    }
    if (!background_png || !MessageBoxButton2_PNG) state.SkipWithError("an image did not load");
}
BENCHMARK(BM_LoadBundledImages)->Unit(benchmark::kMillisecond);

}  // namespace
