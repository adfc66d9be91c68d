/*
 * Each canvas keeps two parallel arrays indexed by y * width + x: a colour per pixel and an opaque
 * flag. Set paints a pixel and marks it opaque. Clear only drops the flag, so a hole keeps its old
 * colour, and Blend skips holes. Every accessor ignores coordinates outside the canvas, and Get
 * returns black for them. Rgb8 and Alpha8 turn the two arrays into the bytes the writers need,
 * with holes as magenta and alpha 0. Noise and SmoothNoise are pure functions of their arguments,
 * so repeated calls give the same texture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

Rgb operator*(const Rgb& c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(const Rgb& a, const Rgb& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
// t is not clamped, so a t outside 0..1 extrapolates past a or b.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return a * (1.0 - t) + b * t;
}
// Takes the red byte from bits 16..23, e.g. 0x3d4b5a gives r 61, g 75, b 90.
Rgb Hex(std::uint32_t v) {
    return {static_cast<double>((v >> 16) & 0xff), static_cast<double>((v >> 8) & 0xff),
            static_cast<double>(v & 0xff)};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      opaque_(pixels_.size(), 0) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty canvas");
}

void Canvas::Set(int x, int y, const Rgb& c) {
    if (!Inside(x, y)) return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    pixels_[i] = c;
    opaque_[i] = 1;
}

void Canvas::Blend(int x, int y, const Rgb& c, double amount) {
    // A hole stays a hole: mixing into its leftover colour would have no visible effect and would
    // not make it opaque.
    if (!Inside(x, y) || !Opaque(x, y)) return;
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    pixels_[i] = Mix(pixels_[i], c, std::clamp(amount, 0.0, 1.0));
}

void Canvas::Clear(int x, int y) {
    if (!Inside(x, y)) return;
    // Only the flag is cleared; the stored colour stays until the next Set.
    opaque_[static_cast<std::size_t>(y) * width_ + x] = 0;
}

bool Canvas::Opaque(int x, int y) const {
    return Inside(x, y) && opaque_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

Rgb Canvas::Get(int x, int y) const {
    return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Rgb{};
}

// Holes in the source are copied as holes, so a paste can cut through pixels that were painted
// before. Any part that falls outside this canvas is dropped by Set and Clear.
void Canvas::Paste(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height(); ++j) {
        for (int i = 0; i < other.width(); ++i) {
            if (other.Opaque(i, j))
                Set(x + i, y + j, other.Get(i, j));
            else
                Clear(x + i, y + j);
        }
    }
}

std::vector<std::uint8_t> Canvas::Rgb8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 3);
    auto byte = [](double v) {
        // Rounds first and then clamps, e.g. 255.6 becomes 256 and then 255, and -3.2 becomes 0.
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        // Holes keep the mask colour 255, 0, 255.
        std::uint8_t r = 255, g = 0, b = 255;
        if (opaque_[i]) {
            r = byte(pixels_[i].r);
            g = byte(pixels_[i].g);
            b = byte(pixels_[i].b);
            // A painted pixel that lands on the mask colour would turn into a hole.
            if (r == 255 && g == 0 && b == 255) r = 254;
        }
        out[i * 3] = r;
        out[i * 3 + 1] = g;
        out[i * 3 + 2] = b;
    }
    return out;
}

std::vector<std::uint8_t> Canvas::Alpha8() const {
    std::vector<std::uint8_t> out(opaque_.size());
    for (std::size_t i = 0; i < opaque_.size(); ++i) out[i] = opaque_[i] ? 255 : 0;
    return out;
}

// Integer hash with unsigned wrap-around; negative coordinates are folded into the same 32-bit
// range by the cast.
double Noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits span 0..65535, and dividing by 32767.5 maps them onto -1..1: 0 gives -1 and
    // 65535 gives 1.
    return (h & 0xffff) / 32767.5 - 1.0;
}

// Takes hash values at the four grid corners around the point and weights them with smoothstep.
// For example, x = 45 with cell 90 gives gx 0.5 and a weight of 0.5. floor keeps negative
// positions in the cell to their left.
double SmoothNoise(double x, double y, double cell, std::uint32_t seed) {
    const double gx = x / cell, gy = y / cell;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    double fx = gx - x0, fy = gy - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double a = Noise(x0, y0, seed), b = Noise(x0 + 1, y0, seed);
    const double c = Noise(x0, y0 + 1, seed), d = Noise(x0 + 1, y0 + 1, seed);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

}  // namespace art
