// What reading the assets keeps in memory: the fonts made from one file share one copy
// of it, and a file that changed is read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontFileTest, OneCopyWhileHeldAndReadAgainOnceChanged) {
    ScratchDir dir;
    const std::string comic = Bytes("fonts/Comic Sans MS.ttf");
    const std::string alpha = Bytes("fonts/Alpha Echo.ttf");
    ASSERT_FALSE(comic.empty());
    ASSERT_FALSE(alpha.empty());
    const std::string path = dir.Write("font.ttf", comic);

    auto first = ReadFontFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(ReadFontFile(path), first) << "a held file is shared";

    dir.Write("font.ttf", alpha);
    auto changed = ReadFontFile(path);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first);
    // Compared as a whole: a font's bytes make no readable message.
    EXPECT_TRUE(std::string(changed->bytes.begin(), changed->bytes.end()) == alpha)
        << "the changed file is read again";
    EXPECT_TRUE(std::string(first->bytes.begin(), first->bytes.end()) == comic)
        << "a font made before keeps what it was made from";

    std::filesystem::remove(path);
    EXPECT_FALSE(ReadFontFile(path)) << "a file that is gone is not served from memory";
}

// A 24 MiB font file (a real font with padding after its tables) loaded at four sizes,
// as the game loads its fonts: one copy of the file, not four.
TEST(FontFileTest, FontsAtFourSizesHoldTheirFileOnce) {
    ScratchDir dir;
    std::string padded = Bytes("fonts/Comic Sans MS.ttf");
    ASSERT_FALSE(padded.empty());
    padded.resize(24u << 20, '\0');
    const std::string path = dir.Write("padded.ttf", padded);
    padded = std::string();

    const int status = InForkedChild([&] {
        if (!ResetPeak()) return 255;
        const long before = PeakKiB();
        TImageFont fonts[] = {
            LoadImageFont(path, 12, SMOOTHFONT), LoadImageFont(path, 14, SMOOTHFONT),
            LoadImageFont(path, 16, SMOOTHFONT), LoadImageFont(path, 18, SMOOTHFONT)};
        for (const TImageFont& font : fonts)
            if (!font) return 254;
        return static_cast<int>(std::min(253L, (PeakKiB() - before) >> 10));
    });
    ASSERT_NE(status, 255) << "no peak to reset";
    ASSERT_NE(status, 254) << "the padded font does not load";
    EXPECT_LE(status, 36) << "MiB the peak grew by";
}

}  // namespace
