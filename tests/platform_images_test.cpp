// Loading, masking, cutting and drawing images.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"

namespace {

constexpr Rgba kMagenta{255, 0, 255, 255};

class ImagesTest : public testing::Test {
  protected:
    void SetUp() override { fake_ = &InstallFakeDevice(); }

    Rgba PixelOf(const TImage& image, int x, int y = 0) const {
        const std::uint32_t p = image->argb[static_cast<size_t>(y) * image->pixelWidth + x];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    }
    // Colour of the top-left pixel of a frame.
    Rgba FramePixel(const TImage& image, int frame) const {
        return PixelOf(image, image->FrameX(frame), image->FrameY(frame));
    }

    // A picture of columns x rows cells of 2 x 2 pixels; cell n is coloured (n*10, 0, 0).
    std::string WriteCells(const std::string& name, int columns, int rows) const {
        const int w = columns * 2, h = rows * 2;
        std::vector<Rgba> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = {
                    static_cast<std::uint8_t>((y / 2 * columns + x / 2) * 10), 0, 0, 255};
        const std::string path = dir_.File(name);
        EXPECT_TRUE(name.ends_with(".png") ? WritePng(path, w, h, pixels)
                                           : WriteBmp(path, w, h, pixels));
        return path;
    }

    FakeDevice* fake_ = nullptr;
    ScratchDir dir_;
};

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
    EXPECT_EQ(PixelOf(image, 0).a, 0) << "exact mask colour is transparent";
    EXPECT_EQ(PixelOf(image, 1).a, 128) << "the file's own alpha stays";
    EXPECT_EQ(PixelOf(image, 1).r, 200);
    EXPECT_EQ(PixelOf(image, 2).a, 255) << "a colour near the mask stays opaque";
    EXPECT_EQ(PixelOf(image, 3).a, 0) << "mask colour with partial alpha is transparent too";
}

TEST_F(ImagesTest, BmpIsMasked) {
    const std::string path = dir_.File("m.bmp");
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
    EXPECT_EQ(PixelOf(green, 1).a, 0) << "an image loaded earlier keeps its mask";
    EXPECT_EQ(PixelOf(magenta, 0).a, 0);
    EXPECT_EQ(PixelOf(magenta, 1).a, 255);
}

TEST_F(ImagesTest, FormatIsTakenFromTheContentNotTheName) {
    const std::string path = dir_.File("really_a_png.bmp");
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
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 40u);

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

TEST_F(ImagesTest, SingleImageIsOneCellOfItsWholeSize) {
    TImage image = LoadImage(WriteCells("c.png", 3, 2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), 6);
    EXPECT_EQ(ImageHeight(image), 4);
    EXPECT_EQ(image->cellCount, 1);
}

TEST_F(ImagesTest, AnimImageCutsLeftToRightThenTopToBottom) {
    for (const char* name : {"c.png", "c.bmp"}) {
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
    for (int n = 0; n < 4; ++n) EXPECT_EQ(FramePixel(image, n).r, (n + 2) * 10) << n;
}

struct CutCase {
    int cellWidth, cellHeight, first, count;
    bool loads;
};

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

INSTANTIATE_TEST_SUITE_P(Cases, AnimCutTest,
                         testing::Values(CutCase{2, 2, 0, 6, true}, CutCase{2, 2, 0, 7, false},
                                         CutCase{2, 2, 1, 6, false}, CutCase{2, 2, 5, 1, true},
                                         CutCase{2, 2, 6, 1, false}, CutCase{6, 4, 0, 1, true},
                                         CutCase{4, 4, 0, 1, true},  // part cells do not count
                                         CutCase{4, 4, 0, 2, false}, CutCase{7, 4, 0, 1, false},
                                         CutCase{2, 5, 0, 1, false}, CutCase{2, 2, 0, 0, false},
                                         CutCase{2, 2, -1, 2, false}, CutCase{0, 2, 0, 1, false},
                                         CutCase{2, -2, 0, 1, false}));

TEST_F(ImagesTest, DrawRecordsImageFrameAndFloatPosition) {
    TImage image = LoadAnimImage(WriteCells("c.png", 3, 2), 2, 2, 0, 6);
    ASSERT_NE(image, nullptr);
    DrawImage(image, 12.25f, -3.5f, 5);
    ASSERT_EQ(fake_->draws.size(), 1u);
    const DrawCall& call = fake_->draws[0];
    EXPECT_EQ(call.kind, DrawCall::Image);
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
            DrawImage(image, 0, 0, frame);
            ADD_FAILURE() << "frame " << frame << " drew";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), kArrayBoundsMessage);
        }
    }
    EXPECT_TRUE(fake_->draws.empty());
    DrawImage(strip, 0, 0, 3);
    EXPECT_EQ(fake_->draws.size(), 1u);
}

TEST_F(ImagesTest, NullImageRaisesTheNullError) {
    ExpectNullError([] { DrawImage(nullptr, 0, 0); });
    ExpectNullError([] { ImageWidth(nullptr); });
    ExpectNullError([] { ImageHeight(nullptr); });
    EXPECT_TRUE(fake_->draws.empty());
}

}  // namespace
