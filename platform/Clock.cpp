// The millisecond clock: the system timer, and time stamps compared across its wrap.
#include <time.h>

#include <cstdint>

#include "platform/Internal.h"

int SystemMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Kept to 32 bits as the game's time stamps are; it wraps after about 49 days.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

int MillisecondsSince(int stamp) {
    return static_cast<int>(static_cast<std::uint32_t>(MillisecondClock()) -
                            static_cast<std::uint32_t>(stamp));
}
