// Fonts whose glyphs and metrics reach far beyond their em: what a glyph and a rendered
// text may take, and what loading such a font at the game's sizes costs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <string>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"

namespace {

// unitsPerEm 16, every glyph the square from -2000 to 2000 units around pen and baseline,
// advances, ascender and descender as large: 10,000 pixels square at 40 px. Made by
// tests/fonts/make_square_font.py 2000.
const std::string kSquareFont = SUDOKU_TEST_FONTS_DIR "/square2000.ttf";

bool AllInked(const std::vector<std::uint8_t>& coverage) {
    return !coverage.empty() &&
           std::all_of(coverage.begin(), coverage.end(), [](std::uint8_t v) { return v == 255; });
}

class FontBoundsTest : public testing::Test {
  protected:
    void SetUp() override { InstallFakeDevice(); }
};

TEST_F(FontBoundsTest, GlyphKeepsWhatLiesWithinReachOfThePen) {
    struct Case {
        int size, style;
        int reach;
    };
    // A few ems, and never more than the window: at 1000 px the square would be 125,000
    // pixels wide, more than FreeType itself renders.
    for (const Case c :
         {Case{1, SMOOTHFONT, 4}, Case{12, SMOOTHFONT, 48}, Case{30, BOLDFONT, 120},
          Case{24, BOLDFONT | ITALICFONT | SMOOTHFONT, 96}, Case{1000, SMOOTHFONT, 768}}) {
        TImageFont font = LoadImageFont(kSquareFont, c.size, c.style);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GlyphReach(*font), c.reach) << c.size;
        // The face claims 125 ems and more: held to the reach.
        EXPECT_EQ(font->ascender, c.reach) << c.size;
        EXPECT_EQ(font->lineHeight, c.reach) << c.size;
        // The square covers the whole box around the pen, and only that box is kept.
        const Glyph& glyph = GlyphOf(*font, 'A');
        EXPECT_EQ(glyph.advance, c.reach) << c.size;
        EXPECT_EQ(glyph.left, -c.reach) << c.size;
        EXPECT_EQ(glyph.top, c.reach) << c.size;
        EXPECT_EQ(glyph.width, 2 * c.reach) << c.size;
        EXPECT_EQ(glyph.height, 2 * c.reach) << c.size;
        EXPECT_TRUE(AllInked(glyph.coverage)) << c.size;
    }
}

TEST_F(FontBoundsTest, TextKeepsWhatTheWindowCanShow) {
    TImageFont font = LoadImageFont(kSquareFont, 24, SMOOTHFONT);
    ASSERT_NE(font, nullptr);
    const int reach = GlyphReach(*font);
    // 40 advances of 96 px, each glyph the square within reach of its pen: far wider than
    // the window, two reaches tall.
    const std::string wide(40, 'A');
    const TextArea wideInk = TextInk(*font, wide);
    EXPECT_EQ(wideInk, (TextArea{-reach, 0, 40 * reach, 2 * reach}));
    struct Case {
        const char* where;
        int x, y, windowWidth, windowHeight;
        TextArea part;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0, 1024, 768, {0, 0, 1024, 2 * reach}},
        {"centred", 512 - 20 * reach, 700, 1024, 768, {20 * reach - 512, 0, 20 * reach + 512, 68}},
        {"partly above", 100, -100, 2048, 150, {-reach, 100, 2048 - 100, 2 * reach}},
        {"wholly left of it", -5000, 0, 1024, 768, {}},
        {"wholly below it", 0, 768, 1024, 768, {}},
    };
    for (const Case& c : cases) {
        const TextArea part = TextPartShown(wideInk, c.x, c.y, c.windowWidth, c.windowHeight);
        EXPECT_EQ(part, c.part) << c.where;
        const TextBitmap bitmap = RenderText(*font, wide, part);
        EXPECT_LE(bitmap.width, c.windowWidth) << c.where;
        EXPECT_LE(bitmap.height, c.windowHeight) << c.where;
        if (part.Empty()) {
            EXPECT_TRUE(bitmap.coverage.empty()) << c.where;
            continue;
        }
        EXPECT_EQ(bitmap.offsetX, part.x0) << c.where;
        EXPECT_EQ(bitmap.offsetY, part.y0) << c.where;
        // The glyphs within it are all drawn, and where they belong.
        EXPECT_TRUE(AllInked(bitmap.coverage)) << c.where;
    }
    // A text no larger than the window is kept whole wherever it goes.
    const TextArea shortInk = TextInk(*font, "AA");
    for (const Case& c : cases) {
        if (c.windowHeight < 2 * reach) continue;
        EXPECT_EQ(TextPartShown(shortInk, c.x, c.y, c.windowWidth, c.windowHeight), shortInk)
            << c.where;
    }
}

#ifndef SUDOKU_UNDER_ASAN
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}
#endif

TEST_F(FontBoundsTest, TheGameSizesOfAHugeFontTakeLittleMemory) {
#ifdef SUDOKU_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory and quarantine swamp the peak";
#else
    constexpr long kMaxGrowthKb = 64 * 1024;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Without the bounds this would take gigabytes; fail fast instead.
        const rlimit limit = {static_cast<rlim_t>(StatusKilobytes("VmSize") + (256L << 10)) * 1024,
                              RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        const long before = StatusKilobytes("VmRSS");
        long growth = -1;
        try {
            struct Size {
                int pixels, style;
            };
            // The fonts the game loads, and the texts of its main menu.
            const Size sizes[] = {{30, BOLDFONT},   {40, BOLDFONT},   {12, SMOOTHFONT},
                                  {14, SMOOTHFONT}, {13, SMOOTHFONT}, {18, SMOOTHFONT},
                                  {24, SMOOTHFONT}, {16, SMOOTHFONT}, {24, SMOOTHFONT}};
            const char* const texts[] = {"Spielbrett auswahl",
                                         "Spielbrett(3 Mittel 8x8) 3 von 5",
                                         "Spielblock 1 von 3",
                                         "Spielsteine pro Block löschen: 4",
                                         "<<",
                                         ">>",
                                         "<",
                                         ">",
                                         "Spiel Beenden",
                                         "Spiel Starten"};
            std::vector<TImageFont> fonts;
            long ink = 0;
            for (const Size& s : sizes) {
                fonts.push_back(LoadImageFont(kSquareFont, s.pixels, s.style));
                if (!fonts.back()) _exit(3);
                FontData& font = *fonts.back();
                // Centred in the game's window, as the menu draws its captions.
                for (const char* text : texts) {
                    const TextArea all = TextInk(font, text);
                    const int x = 512 - MeasureText(font, text) / 2;
                    ink += RenderText(font, text, TextPartShown(all, x, 652, 1024, 768)).width;
                }
            }
            growth = ink > 0 ? StatusKilobytes("VmHWM") - before : -1;
        } catch (const std::bad_alloc&) {
            growth = -2;
        }
        const ssize_t written = write(pipeFds[1], &growth, sizeof growth);
        _exit(written == sizeof growth ? 0 : 4);
    }
    close(pipeFds[1]);
    long growth = 0;
    const ssize_t got = read(pipeFds[0], &growth, sizeof growth);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof growth));
    ASSERT_NE(growth, -2) << "ran out of 256 MiB of address space";
    ASSERT_NE(growth, -1) << "nothing drawn";
    EXPECT_LT(growth, kMaxGrowthKb) << "peak grew by " << growth << " kB";
#endif
}

}  // namespace
