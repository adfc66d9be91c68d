// The generated art and sound in the run folder: the shapes the game's geometry relies
// on (the floor diamond that mouse picking assumes, walls under the front edges, the
// "OK" hit box), the mask colour used only where a picture is meant to be transparent,
// and a click that the mixer can load. Files are decoded here without the platform.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, top row first
    std::vector<bool> clear;        // alpha 0 (PNG only)

    bool Magenta(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 255;
    }
    double Luma(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return 0.299 * rgb[i] + 0.587 * rgb[i + 1] + 0.114 * rgb[i + 2];
    }
};

std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// 24-bit uncompressed bottom-up BMP, the kind the generator writes.
Picture ReadBmp(const std::string& path) {
    Picture p;
    const auto b = Bytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
    const int w = static_cast<int>(U32(b, 18));
    const int h = static_cast<int>(U32(b, 22));
    if (U16(b, 28) != 24 || U32(b, 30) != 0 || w <= 0 || h <= 0) return p;
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    const std::size_t offset = U32(b, 10);
    if (b.size() < offset + stride * h) return p;
    p.width = w;
    p.height = h;
    p.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = offset + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::size_t o = (static_cast<std::size_t>(y) * w + x) * 3;
            p.rgb[o] = b[row + x * 3 + 2];
            p.rgb[o + 1] = b[row + x * 3 + 1];
            p.rgb[o + 2] = b[row + x * 3];
        }
    }
    p.clear.assign(static_cast<std::size_t>(w) * h, false);
    return p;
}

Picture ReadPng(const std::string& path) {
    Picture p;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return p;
    }
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        p.rgb.insert(p.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        p.clear.push_back(rgba[i + 3] == 0);
    }
    return p;
}

Picture Read(const std::string& name) {
    const std::string path = "img/" + name;
    return name.ends_with(".png") ? ReadPng(path) : ReadBmp(path);
}

// The floor diamond of a 117 x 59 cell, corners (58, 0), (116, 29), (58, 58), (0, 29).
bool InFloor(int x, int y) {
    return std::abs(x - 58) + 2 * std::abs(y - 29) <= 58;
}

// Top-left of frame n when cells are read left to right, then top to bottom.
struct Cell {
    int x, y;
};
Cell CellOf(const Picture& p, int w, int h, int n) {
    const int perRow = p.width / w;
    return {n % perRow * w, n / perRow * h};
}
int Cells(const Picture& p, int w, int h) {
    return (p.width / w) * (p.height / h);
}

}  // namespace

// Every picture decodes, has its size, and uses magenta exactly where it is clear: no
// painted pixel turns into a hole, and no edge is blended into a pink fringe.
TEST(GeneratedArt, SizesAndMask) {
    const struct {
        const char* name;
        int minW, maxW, minH, maxH;
        bool mayHaveHoles;
    } pictures[] = {
        {"button001.bmp", 20, 200, 20, 60, true},
        {"button002.bmp", 30, 50, 24, 32, true},
        {"button003.bmp", 110, 150, 28, 40, true},
        // "Feld nicht Prüfen" at (894, 612) and "Sudoku Lösen" 30 px lower.
        {"button004.bmp", 110, 130, 24, 30, true},
        {"button005.bmp", 110, 130, 28, 40, true},
        {"button006.bmp", 30, 50, 24, 32, true},
        {"maus.bmp", 10, 32, 16, 32, true},
        {"background.png", 1024, 1024, 768, 768, false},
        {"background2.bmp", 1024, 1024, 768, 768, false},
        {"background3.bmp", 1024, 1024, 768, 768, false},
        {"messagebox.png", 360, 480, 170, 240, true},
        {"messagebox_button2.png", 109, 109, 29, 29, true},
        {"tiles.bmp", 117, 117 * 13, 59, 59 * 13, true},
        {"tiles2.bmp", 117, 117 * 4, 70, 70 * 4, true},
        {"buchstaben.png", 117, 117 * 26, 59, 59 * 26, true},
        {"buchstaben2.png", 117, 117 * 26, 59, 59 * 26, true},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.name);
        const Picture p = Read(c.name);
        ASSERT_GT(p.width, 0) << "does not decode";
        EXPECT_GE(p.width, c.minW);
        EXPECT_LE(p.width, c.maxW);
        EXPECT_GE(p.height, c.minH);
        EXPECT_LE(p.height, c.maxH);
        int holes = 0, fringe = 0, mismatched = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
                const int r = p.rgb[i], g = p.rgb[i + 1], b = p.rgb[i + 2];
                if (p.Magenta(x, y)) ++holes;
                if (!p.Magenta(x, y) && r > 180 && b > 180 && g < 80) ++fringe;
                if (p.clear[static_cast<std::size_t>(y) * p.width + x] != p.Magenta(x, y))
                    ++mismatched;
            }
        }
        if (!c.mayHaveHoles) {
            EXPECT_EQ(holes, 0);
        }
        EXPECT_EQ(fringe, 0) << "near-magenta pixels next to the mask colour";
        if (std::string(c.name).ends_with(".png")) {
            EXPECT_EQ(mismatched, 0);
        }
    }
    // The menu places ">" and ">>" by the width of "<", so the two images must match.
    const Picture left = Read("button002.bmp"), right = Read("button006.bmp");
    EXPECT_EQ(left.width, right.width);
    EXPECT_EQ(left.height, right.height);
}

// Mouse picking assumes the drawn floor is exactly the diamond, in every frame.
TEST(GeneratedArt, FloorFramesAreExactDiamonds) {
    const Picture p = Read("tiles.bmp");
    ASSERT_GE(Cells(p, 117, 59), 13);
    std::vector<double> meanR(13), meanG(13), meanB(13);
    for (int f = 0; f < 13; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Cell c = CellOf(p, 117, 59, f);
        int wrong = 0, count = 0;
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < 117; ++x) {
                const bool painted = !p.Magenta(c.x + x, c.y + y);
                wrong += painted != InFloor(x, y);
                if (painted) {
                    const std::size_t i =
                        (static_cast<std::size_t>(c.y + y) * p.width + c.x + x) * 3;
                    meanR[f] += p.rgb[i];
                    meanG[f] += p.rgb[i + 1];
                    meanB[f] += p.rgb[i + 2];
                    ++count;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        ASSERT_GT(count, 0);
        meanR[f] /= count;
        meanG[f] /= count;
        meanB[f] /= count;
    }
    // Frame 0 is neutral; the twelve region colours are far apart from it and from
    // each other.
    EXPECT_LT(std::max({meanR[0], meanG[0], meanB[0]}) - std::min({meanR[0], meanG[0], meanB[0]}),
              20);
    for (int a = 0; a < 13; ++a) {
        for (int b = a + 1; b < 13; ++b) {
            const double d =
                std::hypot(meanR[a] - meanR[b], meanG[a] - meanG[b], meanB[a] - meanB[b]);
            EXPECT_GT(d, 40) << "frames " << a << " and " << b << " look alike";
        }
    }
}

// Walls hang below the floor's front edges, 11 px deep, without a gap under the edge;
// the inner-corner frames leave out what the floor of the cell below covers.
TEST(GeneratedArt, WallsHangUnderTheFrontEdges) {
    const Picture p = Read("tiles2.bmp");
    ASSERT_GE(Cells(p, 117, 70), 4);
    auto painted = [&](int frame, int x, int y) {
        const Cell c = CellOf(p, 117, 70, frame);
        return !p.Magenta(c.x + x, c.y + y);
    };
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const bool right = f == 1 || f == 3;
        int outside = 0, onFloor = 0, underBelow = 0, gaps = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 117; ++x) {
                if (!painted(f, x, y)) continue;
                if (right ? x < 58 : x > 58) ++outside;
                // At most 11 rows below the floor's lower edge.
                const int edge = right ? 29 + (116 - x) / 2 : 29 + x / 2;
                if (y <= edge - 1 || y > edge + 11) ++outside;
                if (InFloor(x, y)) ++onFloor;
                if (f >= 2 && InFloor(x, y - 58)) ++underBelow;
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_LE(onFloor, 117) << "a wall should not paint over the floor";
        EXPECT_EQ(underBelow, 0);
        // The plain walls close up with the floor edge along its whole length.
        if (f < 2) {
            for (int x = right ? 58 : 0; x <= (right ? 116 : 58); ++x) {
                const int edge = right ? 29 + (116 - x) / 2 : 29 + x / 2;
                gaps += !painted(f, x, edge + 1) && !painted(f, x, edge);
            }
            EXPECT_EQ(gaps, 0);
        }
    }
    // An inner-corner frame is its plain wall with a part cut away.
    for (const auto& [inner, plain] : {std::pair{3, 1}, std::pair{2, 0}}) {
        int extra = 0, cut = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 117; ++x) {
                extra += painted(inner, x, y) && !painted(plain, x, y);
                cut += !painted(inner, x, y) && painted(plain, x, y);
            }
        }
        EXPECT_EQ(extra, 0) << "frame " << inner;
        EXPECT_GT(cut, 0) << "frame " << inner;
    }
}

// Letter slabs fit the cell, every frame is its own letter, and given letters differ
// clearly from the player's.
TEST(GeneratedArt, LetterStripsAreDistinct) {
    const Picture mine = Read("buchstaben.png"), given = Read("buchstaben2.png");
    ASSERT_GE(Cells(mine, 117, 59), 26);
    ASSERT_GE(Cells(given, 117, 59), 26);
    auto frameLuma = [](const Picture& p, int f, double& mean) {
        const Cell c = CellOf(p, 117, 59, f);
        std::vector<double> luma;
        mean = 0;
        int count = 0;
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < 117; ++x) {
                const bool painted = !p.Magenta(c.x + x, c.y + y);
                luma.push_back(painted ? p.Luma(c.x + x, c.y + y) : -1);
                if (painted) {
                    mean += luma.back();
                    ++count;
                }
            }
        }
        mean = count ? mean / count : 0;
        return luma;
    };
    for (const Picture* strip : {&mine, &given}) {
        std::vector<std::vector<double>> frames;
        for (int f = 0; f < 26; ++f) {
            double mean = 0;
            frames.push_back(frameLuma(*strip, f, mean));
            // A slab of a good size: neither a sliver nor the whole cell.
            const auto painted = std::count_if(frames.back().begin(), frames.back().end(),
                                               [](double v) { return v >= 0; });
            EXPECT_GT(painted, 117 * 59 / 3) << "frame " << f;
        }
        for (int a = 0; a < 26; ++a)
            for (int b = a + 1; b < 26; ++b)
                EXPECT_NE(frames[a], frames[b]) << "frames " << a << " and " << b;
    }
    double mineMean = 0, givenMean = 0;
    for (int f = 0; f < 26; ++f) {
        double m = 0, g = 0;
        frameLuma(mine, f, m);
        frameLuma(given, f, g);
        mineMean += m / 26;
        givenMean += g / 26;
    }
    EXPECT_GT(std::abs(mineMean - givenMean), 50);
}

// Light captions (200, 200, 200) are drawn on the buttons, dark grey "OK" on its image.
TEST(GeneratedArt, ButtonFacesSuitTheirCaptions) {
    const struct {
        const char* name;
        bool darkFace;
    } faces[] = {{"button002.bmp", true},  {"button003.bmp", true},
                 {"button004.bmp", true},  {"button005.bmp", true},
                 {"button006.bmp", true},  {"messagebox_button2.png", false},
                 {"messagebox.png", false}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.name);
        const Picture p = Read(f.name);
        ASSERT_GT(p.width, 0);
        double sum = 0;
        int count = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (!p.Magenta(x, y)) {
                    sum += p.Luma(x, y);
                    ++count;
                }
        ASSERT_GT(count, p.width * p.height / 2);
        if (f.darkFace) {
            EXPECT_LT(sum / count, 110);
        } else {
            EXPECT_GT(sum / count, 170);
        }
    }
}

TEST(GeneratedArt, CursorTipIsItsTopLeftPixel) {
    const Picture p = Read("maus.bmp");
    ASSERT_GT(p.width, 0);
    EXPECT_FALSE(p.Magenta(0, 0));
    EXPECT_TRUE(p.Magenta(p.width - 1, 0));
    // Dark outline and light fill, so it shows on light and dark ground alike.
    double darkest = 255, lightest = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.Magenta(x, y)) {
                darkest = std::min(darkest, p.Luma(x, y));
                lightest = std::max(lightest, p.Luma(x, y));
            }
    EXPECT_LT(darkest, 60);
    EXPECT_GT(lightest, 200);
}

TEST(GeneratedArt, ClickIsAShortMonoPcmSound) {
    const auto b = Bytes("Sounds/click.wav");
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U16(b, 20), 1);  // PCM
    EXPECT_EQ(U16(b, 22), 1);  // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t size = U32(b, 40);
    ASSERT_EQ(b.size(), 44u + size);
    const double seconds = size / 2 / 44100.0;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 0.1);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, i)))));
    EXPECT_GT(peak, 1000) << "inaudible";
    EXPECT_LT(peak, 24000) << "a soft click, not a full-scale crack";
    // It ends in silence, so it does not pop when it stops.
    EXPECT_LT(std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, b.size() - 2)))), 200);
}
