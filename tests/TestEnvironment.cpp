// The unit tests run without a sound card or a display: SDL's dummy drivers and its
// software renderer, so that nothing of the system's audio or GL stacks is loaded; on the
// offscreen driver SDL would also load GL to put the window's pixels on screen, unless
// told not to. A value already set in the environment wins.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kDrivers = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    return true;
}();
}  // namespace
