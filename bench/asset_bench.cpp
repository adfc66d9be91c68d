// What reading the assets at start-up costs, each iteration in a fresh child process so
// that every page is mapped anew, as in a real start:
//   BM_AssetReads/0  a plain read(2) of each font and sound file once, into a buffer of its
//                    size: what the file reads cannot go below.
//   BM_AssetReads/1  the game's reads of the same: the nine fonts the start-up makes from
//                    the three font files, and the click.
//   BM_LoadAssets    the whole of loading the fonts, the sound and the images, decoding
//                    included, on the fake device.
// Counters: the child's CPU time (the benchmark's time) and its minor page faults.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/RunFolder.h"
#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "startup/Assets.h"

namespace {

// The loads of the start-up, by file, in its order.
const char* const kFontLoads[] = {
    "fonts/Glimstick.ttf",     "fonts/Glimstick.ttf",     "fonts/Comic Sans MS.ttf",
    "fonts/Comic Sans MS.ttf", "fonts/Comic Sans MS.ttf", "fonts/Comic Sans MS.ttf",
    "fonts/Alpha Echo.ttf",    "fonts/Comic Sans MS.ttf", "fonts/Alpha Echo.ttf"};
const char* const kFontFiles[] = {"fonts/Glimstick.ttf", "fonts/Comic Sans MS.ttf",
                                  "fonts/Alpha Echo.ttf"};
const char* const kSound = "Sounds/click.wav";

// The whole file into a buffer of its size; the buffer is kept, as the fonts keep theirs.
bool PlainRead(const char* path, std::vector<std::unique_ptr<char[]>>& kept) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0;
    const auto size = ok ? static_cast<size_t>(info.st_size) : 0;
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    for (size_t got = 0; ok && got < size;) {
        const ssize_t n = read(fd, buffer.get() + got, size - got);
        ok = n > 0;
        if (ok) got += static_cast<size_t>(n);
    }
    close(fd);
    kept.push_back(std::move(buffer));
    return ok;
}

int PlainReads() {
    std::vector<std::unique_ptr<char[]>> kept;
    for (const char* path : kFontFiles)
        if (!PlainRead(path, kept)) return 1;
    return PlainRead(kSound, kept) ? 0 : 1;
}

int GameReads() {
    std::vector<std::shared_ptr<const FontFile>> fonts;
    for (const char* path : kFontLoads) {
        fonts.push_back(ReadFontFile(path));
        if (!fonts.back()) return 1;
    }
    FileBytes click;
    return ReadWavFile(kSound, click) ? 0 : 1;
}

int LoadAssets() {
    InstallFakeDevice();
    LoadFonts();
    LoadSounds();
    LoadImages();
    return 0;
}

// Runs body in a child and adds its CPU time and page faults to the state.
bool InChild(int (*body)(), benchmark::State& state, double& faults) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) _exit(body());
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    faults += static_cast<double>(usage.ru_minflt);
    return true;
}

void Run(benchmark::State& state, int (*body)()) {
    EnterRunFolder();
    double faults = 0;
    for (auto _ : state) {
        if (!InChild(body, state, faults)) {
            state.SkipWithError("the child failed: no run folder or an asset missing");
            return;
        }
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void BM_AssetReads(benchmark::State& state) {
    Run(state, state.range(0) == 0 ? PlainReads : GameReads);
    state.SetLabel(state.range(0) == 0 ? "plain read" : "game's reads");
}
BENCHMARK(BM_AssetReads)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadAssets(benchmark::State& state) {
    Run(state, LoadAssets);
}
BENCHMARK(BM_LoadAssets)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
