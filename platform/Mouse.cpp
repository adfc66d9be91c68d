// The mouse as taken in at the last frame.
#include "platform/Internal.h"

namespace {
bool ValidButton(int button) {
    return button >= 1 && button <= 3;
}
}  // namespace

// Presses add to hits until MouseHit reads them, so presses from several frames are not lost,
// while down is overwritten each frame. Slot 0 is never written.
void TakeMouseInput(const MouseInput& input) {
    MouseState& m = State().mouse;
    m.x = input.x;
    m.y = input.y;
    for (int b = 1; b <= 3; ++b) {
        m.down[b] = input.down[b];
        m.hits[b] += input.presses[b];
    }
}

int MouseX() {
    return State().mouse.x;
}
int MouseY() {
    return State().mouse.y;
}

// Reading the count clears it, so a second call with no new press gives 0.
int MouseHit(int button) {
    if (!ValidButton(button)) return 0;
    const int hits = State().mouse.hits[button];
    State().mouse.hits[button] = 0;
    return hits;
}

int MouseDown(int button) {
    return ValidButton(button) && State().mouse.down[button] ? 1 : 0;
}
