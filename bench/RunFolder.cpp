/*
 * Changes once into the run folder beside the executable; if that failed, each later call repeats
 * the warning.
 */
#include "bench/RunFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

void EnterRunFolder() {
    static const bool entered = [] {
        // Linux-only path; read_symlink throws if it cannot be read.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        return chdir((exe.parent_path() / "run").c_str()) == 0;
    }();
    if (!entered) std::fprintf(stderr, "no run folder beside the benchmark\n");
}
