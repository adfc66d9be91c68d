// The benchmarks that use the game's assets and boards run in the run folder beside the
// benchmark program.
#pragma once

// Changes into it once; says so on standard error when there is none.
void EnterRunFolder();
