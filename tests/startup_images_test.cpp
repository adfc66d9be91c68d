// The start-up's images with every file in img/ replaced by one large picture of any
// size: the pixels decoded for all of them together stay within the budget, so the
// game's peak memory stays far below a gigabyte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FakeDevice.h"
#include "startup/Assets.h"
#include "tests/PlatformTestFiles.h"
#include "tests/TempTree.h"

namespace {

// What the start-up loads from img/.
const char* const kImageFiles[] = {
    "button001.bmp",   "button002.bmp",   "button003.bmp",  "button004.bmp",
    "button005.bmp",   "button006.bmp",   "buchstaben.png", "buchstaben2.png",
    "tiles.bmp",       "tiles2.bmp",      "maus.bmp",       "background.png",
    "background2.bmp", "background3.bmp", "messagebox.png", "messagebox_button2.png",
};

// Above what the budget lets the images take with their decoding (64 MiB of ARGB words,
// twice that for a moment while a BMP is converted), below what 16 images of half the
// budget's size or more would take without it.
constexpr int kPeakBoundMiB = 200;

struct Picture {
    const char* name;
    int width, height;
    bool bmp;
};

void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.name;
}

class StartupImagesTest : public testing::TestWithParam<Picture> {};

TEST_P(StartupImagesTest, OneLargePictureInEveryFileKeepsThePeakLow) {
#ifdef SUDOKU_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer keeps freed memory and shadows every byte";
#endif
    const Picture& p = GetParam();
    TempTree tree;
    tree.MakeDir("img");
    const std::string picture = (tree.Root() / "picture").string();
    if (p.bmp)
        std::ofstream(picture, std::ios::binary) << OneBitBmp(40, p.width, p.height, true);
    else
        ASSERT_TRUE(WriteOneColourPng(picture, p.width, p.height));
    for (const char* name : kImageFiles)
        std::filesystem::copy_file(picture, tree.Root() / "img" / name);
    const int status = InForkedChild([] {
        InstallFakeDevice();
        if (!ResetPeak()) return 255;
        const long before = PeakKiB();
        LoadImages();
        return static_cast<int>(std::min(253L, (PeakKiB() - before) >> 10));
    });
    ASSERT_NE(status, 255) << "no peak to reset";
    EXPECT_LT(status, kPeakBoundMiB) << "MiB the peak grew by";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StartupImagesTest,
    testing::Values(
        // Within the 32 Mi pixels allowed one image, past the budget: none loads.
        Picture{"PngOfTheLargestSizeAllowed", 5792, 5792, false},
        // One budget's size: the first loads, the others do not fit.
        Picture{"PngOfTheWholeBudget", 4096, 4096, false},
        Picture{"BmpOfTheWholeBudget", 4096, 4096, true},
        // Half the budget each: two load.
        Picture{"PngOfHalfTheBudget", 2896, 2896, false}),
    [](const testing::TestParamInfo<Picture>& param) { return std::string(param.param.name); });

}  // namespace
