#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, a Release build, and a bounded fuzz run
# of the loader. Here warnings are errors (SUDOKU_WERROR); a user's build only shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== normal build =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build (ASan + UBSan) =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF \
  -DSUDOKU_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# What a user builds: the optimiser's own warnings (GCC's -Wrestrict among them) show only
# here. Its unit tests are cheap; the end-to-end tests already ran twice.
echo "== release build =="
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSUDOKU_WERROR=ON >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" -LE e2e

echo "== fuzzing the board loader =="
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_FUZZ=ON -DSUDOKU_SANITIZE=ON \
  -DSUDOKU_TESTS=OFF -DSUDOKU_BENCH=OFF -DSUDOKU_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_board_file fuzz_board_pair
for target in fuzz_board_file fuzz_board_pair; do
  corpus=$(mktemp -d)
  cp -r fuzz/corpus/"$target"/. "$corpus"/
  build-fuzz/"$target" -max_total_time=30 -max_len=8192 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
done
echo "all test stages passed"
