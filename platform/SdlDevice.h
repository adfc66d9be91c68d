// The device that runs the game: an SDL2 window and renderer, SDL2_mixer for sound.
#pragma once

#include <memory>
#include <string>

#include "platform/Device.h"

class SdlDevice : public Device {
  public:
    SdlDevice();
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void OpenWindow(const std::string& title, int width, int height, int hertz) override;
    void HideCursor() override;
    void Clear(int r, int g, int b) override;
    MouseInput Present() override;
    void DrawImage(const ImageData& image, int frame, float x, float y,
                   const DrawState& state) override;
    void DrawText(const FontData& font, const std::string& utf8, float x, float y,
                  const DrawState& state) override;
    bool LoadSound(SoundData& sound, const std::string& path) override;
    void PlaySound(const SoundData& sound) override;
    int Milliseconds() override;
    [[noreturn]] void Exit(int code) override;

    // Writes the last presented frame as a PNG file; false when there is none or the
    // file cannot be written. It draws that frame again off screen and reads it back.
    bool SaveFramePng(const std::string& path);
    // Frames drawn and presented so far; a frame the same as the last one shown is not.
    long long FramesDrawn() const;
    // Off: Present does not wait for the next 60 Hz tick (tools that only render).
    void SetPacing(bool on);
    bool AudioOpen() const;
    // Queue mouse events as if the player made them: tools and benchmarks drive the
    // real screens with these.
    static void PushMouseMotion(int x, int y);
    static void PushMouseButton(int x, int y, bool down);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};
