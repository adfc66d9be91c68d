// The benchmarks run on SDL's dummy drivers unless the environment names others (x11 under
// a virtual display). Set before any device starts SDL; a value already set wins.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
