// The recording fake device for tests.
#include "platform/FakeDevice.h"

#include <cstdint>

#include "platform/Internal.h"

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

DrawCall MakeCall(DrawCall::Kind kind, float x, float y, const DrawState& state) {
    DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.r = state.r;
    call.g = state.g;
    call.b = state.b;
    call.alpha = state.alpha;
    return call;
}

}  // namespace

void FakeDevice::Mouse(int x, int y, bool down) {
    MouseState& m = State().mouse;
    if (down && !m.down[1]) ++m.hits[1];
    m.x = x;
    m.y = y;
    m.down[1] = down;
}

void FakeDevice::AdvanceClock(int ms) {
    clockMs =
        static_cast<int>(static_cast<std::uint32_t>(clockMs) + static_cast<std::uint32_t>(ms));
}

void FakeDevice::AddPresses(int count) {
    State().mouse.hits[1] += count;
}

std::vector<DrawCall> FakeDevice::DrawsOf(const std::string& nameSuffix) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : draws)
        if (EndsWith(call.name, nameSuffix)) found.push_back(call);
    return found;
}

std::vector<DrawCall> FakeDevice::TextDraws() const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : draws)
        if (call.kind == DrawCall::Text) found.push_back(call);
    return found;
}

void FakeDevice::OpenWindow(const std::string& title, int width, int height, int hertz) {
    windowTitle = title;
    windowWidth = width;
    windowHeight = height;
    windowHertz = hertz;
}

void FakeDevice::HideCursor() {
    cursorHidden = true;
}

void FakeDevice::Clear(int r, int g, int b) {
    ++clears;
    clearR = r;
    clearG = g;
    clearB = b;
}

MouseInput FakeDevice::Present() {
    ++presents;
    if (keepFrames) frames.push_back(std::move(draws));
    draws.clear();
    AdvanceClock(msPerFrame);
    // The mouse the test set stays as it is, with no new presses.
    const MouseState& m = State().mouse;
    MouseInput input;
    input.x = m.x;
    input.y = m.y;
    for (int b = 1; b <= 3; ++b) input.down[b] = m.down[b];
    return input;
}

void FakeDevice::DrawImage(const ImageData& image, int frame, float x, float y,
                           const DrawState& state) {
    DrawCall call = MakeCall(DrawCall::Image, x, y, state);
    call.name = image.path;
    call.frame = frame;
    call.object = &image;
    draws.push_back(std::move(call));
}

void FakeDevice::DrawText(const FontData& font, const std::string& utf8, float x, float y,
                          const DrawState& state) {
    DrawCall call = MakeCall(DrawCall::Text, x, y, state);
    call.name = font.path;
    call.text = utf8;
    call.fontSize = font.pixelSize;
    call.object = &font;
    draws.push_back(std::move(call));
}

bool FakeDevice::LoadSound(SoundData& /*sound*/, const std::string& path) {
    // Decoded only to tell a sound from a missing or broken file, as the real device does.
    return WavFileLoads(path);
}

void FakeDevice::PlaySound(const SoundData& /*sound*/) {
    ++soundsPlayed;
}

int FakeDevice::Milliseconds() {
    return clockMs;
}

void FakeDevice::Exit(int code) {
    exitCode = code;
    throw ProgramExit{code};
}

FakeDevice& InstallFakeDevice() {
    // The new fake goes in before the old one goes, so no call sees a dead device; the
    // last one is never freed, so static destructors still find a device.
    static FakeDevice* fake = nullptr;
    auto* fresh = new FakeDevice;
    InstallDevice(fresh);
    delete fake;
    fake = fresh;
    ResetPlatformState();
    return *fake;
}
