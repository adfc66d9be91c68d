// Sounds: decoded and played by the device.
#include <SDL.h>

#include "platform/Internal.h"

TSound LoadSound(const std::string& path, int /*flags*/) {
    auto sound = std::make_shared<SoundData>();
    sound->path = path;
    if (!CurrentDevice().LoadSound(*sound, path)) return nullptr;
    return sound;
}

void PlaySound(const TSound& sound) {
    CurrentDevice().PlaySound(*NotNull(sound));
}

bool WavFileLoads(const std::string& path) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    return true;
}
