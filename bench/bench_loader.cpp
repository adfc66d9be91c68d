// Reading the boards at start-up: the loader on 1,000 files of 9 x 9 with 20 blocks each,
// beside merely reading the same bytes. The counter vs_plain_read is the ratio of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boards/DatenLaden.h"
#include "startup/Globals.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 100;
constexpr int kBlocks = 20;

// Made once, removed when the program ends.
class BoardTree {
  public:
    BoardTree() {
        char pattern[] = "/tmp/sudoku-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        root_ = pattern;
        const char* solution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                                   "713924856", "961537284", "287419635", "345286179"};
        std::string text = "#Feld:9,9\n#DataAnzahl:" + std::to_string(kBlocks) + "\n";
        for (int j = 0; j < kBlocks; ++j) {
            text += "#Block " + std::to_string(j + 1) + "\n#Loesung\n";
            for (const char* row : solution) {
                for (int x = 0; x < 9; ++x) {
                    text += '[';
                    text += row[(x + j) % 9];
                    text += ']';
                }
                text += "\n";
            }
            text += "#Farben\n";
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 9; ++x) {
                    text += '[';
                    text += std::to_string(y / 3 * 3 + x / 3 + 1);
                    text += ']';
                }
                text += "\n";
            }
        }
        for (int f = 0; f < kFolders; ++f) {
            const fs::path folder = root_ / "data" / ("Brett " + std::to_string(f + 1));
            fs::create_directories(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                files_.push_back(folder / ("sudoku" + std::to_string(i + 1) + ".txt"));
                std::ofstream(files_.back(), std::ios::binary) << text;
                bytes_ += static_cast<long long>(text.size());
            }
        }
    }
    ~BoardTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    const fs::path& Root() const { return root_; }
    const std::vector<fs::path>& Files() const { return files_; }
    long long Bytes() const { return bytes_; }

  private:
    fs::path root_;
    std::vector<fs::path> files_;
    long long bytes_ = 0;
};

const BoardTree& Tree() {
    static const BoardTree tree;
    return tree;
}

// Every byte of every file, with plain reads.
long long PlainRead(const BoardTree& tree) {
    static char buffer[1 << 16];
    long long total = 0;
    for (const fs::path& path : tree.Files()) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) std::abort();
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            total += static_cast<long long>(got);
        std::fclose(file);
    }
    return total;
}

double PlainReadSeconds(const BoardTree& tree) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainRead(tree));
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Standard output to /dev/null while the dump is written; the report comes afterwards.
class Silenced {
  public:
    Silenced() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~Silenced() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

void BM_DatenLaden(benchmark::State& state) {
    const BoardTree& tree = Tree();
    const double plain = PlainReadSeconds(tree);
    const fs::path home = fs::current_path();
    fs::current_path(tree.Root());
    double loading = 0;
    {
        Silenced quiet;
        for (auto _ : state) {
            ResetGlobals();
            OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
            const auto start = std::chrono::steady_clock::now();
            DatenLaden();
            loading +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Freeing the cells is not part of loading.
            state.PauseTiming();
            OrdnerDataList.reset();
            state.ResumeTiming();
        }
    }
    fs::current_path(home);
    state.SetBytesProcessed(state.iterations() * tree.Bytes());
    state.counters["files"] = static_cast<double>(tree.Files().size());
    state.counters["vs_plain_read"] = loading / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_DatenLaden)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    const BoardTree& tree = Tree();
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(tree));
    state.SetBytesProcessed(state.iterations() * tree.Bytes());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
