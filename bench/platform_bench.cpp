// The platform's per-frame costs: drawing a busy frame through the SDL device (software
// renderer on SDL's dummy driver), and rendering a text line the first time it is drawn,
// also in a freshly loaded font and in one whose glyphs reach far beyond their em.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"

namespace {

// A 117 x 59 tile strip in memory, as the board's floor images are.
TImage TileStrip(int frames) {
    auto image = std::make_shared<ImageData>();
    image->path = "tiles";
    image->pixelWidth = 117 * frames;
    image->pixelHeight = 59;
    image->argb.assign(static_cast<size_t>(image->pixelWidth) * 59, 0xFFC8C8C8u);
    image->cellWidth = 117;
    image->cellHeight = 59;
    image->cellsPerRow = frames;
    image->cellCount = frames;
    image->opaque = true;
    return image;
}

// An SDL window on the dummy driver, unpaced, as the device in use while it lives.
struct UnpacedWindow {
    UnpacedWindow() {
        InstallFakeDevice();
        InstallDevice(&device);
        device.SetPacing(false);
        Graphics(1024, 768, 0, 60, 0);
    }
    ~UnpacedWindow() { InstallFakeDevice(); }
    SdlDevice device;
};

void BM_SdlFrame(benchmark::State& state) {
    UnpacedWindow window;
    TImage tiles = TileStrip(13);
    const int draws = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Cls();
        for (int i = 0; i < draws; ++i)
            DrawImage(tiles, static_cast<float>(i * 7 % 900), static_cast<float>(i * 3 % 700),
                      i % 13);
        for (int i = 0; i < 20; ++i) DrawText("Feld Prüfen " + std::to_string(i % 5), 10, 10);
        Flip(-1);
    }
}
BENCHMARK(BM_SdlFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// A full-screen picture; the overlay has a transparent middle, as the screens' frames do.
TImage Screen(bool holed) {
    auto image = std::make_shared<ImageData>();
    image->path = holed ? "overlay" : "background";
    image->pixelWidth = image->cellWidth = 1024;
    image->pixelHeight = image->cellHeight = 768;
    image->argb.assign(static_cast<size_t>(1024) * 768, 0xFF5A5A5Au);
    if (holed)
        for (int y = 100; y < 600; ++y)
            for (int x = 0; x < 1024; ++x)
                image->argb[static_cast<size_t>(y) * 1024 + x] = 0x005A5A5Au;
    image->opaque = !holed;
    return image;
}

// What a menu frame draws: background, overlay, a dozen texts and the cursor.
void BM_SdlScreenFrame(benchmark::State& state) {
    UnpacedWindow window;
    TImage background = Screen(false), overlay = Screen(true), tiles = TileStrip(13);
    for (auto _ : state) {
        Cls();
        DrawImage(background, 0, 0);
        SetAlpha(0.7f);  // the screens fade their overlay
        DrawImage(overlay, 0, 0);
        SetAlpha(1.0f);
        for (int i = 0; i < 12; ++i)
            DrawText("Spielbrett 1 von 6", 400, static_cast<float>(i * 20));
        DrawImage(tiles, 500, 400, 1);
        Flip(-1);
    }
}
BENCHMARK(BM_SdlScreenFrame)->Unit(benchmark::kMillisecond);

void BM_RenderNewText(benchmark::State& state) {
    TImageFont font =
        LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18, SMOOTHFONT);
    FontData& data = font ? *font : *DefaultFont();
    int n = 0;
    for (auto _ : state) {
        const std::string text = "Glückwunsch! " + std::to_string(n++);
        TextBitmap bitmap = RenderText(data, text, TextInk(data, text));
        benchmark::DoNotOptimize(bitmap.coverage.data());
    }
}
BENCHMARK(BM_RenderNewText);

// A menu caption in a font loaded just before, so every glyph is rendered anew: 0 a normal
// face, 1 the square of tests/fonts, 10,000 pixels wide at 40 px, clipped to its reach.
void BM_FreshFontText(benchmark::State& state) {
    const std::string path = state.range(0) == 0 ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                                                 : SUDOKU_TEST_FONTS_DIR "/square2000.ttf";
    const int size = static_cast<int>(state.range(1));
    for (auto _ : state) {
        TImageFont font = LoadImageFont(path, size, size >= 30 ? BOLDFONT : SMOOTHFONT);
        if (!font) {
            state.SkipWithError("font missing");
            break;
        }
        // What the game's window keeps of it in its top-left corner.
        const TextArea part = TextPartShown(TextInk(*font, "Spiel Beenden"), 0, 0, 1024, 768);
        TextBitmap bitmap = RenderText(*font, "Spiel Beenden", part);
        benchmark::DoNotOptimize(bitmap.coverage.data());
    }
}
BENCHMARK(BM_FreshFontText)->ArgsProduct({{0, 1}, {13, 40}})->Unit(benchmark::kMicrosecond);

}  // namespace
