// Fonts and text: the built-in default, UTF-8, measuring, bold and smooth rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"

namespace {

// Fonts of the run folder: a regular face, and one that is bold by itself.
const char* const kRegularFace = "fonts/Comic Sans MS.ttf";
// A face whose glyphs are bold in themselves, used to show that BOLDFONT does not thicken it
// again.
const char* const kBoldFace = "fonts/Glimstick.ttf";

// Total coverage over all pixels, a measure of how much a rendering draws, compared between fonts,
// styles and letters.
long Ink(const TextBitmap& bitmap) {
    return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0L);
}

// Renders text into a coverage bitmap as the device would receive it; the font is dereferenced, so
// callers pass DefaultFont() where a selected font is null.
TextBitmap Render(const TImageFont& font, const std::string& text) {
    return RenderText(*font, text, TextInk(*font, text));
}

class TextTest : public testing::Test {
  protected:
    // Each test gets a freshly installed fake, so its list of recorded draws starts empty and the
    // built-in font is selected again.
    void SetUp() override { fake_ = &InstallFakeDevice(); }
    FakeDevice* fake_ = nullptr;
};

// Drawing with no font chosen must already work: the fake records one text draw with the built-in
// font's empty name and size 14.
TEST_F(TextTest, BuiltInFontIsInUseFromTheStart) {
    DrawText("Hauptmenü", 10, 20);
    ASSERT_EQ(fake_->draws.size(), 1u);
    const DrawCall& call = fake_->draws[0];
    EXPECT_EQ(call.kind, DrawCall::Text);
    EXPECT_EQ(call.name, "");
    EXPECT_EQ(call.fontSize, 14);
    EXPECT_EQ(call.text, "Hauptmenü");
    EXPECT_FLOAT_EQ(call.x, 10);
    EXPECT_FLOAT_EQ(call.y, 20);
    EXPECT_GT(TextWidth("Hauptmenü"), 0);
}

// The draw call carries the font object itself, so the test compares pointers to prove the loaded
// font was used; passing null returns to the built-in font.
TEST_F(TextTest, SetImageFontSelectsAndNullSelectsTheBuiltInFont) {
    TImageFont font = LoadImageFont(kRegularFace, 18, SMOOTHFONT);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    DrawText("a", 0, 0);
    SetImageFont(nullptr);
    DrawText("b", 0, 0);
    ASSERT_EQ(fake_->draws.size(), 2u);
    EXPECT_EQ(fake_->draws[0].name, kRegularFace);
    EXPECT_EQ(fake_->draws[0].fontSize, 18);
    EXPECT_EQ(fake_->draws[0].object, font.get());
    EXPECT_EQ(fake_->draws[1].name, "");
    EXPECT_EQ(fake_->draws[1].fontSize, 14);
}

// Three ways to fail: a path that does not exist, a file that is not a font, and a directory; each
// gives null rather than a broken font.
TEST_F(TextTest, FontThatCannotLoadIsNullAndFallsBack) {
    ScratchDir dir;
    EXPECT_EQ(LoadImageFont("fonts/missing.ttf", 14, SMOOTHFONT), nullptr);
    EXPECT_EQ(LoadImageFont(dir.Write("junk.ttf", "no font"), 14, SMOOTHFONT), nullptr);
    EXPECT_EQ(LoadImageFont(dir.Path(), 14, SMOOTHFONT), nullptr);
    // The game selects what it loaded; Null draws in the built-in font.
    SetImageFont(LoadImageFont("fonts/missing.ttf", 14, SMOOTHFONT));
    DrawText("Spiel Starten", 0, 0);
    EXPECT_EQ(fake_->draws.at(0).name, "");
    EXPECT_GT(TextWidth("Spiel Starten"), 0);
}

// Selecting a font and then installing a new fake must not leave the old selection in place.
TEST_F(TextTest, InstallingAFakeSelectsTheBuiltInFontAgain) {
    TImageFont font = LoadImageFont(kRegularFace, 18, SMOOTHFONT);
    SetImageFont(font);
    FakeDevice& fresh = InstallFakeDevice();
    DrawText("a", 0, 0);
    EXPECT_EQ(fresh.draws.at(0).name, "");
}

// Runs for the built-in font (the null handle), the regular face at 13 smooth, and the same face
// at 24 bold.
TEST_F(TextTest, WidthIsTheSumOfAdvancesAndMatchesTheDrawing) {
    for (const TImageFont& font : {TImageFont(), LoadImageFont(kRegularFace, 13, SMOOTHFONT),
                                   LoadImageFont(kRegularFace, 24, BOLDFONT)}) {
        SetImageFont(font);
        const std::string text = "Feld nicht Prüfen";
        int sum = 0;
        // The expected width is the sum of glyph advances over the decoded code points, so the
        // umlaut counts as one glyph and not two bytes.
        for (std::uint32_t cp : DecodeUtf8(text)) sum += GlyphOf(CurrentFont(), cp).advance;
        EXPECT_EQ(TextWidth(text), sum);
        // Measuring piece by piece gives the same, so centred captions line up.
        EXPECT_EQ(TextWidth(text), TextWidth("Feld nicht ") + TextWidth("Prüfen"));
        EXPECT_EQ(TextWidth(""), 0);
        // The drawn line holds all the ink within its measured width (small overhangs aside).
        const TextBitmap bitmap = Render(font ? font : DefaultFont(), text);
        // The bitmap may start at or left of the drawing position but not right of it, and its
        // right edge lies within 3 pixels of the measured width.
        EXPECT_LE(bitmap.offsetX, 0);
        EXPECT_NEAR(bitmap.offsetX + bitmap.width, TextWidth(text), 3);
    }
}

// TextHeight is a line height: the same for "Ag", "" and dots, and between the size and twice the
// size for each size tried.
TEST_F(TextTest, HeightIsTheLineHeightWhateverTheText) {
    for (int size : {12, 14, 18, 24}) {
        SetImageFont(LoadImageFont(kRegularFace, size, SMOOTHFONT));
        const int height = TextHeight("Ag");
        EXPECT_EQ(TextHeight(""), height);
        EXPECT_EQ(TextHeight("...."), height);
        EXPECT_GE(height, size);
        EXPECT_LE(height, size * 2);
    }
    SetImageFont(nullptr);
    // The built-in font is size 14, so its line is at least that high.
    EXPECT_GE(TextHeight("x"), 14);
}

// "ÄÖÜgjy" has both the highest marks and the lowest descenders, so its inked rows span the whole
// line.
TEST_F(TextTest, TextIsAnchoredAtItsTopLeft) {
    for (const TImageFont& font : {TImageFont(), LoadImageFont(kRegularFace, 18, SMOOTHFONT)}) {
        SetImageFont(font);
        const TextBitmap bitmap = Render(font ? font : DefaultFont(), "ÄÖÜgjy");
        // Start values no ink row can keep: top at the bitmap's height, bottom at -1, so a bitmap
        // without ink stops at the next assertion.
        int top = bitmap.height, bottom = -1;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x]) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, 0) << "no ink";
        // Accents and descenders stay within the line below the position.
        EXPECT_GE(bitmap.offsetY + top, 0);
        EXPECT_LT(bitmap.offsetY + bottom, TextHeight("x") + 1);
        EXPECT_LT(bitmap.offsetY + top, TextHeight("x") / 3) << "umlaut dots near the top";
    }
}

// Checked for both the built-in font and the regular face at 18.
TEST_F(TextTest, GermanLettersHaveTheirOwnGlyphs) {
    TImageFont regular = LoadImageFont(kRegularFace, 18, SMOOTHFONT);
    for (const TImageFont& font : {DefaultFont(), regular}) {
        ASSERT_NE(font, nullptr);
        // A code point the faces lack renders as the face's "missing" glyph.
        const TextBitmap missing = Render(font, "\xee\x80\x80");  // U+E000
        for (const char* letter : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"}) {
            const TextBitmap bitmap = Render(font, letter);
            EXPECT_GT(Ink(bitmap), 0) << letter;
            // Ink alone would not tell a letter from the missing-glyph box, so the coverage must
            // also differ from that reference.
            EXPECT_NE(bitmap.coverage, missing.coverage) << letter;
        }
        // The umlaut is its base letter and more.
        EXPECT_GT(Ink(Render(font, "ä")), Ink(Render(font, "a")));
        EXPECT_GT(Ink(Render(font, "Ü")), Ink(Render(font, "U")));
    }
}

TEST_F(TextTest, BoldIsSynthesisedWhereTheFaceIsNotBold) {
    TImageFont plain = LoadImageFont(kRegularFace, 24, SMOOTHFONT);
    TImageFont bold = LoadImageFont(kRegularFace, 24, BOLDFONT | SMOOTHFONT);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bold, nullptr);
    // Synthesised bold must draw over 10% more ink than the plain rendering, compared in integer
    // arithmetic as plain * 11 / 10.
    EXPECT_GT(Ink(Render(bold, "Glückwunsch")), Ink(Render(plain, "Glückwunsch")) * 11 / 10);
    SetImageFont(plain);
    const int plainWidth = TextWidth("Glückwunsch");
    SetImageFont(bold);
    EXPECT_GT(TextWidth("Glückwunsch"), plainWidth) << "thicker strokes need wider advances";

    // A face that is bold already is not thickened again.
    TImageFont face = LoadImageFont(kBoldFace, 30, SMOOTHFONT);
    TImageFont faceBold = LoadImageFont(kBoldFace, 30, BOLDFONT | SMOOTHFONT);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(faceBold, nullptr);
    // For the face that is bold by itself the bitmaps with and without BOLDFONT must be equal
    // pixel for pixel.
    EXPECT_EQ(Render(face, "Sudoku").coverage, Render(faceBold, "Sudoku").coverage);
}

// Each style is tried on both faces: any style with SMOOTHFONT must produce grey coverage, the
// others only 0 and 255.
TEST_F(TextTest, SmoothRendersGreysOtherwiseMonochrome) {
    struct Case {
        int style;
        bool greys;
    };
    for (const Case c : {Case{SMOOTHFONT, true}, Case{BOLDFONT | SMOOTHFONT, true},
                         Case{BOLDFONT, false}, Case{0, false}}) {
        for (const TImageFont& font :
             {LoadImageFont(kRegularFace, 18, c.style), LoadImageFont(kBoldFace, 30, c.style)}) {
            ASSERT_NE(font, nullptr);
            const TextBitmap bitmap = Render(font, "Sudoku Lösen");
            // A grey is any coverage value strictly between 0 and 255.
            const bool greys = std::any_of(bitmap.coverage.begin(), bitmap.coverage.end(),
                                           [](std::uint8_t v) { return v != 0 && v != 255; });
            EXPECT_EQ(greys, c.greys) << "style " << c.style << " " << font->path;
            EXPECT_GT(Ink(bitmap), 0);
        }
    }
}

// Each broken sequence becomes one U+FFFD, and decoding goes on at the next byte, so a cut
// sequence before "A" still yields the "A".
TEST(Utf8Test, DecodesCodePointsAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> points;
    };
    const Case cases[] = {
        {"", {}},
        {"Aä", {0x41, 0xE4}},
        {"ß€", {0xDF, 0x20AC}},
        {"\xf0\x9f\x98\x80", {0x1F600}},
        {"\xc3", {0xFFFD}},  // cut at the end
        {"\xc3"
         "A",
         {0xFFFD, 0x41}},                // cut before a plain letter
        {"\x80", {0xFFFD}},              // a lone continuation byte
        {"\xc0\xaf", {0xFFFD}},          // overlong
        {"\xed\xa0\x80", {0xFFFD}},      // a surrogate
        {"\xf4\x90\x80\x80", {0xFFFD}},  // beyond U+10FFFF
        {"\xff"
         "b",
         {0xFFFD, 0x62}},
    };
    // The text is streamed into the message so a failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.points) << c.text;
}

// Bytes that are not valid UTF-8 must still give a positive width and one recorded draw, not an
// empty string or a skipped call.
TEST_F(TextTest, BrokenUtf8StillMeasuresAndDraws) {
    const std::string broken = "Gr\xfc\xdf";  // Latin-1, not UTF-8
    EXPECT_GT(TextWidth(broken), 0);
    DrawText(broken, 0, 0);
    EXPECT_EQ(fake_->draws.size(), 1u);
}

}  // namespace
