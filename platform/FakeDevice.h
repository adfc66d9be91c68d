// The recording fake device for tests: logs every draw of a frame, plays the mouse state
// the test sets, has a clock the test sets, counts sounds, and turns EndProgram into a
// ProgramExit exception.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Platform.h"

struct DrawCall {
    enum Kind { Image, Text } kind = Image;
    std::string name;  // image file path, or font file path ("" for the built-in font)
    int frame = 0;     // image frame
    std::string text;  // drawn text
    int fontSize = 0;
    float x = 0, y = 0;
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;            // clamped
    const void* object = nullptr;  // the ImageData or FontData drawn
};

class FakeDevice : public Device {
  public:
    // --- what the test reads ---
    std::vector<DrawCall> draws;                // draws since the last Present
    std::vector<std::vector<DrawCall>> frames;  // draws of every presented frame
    int presents = 0;
    int clears = 0;
    int soundsPlayed = 0;
    std::optional<int> exitCode;
    std::string windowTitle;
    int windowWidth = 0, windowHeight = 0, windowHertz = 0;
    bool cursorHidden = false;
    int clearR = 0, clearG = 0, clearB = 0;

    // --- what the test sets ---
    int clockMs = 0;     // any value: the clock wraps as the system timer does
    int msPerFrame = 0;  // added to the clock at every Present
    // Moves the clock on by ms, wrapping past 0x7FFFFFFF and 0xFFFFFFFF.
    void AdvanceClock(int ms);
    // false: Present drops the frame's draws instead of keeping them in frames (long runs).
    bool keepFrames = true;

    // Sets the mouse as the next frame sees it, at once (as if a Flip had just taken it
    // in). A change from up to down counts one press of button 1 for MouseHit.
    void Mouse(int x, int y, bool down);
    // Adds presses of button 1 without changing the held state (a quick click between frames).
    void AddPresses(int count);

    // Draw calls of the current frame whose image or font name ends with the suffix.
    std::vector<DrawCall> DrawsOf(const std::string& nameSuffix) const;
    std::vector<DrawCall> TextDraws() const;

    // --- Device ---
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
};

// Puts a fresh fake in place and resets the platform's own state (drawing state, mouse,
// fonts, mask colour, window size), so each test starts clean. The fake lives until the
// next call.
FakeDevice& InstallFakeDevice();
