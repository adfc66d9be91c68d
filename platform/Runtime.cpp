// Runtime errors.
#include "platform/Runtime.h"

// Declared noreturn, so every path must throw and none may return.
void ThrowRuntimeException(const std::string& message) {
    throw RuntimeError(message);
}
