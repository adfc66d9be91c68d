// What a frame of the real screens costs through the SDL device, side by side in one run:
//   BM_StillVsMoving  the same screen with the mouse still and with the mouse moving every
//                     frame (every frame different); CPU per frame and % of a core at 60 Hz.
//   BM_DeviceVsRaw    a recorded draw list of the screen, replayed through the device and
//                     through a plain SDL2 program that draws the same list (same textures,
//                     rectangles, tints, alpha and blend modes; texts as textures of the same
//                     coverage); every frame differs by the cursor, so both draw each one.
// Scenes: the menu on board 1 (4 x 4) and on a 12 x 12 board of the player's own, added to
// the bundled ones in a scratch run folder, and a game on that board after its intro.
// Runs on SDL's dummy driver unless SDL_VIDEODRIVER says otherwise: x11 under a virtual
// display 2048 pixels wide, so that the two windows of BM_DeviceVsRaw lie side by side.
// Times are CPU time of the whole process, renderer threads included.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/RunFolder.h"
#include "menu/HauptMenu.h"
#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "platform/SdlDevice.h"
#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "startup/Globals.h"
#include "startup/Sudoku.h"
#include "tools/boardgen/BoardFile.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum Scene { kMenu4 = 0, kMenu12 = 1, kGame12 = 2 };
const char* const kSceneNames[] = {"menu 4x4", "menu 12x12", "game 12x12"};

// The real game in an unpaced SDL window, brought to one of the scenes.
struct Game {
    explicit Game(int which) : scene(which) {
        EnterRunFolder();
        InstallFakeDevice();
        InstallDevice(&device);
        device.SetPacing(false);
        // Start-up prints the board dump; not into the benchmark's table.
        std::fflush(stdout);
        const int saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), 1);
        if (scene == kMenu4)
            SudokuStartup();
        else
            boardgen::ReadWithOwnBoard(SudokuStartup);
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        std::fclose(null);
        OrdnerNr = 1;
        for (const auto& o : *OrdnerDataList)
            if (scene != kMenu4 && o->Ordner == boardgen::kOwnBoard) OrdnerNr = o->OrdnerNr;
        DateiNr = 1;
        SeedRnd(4242);
        AktiverScreen = Screen::Menu;
        SetClsColor(127, 127, 127);
        SdlDevice::PushMouseMotion(640, 300);
        for (int i = 0; i < 3; ++i) HauptMenuFrame();
        if (scene == kGame12) StartGame();
    }
    ~Game() { InstallFakeDevice(); }

    void StartGame() {
        const int sx = 894 + ImageWidth(button005_bmp) / 2;
        const int sy = 660 + ImageHeight(button005_bmp) / 2;
        SdlDevice::PushMouseMotion(sx, sy);
        HauptMenuFrame();
        SdlDevice::PushMouseButton(sx, sy, true);
        HauptMenuFrame();
        SdlDevice::PushMouseButton(sx, sy, false);
        for (int i = 0; i < 5 && AktiverScreen == Screen::Menu; ++i) HauptMenuFrame();
        SetClsColor(127, 127, 127);
        const int until = MillisecondClock() + 60000;
        while (!(SpielAktiv == 1 && AlleSteineEingeblendet == -1 && AlphaStart == 0) &&
               MillisecondClock() < until)
            HauptSpielFrame();
        // Over the board's middle row, away from the buttons.
        SdlDevice::PushMouseMotion(IsoScreenX(FeldXAnzahl / 2, FeldYAnzahl / 2) + 58,
                                   IsoScreenY(FeldXAnzahl / 2, FeldYAnzahl / 2) + 29);
        for (int i = 0; i < 3; ++i) Frame();
    }

    void Frame() {
        if (scene == kGame12)
            HauptSpielFrame();
        else
            HauptMenuFrame();
    }

    // What keeps the scene from being the one it is named after, or "" when nothing does.
    std::string Wrong() const {
        const int size = scene == kMenu4 ? 4 : 12;
        if (FeldXAnzahl != size || FeldYAnzahl != size) return "not a board of that size";
        if ((AktiverScreen == Screen::Game) != (scene == kGame12)) return "not that screen";
        return "";
    }

    int scene;
    SdlDevice device;
};

void BM_StillVsMoving(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    state.SetLabel(kSceneNames[state.range(0)]);
    if (const std::string wrong = game.Wrong(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    const int x = MouseX(), y = MouseY();
    constexpr int kFrames = 20;
    double still = 0, moving = 0;
    long long frames = 0;
    // A frame shows the mouse as it was at the end of the frame before.
    for (auto _ : state) {
        double t = CpuSeconds();
        for (int i = 0; i < kFrames; ++i) game.Frame();
        still += CpuSeconds() - t;
        SdlDevice::PushMouseMotion(x + 2, y);
        t = CpuSeconds();
        for (int i = 0; i < kFrames; ++i) {
            SdlDevice::PushMouseMotion(x + 1 + i % 2, y);  // the cursor moves every frame
            game.Frame();
        }
        moving += CpuSeconds() - t;
        state.PauseTiming();
        SdlDevice::PushMouseMotion(x, y);
        game.Frame();
        game.Frame();
        state.ResumeTiming();
        frames += kFrames;
    }
    const double stillUs = still / static_cast<double>(frames) * 1e6;
    const double movingUs = moving / static_cast<double>(frames) * 1e6;
    state.counters["still_us"] = stillUs;
    state.counters["moving_us"] = movingUs;
    // Share of one core at 60 frames a second.
    state.counters["still_pct"] = stillUs * 60 / 1e4;
    state.counters["moving_pct"] = movingUs * 60 / 1e4;
    state.counters["still/moving"] = stillUs / movingUs;
}
BENCHMARK(BM_StillVsMoving)
    ->Arg(kMenu4)
    ->Arg(kMenu12)
    ->Arg(kGame12)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One draw call of a frame, as the device was asked for it.
struct Recorded {
    enum Kind { Clear, Image, Text } kind = Clear;
    const ImageData* image = nullptr;
    const FontData* font = nullptr;
    std::string text;
    int frame = 0;
    float x = 0, y = 0;
    DrawState state;
};

// Takes down a frame's calls instead of drawing them.
class Recorder : public Device {
  public:
    std::vector<Recorded> calls;
    void OpenWindow(const std::string&, int, int, int) override {}
    void HideCursor() override {}
    void Clear(int r, int g, int b) override {
        Recorded call;
        call.state.r = r;
        call.state.g = g;
        call.state.b = b;
        calls.push_back(call);
    }
    MouseInput Present() override {
        MouseInput input;
        input.x = State().mouse.x;
        input.y = State().mouse.y;
        for (int b = 1; b <= 3; ++b) input.down[b] = State().mouse.down[b];
        return input;
    }
    void DrawImage(const ImageData& image, int frame, float x, float y,
                   const DrawState& state) override {
        Recorded call;
        call.kind = Recorded::Image;
        call.image = &image;
        call.frame = frame;
        call.x = x;
        call.y = y;
        call.state = state;
        calls.push_back(call);
    }
    void DrawText(const FontData& font, const std::string& utf8, float x, float y,
                  const DrawState& state) override {
        Recorded call;
        call.kind = Recorded::Text;
        call.font = &font;
        call.text = utf8;
        call.x = x;
        call.y = y;
        call.state = state;
        calls.push_back(call);
    }
    bool LoadSound(SoundData&, const std::string&) override { return false; }
    void PlaySound(const SoundData&) override {}
    int Milliseconds() override { return static_cast<int>(SDL_GetTicks64()); }
    [[noreturn]] void Exit(int code) override { std::exit(code); }
};

// The file's pixels, masked as the game loads them, in the textures' ARGB order.
std::vector<std::uint32_t> FilePixels(const std::string& path, int& w, int& h) {
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint32_t> argb;
    if (!DecodeImageFile(path, w, h, rgba)) return argb;
    argb.resize(rgba.size() / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        const bool mask = p[0] == 255 && p[1] == 0 && p[2] == 255;
        argb[i] = mask ? 0u
                       : static_cast<std::uint32_t>(p[3]) << 24 |
                             static_cast<std::uint32_t>(p[0]) << 16 |
                             static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return argb;
}

// A plain SDL2 program drawing a recorded list: its own window and renderer, a texture
// per image and per text, and per draw only the calls the draw needs.
struct RawProgram {
    struct Draw {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{}, dst{};
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    };

    explicit RawProgram(const std::vector<Recorded>& calls) {
        // Beside the device's window, not over it: a covered window presents for nothing.
        window = SDL_CreateWindow("raw", 1024, 0, 1024, 768, SDL_WINDOW_SHOWN);
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* other = SDL_GetWindowFromID(id); other && other != window)
                SDL_SetWindowPosition(other, 0, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        std::map<const ImageData*, SDL_Texture*> images;
        std::map<std::pair<const FontData*, std::string>, SDL_Texture*> texts;
        for (const Recorded& call : calls) {
            Draw draw;
            draw.r = static_cast<Uint8>(std::clamp(call.state.r, 0, 255));
            draw.g = static_cast<Uint8>(std::clamp(call.state.g, 0, 255));
            draw.b = static_cast<Uint8>(std::clamp(call.state.b, 0, 255));
            draw.a = static_cast<Uint8>(std::lround(call.state.alpha * 255.0f));
            if (call.kind == Recorded::Image) {
                const ImageData& image = *call.image;
                SDL_Texture*& texture = images[&image];
                if (!texture) {
                    int w = 0, h = 0;
                    const auto argb = FilePixels(image.path, w, h);
                    texture = Texture(w, h, argb.data());
                }
                draw.texture = texture;
                draw.src = {image.FrameX(call.frame), image.FrameY(call.frame), image.cellWidth,
                            image.cellHeight};
                draw.dst = {static_cast<int>(std::lround(call.x)),
                            static_cast<int>(std::lround(call.y)), image.cellWidth,
                            image.cellHeight};
                draw.blend = image.opaque && call.state.alpha >= 1.0f ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND;
            } else if (call.kind == Recorded::Text) {
                auto& font = const_cast<FontData&>(*call.font);
                TextBitmap bitmap = RenderText(font, call.text, TextInk(font, call.text));
                if (bitmap.width <= 0 || bitmap.height <= 0) continue;
                SDL_Texture*& texture = texts[{call.font, call.text}];
                if (!texture) {
                    std::vector<std::uint32_t> argb(bitmap.coverage.size());
                    for (size_t i = 0; i < argb.size(); ++i)
                        argb[i] = static_cast<std::uint32_t>(bitmap.coverage[i]) << 24 | 0xFFFFFFu;
                    texture = Texture(bitmap.width, bitmap.height, argb.data());
                }
                draw.texture = texture;
                draw.src = {0, 0, bitmap.width, bitmap.height};
                draw.dst = {static_cast<int>(std::lround(call.x)) + bitmap.offsetX,
                            static_cast<int>(std::lround(call.y)) + bitmap.offsetY, bitmap.width,
                            bitmap.height};
                draw.blend = SDL_BLENDMODE_BLEND;
            }
            list.push_back(draw);
        }
    }
    ~RawProgram() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    SDL_Texture* Texture(int w, int h, const std::uint32_t* argb) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, argb, w * 4);
        textures.push_back(t);
        return t;
    }

    // cursorShift moves the last draw, the cursor, so that frames differ.
    void Frame(int cursorShift) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Draw& d = list[i];
            if (!d.texture) {
                SDL_SetRenderDrawColor(renderer, d.r, d.g, d.b, 255);
                SDL_RenderClear(renderer);
                continue;
            }
            SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
            SDL_SetTextureAlphaMod(d.texture, d.a);
            SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_Rect dst = d.dst;
            if (i + 1 == list.size()) dst.x += cursorShift;
            SDL_RenderCopy(renderer, d.texture, &d.src, &dst);
        }
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<Draw> list;
};

// The recorded list through the device, the cursor moved the same way.
void DeviceFrame(SdlDevice& device, const std::vector<Recorded>& calls, int cursorShift) {
    for (size_t i = 0; i < calls.size(); ++i) {
        const Recorded& c = calls[i];
        const float shift = i + 1 == calls.size() ? static_cast<float>(cursorShift) : 0.0f;
        switch (c.kind) {
            case Recorded::Clear:
                device.Clear(c.state.r, c.state.g, c.state.b);
                break;
            case Recorded::Image:
                device.DrawImage(*c.image, c.frame, c.x + shift, c.y, c.state);
                break;
            case Recorded::Text:
                device.DrawText(*c.font, c.text, c.x + shift, c.y, c.state);
                break;
        }
    }
    device.Present();
}

void BM_DeviceVsRaw(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    state.SetLabel(kSceneNames[state.range(0)]);
    if (const std::string wrong = game.Wrong(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    Recorder recorder;
    InstallDevice(&recorder);
    game.Frame();
    InstallDevice(&game.device);
    const std::vector<Recorded> calls = recorder.calls;
    RawProgram raw(calls);
    constexpr int kFrames = 10;
    double rawCpu = 0, deviceCpu = 0;
    long long frames = 0, round = 0;
    for (auto _ : state) {
        // Each goes first every other round, so neither always finds the caches warm.
        for (int part = 0; part < 2; ++part) {
            const bool rawTurn = (part + round) % 2 == 0;
            const double t = CpuSeconds();
            for (int i = 0; i < kFrames; ++i) {
                if (rawTurn)
                    raw.Frame(i % 2);
                else
                    DeviceFrame(game.device, calls, i % 2);
            }
            (rawTurn ? rawCpu : deviceCpu) += CpuSeconds() - t;
        }
        ++round;
        frames += kFrames;
    }
    state.counters["draws"] = static_cast<double>(calls.size());
    state.counters["raw_us"] = rawCpu / static_cast<double>(frames) * 1e6;
    state.counters["device_us"] = deviceCpu / static_cast<double>(frames) * 1e6;
    state.counters["device/raw"] = deviceCpu / rawCpu;
}
BENCHMARK(BM_DeviceVsRaw)
    ->Arg(kMenu4)
    ->Arg(kMenu12)
    ->Arg(kGame12)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
