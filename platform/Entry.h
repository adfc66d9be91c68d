// The process entry around the game: puts /dev/null on a closed standard descriptor,
// sets the current directory to the program's own folder, installs the SDL device, runs
// the game, and turns an uncaught runtime error into "Unhandled Exception:" and its
// message on standard error and exit code 1.
#pragma once

int RunProgram(int argc, char** argv, int (*game)());
