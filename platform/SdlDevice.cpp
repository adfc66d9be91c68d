// The SDL2 device. Every frame is drawn into one of two render targets and then
// copied to the window, so the last presented frame can still be read back.
#include "platform/SdlDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "platform/Internal.h"

namespace {

constexpr size_t kMaxCachedTexts = 512;
constexpr int kMixChannels = 16;
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 Channel(int value) {
    return static_cast<Uint8>(std::clamp(value, 0, 255));
}

int Pixel(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

// Anything SDL the device made for an object; released when either goes first.
struct SdlResource : DeviceCache {
    SdlDevice::Impl* owner = nullptr;
    ~SdlResource() override;
    virtual void Release() = 0;
};

struct SdlImageTexture : SdlResource {
    SDL_Texture* texture = nullptr;
    void Release() override {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
};

struct SdlTextTextures : SdlResource {
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
    };
    std::map<std::string, Entry> texts;
    void Release() override {
        for (auto& [text, entry] : texts)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        texts.clear();
    }
};

struct SdlChunk : SdlResource {
    Mix_Chunk* chunk = nullptr;
    void Release() override {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
};

struct SdlDevice::Impl {
    bool videoReady = false;
    bool audioTried = false;
    bool audioReady = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* targets[2] = {nullptr, nullptr};
    int drawing = 0;  // index of the target being drawn
    bool presentedOnce = false;
    std::vector<std::uint8_t> fallbackFrame;  // without render targets: read at Present
    int width = 0, height = 0;
    int hertz = 60;
    bool pacing = true;
    double nextFrameMs = -1;
    MouseInput mouse;
    std::set<SdlResource*> resources;

    ~Impl() { Shutdown(); }

    void Adopt(SdlResource* resource) {
        resource->owner = this;
        resources.insert(resource);
    }

    void ReleaseResources() {
        for (SdlResource* r : resources) {
            r->Release();
            r->owner = nullptr;
        }
        resources.clear();
    }

    void Shutdown() {
        ReleaseResources();
        for (SDL_Texture*& t : targets) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (audioReady) Mix_CloseAudio();
        audioReady = false;
        if (videoReady || audioTried) SDL_Quit();
        videoReady = audioTried = false;
    }

    void EnsureAudio() {
        if (audioTried) return;
        audioTried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
        Mix_AllocateChannels(kMixChannels);
        audioReady = true;
    }

    bool Target() const { return targets[0] != nullptr; }

    // Textures in the renderer's own pixel order: the software renderer then takes its
    // fast blitters, also for tinted and faded draws.
    SDL_Texture* MakeTexture(int w, int h, const std::uint8_t* rgba) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture) return nullptr;
        std::vector<std::uint8_t> native(static_cast<size_t>(w) * h * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, kTextureFormat, native.data(),
                          w * 4);
        SDL_UpdateTexture(texture, nullptr, native.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    void Tint(SDL_Texture* texture, const DrawState& state) {
        SDL_SetTextureColorMod(texture, Channel(state.r), Channel(state.g), Channel(state.b));
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(state.alpha * 255.0f)));
    }

    void TakeEvents() {
        for (int b = 1; b <= 3; ++b) mouse.presses[b] = 0;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_MOUSEMOTION:
                    mouse.x = event.motion.x;
                    mouse.y = event.motion.y;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // Button 2 is the right one, 3 the middle one.
                    const int b = event.button.button == SDL_BUTTON_LEFT     ? 1
                                  : event.button.button == SDL_BUTTON_RIGHT  ? 2
                                  : event.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                             : 0;
                    mouse.x = event.button.x;
                    mouse.y = event.button.y;
                    if (b == 0) break;
                    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                    if (down) ++mouse.presses[b];
                    mouse.down[b] = down;
                    break;
                }
                default:
                    break;  // the close request is not acted on
            }
        }
    }

    void Pace() {
        if (!pacing) return;
        const double frameMs = 1000.0 / (hertz > 0 ? hertz : 60);
        const double now = static_cast<double>(SDL_GetTicks64());
        if (nextFrameMs < 0 || now > nextFrameMs + 4 * frameMs) {
            nextFrameMs = now + frameMs;  // first frame, or resync after a stall
        } else {
            nextFrameMs += frameMs;
        }
        if (now < nextFrameMs) SDL_Delay(static_cast<Uint32>(nextFrameMs - now));
    }
};

SdlResource::~SdlResource() {
    if (owner) owner->resources.erase(this);
    // Release() of the derived part already ran or runs below; textures die with it.
}

namespace {

// Derived destructors must free what they hold while the owner is alive.
template <class T>
struct Owned : T {
    ~Owned() override {
        if (this->owner) this->Release();
    }
};

}  // namespace

SdlDevice::SdlDevice() : impl_(std::make_unique<Impl>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // SDL would turn SIGINT and SIGTERM into a close request, which the game ignores, so
    // the process could not be stopped; keep their usual meaning.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    impl_->videoReady = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
}

SdlDevice::~SdlDevice() {
    if (&CurrentDevice() == this) InstallDevice(nullptr);
}

void SdlDevice::OpenWindow(const std::string& title, int width, int height, int hertz) {
    Impl& d = *impl_;
    if (!d.videoReady)
        ThrowRuntimeException(std::string("failed to open the window: ") + SDL_GetError());
    if (d.window) return;
    d.width = width;
    d.height = height;
    d.hertz = hertz;
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_SHOWN);
    if (!d.window)
        ThrowRuntimeException(std::string("failed to open the window: ") + SDL_GetError());
    // No vsync: the frame is paced by the clock, which also works on a virtual display.
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer)
        ThrowRuntimeException(std::string("failed to open the window: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    if (SDL_RenderTargetSupported(d.renderer)) {
        for (SDL_Texture*& t : d.targets)
            t = SDL_CreateTexture(d.renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width,
                                  height);
        if (!d.targets[0] || !d.targets[1]) {
            for (SDL_Texture*& t : d.targets) {
                if (t) SDL_DestroyTexture(t);
                t = nullptr;
            }
        }
    }
    if (d.Target()) {
        // The finished frame replaces the window's content; no blending needed.
        for (SDL_Texture* t : d.targets) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(d.renderer, d.targets[d.drawing]);
    }
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
}

void SdlDevice::HideCursor() {
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlDevice::Clear(int r, int g, int b) {
    if (!impl_->renderer) return;
    SDL_SetRenderDrawColor(impl_->renderer, Channel(r), Channel(g), Channel(b), 255);
    SDL_RenderClear(impl_->renderer);
}

MouseInput SdlDevice::Present() {
    Impl& d = *impl_;
    if (d.renderer) {
        if (d.Target()) {
            SDL_Texture* frame = d.targets[d.drawing];
            SDL_SetRenderTarget(d.renderer, nullptr);
            SDL_RenderCopy(d.renderer, frame, nullptr, nullptr);
            SDL_RenderPresent(d.renderer);
            d.drawing = 1 - d.drawing;
            SDL_SetRenderTarget(d.renderer, d.targets[d.drawing]);
        } else {
            d.fallbackFrame.resize(static_cast<size_t>(d.width) * d.height * 4);
            SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                 d.fallbackFrame.data(), d.width * 4);
            SDL_RenderPresent(d.renderer);
        }
        d.presentedOnce = true;
    }
    d.Pace();
    d.TakeEvents();
    return d.mouse;
}

void SdlDevice::DrawImage(const ImageData& image, int frame, float x, float y,
                          const DrawState& state) {
    Impl& d = *impl_;
    if (!d.renderer || image.rgba.empty()) return;
    auto* cached = dynamic_cast<SdlImageTexture*>(image.cache.get());
    if (!cached || cached->owner != &d) {
        auto made = std::make_unique<Owned<SdlImageTexture>>();
        made->texture = d.MakeTexture(image.pixelWidth, image.pixelHeight, image.rgba.data());
        if (!made->texture) return;
        d.Adopt(made.get());
        cached = made.get();
        image.cache = std::move(made);
    }
    d.Tint(cached->texture, state);
    // Fully opaque at full alpha: a plain copy, much cheaper than blending a whole screen.
    SDL_SetTextureBlendMode(cached->texture, image.opaque && state.alpha >= 1.0f
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
    const SDL_Rect src = {image.FrameX(frame), image.FrameY(frame), image.cellWidth,
                          image.cellHeight};
    const SDL_Rect dst = {Pixel(x), Pixel(y), image.cellWidth, image.cellHeight};
    SDL_RenderCopy(d.renderer, cached->texture, &src, &dst);
}

void SdlDevice::DrawText(const FontData& font, const std::string& utf8, float x, float y,
                         const DrawState& state) {
    Impl& d = *impl_;
    if (!d.renderer || utf8.empty()) return;
    auto* cached = dynamic_cast<SdlTextTextures*>(font.cache.get());
    if (!cached || cached->owner != &d) {
        auto made = std::make_unique<Owned<SdlTextTextures>>();
        d.Adopt(made.get());
        cached = made.get();
        font.cache = std::move(made);
    }
    auto found = cached->texts.find(utf8);
    if (found == cached->texts.end()) {
        if (cached->texts.size() >= kMaxCachedTexts) cached->Release();
        // Glyphs are rendered into the font's own cache on first use.
        TextBitmap bitmap = RenderText(const_cast<FontData&>(font), utf8);
        SdlTextTextures::Entry entry;
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        entry.offsetX = bitmap.offsetX;
        entry.offsetY = bitmap.offsetY;
        if (bitmap.width > 0 && bitmap.height > 0) {
            std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4, 255);
            for (size_t i = 0; i < bitmap.coverage.size(); ++i)
                rgba[i * 4 + 3] = bitmap.coverage[i];
            entry.texture = d.MakeTexture(bitmap.width, bitmap.height, rgba.data());
        }
        found = cached->texts.emplace(utf8, entry).first;
    }
    const SdlTextTextures::Entry& entry = found->second;
    if (!entry.texture) return;
    d.Tint(entry.texture, state);
    const SDL_Rect dst = {Pixel(x) + entry.offsetX, Pixel(y) + entry.offsetY, entry.width,
                          entry.height};
    SDL_RenderCopy(d.renderer, entry.texture, nullptr, &dst);
}

bool SdlDevice::LoadSound(SoundData& sound, const std::string& path) {
    Impl& d = *impl_;
    d.EnsureAudio();
    if (!d.audioReady) {
        // No audio device: the sound loads all the same and plays silently.
        return WavFileLoads(path);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    auto made = std::make_unique<Owned<SdlChunk>>();
    made->chunk = chunk;
    d.Adopt(made.get());
    sound.cache = std::move(made);
    return true;
}

void SdlDevice::PlaySound(const SoundData& sound) {
    auto* cached = dynamic_cast<SdlChunk*>(sound.cache.get());
    if (!cached || cached->owner != impl_.get() || !cached->chunk) return;
    Mix_PlayChannel(-1, cached->chunk, 0);  // a free channel, so clicks overlap
}

int SdlDevice::Milliseconds() {
    return SystemMilliseconds();
}

void SdlDevice::Exit(int code) {
    std::fflush(stdout);
    std::cout.flush();
    impl_->Shutdown();
    std::exit(code);
}

bool SdlDevice::SaveFramePng(const std::string& path) {
    Impl& d = *impl_;
    if (!d.renderer || !d.presentedOnce) return false;
    std::vector<std::uint8_t> rgba;
    if (d.Target()) {
        rgba.resize(static_cast<size_t>(d.width) * d.height * 4);
        SDL_SetRenderTarget(d.renderer, d.targets[1 - d.drawing]);
        const int read = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              rgba.data(), d.width * 4);
        SDL_SetRenderTarget(d.renderer, d.targets[d.drawing]);
        if (read != 0) return false;
    } else {
        rgba = d.fallbackFrame;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(d.width);
    image.height = static_cast<png_uint_32>(d.height);
    image.format = PNG_FORMAT_RGBA;
    // The frame is opaque; write it so, whatever the target's alpha holds.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

void SdlDevice::SetPacing(bool on) {
    impl_->pacing = on;
}

bool SdlDevice::AudioOpen() const {
    return impl_->audioReady;
}
