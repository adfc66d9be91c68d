// Random numbers: a small generator of our own, so a seed gives the same sequence on
// every machine.
#include <cstdint>

#include "platform/Platform.h"

namespace {

std::uint64_t state = 0x853c49e6748fea9bULL;

// SplitMix64: tiny, and every seed gives a well-mixed sequence.
std::uint64_t Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void SeedRnd(int seed) {
    state = static_cast<std::uint32_t>(seed);
}

int Rand(int minValue, int maxValue) {
    if (maxValue < minValue) {
        const int t = minValue;
        minValue = maxValue;
        maxValue = t;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue) + 1;
    return static_cast<int>(static_cast<std::int64_t>(minValue) +
                            static_cast<std::int64_t>(Next() % span));
}
