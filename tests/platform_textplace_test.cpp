// Texts placed partly outside the window, through the SDL device on SDL's dummy driver: a
// caption wider than the window is centred, so it starts left of it. Within the window
// each is drawn as the whole text would be.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"
#include "tests/PlatformTestFiles.h"

namespace {

constexpr int kW = 1024, kH = 768;

// A board folder's name of about n bytes, umlauts among them, cut where a letter ends.
std::string LongName(size_t bytes) {
    const std::string words = "6 Übungsrätsel für lange Winterabende, größer und schöner ";
    std::string name;
    while (name.size() < bytes) name += words;
    name.resize(bytes);
    while ((static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
    return name;
}

class TextPlaceTest : public testing::Test {
  protected:
    void SetUp() override {
        InstallFakeDevice();  // clean platform state
        device_ = std::make_unique<SdlDevice>();
        InstallDevice(device_.get());
        device_->SetPacing(false);
        Graphics(kW, kH, 0, 60, 0);
        SetClsColor(0, 0, 0);
        // The new window's own events (shown, exposed) ask for a redraw; let them pass.
        Flip(-1);
        Flip(-1);
    }
    void TearDown() override {
        InstallFakeDevice();
        device_.reset();
    }

    std::vector<Rgba> Frame() {
        const std::string path = dir_.File("frame.png");
        EXPECT_TRUE(device_->SaveFramePng(path));
        int w = 0, h = 0;
        std::vector<Rgba> pixels;
        EXPECT_TRUE(ReadPng(path, w, h, pixels));
        pixels.resize(static_cast<size_t>(kW) * kH);
        return pixels;
    }

    // The whole of a text as one picture, white with the coverage as alpha, drawn where
    // the text would be.
    void DrawWhole(FontData& font, const std::string& text, int x, int y) {
        const TextBitmap bitmap = RenderText(font, text, TextInk(font, text));
        auto image = std::make_shared<ImageData>();
        image->pixelWidth = image->cellWidth = bitmap.width;
        image->pixelHeight = image->cellHeight = bitmap.height;
        for (std::uint8_t c : bitmap.coverage)
            image->argb.push_back(static_cast<std::uint32_t>(c) << 24 | 0xFFFFFFu);
        DrawImage(image, static_cast<float>(x + bitmap.offsetX),
                  static_cast<float>(y + bitmap.offsetY));
    }

    std::unique_ptr<SdlDevice> device_;
    ScratchDir dir_;
};

bool Inked(const Rgba& p) {
    return p.r != 0 || p.g != 0 || p.b != 0;
}

TEST_F(TextPlaceTest, WithinTheWindowATextIsDrawnAsTheWholeTextWouldBe) {
    struct Case {
        const char* font;
        int size, style;
        std::string text;
        int y;
        bool centred;  // else 30 pixels left of the window
    };
    const Case cases[] = {
        // The menu's board label in its font, with a long board name and the longest.
        {"fonts/Comic Sans MS.ttf", 18, SMOOTHFONT, "Spielbrett(" + LongName(170) + ") 6 von 6",
         652, true},
        {"fonts/Comic Sans MS.ttf", 18, SMOOTHFONT, "Spielbrett(" + LongName(255) + ") 6 von 6",
         652, true},
        {"fonts/Alpha Echo.ttf", 24, SMOOTHFONT, LongName(255), 56, true},
        {"fonts/Glimstick.ttf", 40, BOLDFONT, LongName(120), 300, true},
        // Partly above the window, wide and narrow.
        {"fonts/Glimstick.ttf", 30, BOLDFONT, LongName(200), -14, true},
        {"fonts/Comic Sans MS.ttf", 18, SMOOTHFONT, "Glückwunsch!", -9, false},
    };
    for (const Case& c : cases) {
        TImageFont font = LoadImageFont(c.font, c.size, c.style);
        ASSERT_NE(font, nullptr) << c.font;
        SetImageFont(font);
        const int width = TextWidth(c.text);
        const int x = c.centred ? kW / 2 - width / 2 : -30;
        SetColor(200, 200, 200);
        Cls();
        DrawText(c.text, static_cast<float>(x), static_cast<float>(c.y));
        Flip(-1);
        const std::vector<Rgba> drawn = Frame();
        Cls();
        DrawWhole(*font, c.text, x, c.y);
        Flip(-1);
        const std::vector<Rgba> whole = Frame();

        int differing = 0, inked = 0, inkedAtTheRight = 0;
        for (int y = 0; y < kH; ++y) {
            for (int px = 0; px < kW; ++px) {
                const Rgba a = drawn[static_cast<size_t>(y) * kW + px];
                const Rgba b = whole[static_cast<size_t>(y) * kW + px];
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
                if (Inked(b)) ++inked;
                if (Inked(b) && px >= kW - 64) ++inkedAtTheRight;
            }
        }
        EXPECT_EQ(differing, 0) << c.font << " " << c.text;
        EXPECT_GT(inked, 50) << c.font << " " << c.text;
        if (width > kW) {
            EXPECT_GT(inkedAtTheRight, 0) << "reaches the right edge: " << c.text;
        }
    }
}

TEST_F(TextPlaceTest, AStillTextIsNotRenderedAgain) {
    TImageFont font = LoadImageFont("fonts/Comic Sans MS.ttf", 18, SMOOTHFONT);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    const std::string wide = "Spielbrett(" + LongName(255) + ") 6 von 6";
    ASSERT_GT(TextWidth(wide), kW);
    // A new picture would be a new texture and so a frame that differs from the last.
    auto frame = [&](int dx) {
        Cls();
        DrawText(wide, static_cast<float>(kW / 2 - TextWidth(wide) / 2 + dx), 652);
        DrawText(wide, -40, 300);  // the same text at another place in the same frame
        DrawText("Spielblock 1 von 3", 440, 692);
        Flip(-1);
    };
    frame(0);
    const long long drawn = device_->FramesDrawn();
    for (int i = 0; i < 5; ++i) frame(0);
    EXPECT_EQ(device_->FramesDrawn(), drawn) << "a still picture";
    // Moved, it is drawn once at its new place, and is still again after that.
    frame(7);
    EXPECT_EQ(device_->FramesDrawn(), drawn + 1);
    frame(7);
    EXPECT_EQ(device_->FramesDrawn(), drawn + 1);
}

}  // namespace
