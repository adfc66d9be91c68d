// The SDL device on SDL's dummy video driver, read back through its frame capture;
// and the process entry.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Entry.h"
#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"
#include "tests/PlatformTestFiles.h"

namespace {

constexpr int kW = 64, kH = 48;

// Sets an environment variable for the life of the object; null unsets it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class SdlDeviceTest : public testing::Test {
  protected:
    // A small window, unless a test needs the game's.
    explicit SdlDeviceTest(int width = kW, int height = kH) : width_(width), height_(height) {}
    void SetUp() override {
        InstallFakeDevice();  // clean platform state
        device_ = std::make_unique<SdlDevice>();
        InstallDevice(device_.get());
        device_->SetPacing(false);
        Graphics(width_, height_, 0, 60, 0);
        SetClsColor(10, 20, 30);
    }
    void TearDown() override {
        InstallFakeDevice();
        device_.reset();
    }

    // The last presented frame.
    std::vector<Rgba> Frame() {
        const std::string path = dir_.File("frame.png");
        EXPECT_TRUE(device_->SaveFramePng(path));
        int w = 0, h = 0;
        std::vector<Rgba> pixels;
        EXPECT_TRUE(ReadPng(path, w, h, pixels));
        EXPECT_EQ(w, width_);
        EXPECT_EQ(h, height_);
        pixels.resize(static_cast<size_t>(width_) * height_);
        return pixels;
    }
    static Rgba At(const std::vector<Rgba>& frame, int x, int y) {
        return frame[static_cast<size_t>(y) * kW + x];
    }
    static bool IsClear(const Rgba& p) { return p.r == 10 && p.g == 20 && p.b == 30; }

    // 4 x 4: white, with a magenta top-left pixel.
    TImage Square() {
        std::vector<Rgba> pixels(16, Rgba{255, 255, 255, 255});
        pixels[0] = {255, 0, 255, 255};
        const std::string path = dir_.File("square.png");
        EXPECT_TRUE(WritePng(path, 4, 4, pixels));
        SetMaskColor(255, 0, 255);
        return LoadImage(path);
    }

    const int width_, height_;
    std::unique_ptr<SdlDevice> device_;
    ScratchDir dir_;
};

TEST_F(SdlDeviceTest, NoFrameBeforeTheFirstPresent) {
    EXPECT_FALSE(device_->SaveFramePng(dir_.File("none.png")));
}

TEST_F(SdlDeviceTest, ImageLandsAtItsTopLeftWithTheMaskTransparent) {
    TImage square = Square();
    ASSERT_NE(square, nullptr);
    Cls();
    DrawImage(square, 10.0f, 6.0f);
    Flip(-1);
    const auto frame = Frame();
    EXPECT_TRUE(IsClear(At(frame, 10, 6))) << "masked pixel shows the clear colour";
    EXPECT_EQ(At(frame, 11, 6).r, 255);
    EXPECT_EQ(At(frame, 13, 9).g, 255);
    EXPECT_TRUE(IsClear(At(frame, 14, 9)));
    EXPECT_TRUE(IsClear(At(frame, 13, 10)));
    EXPECT_TRUE(IsClear(At(frame, 9, 7)));
}

TEST_F(SdlDeviceTest, FractionalPositionsRoundToPixels) {
    TImage square = Square();
    Cls();
    DrawImage(square, 20.6f, 30.4f);
    DrawImage(square, -1.6f, -1.6f);
    Flip(-1);
    const auto frame = Frame();
    EXPECT_TRUE(IsClear(At(frame, 20, 31)));
    EXPECT_FALSE(IsClear(At(frame, 22, 30)));
    EXPECT_TRUE(IsClear(At(frame, 22, 29)));
    EXPECT_FALSE(IsClear(At(frame, 0, 0)));
    EXPECT_FALSE(IsClear(At(frame, 1, 1)));
    EXPECT_TRUE(IsClear(At(frame, 2, 2)));
}

TEST_F(SdlDeviceTest, FramesOfAStripComeFromTheirCells) {
    // 2 x 2 cells of 2 x 2 pixels, red, green, blue, white.
    const Rgba colours[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<Rgba> pixels(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels[y * 4 + x] = colours[y / 2 * 2 + x / 2];
    const std::string path = dir_.File("strip.bmp");
    ASSERT_TRUE(WriteBmp(path, 4, 4, pixels));
    TImage strip = LoadAnimImage(path, 2, 2, 0, 4);
    ASSERT_NE(strip, nullptr);
    Cls();
    for (int n = 0; n < 4; ++n) DrawImage(strip, static_cast<float>(n * 4), 0, n);
    Flip(-1);
    const auto frame = Frame();
    for (int n = 0; n < 4; ++n) {
        const Rgba p = At(frame, n * 4 + 1, 1);
        EXPECT_EQ(p.r, colours[n].r) << n;
        EXPECT_EQ(p.g, colours[n].g) << n;
        EXPECT_EQ(p.b, colours[n].b) << n;
        EXPECT_TRUE(IsClear(At(frame, n * 4 + 2, 1))) << "cell " << n << " is 2 wide";
    }
}

TEST_F(SdlDeviceTest, TintAndAlphaModulate) {
    TImage square = Square();
    Cls();
    SetColor(255, 128, 0);
    DrawImage(square, 0, 0);
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    DrawImage(square, 10, 0);
    SetAlpha(-1.0f);
    DrawImage(square, 20, 0);
    SetAlpha(4.0f);
    DrawImage(square, 30, 0);
    Flip(-1);
    const auto frame = Frame();
    const Rgba tinted = At(frame, 2, 2);
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_EQ(tinted.b, 0);
    const Rgba half = At(frame, 12, 2);  // halfway from (10, 20, 30) to white
    EXPECT_NEAR(half.r, 132, 3);
    EXPECT_NEAR(half.g, 137, 3);
    EXPECT_NEAR(half.b, 142, 3);
    EXPECT_TRUE(IsClear(At(frame, 22, 2))) << "alpha below 0 draws nothing";
    EXPECT_EQ(At(frame, 32, 2).r, 255) << "alpha above 1 is opaque";
}

TEST_F(SdlDeviceTest, OpaqueImagesStillFadeAndTint) {
    // Without a transparent pixel an image is copied plainly, but only at full alpha.
    const std::string path = dir_.File("opaque.bmp");
    ASSERT_TRUE(WriteBmp(path, 4, 4, std::vector<Rgba>(16, Rgba{255, 255, 255, 255})));
    TImage opaque = LoadImage(path);
    ASSERT_NE(opaque, nullptr);
    EXPECT_TRUE(opaque->opaque);
    Cls();
    DrawImage(opaque, 0, 0);
    SetAlpha(0.5f);
    DrawImage(opaque, 10, 0);
    SetAlpha(1.0f);
    SetColor(0, 255, 0);
    DrawImage(opaque, 20, 0);
    Flip(-1);
    const auto frame = Frame();
    EXPECT_EQ(At(frame, 1, 1).b, 255);
    EXPECT_NEAR(At(frame, 11, 1).b, 142, 3) << "faded over the clear colour";
    EXPECT_EQ(At(frame, 21, 1).r, 0);
    EXPECT_EQ(At(frame, 21, 1).g, 255);
    EXPECT_FALSE(Square()->opaque) << "a masked pixel makes it transparent";
}

TEST_F(SdlDeviceTest, TextDrawsBelowAndRightOfItsPosition) {
    Cls();
    SetColor(255, 255, 0);
    DrawText("Ärger", 8, 12);
    Flip(-1);
    const auto frame = Frame();
    int inked = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Rgba p = At(frame, x, y);
            if (IsClear(p)) continue;
            ++inked;
            EXPECT_GE(x, 8 - 1);
            EXPECT_GE(y, 12);
            EXPECT_LT(y, 12 + TextHeight("x"));
            EXPECT_LE(x, 8 + TextWidth("Ärger") + 1);
            EXPECT_GE(p.r, 10) << "blended toward the yellow tint";
            EXPECT_LE(p.b, 30);
        }
    }
    EXPECT_GT(inked, 20);
}

TEST_F(SdlDeviceTest, CaptureIsTheLastPresentedFrame) {
    TImage square = Square();
    Cls();
    DrawImage(square, 0, 0);
    Flip(-1);
    Cls();  // the next frame, not yet presented
    DrawImage(square, 30, 30);
    auto frame = Frame();
    EXPECT_FALSE(IsClear(At(frame, 2, 2)));
    EXPECT_TRUE(IsClear(At(frame, 32, 32)));
    Flip(-1);
    frame = Frame();
    EXPECT_TRUE(IsClear(At(frame, 2, 2)));
    EXPECT_FALSE(IsClear(At(frame, 32, 32)));
}

// ---- texts partly outside the window ----

constexpr int kGameW = 1024, kGameH = 768;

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

// Texts placed partly outside the game's window: a caption wider than the window is
// centred, so it starts left of it. Within the window each is drawn as the whole text
// would be.
class SdlTextPlaceTest : public SdlDeviceTest {
  protected:
    SdlTextPlaceTest() : SdlDeviceTest(kGameW, kGameH) {}
    void SetUp() override {
        SdlDeviceTest::SetUp();
        SetClsColor(0, 0, 0);
        // The new window's own events (shown, exposed) ask for a redraw; let them pass.
        Flip(-1);
        Flip(-1);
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
};

bool Inked(const Rgba& p) {
    return p.r != 0 || p.g != 0 || p.b != 0;
}

TEST_F(SdlTextPlaceTest, WithinTheWindowATextIsDrawnAsTheWholeTextWouldBe) {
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
        const int x = c.centred ? kGameW / 2 - width / 2 : -30;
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
        for (int y = 0; y < kGameH; ++y) {
            for (int px = 0; px < kGameW; ++px) {
                const Rgba a = drawn[static_cast<size_t>(y) * kGameW + px];
                const Rgba b = whole[static_cast<size_t>(y) * kGameW + px];
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
                if (Inked(b)) ++inked;
                if (Inked(b) && px >= kGameW - 64) ++inkedAtTheRight;
            }
        }
        EXPECT_EQ(differing, 0) << c.font << " " << c.text;
        EXPECT_GT(inked, 50) << c.font << " " << c.text;
        if (width > kGameW) {
            EXPECT_GT(inkedAtTheRight, 0) << "reaches the right edge: " << c.text;
        }
    }
}

TEST_F(SdlTextPlaceTest, AStillTextIsNotRenderedAgain) {
    TImageFont font = LoadImageFont("fonts/Comic Sans MS.ttf", 18, SMOOTHFONT);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    const std::string wide = "Spielbrett(" + LongName(255) + ") 6 von 6";
    ASSERT_GT(TextWidth(wide), kGameW);
    // A new picture would be a new texture and so a frame that differs from the last.
    auto frame = [&](int dx) {
        Cls();
        DrawText(wide, static_cast<float>(kGameW / 2 - TextWidth(wide) / 2 + dx), 652);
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

// ---- a frame is drawn only when its picture differs from the last one shown ----

// One frame of a small scene; each field changes one thing of one draw.
struct Scene {
    float x = 10;
    int frame = 0;
    int r = 255;
    float alpha = 1.0f;
    std::string text = "ab";
    int clearR = 10;
};

class SdlRedrawTest : public SdlDeviceTest {
  protected:
    void SetUp() override {
        SdlDeviceTest::SetUp();
        const std::string path = dir_.File("strip.bmp");
        ASSERT_TRUE(WriteBmp(path, 4, 2, std::vector<Rgba>(8, Rgba{200, 100, 50, 255})));
        strip_ = LoadAnimImage(path, 2, 2, 0, 2);
        ASSERT_NE(strip_, nullptr);
        // The new window's own events (shown, exposed) ask for a redraw; let them pass.
        Flip(-1);
        Flip(-1);
    }
    void Show(const Scene& scene) {
        SetClsColor(scene.clearR, 20, 30);
        Cls();
        SetColor(scene.r, 255, 255);
        SetAlpha(scene.alpha);
        DrawImage(strip_, scene.x, 5, scene.frame);
        SetAlpha(1.0f);
        SetColor(255, 255, 255);
        DrawText(scene.text, 20, 20);
        Flip(-1);
    }
    long long Drawn() const { return device_->FramesDrawn(); }
    TImage strip_;
};

TEST_F(SdlRedrawTest, OnlyAChangedPictureIsDrawn) {
    struct Case {
        const char* what;
        Scene changed;
    };
    Scene moved, framed, tinted, faded, worded, cleared;
    moved.x = 11;
    framed.frame = 1;
    tinted.r = 254;
    faded.alpha = 0.99f;
    worded.text = "ac";
    cleared.clearR = 11;
    for (const Case& c : {Case{"position", moved}, Case{"frame", framed}, Case{"tint", tinted},
                          Case{"alpha", faded}, Case{"text", worded}, Case{"clear", cleared}}) {
        SCOPED_TRACE(c.what);
        Show(Scene{});
        const long long before = Drawn();
        Show(Scene{});
        Show(Scene{});
        EXPECT_EQ(Drawn(), before) << "the same picture again";
        Show(c.changed);
        EXPECT_EQ(Drawn(), before + 1);
        Show(Scene{});
        EXPECT_EQ(Drawn(), before + 2) << "and back";
    }
}

TEST_F(SdlRedrawTest, DrawsBeforeAClearDoNotCount) {
    Show(Scene{});
    const long long before = Drawn();
    Cls();
    DrawImage(strip_, 40, 30, 1);  // hidden by the clear below
    Scene same;
    Show(same);
    EXPECT_EQ(Drawn(), before);
}

TEST_F(SdlRedrawTest, AnythingThatMaySpoilTheScreenForcesTheNextFrame) {
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
    };
    const Case cases[] = {
        {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
        {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
        {"size changed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED},
        {"targets reset", SDL_RENDER_TARGETS_RESET, 0},
        {"device reset", SDL_RENDER_DEVICE_RESET, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Scene{});
        Show(Scene{});
        const long long before = Drawn();
        SDL_Event event{};
        event.type = c.type;
        event.window.event = c.windowEvent;
        SDL_PushEvent(&event);
        Show(Scene{});  // takes the event in
        EXPECT_EQ(Drawn(), before);
        Show(Scene{});
        EXPECT_EQ(Drawn(), before + 1);
        Show(Scene{});
        EXPECT_EQ(Drawn(), before + 1) << "once";
    }
    // Moving the focus spoils nothing.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const long long before = Drawn();
    Show(Scene{});
    Show(Scene{});
    EXPECT_EQ(Drawn(), before);
}

TEST_F(SdlRedrawTest, CaptureOfAStillPictureAndLeavesItStill) {
    Show(Scene{});
    const auto first = Frame();
    Show(Scene{});
    Show(Scene{});
    const long long drawn = Drawn();
    const auto later = Frame();
    EXPECT_EQ(Drawn(), drawn) << "a capture is not a presented frame";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(At(later, x, y).g, At(first, x, y).g);
    EXPECT_FALSE(IsClear(At(later, 11, 6)));
    Show(Scene{});
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(SdlRedrawTest, TexturesOfTheShownFrameOutliveTheirOwners) {
    // The capture draws the shown list again: what it names must still be there, even
    // when the image has died or the text cache was emptied in the frame being built.
    Show(Scene{});
    const auto expected = Frame();
    strip_.reset();
    Cls();
    for (int i = 0; i < 700; ++i) DrawText(std::string("t").append(std::to_string(i)), 0, 0);
    const auto frame = Frame();
    int inked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            ASSERT_EQ(At(frame, x, y).r, At(expected, x, y).r) << x << "," << y;
            inked += !IsClear(At(frame, x, y));
        }
    EXPECT_GT(inked, 4 + 10) << "the image and the text are both there";
    Flip(-1);
    Cls();
    DrawText("ab", 20, 20);
    Flip(-1);
    EXPECT_TRUE(IsClear(At(Frame(), 11, 6)));
}

TEST_F(SdlRedrawTest, PixelsAreFreedOnceUploadedAndReadAgainWhenNeeded) {
    EXPECT_FALSE(strip_->argb.empty());
    Show(Scene{});
    EXPECT_TRUE(strip_->argb.empty()) << "the texture holds them";
    // Pixels that no file can give again stay.
    auto made = std::make_shared<ImageData>();
    made->pixelWidth = made->pixelHeight = made->cellWidth = made->cellHeight = 1;
    made->argb = {0xFF00FF00u};
    Cls();
    DrawImage(made, 3, 40);
    Flip(-1);
    EXPECT_EQ(made->argb.size(), 1u);
    EXPECT_EQ(At(Frame(), 3, 40).g, 255);
}

TEST_F(SdlDeviceTest, PacesFramesWithoutVsync) {
    device_->SetPacing(true);
    Flip(-1);
    const int start = MillisecondClock();
    for (int i = 0; i < 12; ++i) Flip(-1);
    // Twelve frames at 60 Hz take at least 200 ms; the bound below leaves rounding room.
    EXPECT_GE(MillisecondsSince(start), 190);
}

// Milliseconds of CLOCK_MONOTONIC in 32 bits, as the clock is meant to give them.
std::uint32_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

TEST_F(SdlDeviceTest, ClockIsTheSystemsTimeSinceBootNotSinceStartUp) {
    // Seeded from this clock at start-up, so it must not start near 0 with every launch.
    const std::uint32_t before = MonotonicMs();
    const auto clock = static_cast<std::uint32_t>(MillisecondClock());
    const std::uint32_t after = MonotonicMs();
    EXPECT_LE(clock - before, after - before) << "before " << before << ", after " << after;
}

TEST_F(SdlDeviceTest, MouseEventsArriveAtFlip) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = 40;
    event.button.y = 30;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // not acted on
    EXPECT_EQ(MouseDown(1), 0);
    Flip(-1);
    EXPECT_EQ(MouseX(), 40);
    EXPECT_EQ(MouseY(), 30);
    EXPECT_EQ(MouseDown(1), 1);
    EXPECT_EQ(MouseHit(1), 2);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 3;
    event.motion.y = 4;
    SDL_PushEvent(&event);
    Flip(-1);
    EXPECT_EQ(MouseDown(1), 0);
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_EQ(MouseX(), 3);
    EXPECT_EQ(MouseY(), 4);
}

// 0.2 s of 16-bit mono silence at 22.05 kHz.
std::string WriteWav(const ScratchDir& dir) {
    const std::string samples(22050 / 5 * 2, '\0');
    return dir.Write("click.wav",
                     RiffWave(PcmFormatChunk(1, 22050, 16) + RiffChunk("data", samples)));
}

TEST_F(SdlDeviceTest, SoundsMixOnFreeChannels) {
    TSound click = LoadSound(WriteWav(dir_), 0);
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(device_->AudioOpen()) << "the dummy audio driver opens";
    PlaySound(click);
    PlaySound(click);
    PlaySound(click);
    EXPECT_EQ(Mix_Playing(-1), 3) << "overlapping plays each get a channel";
    EXPECT_EQ(LoadSound(dir_.File("missing.wav"), 0), nullptr);
}

// ---- a render-device reset loses the textures and nothing else ----

class SdlResetTest : public SdlRedrawTest {
  protected:
    // The reset is taken in at the end of this frame; the next one draws without it.
    void ShowAndReset() {
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        Show(Scene{});
    }
    // "" when both frames are the same, else the first pixel that differs.
    static std::string FirstDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba p = At(a, x, y), q = At(b, x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b)
                    return std::to_string(x).append(",").append(std::to_string(y));
            }
        return "";
    }
    // The frame with the strip's first cell, at (10, 5), left out.
    static std::vector<Rgba> WithoutStrip(std::vector<Rgba> frame) {
        for (int y = 5; y < 7; ++y)
            for (int x = 10; x < 12; ++x)
                frame[static_cast<size_t>(y) * kW + x] = {10, 20, 30, 255};
        return frame;
    }
};

TEST_F(SdlResetTest, TheNextFrameIsTheSamePictureAndTheSoundsStillPlay) {
    TSound click = LoadSound(WriteWav(dir_), 0);
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(device_->AudioOpen());
    Show(Scene{});
    const auto expected = Frame();
    ShowAndReset();
    const long long drawn = Drawn();
    Show(Scene{});  // textures made anew, the image's pixels read from its file again
    EXPECT_EQ(Drawn(), drawn + 1);
    EXPECT_EQ(FirstDifference(Frame(), expected), "");
    EXPECT_NE(FirstDifference(expected, WithoutStrip(expected)), "") << "the image is there";
    PlaySound(click);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlResetTest, AnImageItsFileNoLongerGivesIsReportedOnceAndLeftUndrawn) {
    const std::string path = dir_.File("strip.bmp");
    const std::vector<Rgba> original(8, Rgba{200, 100, 50, 255});
    struct Case {
        const char* what;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"removed", [](const std::string& file) { std::filesystem::remove(file); }},
        {"resized",
         [](const std::string& file) {
             ASSERT_TRUE(WriteBmp(file, 2, 2, std::vector<Rgba>(4, Rgba{200, 100, 50, 255})));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Scene{});
        const auto expected = Frame();
        c.spoil(path);
        ShowAndReset();
        testing::internal::CaptureStderr();
        for (int i = 0; i < 5; ++i) Show(Scene{});
        // Given back as it was: not read again before the next reset.
        EXPECT_TRUE(WriteBmp(path, 4, 2, original));
        for (int i = 0; i < 5; ++i) Show(Scene{});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_EQ(FirstDifference(Frame(), WithoutStrip(expected)), "")
            << "only the image is missing";
        ShowAndReset();
        Show(Scene{});
        EXPECT_EQ(FirstDifference(Frame(), expected), "") << "read again after the next reset";
    }
}

TEST(SdlDeviceAudioTest, WithoutAudioSoundsLoadAndPlaySilently) {
    ScratchDir dir;
    ScopedEnv noAudio("SDL_AUDIODRIVER", "no-such-driver");
    InstallFakeDevice();
    {
        SdlDevice device;
        InstallDevice(&device);
        TSound click = LoadSound(WriteWav(dir), 0);
        EXPECT_FALSE(device.AudioOpen());
        ASSERT_NE(click, nullptr);
        PlaySound(click);
        EXPECT_EQ(LoadSound(dir.File("missing.wav"), 0), nullptr);
        EXPECT_EQ(LoadSound(dir.Write("junk.wav", "junk"), 0), nullptr);
        InstallFakeDevice();
    }
}

TEST(SdlDeviceLifetimeTest, ObjectsOutliveTheDevice) {
    // Assets are globals that die after the device; their textures must not be freed twice.
    ScratchDir dir;
    ASSERT_TRUE(WritePng(dir.File("a.png"), 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 255})));
    TImage image = LoadImage(dir.File("a.png"));
    TImageFont font = LoadImageFont("fonts/Comic Sans MS.ttf", 14, SMOOTHFONT);
    TSound sound;
    InstallFakeDevice();
    {
        SdlDevice device;
        InstallDevice(&device);
        device.SetPacing(false);
        Graphics(32, 32, 0, 60, 0);
        sound = LoadSound(WriteWav(dir), 0);
        SetImageFont(font);
        DrawImage(image, 0, 0);
        DrawText("ä", 0, 0);
        Flip(-1);
        InstallFakeDevice();
    }
    EXPECT_NE(image->cache, nullptr);
    // Drawn again by a new device: made afresh for it.
    SdlDevice again;
    InstallDevice(&again);
    again.SetPacing(false);
    Graphics(32, 32, 0, 60, 0);
    SetImageFont(font);
    DrawImage(image, 0, 0);
    DrawText("ä", 0, 0);
    PlaySound(sound);  // made by the old device: silent, no crash
    Flip(-1);
    EXPECT_TRUE(image->argb.empty());
    ASSERT_TRUE(again.SaveFramePng(dir.File("f.png")));
    int w = 0, h = 0;
    std::vector<Rgba> pixels;
    ASSERT_TRUE(ReadPng(dir.File("f.png"), w, h, pixels));
    EXPECT_EQ(pixels.at(1).b, 3) << "the pixels read again from the file";
    image.reset();
    font.reset();
    sound.reset();
    InstallFakeDevice();
}

TEST(SdlDeviceExitTest, EndProgramEndsTheProcessWithTheCode) {
    EXPECT_EXIT(
        {
            SdlDevice device;
            InstallDevice(&device);
            std::fputs("pending", stdout);  // flushed on the way out
            EndProgram(7);
        },
        testing::ExitedWithCode(7), "");
}

TEST(SdlDeviceExitTest, TerminationSignalsStillEndTheProcess) {
    // The game ignores the window's close request; a signal must not become one.
    for (int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                SdlDevice device;
                InstallDevice(&device);
                device.SetPacing(false);
                Graphics(32, 32, 0, 60, 0);
                std::raise(signal);
                for (int i = 0; i < 5; ++i) Flip(-1);
                std::exit(0);
            },
            testing::KilledBySignal(signal), "")
            << signal;
    }
}

TEST(SdlDeviceWindowTest, DriversThatShowNothingOnlyWhenAsked) {
    // No display to be reached, not even a desktop's Wayland socket in XDG_RUNTIME_DIR:
    // SDL would fall back to its offscreen driver.
    ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr),
        noRuntimeDir("XDG_RUNTIME_DIR", nullptr);
    struct Case {
        const char* asked;
        bool opens;
    };
    for (const Case c : {Case{nullptr, false}, Case{"", false}, Case{"offscreen", true},
                         Case{"dummy", true}, Case{"x11,OFFSCREEN", true}}) {
        ScopedEnv driver("SDL_VIDEODRIVER", c.asked);
        SdlDevice device;
        std::string error;
        try {
            device.OpenWindow("Sudoku", 32, 32, 60);
        } catch (const RuntimeError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.opens ? "" : "failed to open the window: no display")
            << "SDL_VIDEODRIVER " << (c.asked ? c.asked : "unset");
    }
}

// ---- the process entry ----

std::string Folder(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

std::string seenDir;
int RecordDir() {
    seenDir = CurrentDir();
    return 5;
}
int Throwing() {
    ThrowRuntimeException("Attempt to access field or method of Null object");
}
int ThrowingStd() {
    throw std::out_of_range("vector index");
}

int PrintsIntoAClosedPipe() {
    for (int i = 0; i < 3; ++i) Print("Eins");
    return 3;
}

// Runs the game with standard output a pipe whose reader has gone, and ends with its code.
[[noreturn]] void RunWithClosedOutput() {
    int ends[2];
    if (pipe(ends) != 0) std::_Exit(90);
    close(ends[0]);
    if (dup2(ends[1], STDOUT_FILENO) < 0) std::_Exit(91);
    close(ends[1]);
    char arg0[] = "sudoku";
    char* argv[] = {arg0, nullptr};
    std::_Exit(RunProgram(1, argv, PrintsIntoAClosedPipe));
}

class RunProgramTest : public testing::Test {
  protected:
    void SetUp() override { saved_ = CurrentDir(); }
    void TearDown() override {
        EXPECT_EQ(chdir(saved_.c_str()), 0);
        InstallFakeDevice();
    }
    std::string saved_;
};

TEST_F(RunProgramTest, RunsInTheProgramsFolderAndReturnsTheGamesCode) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    ASSERT_EQ(chdir("/"), 0);
    char arg0[] = "sudoku";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(RunProgram(1, argv, RecordDir), 5);
    EXPECT_EQ(seenDir, Folder(self));
    EXPECT_NE(dynamic_cast<SdlDevice*>(&CurrentDevice()), nullptr);
}

TEST_F(RunProgramTest, AClosedStandardOutputDoesNotEndTheGame) {
    // As under "sudoku | head -1": the writes fail, and the game runs to its end.
    EXPECT_EXIT(RunWithClosedOutput(), testing::ExitedWithCode(3), "");
}

// The standard descriptors as a case left them: open ones with their file, closed ones.
struct stat gStandardBefore[3];
bool gStandardClosed[3];

bool OnDevNull(int fd) {
    struct stat seen = {};
    struct stat null = {};
    return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
           seen.st_rdev == null.st_rdev;
}

bool StillItsFile(int fd) {
    struct stat now = {};
    return fstat(fd, &now) == 0 && now.st_dev == gStandardBefore[fd].st_dev &&
           now.st_ino == gStandardBefore[fd].st_ino;
}

// 0 when each closed descriptor is /dev/null and each open one still its own file; else
// 10 plus the first descriptor that is not.
int ChecksStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd)
        if (!(gStandardClosed[fd] ? OnDevNull(fd) : StillItsFile(fd))) return 10 + fd;
    return 0;
}

[[noreturn]] void RunWithClosed(const std::vector<int>& closed) {
    for (int fd = 0; fd <= 2; ++fd)
        if (fstat(fd, &gStandardBefore[fd]) != 0) std::_Exit(90);
    for (int fd : closed) {
        close(fd);
        gStandardClosed[fd] = true;
    }
    char arg0[] = "sudoku";
    char* argv[] = {arg0, nullptr};
    std::_Exit(RunProgram(1, argv, ChecksStandardDescriptors));
}

TEST_F(RunProgramTest, ClosedStandardDescriptorsBecomeDevNull) {
    // Else the next file opened, the display connection among them, would take one, and
    // the dump or an error line would be written into it.
    for (const std::vector<int>& closed :
         std::vector<std::vector<int>>{{0}, {1}, {2}, {0, 2}, {0, 1, 2}}) {
        std::string names;
        for (int fd : closed) {
            names += ' ';
            names += std::to_string(fd);
        }
        EXPECT_EXIT(RunWithClosed(closed), testing::ExitedWithCode(0), "") << "closed" << names;
    }
}

TEST_F(RunProgramTest, UncaughtErrorsPrintTheMessageAndFail) {
    struct Case {
        int (*game)();
        const char* expected;
    };
    for (const Case c : {Case{Throwing,
                              "Unhandled Exception:Attempt to access field or method "
                              "of Null object\n"},
                         Case{ThrowingStd, "Unhandled Exception:vector index\n"}}) {
        char arg0[] = "sudoku";
        char* argv[] = {arg0, nullptr};
        testing::internal::CaptureStderr();
        const int code = RunProgram(1, argv, c.game);
        // SDL may warn about its environment first; the error must be the last line.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::EndsWith(c.expected));
        EXPECT_EQ(code, 1);
    }
}

}  // namespace
