// A picture being painted: opaque RGB pixels or holes. Holes are written as the game's
// mask colour, magenta, and no painted pixel may come out as magenta by accident.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb operator*(const Rgb& c, double k);
Rgb operator+(const Rgb& a, const Rgb& b);
Rgb Mix(const Rgb& a, const Rgb& b, double t);  // t = 0 gives a, 1 gives b
Rgb Hex(std::uint32_t rrggbb);

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void Set(int x, int y, const Rgb& c);                   // paints, makes opaque
    void Blend(int x, int y, const Rgb& c, double amount);  // over an opaque pixel only
    void Clear(int x, int y);                               // makes a hole
    bool Opaque(int x, int y) const;
    Rgb Get(int x, int y) const;

    // Copies another canvas in at (x, y), holes included.
    void Paste(const Canvas& other, int x, int y);

    // 8-bit RGB with holes in magenta, and the opacity of every pixel (255 or 0).
    std::vector<std::uint8_t> Rgb8() const;
    std::vector<std::uint8_t> Alpha8() const;

  private:
    int width_, height_;
    std::vector<Rgb> pixels_;
    std::vector<std::uint8_t> opaque_;
};

// Small deterministic noise in -1..1 for texture, the same on every run.
double Noise(int x, int y, std::uint32_t seed);
// Smooth noise: bilinear over a grid of `cell` pixels.
double SmoothNoise(double x, double y, double cell, std::uint32_t seed);

}  // namespace art
