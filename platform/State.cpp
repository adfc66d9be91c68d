// Window, frame and drawing state, and the device in use.
#include <algorithm>
#include <cstdlib>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"

namespace {

Device* installed = nullptr;

// Until a real device is installed: draws nothing, keeps nothing.
Device& Headless() {
    static FakeDevice* headless = [] {
        auto* fake = new FakeDevice;  // never freed: it must outlive every static
        fake->keepFrames = false;
        return fake;
    }();
    return *headless;
}

DrawState CurrentDrawState() {
    DrawState s = State().draw;
    s.alpha = std::clamp(State().alpha, 0.0f, 1.0f);
    return s;
}

}  // namespace

Device& CurrentDevice() {
    return installed ? *installed : Headless();
}
void InstallDevice(Device* device) {
    installed = device;
}

PlatformState& State() {
    static PlatformState state;
    return state;
}

void ResetPlatformState() {
    State() = PlatformState{};
}

void ApplicationTitle(const std::string& title) {
    State().title = title;
}

int Graphics(int width, int height, int /*depth*/, int hertz, int /*flags*/) {
    State().width = width;
    State().height = height;
    CurrentDevice().OpenWindow(State().title, width, height, hertz);
    return 1;
}

void HideMouse() {
    CurrentDevice().HideCursor();
}

void SetClsColor(int r, int g, int b) {
    State().clsR = r;
    State().clsG = g;
    State().clsB = b;
}

void Cls() {
    CurrentDevice().Clear(State().clsR, State().clsG, State().clsB);
}

// Every frame is paced to the refresh rate; the game only ever flips with -1.
void Flip(int /*sync*/) {
    TakeMouseInput(CurrentDevice().Present());
}

int GraphicsWidth() {
    return State().width;
}
int GraphicsHeight() {
    return State().height;
}

void SetBlend(int mode) {
    State().draw.blend = mode;
}
void SetAlpha(float alpha) {
    State().alpha = alpha;
}

void SetColor(int r, int g, int b) {
    State().draw.r = r;
    State().draw.g = g;
    State().draw.b = b;
}

void DrawImage(const TImage& image, float x, float y, int frame) {
    const ImageData& data = *NotNull(image);
    if (frame < 0 || frame >= data.cellCount) ThrowRuntimeException(kArrayBoundsMessage);
    CurrentDevice().DrawImage(data, frame, x, y, CurrentDrawState());
}

void DrawText(const std::string& utf8, float x, float y) {
    CurrentDevice().DrawText(CurrentFont(), utf8, x, y, CurrentDrawState());
}

int MillisecondClock() {
    return CurrentDevice().Milliseconds();
}

void EndProgram(int exitCode) {
    CurrentDevice().Exit(exitCode);
    std::abort();  // a device's Exit never returns
}
