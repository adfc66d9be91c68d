// The SDL2 device. A frame's draws are kept as a list and drawn straight into the
// window's back buffer at Present, and only when the list differs from the one last
// shown: a still picture costs no drawing. The last shown list is kept, so a capture
// draws it again and reads it back.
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
    // Held by the renderer, so lost when the render device resets.
    virtual bool InRenderer() const { return true; }
    // A texture may still be named by the last shown list; the owner frees it once not.
    void Retire(SDL_Texture* texture);
};

struct SdlImageTexture : SdlResource {
    SDL_Texture* texture = nullptr;
    // The file no longer gave the pixels: left undrawn and not read again. Made anew, and
    // so tried once more, after the next reset.
    bool unreadable = false;
    void Release() override {
        Retire(texture);
        texture = nullptr;
    }
};

struct SdlTextTextures : SdlResource {
    struct Picture {
        SDL_Texture* texture = nullptr;
        TextArea area;  // of the text, from its top-left position
        std::uint64_t usedInFrame = 0;
    };
    struct Text {
        TextArea ink;
        bool whole = true;  // no larger than the window: one picture wherever it is drawn
        Picture picture;    // of a whole one
        // Of a larger one, the part within the window at each place it is drawn.
        std::map<TextArea, Picture> parts;
        std::uint64_t usedInFrame = 0;
    };
    std::map<std::string, Text> texts;
    void Release() override {
        for (auto& [utf8, text] : texts) Drop(text);
        texts.clear();
    }
    // Drops the texts not drawn in the frame being recorded.
    void Evict(std::uint64_t frame) {
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.usedInFrame == frame) {
                ++it;
            } else {
                Drop(it->second);
                it = texts.erase(it);
            }
        }
    }
    // A larger text that moves has a part made anew at each place; only those drawn in
    // this frame or the last are kept.
    void EvictParts(Text& text, std::uint64_t frame) {
        std::erase_if(text.parts, [&](auto& part) {
            if (part.second.usedInFrame + 1 >= frame) return false;
            Retire(part.second.texture);
            return true;
        });
    }
    void Drop(Text& text) {
        Retire(text.picture.texture);
        for (auto& [area, part] : text.parts) Retire(part.texture);
    }
};

struct SdlChunk : SdlResource {
    Mix_Chunk* chunk = nullptr;
    void Release() override {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    bool InRenderer() const override { return false; }
};

struct SdlDevice::Impl {
    bool videoReady = false;
    bool audioTried = false;
    bool audioReady = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // One draw as the renderer takes it; a Clear has no texture. Lists of these are
    // compared whole, so every field that changes the picture is here.
    struct Draw {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{}, dst{};
        Uint8 r = 0, g = 0, b = 0, alpha = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        bool operator==(const Draw& o) const {
            return texture == o.texture && r == o.r && g == o.g && b == o.b && alpha == o.alpha &&
                   blend == o.blend && SameRect(src, o.src) && SameRect(dst, o.dst);
        }
        static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        }
    };
    std::vector<Draw> recording;  // the frame being built
    std::vector<Draw> shown;      // the frame last presented
    bool presentedOnce = false;
    bool redraw = true;  // what is on screen may be spoilt: draw the next frame whatever it is
    std::uint64_t frameNumber = 1;
    long long framesDrawn = 0;
    std::vector<SDL_Texture*> retired;  // freed once the shown list no longer names them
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
        Release([](const SdlResource&) { return true; });
    }
    // What a render-device reset loses; the sounds stay.
    void ReleaseTextures() {
        Release([](const SdlResource& r) { return r.InRenderer(); });
    }
    template <class Which>
    void Release(Which which) {
        std::erase_if(resources, [&](SdlResource* r) {
            if (!which(*r)) return false;
            r->Release();
            r->owner = nullptr;
            return true;
        });
    }

    void Shutdown() {
        ReleaseResources();
        recording.clear();
        shown.clear();
        FreeRetired();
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

    // Textures in the renderer's own pixel order, the order images are decoded into: the
    // software renderer then takes its fast blitters, also for tinted and faded draws.
    SDL_Texture* MakeTexture(int w, int h, const std::uint32_t* argb) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, argb, w * 4);
        return texture;
    }

    // A text's coverage within the area as a texture: white, with the coverage as alpha.
    SdlTextTextures::Picture TextPicture(FontData& font, const std::string& utf8,
                                         const TextArea& area) {
        SdlTextTextures::Picture picture;
        const TextBitmap bitmap = RenderText(font, utf8, area);
        picture.area = {bitmap.offsetX, bitmap.offsetY, bitmap.offsetX + bitmap.width,
                        bitmap.offsetY + bitmap.height};
        if (picture.area.Empty()) return picture;
        std::vector<std::uint32_t> argb(bitmap.coverage.size());
        for (size_t i = 0; i < argb.size(); ++i)
            argb[i] = static_cast<std::uint32_t>(bitmap.coverage[i]) << 24 | 0xFFFFFFu;
        picture.texture = MakeTexture(bitmap.width, bitmap.height, argb.data());
        return picture;
    }

    void Record(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                const DrawState& state, SDL_BlendMode blend) {
        Draw draw;
        draw.texture = texture;
        draw.src = src;
        draw.dst = dst;
        draw.r = Channel(state.r);
        draw.g = Channel(state.g);
        draw.b = Channel(state.b);
        draw.alpha = static_cast<Uint8>(std::lround(state.alpha * 255.0f));
        draw.blend = blend;
        recording.push_back(draw);
    }

    // Draws a list into the back buffer. A frame that does not begin with a Clear starts
    // from black, so the same list always gives the same picture.
    void Rasterise(const std::vector<Draw>& list) {
        if (list.empty() || list.front().texture) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        for (const Draw& draw : list) {
            if (!draw.texture) {
                SDL_SetRenderDrawColor(renderer, draw.r, draw.g, draw.b, 255);
                SDL_RenderClear(renderer);
                continue;
            }
            SDL_SetTextureColorMod(draw.texture, draw.r, draw.g, draw.b);
            SDL_SetTextureAlphaMod(draw.texture, draw.alpha);
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            SDL_RenderCopy(renderer, draw.texture, &draw.src, &draw.dst);
        }
    }

    void FreeRetired() {
        if (retired.empty()) return;
        std::erase_if(retired, [&](SDL_Texture* texture) {
            for (const Draw& draw : shown)
                if (draw.texture == texture) return false;
            SDL_DestroyTexture(texture);
            return true;
        });
    }

    void Redraw() { redraw = true; }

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
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            Redraw();
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_RENDER_TARGETS_RESET:
                    Redraw();
                    break;
                case SDL_RENDER_DEVICE_RESET:
                    // The textures are lost; they are made again when next drawn.
                    shown.clear();
                    ReleaseTextures();
                    FreeRetired();
                    Redraw();
                    break;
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

void SdlResource::Retire(SDL_Texture* texture) {
    if (texture && owner) owner->retired.push_back(texture);
}

namespace {

// Where no display can be reached, SDL falls back to a driver that shows nothing, and the
// game would run where nobody can see or end it. Such a driver only when named in
// SDL_VIDEODRIVER, a list separated by commas that SDL matches regardless of case.
bool ShowsOrAskedFor(const char* driver) {
    if (!driver) return false;
    if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)
        return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    for (const char* name = asked; name && *name;) {
        const char* end = std::strchr(name, ',');
        const size_t length = end ? static_cast<size_t>(end - name) : std::strlen(name);
        if (length == std::strlen(driver) && SDL_strncasecmp(name, driver, length) == 0)
            return true;
        name = end ? end + 1 : nullptr;
    }
    return false;
}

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
    if (impl_->videoReady && !ShowsOrAskedFor(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        impl_->videoReady = false;
        SDL_SetError("no display");
    }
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
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    d.Redraw();
}

void SdlDevice::HideCursor() {
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlDevice::Clear(int r, int g, int b) {
    Impl& d = *impl_;
    if (!d.renderer) return;
    // Whatever was drawn before a clear cannot show.
    d.recording.clear();
    Impl::Draw clear;
    clear.r = Channel(r);
    clear.g = Channel(g);
    clear.b = Channel(b);
    d.recording.push_back(clear);
}

MouseInput SdlDevice::Present() {
    Impl& d = *impl_;
    if (d.renderer) {
        if (d.redraw || d.recording != d.shown) {
            d.Rasterise(d.recording);
            SDL_RenderPresent(d.renderer);
            d.redraw = false;
            d.presentedOnce = true;
            ++d.framesDrawn;
        }
        std::swap(d.shown, d.recording);
        d.recording.clear();
        d.FreeRetired();
    }
    ++d.frameNumber;
    d.Pace();
    d.TakeEvents();
    return d.mouse;
}

void SdlDevice::DrawImage(const ImageData& image, int frame, float x, float y,
                          const DrawState& state) {
    Impl& d = *impl_;
    if (!d.renderer) return;
    auto* cached = dynamic_cast<SdlImageTexture*>(image.cache.get());
    if (!cached || cached->owner != &d) {
        auto made = std::make_unique<Owned<SdlImageTexture>>();
        d.Adopt(made.get());
        cached = made.get();
        image.cache = std::move(made);
        // Another device or a reset may have taken the pixels; the file gives them again,
        // read once here: a file that fails is not decoded again in every frame.
        cached->unreadable = image.argb.empty() && !ReloadPixels(image);
        if (cached->unreadable)
            std::fprintf(stderr, "%s: cannot be read again as it was loaded; not drawn\n",
                         image.path.c_str());
    }
    if (!cached->texture) {
        if (cached->unreadable) return;
        cached->texture = d.MakeTexture(image.pixelWidth, image.pixelHeight, image.argb.data());
        if (!cached->texture) return;
        // The texture holds them now.
        if (image.reloadable) ArgbPixels().swap(image.argb);
    }
    const SDL_Rect src = {image.FrameX(frame), image.FrameY(frame), image.cellWidth,
                          image.cellHeight};
    const SDL_Rect dst = {Pixel(x), Pixel(y), image.cellWidth, image.cellHeight};
    // Fully opaque at full alpha: a plain copy, much cheaper than blending a whole screen.
    d.Record(cached->texture, src, dst, state,
             image.opaque && state.alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
    // Glyphs are rendered into the font's own cache on first use.
    auto& glyphs = const_cast<FontData&>(font);
    auto found = cached->texts.find(utf8);
    if (found == cached->texts.end()) {
        if (cached->texts.size() >= kMaxCachedTexts) cached->Evict(d.frameNumber);
        SdlTextTextures::Text text;
        text.ink = TextInk(glyphs, utf8);
        // All of it shows wherever it goes when all of it shows in the corner.
        text.whole = TextPartShown(text.ink, 0, 0, d.width, d.height) == text.ink;
        if (text.whole) text.picture = d.TextPicture(glyphs, utf8, text.ink);
        found = cached->texts.emplace(utf8, std::move(text)).first;
    }
    SdlTextTextures::Text& text = found->second;
    text.usedInFrame = d.frameNumber;
    const int px = Pixel(x), py = Pixel(y);
    SdlTextTextures::Picture* picture = &text.picture;
    if (!text.whole) {
        const TextArea part = TextPartShown(text.ink, px, py, d.width, d.height);
        if (part.Empty()) return;
        auto made = text.parts.find(part);
        if (made == text.parts.end()) {
            cached->EvictParts(text, d.frameNumber);
            made = text.parts.emplace(part, d.TextPicture(glyphs, utf8, part)).first;
        }
        picture = &made->second;
    }
    picture->usedInFrame = d.frameNumber;
    if (!picture->texture) return;
    const TextArea& area = picture->area;
    const SDL_Rect src = {0, 0, area.x1 - area.x0, area.y1 - area.y0};
    const SDL_Rect dst = {px + area.x0, py + area.y0, src.w, src.h};
    d.Record(picture->texture, src, dst, state, SDL_BLENDMODE_BLEND);
}

bool SdlDevice::LoadSound(SoundData& sound, const std::string& path) {
    Impl& d = *impl_;
    d.EnsureAudio();
    if (!d.audioReady) {
        // No audio device: the sound loads all the same and plays silently.
        return WavFileLoads(path);
    }
    FileBytes file;
    if (!ReadWavFile(path, file)) return false;
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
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
    // Drawn again into the back buffer, which is not presented: the screen keeps its frame.
    d.Rasterise(d.shown);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(d.width) * d.height * 4);
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             d.width * 4) != 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(d.width);
    image.height = static_cast<png_uint_32>(d.height);
    image.format = PNG_FORMAT_RGBA;
    // The frame is opaque; write it so, whatever the back buffer's alpha holds.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

long long SdlDevice::FramesDrawn() const {
    return impl_->framesDrawn;
}

void SdlDevice::SetPacing(bool on) {
    impl_->pacing = on;
}

bool SdlDevice::AudioOpen() const {
    return impl_->audioReady;
}

void SdlDevice::PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void SdlDevice::PushMouseButton(int x, int y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}
