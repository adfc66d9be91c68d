// Reading the boards at start-up: the loader on 1,000 files of 9 x 9 with 20 blocks each,
// beside merely reading the same bytes. The counter vs_plain_read is the ratio of the two.
// What the loaded cells keep of the heap, per cell. And 1,000 empty files after a file
// with a large size and count, beside the same after a small one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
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

// Folders of files of 9 x 9 cells, every file alike. Removed when it goes.
class BoardTree {
  public:
    BoardTree(int folders, int filesPerFolder, int blocks) {
        char pattern[] = "/tmp/sudoku-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        root_ = pattern;
        const char* solution[9] = {"534678912", "672195348", "198342567", "859761423", "426853791",
                                   "713924856", "961537284", "287419635", "345286179"};
        std::string text = "#Feld:9,9\n#DataAnzahl:" + std::to_string(blocks) + "\n";
        for (int j = 0; j < blocks; ++j) {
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
        for (int f = 0; f < folders; ++f) {
            const fs::path folder = root_ / "data" / ("Brett " + std::to_string(f + 1));
            fs::create_directories(folder);
            for (int i = 0; i < filesPerFolder; ++i) {
                files_.push_back(folder / ("sudoku" + std::to_string(i + 1) + ".txt"));
                std::ofstream(files_.back(), std::ios::binary) << text;
                bytes_ += static_cast<long long>(text.size());
                cells_ += 81LL * blocks;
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
    long long Cells() const { return cells_; }

  private:
    fs::path root_;
    std::vector<fs::path> files_;
    long long bytes_ = 0;
    long long cells_ = 0;
};

const BoardTree& Tree() {
    static const BoardTree tree(10, 100, 20);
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

// One file with the header "#Feld:S,S" / "#DataAnzahl:N" and nothing else, then E empty
// files, which go by that size and count. Each of them costs its own (no) bytes: a run
// less the same run with no empty files is the same after either header.
void BM_EmptyFilesAfterHeader(benchmark::State& state) {
    const int seite = static_cast<int>(state.range(0));
    const int bloecke = static_cast<int>(state.range(1));
    const int leere = static_cast<int>(state.range(2));
    char pattern[] = "/tmp/sudoku-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const fs::path root = pattern;
    const fs::path folder = root / "data" / "Leer";
    fs::create_directories(folder);
    std::ofstream(folder / "0000-kopf.txt", std::ios::binary)
        << "#Feld:" << seite << "," << seite << "\n#DataAnzahl:" << bloecke << "\n";
    for (int i = 1; i <= leere; ++i) std::ofstream(folder / ("leer" + std::to_string(i) + ".txt"));

    const fs::path home = fs::current_path();
    fs::current_path(root);
    {
        Silenced quiet;
        for (auto _ : state) {
            ResetGlobals();
            OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
            DatenLaden();
            state.PauseTiming();
            OrdnerDataList.reset();
            state.ResumeTiming();
        }
    }
    fs::current_path(home);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    state.counters["header_cells"] = static_cast<double>(seite) * seite * bloecke;
}
BENCHMARK(BM_EmptyFilesAfterHeader)
    ->Args({64, 244, 1000})
    ->Args({64, 244, 0})
    ->Args({4, 1, 1000})
    ->Args({4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Bytes of the heap in use: malloc's chunks with their headers, and the blocks it maps
// for large requests.
long long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// What the loaded data keeps of the heap, over its cells: one file of 1,000 blocks of
// 9 x 9. Counted is all the loader leaves behind (the cells, the array that refers to
// them, and the folder and file entries, which come to nothing per cell); what it frees
// before it returns is not.
void BM_BytesPerCell(benchmark::State& state) {
    static const BoardTree tree(1, 1, 1000);
    const fs::path home = fs::current_path();
    fs::current_path(tree.Root());
    long long kept = 0;
    {
        Silenced quiet;
        for (auto _ : state) {
            ResetGlobals();
            OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
            const long long before = HeapInUse();
            DatenLaden();
            kept = HeapInUse() - before;
            state.PauseTiming();
            OrdnerDataList.reset();
            state.ResumeTiming();
        }
    }
    fs::current_path(home);
    state.counters["cells"] = static_cast<double>(tree.Cells());
    state.counters["bytes_per_cell"] =
        static_cast<double>(kept) / static_cast<double>(tree.Cells());
}
BENCHMARK(BM_BytesPerCell)->Unit(benchmark::kMillisecond);

}  // namespace
