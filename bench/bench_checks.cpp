// The rule checks run once per frame: one CheckSudoku plus CheckWin on a full block, and
// what share of a 60 Hz frame that takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "play/Checks.h"
#include "startup/Globals.h"

namespace {

// A full, valid block of (boxW * boxH)^2 cells with boxW x boxH boxes as its regions.
void GefuelltesBrett(int boxW, int boxH) {
    const int n = boxW * boxH;
    TSpielFeldArray feld(1, n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            auto cell = TSpielFeld::NewStein((boxW * (y % boxH) + y / boxH + x) % n + 1);
            cell->Loesung = cell->Wert;
            cell->Belegt = 1;
            cell->FarbeNr = (y / boxH) * boxH + x / boxW + 1;
            feld(0, x, y) = cell;
        }
    }
    ResetGlobals();
    BuchstabenCheckListe = std::make_unique<TList<TBuchstabenCheck>>();
    SpielFeld = feld;
    FeldXAnzahl = n;
    FeldYAnzahl = n;
    DataNr = 1;
}

void BM_ChecksOneFrame(benchmark::State& state) {
    GefuelltesBrett(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int won = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CheckSudoku();
        won = CheckWin();
        benchmark::DoNotOptimize(won);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    if (won != 1) state.SkipWithError("the full block should count as won");
    // Seconds per call over the 1/60 s of a frame: 1m on the console is 0.1 % of a frame.
    const double perCall = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["frame_share"] = perCall * 60.0;
    state.SetLabel(std::to_string(FeldXAnzahl) + "x" + std::to_string(FeldYAnzahl));
}

}  // namespace

// 4 x 4 with 2 x 2 boxes, 9 x 9 with 3 x 3, 12 x 12 with 4 x 3.
BENCHMARK(BM_ChecksOneFrame)->Args({2, 2})->Args({3, 3})->Args({4, 3});
