// The backgrounds of both screens and the click.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace art {
namespace {

constexpr int kW = 1024, kH = 768;

// A faint lattice of the board's own diamonds, fading out toward the screen's edges.
double Lattice(int x, int y) {
    const int u = ((x + 2 * y) % 116 + 116) % 116;
    const int v = ((x - 2 * y) % 116 + 116) % 116;
    const int d = std::min({u, 116 - u, v, 116 - v});
    return d == 0 ? 1.0 : d == 1 ? 0.35 : 0.0;
}

double Glow(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return std::exp(-(dx * dx + dy * dy));
}

}  // namespace

Canvas Background(Backdrop which) {
    Canvas c(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const double t = static_cast<double>(y) / (kH - 1);
            Rgb p;
            switch (which) {
                case Backdrop::Base: {
                    // Calm slate blue, a little lighter at the top.
                    p = Mix(Hex(0x3d4b5a), Hex(0x1e252f), t);
                    p = p * (1.0 + 0.06 * Lattice(x, y));
                    p = p * (1.0 + 0.04 * SmoothNoise(x, y, 90, 1u));
                    break;
                }
                case Backdrop::Game: {
                    // Light where the board sits, darker at the rim; a shelf for the tiles.
                    const double g = Glow(x, y, 512, 380, 520, 330);
                    p = Mix(Hex(0x19212b), Hex(0x4d5a68), g);
                    if (y >= 668) p = Mix(p, Hex(0x142033), 0.55);
                    if (y == 667) p = Mix(p, Hex(0x7b98b5), 0.5);
                    if (y < 104) p = Mix(p, Hex(0x142033), 0.35 * (1.0 - y / 104.0));
                    p = p * (1.0 + 0.03 * SmoothNoise(x, y, 60, 2u));
                    break;
                }
                case Backdrop::Menu: {
                    // The preview in a soft light, bands behind the title and the labels.
                    const double g = Glow(x, y, 512, 360, 500, 300);
                    p = Mix(Hex(0x1c2232), Hex(0x4d5872), g);
                    if (y >= 40 && y <= 100) p = Mix(p, Hex(0x121a30), 0.4);
                    if (y == 39 || y == 101) p = Mix(p, Hex(0x8ea2c8), 0.35);
                    if (y >= 636) p = Mix(p, Hex(0x121a30), 0.45);
                    if (y == 635) p = Mix(p, Hex(0x8ea2c8), 0.35);
                    p = p * (1.0 + 0.03 * SmoothNoise(x, y, 60, 3u));
                    break;
                }
            }
            p = p * (1.0 + 0.01 * Noise(x, y, 9u));
            c.Set(x, y, p);
        }
    }
    return c;
}

std::vector<double> Click() {
    // About 40 ms: a soft tick at 1.6 kHz over a short low knock, quickly damped.
    constexpr double kRate = 44100.0;
    const int count = static_cast<int>(kRate * 0.040);
    std::vector<double> s(static_cast<std::size_t>(count));
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        const double t = i / kRate;
        const double attack = std::min(1.0, t / 0.0008);
        const double tick = std::sin(2 * pi * 1600 * t) * std::exp(-t / 0.004);
        const double knock = std::sin(2 * pi * 420 * t) * std::exp(-t / 0.009);
        const double hiss = Noise(i, 0, 5u) * std::exp(-t / 0.0015);
        const double v = attack * (0.16 * tick + 0.19 * knock + 0.04 * hiss);
        const double tail = std::min(1.0, (count - 1 - i) / (kRate * 0.004));  // ends in silence
        s[static_cast<std::size_t>(i)] = v * tail;
    }
    return s;
}

}  // namespace art
