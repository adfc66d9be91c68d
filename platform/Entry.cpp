// The process entry: the program's own folder as the current directory, the SDL
// device, and uncaught runtime errors turned into a message and a failing exit code.
#include "platform/Entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SdlDevice.h"

namespace {

// A standard descriptor that the caller closed ("sudoku >&-") would be taken by the next
// file opened, the display connection among them, and the dump or an error line would
// then be written into that file. /dev/null stands in for each one before SDL starts.
void FillClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor, which is this one: those below it are open by now.
        if (open("/dev/null", O_RDWR) < 0) return;
    }
}

void ChangeToProgramFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return;
    std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    if (chdir(folder.c_str()) != 0) std::perror("chdir");
}

int Fail(const char* message) {
    std::fflush(stdout);
    std::cerr << "Unhandled Exception:" << message << '\n';
    std::cerr.flush();
    return 1;
}

}  // namespace

int RunProgram(int /*argc*/, char** /*argv*/, int (*game)()) {
    FillClosedStandardDescriptors();
    // Standard output may be a pipe whose reader has gone ("sudoku | head -1"): the dump
    // then just fails to be written, and the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    ChangeToProgramFolder();
    // Lives until the process ends: EndProgram exits from inside the game.
    static SdlDevice* device = new SdlDevice;
    InstallDevice(device);
    try {
        const int code = game();
        std::fflush(stdout);
        return code;
    } catch (const ProgramExit& exit) {
        std::fflush(stdout);
        return exit.code;
    } catch (const std::exception& error) {
        return Fail(error.what());
    } catch (...) {
        return Fail("unknown error");
    }
}
