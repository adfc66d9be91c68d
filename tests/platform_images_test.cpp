// Loading, masking, cutting and drawing images.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"
#include "tests/TestNames.h"

namespace {

// Fully opaque magenta, the mask colour most tests set.
constexpr Rgba kMagenta{255, 0, 255, 255};

class ImagesTest : public testing::Test {
  protected:
    // A fresh fake for each test also resets the mask colour to black.
    void SetUp() override { fake_ = &InstallFakeDevice(); }

    Rgba PixelOf(const TImage& image, int x, int y = 0) const {
        // Pixels are stored row by row, pixelWidth a row, as one word with alpha in the top byte,
        // then red, green and blue. They are unpacked here into Rgba's order.
        const std::uint32_t p = image->argb[static_cast<size_t>(y) * image->pixelWidth + x];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    }
    // Colour of the top-left pixel of a frame.
    Rgba FramePixel(const TImage& image, int frame) const {
        // FrameX and FrameY give where the frame's cell starts within the loaded picture.
        return PixelOf(image, image->FrameX(frame), image->FrameY(frame));
    }

    // A picture of columns x rows cells of 2 x 2 pixels; cell n is coloured (n*10, 0, 0).
    std::string WriteCells(const std::string& name, int columns, int rows) const {
        // For example, with 3 columns, pixel (3, 2) lies in cell 1 × 3 + 1 = 4 and gets red 40.
        // Red fits a byte only up to 25 cells, 250.
        const int w = columns * 2, h = rows * 2;
        std::vector<Rgba> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = {
                    static_cast<std::uint8_t>((y / 2 * columns + x / 2) * 10), 0, 0, 255};
        const std::string path = dir_.File(name);
        // The name's extension picks the writer: PNG for ".png", BMP for anything else.
        EXPECT_TRUE(name.ends_with(".png") ? WritePng(path, w, h, pixels)
                                           : WriteBmp(path, w, h, pixels));
        return path;
    }

    FakeDevice* fake_ = nullptr;
    ScratchDir dir_;
};

// The action must throw RuntimeError with the null-object message. ADD_FAILURE lets the other
// checks still run. Lambdas without captures convert to the plain function pointer.
void ExpectNullError(void (*action)()) {
    try {
        action();
        ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), kNullObjectMessage);
    }
}

TEST_F(ImagesTest, PngIsMaskedAndKeepsItsOwnAlpha) {
    const std::string path = dir_.File("m.png");
    ASSERT_TRUE(WritePng(path, 4, 1,
                         {kMagenta, {200, 10, 10, 128}, {254, 0, 255, 255}, {255, 0, 255, 40}}));
    SetMaskColor(255, 0, 255);
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    // An exact RGB match with the mask colour clears the pixel, whatever alpha the file gives it.
    EXPECT_EQ(PixelOf(image, 0).a, 0) << "exact mask colour is transparent";
    EXPECT_EQ(PixelOf(image, 1).a, 128) << "the file's own alpha stays";
    EXPECT_EQ(PixelOf(image, 1).r, 200);
    EXPECT_EQ(PixelOf(image, 2).a, 255) << "a colour near the mask stays opaque";
    EXPECT_EQ(PixelOf(image, 3).a, 0) << "mask colour with partial alpha is transparent too";
}

TEST_F(ImagesTest, BmpIsMasked) {
    const std::string path = dir_.File("m.bmp");
    // The third pixel is one green step away from magenta and must stay.
    ASSERT_TRUE(WriteBmp(path, 3, 1, {kMagenta, {1, 2, 3, 255}, {255, 1, 255, 255}}));
    SetMaskColor(255, 0, 255);
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelOf(image, 0).a, 0);
    const Rgba kept = PixelOf(image, 1);
    EXPECT_EQ(kept.r, 1);
    EXPECT_EQ(kept.g, 2);
    EXPECT_EQ(kept.b, 3);
    EXPECT_EQ(kept.a, 255);
    EXPECT_EQ(PixelOf(image, 2).a, 255);
}

TEST_F(ImagesTest, MaskColourIsTakenAtLoadTime) {
    const std::string path = dir_.File("m.png");
    ASSERT_TRUE(WritePng(path, 2, 1, {kMagenta, {0, 255, 0, 255}}));
    SetMaskColor(0, 255, 0);
    TImage green = LoadImage(path);
    SetMaskColor(255, 0, 255);
    TImage magenta = LoadImage(path);
    EXPECT_EQ(PixelOf(green, 0).a, 255);
    // Each image keeps the mask colour that was set when it loaded; setting a new one later
    // changes nothing.
    EXPECT_EQ(PixelOf(green, 1).a, 0) << "an image loaded earlier keeps its mask";
    EXPECT_EQ(PixelOf(magenta, 0).a, 0);
    EXPECT_EQ(PixelOf(magenta, 1).a, 255);
}

TEST_F(ImagesTest, FormatIsTakenFromTheContentNotTheName) {
    const std::string path = dir_.File("really_a_png.bmp");
    // PNG bytes under a ".bmp" name are still decoded and masked as a PNG.
    ASSERT_TRUE(WritePng(path, 1, 1, {kMagenta}));
    SetMaskColor(255, 0, 255);
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelOf(image, 0).a, 0);
}

TEST_F(ImagesTest, UnreadableFilesGiveNull) {
    const std::string png = dir_.File("good.png");
    ASSERT_TRUE(WritePng(png, 8, 8, std::vector<Rgba>(64, Rgba{1, 2, 3, 255})));
    std::ifstream in(png, std::ios::binary);
    // The whole valid PNG, read so half of it can make a truncated file.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 40u);

    // A missing file, an empty one, text, half a PNG, a three-byte BMP start and a folder. Both
    // loaders must give null for each.
    const std::string paths[] = {
        dir_.File("missing.png"),
        dir_.Write("empty.png", ""),
        dir_.Write("text.bmp", "not an image at all"),
        dir_.Write("cut.png", bytes.substr(0, bytes.size() / 2)),
        dir_.Write("cut.bmp", "BMF"),
        dir_.MakeDir("folder.png"),
    };
    for (const std::string& path : paths) {
        EXPECT_EQ(LoadImage(path), nullptr) << path;
        EXPECT_EQ(LoadAnimImage(path, 1, 1, 0, 1), nullptr) << path;
    }
}

// Pixels are turned in blocks with the rest one by one: a row of 37 covers both, with
// the mask colour, at any alpha, and colours a channel away from it all along.
constexpr int kRowLength = 37;

// Cases by x % 4: 0 is the mask colour with alpha 255 − x, so 255 down to 219; 1 and 2 are one
// green step above and one red step below it; 3 is an unrelated colour with alpha 5x + 40.
Rgba RowPixel(int x, Rgba mask) {
    switch (x % 4) {
        case 0:
            return {mask.r, mask.g, mask.b, static_cast<std::uint8_t>(255 - x)};
        case 1:
            return {mask.r, static_cast<std::uint8_t>(mask.g + 1), mask.b, 255};
        case 2:
            return {static_cast<std::uint8_t>(mask.r - 1), mask.g, mask.b, 255};
        default:
            return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(x * 11),
                    static_cast<std::uint8_t>(x * 13), static_cast<std::uint8_t>(x * 5 + 40)};
    }
}

struct MaskCase {
    const char* name;
    int r, g, b;  // the mask colour as set
    bool clears;  // whether it matches the pixels of the mask colour (255, 0, 255)
};

// gtest shows a parameter by this name when a case fails.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class MaskTest : public ImagesTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, EveryPixelIsTurnedAndOnlyTheMaskColourCleared) {
    const MaskCase& c = GetParam();
    std::vector<Rgba> row;
    // The row is always built around magenta, so it is cleared only when the mask colour set
    // matches.
    for (int x = 0; x < kRowLength; ++x) row.push_back(RowPixel(x, kMagenta));
    const std::string path = dir_.File("row.png");
    ASSERT_TRUE(WritePng(path, kRowLength, 1, row));
    SetMaskColor(c.r, c.g, c.b);
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    for (int x = 0; x < kRowLength; ++x) {
        const Rgba e = row[static_cast<size_t>(x)];
        const bool cleared = c.clears && x % 4 == 0;
        // A cleared pixel becomes the word 0, colour included, not just alpha 0. Every other pixel
        // keeps its file value packed as ARGB.
        const std::uint32_t want = cleared ? 0u
                                           : static_cast<std::uint32_t>(e.a) << 24 |
                                                 static_cast<std::uint32_t>(e.r) << 16 |
                                                 static_cast<std::uint32_t>(e.g) << 8 | e.b;
        EXPECT_EQ(image->argb[static_cast<size_t>(x)], want) << "pixel " << x;
    }
}

// Cutting the values to a byte would give magenta in all three other cases: 511 & 0xFF = 255, 256
// & 0xFF = 0, and −1 as a byte is 255. They must clear nothing.
INSTANTIATE_TEST_SUITE_P(
    Colours, MaskTest,
    testing::Values(MaskCase{"Magenta", 255, 0, 255, true},
                    // Past a byte the colour is no pixel's, not one a channel away from it.
                    MaskCase{"RedPastAByte", 511, 0, 255, false},
                    MaskCase{"GreenPastAByte", 255, 256, 255, false},
                    MaskCase{"Negative", -1, 0, 255, false}),
    [](const testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

struct OpaqueCase {
    const char* name;
    // Index of the one pixel set to alpha 254.
    int translucent;  // the one pixel below full alpha, -1 for none
};

void PrintTo(const OpaqueCase& c, std::ostream* os) {
    *os << c.name;
}

class OpaqueTest : public ImagesTest, public testing::WithParamInterface<OpaqueCase> {};

TEST_P(OpaqueTest, OnePixelBelowFullAlphaAnywhereMakesItBlended) {
    const OpaqueCase& c = GetParam();
    std::vector<Rgba> row(kRowLength, Rgba{10, 20, 30, 255});
    if (c.translucent >= 0) row[static_cast<size_t>(c.translucent)].a = 254;
    const std::string path = dir_.File("row.png");
    ASSERT_TRUE(WritePng(path, kRowLength, 1, row));
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    // The image counts as opaque only when every pixel has alpha 255.
    EXPECT_EQ(image->opaque, c.translucent < 0);
}

// The first pixel, one at x = 20 and the last at x = 36 cover both the block and the one-by-one
// parts of the row.
INSTANTIATE_TEST_SUITE_P(Pixels, OpaqueTest,
                         testing::Values(OpaqueCase{"None", -1}, OpaqueCase{"First", 0},
                                         OpaqueCase{"InABlock", 20},
                                         OpaqueCase{"Last", kRowLength - 1}),
                         [](const testing::TestParamInfo<OpaqueCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- PNGs are taken by their stored values ----

// A 4 x 1 PNG written with libpng's own writer, which, unlike the simple one, writes the
// colour type, bit depth and gAMA chunk asked for.
struct PngCase {
    const char* name;
    // Passed to png_set_IHDR unchanged; the row bytes must be packed to match.
    int colorType, depth;
    bool interlaced;
    // The one row of the 4 x 1 image, in the file's own layout.
    std::vector<png_byte> row;
    // A PLTE chunk is written only when this is not empty, and likewise a tRNS chunk for
    // transparency.
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
    // The expected pixels once the loader has expanded them and masked them with magenta.
    std::vector<Rgba> expected;  // after masking with magenta
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

// On any libpng error, control jumps back to setjmp, where the structures and the file are freed
// and false is returned.
bool WriteRawPng(const std::string& path, const PngCase& c, double gamma) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_bytep row = const_cast<png_bytep>(c.row.data());
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // The size is always 4 x 1, whatever the case.
    png_set_IHDR(png, info, 4, 1, c.depth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!c.palette.empty())
        png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
    if (!c.transparency.empty())
        png_set_tRNS(png, info, c.transparency.data(), static_cast<int>(c.transparency.size()),
                     nullptr);
    // A gAMA chunk is written in every case, with the value under test.
    png_set_gAMA(png, info, gamma);
    png_write_info(png, info);
    png_write_image(png, &row);  // handles the interlace passes itself
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// What a masked pixel becomes: every channel 0.
constexpr Rgba kCleared{0, 0, 0, 0};
// For the cases without alpha: red 254 stays, the exact magenta is cleared, and the other two stay
// opaque.
const std::vector<Rgba> kNearMask = {
    {254, 0, 255, 255}, kCleared, {128, 64, 32, 255}, {10, 20, 30, 255}};

// Each 16-bit sample is then v × 257, for example 254 gives 0xFEFE, and reducing it to 8 bits must
// bring back 254.
std::vector<png_byte> Wide(const std::vector<png_byte>& bytes) {
    std::vector<png_byte> wide;
    for (png_byte b : bytes) wide.insert(wide.end(), {b, b});  // v * 257, big-endian
    return wide;
}

// In the palette case, index 1 is magenta with alpha 255 and is cleared, while index 3, past the
// three tRNS entries, stays opaque. 0x1B packs the 2-bit samples 0, 1, 2 and 3, which scale by 85
// to 0, 85, 170 and 255.
const PngCase kPngCases[] = {
    {"Rgba",
     PNG_COLOR_TYPE_RGBA,
     8,
     false,
     {254, 0, 255, 255, 255, 0, 255, 255, 128, 64, 32, 200, 10, 20, 30, 255},
     {},
     {},
     {{254, 0, 255, 255}, kCleared, {128, 64, 32, 200}, {10, 20, 30, 255}}},
    {"RgbInterlaced",
     PNG_COLOR_TYPE_RGB,
     8,
     true,
     {254, 0, 255, 255, 0, 255, 128, 64, 32, 10, 20, 30},
     {},
     {},
     kNearMask},
    {"Rgb16",
     PNG_COLOR_TYPE_RGB,
     16,
     false,
     Wide({254, 0, 255, 255, 0, 255, 128, 64, 32, 10, 20, 30}),
     {},
     {},
     kNearMask},
    {"PaletteWithTransparency",
     PNG_COLOR_TYPE_PALETTE,
     8,
     false,
     {0, 1, 2, 3},
     {{254, 0, 255}, {255, 0, 255}, {128, 64, 32}, {10, 20, 30}},
     {255, 255, 200},
     {{254, 0, 255, 255}, kCleared, {128, 64, 32, 200}, {10, 20, 30, 255}}},
    {"Gray",
     PNG_COLOR_TYPE_GRAY,
     8,
     false,
     {0, 100, 254, 255},
     {},
     {},
     {{0, 0, 0, 255}, {100, 100, 100, 255}, {254, 254, 254, 255}, {255, 255, 255, 255}}},
    {"Gray2Bit",
     PNG_COLOR_TYPE_GRAY,
     2,
     false,
     {0x1B},
     {},
     {},
     {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
};

class PngValuesTest : public ImagesTest, public testing::WithParamInterface<PngCase> {};

// A gAMA chunk asks a reader to convert; the game takes the values as stored, so a pixel
// next to the mask colour stays visible.
TEST_P(PngValuesTest, StoredValuesAreExpandedToRgbaWithoutGamma) {
    const PngCase& c = GetParam();
    SetMaskColor(255, 0, 255);
    // No gamma, about 1 / 2.2, and 0.8: applying any of the last two would shift the values, yet
    // all three must give the same pixels.
    for (const double gamma : {1.0, 0.45455, 0.8}) {
        SCOPED_TRACE(gamma);
        const std::string path = dir_.File("g.png");
        ASSERT_TRUE(WriteRawPng(path, c, gamma));
        TImage image = LoadImage(path);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(ImageWidth(image), 4);
        ASSERT_EQ(ImageHeight(image), 1);
        for (int x = 0; x < 4; ++x) {
            const Rgba p = PixelOf(image, x), e = c.expected[static_cast<size_t>(x)];
            EXPECT_TRUE(p.r == e.r && p.g == e.g && p.b == e.b && p.a == e.a)
                << "pixel " << x << ": " << +p.r << "," << +p.g << "," << +p.b << "," << +p.a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PngValuesTest, testing::ValuesIn(kPngCases),
                         [](const testing::TestParamInfo<PngCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- BMP headers are held to the PNG limit before SDL allocates ----

struct BmpCase {
    const char* name;
    // A header size of 40 is the info header and 12 the core header. A negative height means rows
    // stored top-down.
    int headerSize, width, height;
    // withRows says whether pixel rows follow the header; loads is the expected result.
    bool withRows, loads;
};

void PrintTo(const BmpCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpSizeTest : public ImagesTest, public testing::WithParamInterface<BmpCase> {};

TEST_P(BmpSizeTest, SizeIsCheckedBeforeLoading) {
    const BmpCase& c = GetParam();
    const std::string path =
        dir_.Write("b.bmp", OneBitBmp(c.headerSize, c.width, c.height, c.withRows));
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // DecodeImageFile, which takes from no budget, must agree with LoadImage on every header.
    EXPECT_EQ(DecodeImageFile(path, width, height, rgba), c.loads) << "where no budget applies";
    TImage image = LoadImage(path);
    ASSERT_EQ(image != nullptr, c.loads);
    if (!image) return;
    EXPECT_EQ(ImageWidth(image), c.width);
    EXPECT_EQ(ImageHeight(image), std::abs(c.height));
    // OneBitBmp puts white at the top-left and black beside and below it, so this checks the row
    // order for both directions.
    EXPECT_EQ(PixelOf(image, 0, 0).r, 255) << "the top-left pixel is the white one";
    EXPECT_EQ(PixelOf(image, 1, 0).r, 0);
    if (std::abs(c.height) > 1) {
        EXPECT_EQ(PixelOf(image, 0, 1).r, 0);
    }
}

// Files that SDL would load whole unless refused; 8192 x 4096 pixels is the limit of one
// image, whatever the budget of all leaves.
INSTANTIATE_TEST_SUITE_P(
    Headers, BmpSizeTest,
    testing::Values(BmpCase{"BottomUp", 40, 3, 2, true, true},
                    BmpCase{"TopDown", 40, 3, -2, true, true},
                    BmpCase{"Core", 12, 3, 2, true, true},
                    BmpCase{"CoreWiderThanASigned16Bit", 12, 40000, 1, true, true},
                    BmpCase{"OverTheLimit", 40, 8192, 4097, true, false},
                    BmpCase{"TopDownOverTheLimit", 40, 8192, -4097, true, false},
                    BmpCase{"CoreOverTheLimit", 12, 65535, 513, true, false},
                    BmpCase{"WiderThan65535", 40, 65536, 1, true, false},
                    BmpCase{"ZeroWidth", 40, 0, 4, true, false},
                    BmpCase{"NegativeWidth", 40, -3, 2, true, false},
                    BmpCase{"TopDownByTheLowestHeight", 40, 1, INT_MIN, false, false},
                    // 70 bytes claiming 30000 x 30000: SDL would make and clear the whole
                    // surface before it finds the rows missing.
                    BmpCase{"HeaderAloneClaimingAGiantPicture", 40, 30000, 30000, false, false}),
    [](const testing::TestParamInfo<BmpCase>& param) { return std::string(param.param.name); });

// ---- BMPs of every kind come out as SDL's own conversion gives them ----

// A BMP with a 40-byte info header as written by hand: SDL writes no 16-bit files, nor
// 32-bit ones without an alpha mask. Rows are given bottom-up, each padded to 4 bytes.
std::string RawBmp(int bits, int width, int height, const std::vector<std::uint32_t>& masks,
                   const std::string& rows) {
    std::string b;
    // Appends v as four little-endian bytes.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
    };
    // 14 bytes of file header, 40 of info header, then 4 bytes for each colour mask.
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * masks.size());
    b += "BM";
    // Total file size, then the reserved word, then where the pixel rows begin.
    u32(offset + static_cast<std::uint32_t>(rows.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    // Two 16-bit fields in one little-endian word: 1 plane in the low half, bits a pixel in the
    // high half.
    u32(1 | static_cast<std::uint32_t>(bits) << 16);  // planes, bits a pixel
    u32(masks.empty() ? 0 : 3);                       // BI_RGB or BI_BITFIELDS
    // Size of the pixel data, then the same resolution in pixels a metre both ways.
    u32(static_cast<std::uint32_t>(rows.size()));
    u32(2835);
    u32(2835);
    // Colours used and colours important, both 0.
    u32(0);
    u32(0);
    for (const std::uint32_t mask : masks) u32(mask);
    return b + rows;
}

// Bytes that differ from pixel to pixel and row to row.
std::string Ramp(std::size_t count, int step) {
    std::string bytes(count, '\0');
    // i × step + 7 cut to a byte, so neighbouring bytes and rows differ.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * step + 7);
    return bytes;
}

// A surface saved by SDL itself.
std::string SavedBmp(SDL_Surface* surface, const std::string& path) {
    // The surface is freed on every path after this, so the caller must not use it again.
    if (!surface) return "";
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    // Fills pitch × h bytes, row padding included, so no two pixels are alike.
    for (int i = 0; i < surface->pitch * surface->h; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37);
    // Palette entries get distinct colours, so a wrong index shows in the comparison.
    if (surface->format->palette)
        for (int i = 0; i < surface->format->palette->ncolors; ++i)
            surface->format->palette->colors[i] = {static_cast<std::uint8_t>(i),
                                                   static_cast<std::uint8_t>(255 - i),
                                                   static_cast<std::uint8_t>(i * 3), 255};
    // SDL_SaveBMP gives 0 on success.
    const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved ? path : "";
}

struct BmpKind {
    const char* name;
    // Builds the file in the given folder.
    std::function<std::string(const ScratchDir&)> write;  // the file's path, "" on failure
};

void PrintTo(const BmpKind& k, std::ostream* os) {
    *os << k.name;
}

// 37 pixels leave a part-filled last byte in each 1-bit row. 19 pixels at 24 bits make 57-byte
// rows padded to 60.
const BmpKind kBmpKinds[] = {
    {"OneBitPalette",
     [](const ScratchDir& d) { return d.Write("k.bmp", OneBitBmp(40, 37, 3, true)); }},
    {"OneBitTopDown",
     [](const ScratchDir& d) { return d.Write("k.bmp", OneBitBmp(40, 37, -3, true)); }},
    {"OneBitCoreHeader",
     [](const ScratchDir& d) { return d.Write("k.bmp", OneBitBmp(12, 37, 3, true)); }},
    {"EightBitPalette",
     [](const ScratchDir& d) {
         return SavedBmp(SDL_CreateRGBSurfaceWithFormat(0, 19, 3, 8, SDL_PIXELFORMAT_INDEX8),
                         d.File("k.bmp"));
     }},
    {"TwentyFourBit",
     [](const ScratchDir& d) {
         return SavedBmp(SDL_CreateRGBSurfaceWithFormat(0, 19, 3, 24, SDL_PIXELFORMAT_BGR24),
                         d.File("k.bmp"));
     }},
    // Alpha that a blend onto the pixels before them would spoil.
    {"ThirtyTwoBitWithAlpha",
     [](const ScratchDir& d) {
         return SavedBmp(SDL_CreateRGBSurfaceWithFormat(0, 19, 3, 32, SDL_PIXELFORMAT_ARGB8888),
                         d.File("k.bmp"));
     }},
    // SDL takes a fourth byte that is 0 everywhere as no alpha at all.
    {"ThirtyTwoBitWithoutAlpha",
     [](const ScratchDir& d) {
         // 19 × 3 × 4 = 228 bytes: 32-bit rows need no padding.
         std::string rows = Ramp(19 * 3 * 4, 13);
         for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = '\0';
         return d.Write("k.bmp", RawBmp(32, 19, 3, {}, rows));
     }},
    {"SixteenBit565",
     [](const ScratchDir& d) {
         // 19 pixels × 2 bytes = 38, padded to 40, for 3 rows = 120 bytes.
         return d.Write("k.bmp", RawBmp(16, 19, 3, {0xF800, 0x07E0, 0x001F}, Ramp(40 * 3, 29)));
     }},
};

class BmpKindTest : public ImagesTest, public testing::WithParamInterface<BmpKind> {};

TEST_P(BmpKindTest, PixelsAreThoseOfSdlsConversion) {
    const std::string path = GetParam().write(dir_);
    ASSERT_FALSE(path.empty()) << SDL_GetError();
    // The reference is SDL's own load followed by conversion to RGBA32.
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < converted->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch;
        // Only w × 4 bytes of each row are kept, dropping pitch padding, to match the packed
        // buffer DecodeImageFile fills.
        expected.insert(expected.end(), row, row + converted->w * 4);
    }
    const int w = converted->w, h = converted->h;
    SDL_FreeSurface(converted);

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(DecodeImageFile(path, width, height, rgba));
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    EXPECT_TRUE(rgba == expected) << "the RGBA bytes differ from SDL_ConvertSurfaceFormat's";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BmpKindTest, testing::ValuesIn(kBmpKinds),
                         [](const testing::TestParamInfo<BmpKind>& param) {
                             return std::string(param.param.name);
                         });

// A BMP goes from SDL's surface straight into the image's pixels: a converted copy of the
// whole picture beside them would take its size again, the 8 bytes a pixel that two
// copies of ARGB words take. A 1-bit picture of the whole budget: 1 byte a pixel for
// SDL's surface, 4 for the pixels.
TEST_F(ImagesTest, BmpPeakHoldsSdlsSurfaceAndThePixelsAlone) {
#ifdef SUDOKU_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer keeps freed memory and shadows every byte";
#endif
    // 4096 × 4096 = 16,777,216 pixels: 16 MiB at 1 byte a pixel for SDL's surface and 64 MiB at 4
    // bytes for the ARGB words, 80 MiB together.
    const std::string path = dir_.Write("whole.bmp", OneBitBmp(40, 4096, 4096, true));
    SetMaskColor(255, 0, 255);
    // The child's exit status carries the result, so it must stay within 0..255. 255 and 254 mark
    // failures, and the growth, KiB shifted down to MiB, is capped at 253.
    const int status = InForkedChild([&path] {
        if (!ResetPeak()) return 255;
        const long before = PeakKiB();
        const TImage image = LoadImage(path);
        if (!image) return 254;
        return static_cast<int>(std::min(253L, (PeakKiB() - before) >> 10));
    });
    ASSERT_NE(status, 255) << "no peak to reset";
    ASSERT_NE(status, 254) << "the picture does not load";
    // Up to 96 MiB allows 16 MiB over the 80 that the two buffers need.
    EXPECT_LE(status, 96) << "MiB the peak grew by: 80 for the surface and the pixels";
}

// ---- all live images share one budget of decoded pixels ----

class ImageBudgetTest : public ImagesTest {
  protected:
    // Loads one-grey pictures until exactly left pixels of the budget are free; what
    // earlier tests still hold counts as well.
    void LeaveInBudget(std::int64_t left) {
        // The number of pixels the ballast must take.
        const std::int64_t fill = ImagePixelsLeft() - left;
        ASSERT_GE(fill, 0);
        constexpr std::int64_t kWide = 4096;
        // For example, a fill of 10,000 gives a 4096 x 2 picture (8192) and a 1808 x 1 row, 10,000
        // together.
        const std::pair<std::int64_t, std::int64_t> pictures[] = {{kWide, fill / kWide},
                                                                  {fill % kWide, 1}};
        for (const auto& [width, height] : pictures) {
            // A picture of no pixels is skipped.
            if (width * height == 0) continue;
            // Each ballast picture gets its own file, so one is never written over another.
            const std::string path =
                dir_.File("ballast" + std::to_string(ballast_.size()) + ".png");
            ASSERT_TRUE(WriteOneColourPng(path, static_cast<int>(width), static_cast<int>(height)));
            ballast_.push_back(LoadImage(path));
            ASSERT_NE(ballast_.back(), nullptr);
        }
        ASSERT_EQ(ImagePixelsLeft(), left);
    }

    // The ballast holds its share until it is cleared.
    std::vector<TImage> ballast_;
};

// 120 pixels are left free for each edge case.
constexpr std::int64_t kLeft = 120;

struct BudgetCase {
    const char* name;
    bool bmp;
    int width, height;
    bool loads;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageBudgetEdgeTest : public ImageBudgetTest,
                            public testing::WithParamInterface<BudgetCase> {};

TEST_P(ImageBudgetEdgeTest, AnImageLoadsOnlyWithinWhatTheOthersLeave) {
    const BudgetCase& c = GetParam();
    const std::int64_t before = ImagePixelsLeft();
    ASSERT_NO_FATAL_FAILURE(LeaveInBudget(kLeft));
    {
        std::string path = dir_.File("edge.png");
        if (c.bmp)
            path = dir_.Write("edge.bmp", OneBitBmp(40, c.width, c.height, true));
        else
            ASSERT_TRUE(WriteOneColourPng(path, c.width, c.height));
        TImage image = LoadImage(path);
        ASSERT_EQ(image != nullptr, c.loads);
        const std::int64_t pixels = static_cast<std::int64_t>(c.width) * c.height;
        // A refused image must take nothing from the budget.
        EXPECT_EQ(ImagePixelsLeft(), c.loads ? kLeft - pixels : kLeft)
            << "an image refused takes nothing";
        if (image) {
            EXPECT_EQ(ImageWidth(image), c.width);
            EXPECT_EQ(ImageHeight(image), c.height);
        }
    }
    // Dropping the ballast gives its pixels back too.
    ballast_.clear();
    EXPECT_EQ(ImagePixelsLeft(), before) << "every image gave its share back";
}

// 12 × 10 and 10 × 12 take exactly the 120 left. 11 × 11 = 121, 121 × 1 and 1 × 121 are each one
// pixel past.
INSTANTIATE_TEST_SUITE_P(Edges, ImageBudgetEdgeTest,
                         testing::Values(BudgetCase{"PngTakingAllThatIsLeft", false, 12, 10, true},
                                         BudgetCase{"PngOnePixelPast", false, 11, 11, false},
                                         BudgetCase{"PngOneRowOnePast", false, 121, 1, false},
                                         BudgetCase{"BmpTakingAllThatIsLeft", true, 10, 12, true},
                                         BudgetCase{"BmpOnePixelPast", true, 1, 121, false}),
                         [](const testing::TestParamInfo<BudgetCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ImageBudgetTest, AnImageGoneGivesItsShareBack) {
    ASSERT_NO_FATAL_FAILURE(LeaveInBudget(100));
    const std::string path = WriteCells("c.png", 5, 5);  // 10 x 10 pixels
    TImage first = LoadImage(path);
    ASSERT_NE(first, nullptr);
    // The 10 x 10 image took all 100 pixels, so the same picture no longer fits.
    EXPECT_EQ(LoadImage(path), nullptr) << "a second one does not fit";
    first.reset();
    // 5 x 5 cells of 2 x 2 make only 25, so asking for 26 fails.
    EXPECT_EQ(LoadAnimImage(path, 2, 2, 0, 26), nullptr) << "25 cells only";
    EXPECT_EQ(ImagePixelsLeft(), 100) << "the strip cut wrongly gave its share back at once";
    EXPECT_NE(LoadImage(path), nullptr);
}

// A device reset or a second device takes the pixels of a drawn image and has them
// decoded again; the image holds its share all along.
TEST_F(ImageBudgetTest, ReloadingDecodesOnTheShareTheImageHolds) {
    ASSERT_NO_FATAL_FAILURE(LeaveInBudget(100));
    const std::string path = WriteCells("c.png", 5, 5);
    // Black is the colour of cell 0, so its pixels are cleared, and the reload must clear them
    // again.
    SetMaskColor(0, 0, 0);
    TImage image = LoadImage(path);
    ASSERT_NE(image, nullptr);
    // The 10 x 10 image took the 100 pixels left.
    ASSERT_EQ(ImagePixelsLeft(), 0);
    const ArgbPixels loaded = image->argb;
    for (int round = 0; round < 2; ++round) {
        // Swapping with an empty vector frees the pixels.
        ArgbPixels().swap(image->argb);  // as the device does
        // The pixels are decoded again on the share the image already holds, taking nothing more.
        ASSERT_TRUE(ReloadPixels(*image)) << round;
        EXPECT_EQ(image->argb, loaded) << "masked as when loaded";
        EXPECT_EQ(ImagePixelsLeft(), 0);
    }
    // The file now holds 10 x 12 pixels, so it no longer matches the image.
    WriteCells("c.png", 5, 6);
    EXPECT_FALSE(ReloadPixels(*image)) << "the file has another size now";
    // Only releasing the image gives its 100 pixels back.
    image.reset();
    EXPECT_EQ(ImagePixelsLeft(), 100);
}

TEST_F(ImagesTest, SingleImageIsOneCellOfItsWholeSize) {
    TImage image = LoadImage(WriteCells("c.png", 3, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), 6);
    EXPECT_EQ(ImageHeight(image), 4);
    // A plain load is one cell the size of the whole picture.
    EXPECT_EQ(image->cellCount, 1);
}

TEST_F(ImagesTest, AnimImageCutsLeftToRightThenTopToBottom) {
    for (const char* name : {"c.png", "c.bmp"}) {
        // Cells are numbered across each row, then down; frame n has red n × 10 from WriteCells,
        // for PNG and BMP alike.
        TImage image = LoadAnimImage(WriteCells(name, 3, 2), 2, 2, 0, 6);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(ImageWidth(image), 2);
        EXPECT_EQ(ImageHeight(image), 2);
        for (int n = 0; n < 6; ++n) EXPECT_EQ(FramePixel(image, n).r, n * 10) << name << n;
    }
}

TEST_F(ImagesTest, AnimImageStartsAtTheFirstCell) {
    TImage image = LoadAnimImage(WriteCells("c.png", 3, 2), 2, 2, 2, 4);
    ASSERT_NE(image, nullptr);
    // With first cell 2, frame n is cell n + 2.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(FramePixel(image, n).r, (n + 2) * 10) << n;
}

struct CutCase {
    int cellWidth, cellHeight, first, count;
    bool loads;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.cellWidth << " x " << c.cellHeight << " cells, first " << c.first << ", count "
        << c.count;
}

class AnimCutTest : public ImagesTest, public testing::WithParamInterface<CutCase> {};

// The picture is 6 x 4 pixels: 3 x 2 cells of 2 x 2.
TEST_P(AnimCutTest, GivesNullWhenTooFewCells) {
    const CutCase& c = GetParam();
    TImage image =
        LoadAnimImage(WriteCells("c.png", 3, 2), c.cellWidth, c.cellHeight, c.first, c.count);
    EXPECT_EQ(image != nullptr, c.loads)
        << c.cellWidth << "x" << c.cellHeight << " first " << c.first << " count " << c.count;
    if (image) {
        EXPECT_EQ(image->cellCount, c.count);
    }
}

// The picture has 6 cells: 0..5 must all lie within them. Only whole cells count: 4 x 4 fits once
// (6 / 4 = 1 across, 4 / 4 = 1 down) but not twice. Cells larger than the picture, a count of 0, a
// negative first cell, and a width or height of 0 or less are refused.
INSTANTIATE_TEST_SUITE_P(Cases, AnimCutTest,
                         testing::Values(CutCase{2, 2, 0, 6, true}, CutCase{2, 2, 0, 7, false},
                                         CutCase{2, 2, 1, 6, false}, CutCase{2, 2, 5, 1, true},
                                         CutCase{2, 2, 6, 1, false}, CutCase{6, 4, 0, 1, true},
                                         CutCase{4, 4, 0, 1, true},  // part cells do not count
                                         CutCase{4, 4, 0, 2, false}, CutCase{7, 4, 0, 1, false},
                                         CutCase{2, 5, 0, 1, false}, CutCase{2, 2, 0, 0, false},
                                         CutCase{2, 2, -1, 2, false}, CutCase{0, 2, 0, 1, false},
                                         CutCase{2, -2, 0, 1, false}),
                         [](const auto& p) {
                             const CutCase& c = p.param;
                             return TestName(
                                 std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight),
                                 "first" + std::to_string(c.first),
                                 "count" + std::to_string(c.count));
                         });

TEST_F(ImagesTest, DrawRecordsImageFrameAndFloatPosition) {
    TImage image = LoadAnimImage(WriteCells("c.png", 3, 2), 2, 2, 0, 6);
    ASSERT_NE(image, nullptr);
    DrawImage(image, 12.25f, -3.5f, 5);
    ASSERT_EQ(fake_->draws.size(), 1u);
    const DrawCall& call = fake_->draws[0];
    EXPECT_EQ(call.kind, DrawCall::Image);
    // The draw names the image by its file path and points at the image itself.
    EXPECT_EQ(call.name, dir_.File("c.png"));
    EXPECT_EQ(call.frame, 5);
    EXPECT_FLOAT_EQ(call.x, 12.25f);
    EXPECT_FLOAT_EQ(call.y, -3.5f);
    EXPECT_EQ(call.object, image.get());
}

TEST_F(ImagesTest, FrameOutsideTheStripIsAnArrayError) {
    TImage strip = LoadAnimImage(WriteCells("c.png", 3, 2), 2, 2, 0, 4);
    TImage single = LoadImage(dir_.File("c.png"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(single, nullptr);
    const std::pair<TImage, int> cases[] = {
        {strip, -1}, {strip, 4}, {strip, 5}, {single, 1}, {single, -1}};
    for (const auto& [image, frame] : cases) {
        try {
            // A frame must be within 0..cellCount − 1. A plain image has only frame 0, so 1 and −1
            // are errors.
            DrawImage(image, 0, 0, frame);
            ADD_FAILURE() << "frame " << frame << " drew";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), kArrayBoundsMessage);
        }
    }
    // A refused frame records no draw.
    EXPECT_TRUE(fake_->draws.empty());
    // The last valid frame of the 4-cell strip draws.
    DrawImage(strip, 0, 0, 3);
    EXPECT_EQ(fake_->draws.size(), 1u);
}

TEST_F(ImagesTest, NullImageRaisesTheNullError) {
    // A null image throws the null-object error for drawing and for asking its size, and nothing
    // is drawn.
    ExpectNullError([] { DrawImage(nullptr, 0, 0); });
    ExpectNullError([] { ImageWidth(nullptr); });
    ExpectNullError([] { ImageHeight(nullptr); });
    EXPECT_TRUE(fake_->draws.empty());
}

}  // namespace
