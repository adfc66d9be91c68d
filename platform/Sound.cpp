// Sounds: decoded and played by the device.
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
