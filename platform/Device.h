// The device seam: everything that touches the screen, the speakers, the mouse and the
// clock goes through one Device. The SDL device runs the game; the recording fake
// (FakeDevice.h) lets tests drive it frame by frame.
#pragma once

#include <cstdint>
#include <string>

struct ImageData;
struct FontData;
struct SoundData;

// What the device reports of the mouse when a frame is presented.
struct MouseInput {
    int x = 0;
    int y = 0;
    bool down[4] = {false, false, false, false};  // index = button 1..3
    int presses[4] = {0, 0, 0, 0};                // presses since the last report
};

// Drawing state as it stands at one draw call.
struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;  // already clamped to 0..1
    int blend = 1;
};

class Device {
  public:
    virtual ~Device() = default;

    virtual void OpenWindow(const std::string& title, int width, int height, int hertz) = 0;
    virtual void HideCursor() = 0;
    virtual void Clear(int r, int g, int b) = 0;
    // Presents the frame, paces it to the refresh rate and takes in the mouse.
    virtual MouseInput Present() = 0;

    virtual void DrawImage(const ImageData& image, int frame, float x, float y,
                           const DrawState& state) = 0;
    virtual void DrawText(const FontData& font, const std::string& utf8, float x, float y,
                          const DrawState& state) = 0;

    // Sounds are decoded by the device (a device without audio keeps them silent).
    // Returns false when the file cannot be loaded.
    virtual bool LoadSound(SoundData& sound, const std::string& path) = 0;
    virtual void PlaySound(const SoundData& sound) = 0;

    virtual int Milliseconds() = 0;
    [[noreturn]] virtual void Exit(int code) = 0;
};

// The device in use. Until one is installed, calls go to a headless default.
Device& CurrentDevice();
void InstallDevice(Device* device);
