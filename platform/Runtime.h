// Runtime errors that stop the game, and the end of the process.
#pragma once

#include <stdexcept>
#include <string>

// An uncaught runtime error: the program's entry prints "Unhandled Exception:" and its
// message to standard error and ends with a non-zero exit code.
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kNullObjectMessage =
    "Attempt to access field or method of Null object";
inline constexpr const char* kArrayBoundsMessage =
    "Attempt to index array element beyond array length";

[[noreturn]] void ThrowRuntimeException(const std::string& message);

// Ends the process with the exit code. Goes through the device, so under the recording
// fake it throws ProgramExit instead and a test sees the exit.
[[noreturn]] void EndProgram(int exitCode);

struct ProgramExit {
    int code;
};

template <class Handle>
const Handle& NotNull(const Handle& handle) {
    if (!handle) ThrowRuntimeException(kNullObjectMessage);
    return handle;
}
