// The game-facing runtime: window, drawing, text, sound, mouse, files, strings,
// time, random numbers, lists and checked arrays. Game code includes only this.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Arrays.h"
#include "platform/List.h"
#include "platform/Runtime.h"

// ---- objects handed to the game; Null is an empty handle ----
struct ImageData;
struct FontData;
struct SoundData;
struct FileStream;
using TImage = std::shared_ptr<ImageData>;
using TImageFont = std::shared_ptr<FontData>;
using TSound = std::shared_ptr<SoundData>;
using TStream = std::shared_ptr<FileStream>;

// ---- window and frame ----
void ApplicationTitle(const std::string& title);  // caption of the window opened afterwards
int Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
void HideMouse();
void SetClsColor(int r, int g, int b);
void Cls();
void Flip(int sync = -1);  // presents, paces to the refresh rate, takes in the mouse
int GraphicsWidth();
int GraphicsHeight();

// ---- drawing state and images ----
constexpr int SOLIDBLEND = 1;
constexpr int MASKBLEND = 2;
constexpr int ALPHABLEND = 3;
constexpr int FILTEREDIMAGE = 1;
constexpr int MASKEDIMAGE = 2;

void SetBlend(int mode);
void SetAlpha(float alpha);  // clamped to 0..1 when drawing
void SetColor(int r, int g, int b);
void SetMaskColor(int r, int g, int b);
TImage LoadImage(const std::string& path, int flags = -1);
TImage LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int flags = -1);
void DrawImage(const TImage& image, float x, float y, int frame = 0);
int ImageWidth(const TImage& image);   // of one cell
int ImageHeight(const TImage& image);  // of one cell

// ---- text ----
constexpr int BOLDFONT = 1;
constexpr int ITALICFONT = 2;
constexpr int SMOOTHFONT = 4;

TImageFont LoadImageFont(const std::string& path, int pixelSize, int style = SMOOTHFONT);
void SetImageFont(const TImageFont& font);  // Null selects the built-in default font
void DrawText(const std::string& utf8, float x, float y);
int TextWidth(const std::string& utf8);
int TextHeight(const std::string& utf8);

// ---- sound ----
TSound LoadSound(const std::string& path, int flags = 0);
void PlaySound(const TSound& sound);  // a new channel each time

// ---- mouse (button 1 = left) ----
int MouseX();
int MouseY();
int MouseHit(int button);   // presses since the previous call; clears the count
int MouseDown(int button);  // held at the last Flip

// ---- files and folders ----
std::string CurrentDir();
int ReadDir(const std::string& path);  // 0 when the path is no folder that can be listed
// ".", "..", then the entries sorted by name; "" at the end. Names are UTF-8: one that
// is not is read as ISO 8859-1, and paths built from such names still open.
std::string NextFile(int dir);
void CloseDir(int dir);
TStream ReadFile(const std::string& path);  // Null unless a regular file that opens
// A line keeps at most this many characters; the rest of a longer one is skipped up to
// its end, so one huge line takes no memory and the next line is still the next one.
inline constexpr int kMaxLineLength = 4096;
std::string ReadLine(const TStream& stream);
// True once the stream has nothing left: every ReadLine from then on gives "".
bool Eof(const TStream& stream);
void CloseFile(const TStream& stream);
void Print(const std::string& text);  // UTF-8, CR LF, flushed

// ---- strings (1-based positions) ----
std::string Mid(const std::string& text, int pos, int size = -1);
int Instr(const std::string& text, const std::string& part, int start = 1);
int Len(const std::string& text);
int StringToInt(const std::string& text);
std::string IntToString(int value);
int FloatToIntTrunc(float value);

// ---- time and random numbers ----
int MillisecondClock();  // the system timer; wraps, so compare stamps with MillisecondsSince
// Milliseconds from the stamp to the clock, right across the clock's wrap: negative for a
// stamp up to 2^31 ms ahead of it.
int MillisecondsSince(int stamp);
void SeedRnd(int seed);
int Rand(int minValue, int maxValue);  // both ends included
