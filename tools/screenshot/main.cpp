// Renders the game's art through the SDL device, off screen, into PNG files:
//   screenshot contact <out.png>       every image and frame, and the fonts
//   screenshot mock <out.png>          a 9 x 9 game composed from the assets
//   screenshot menu <out.png> [board]  the real main menu, board number 1.. (3 if none),
//                                      or 12x12: a 12 x 12 board of the player's own
//   screenshot game <out.png> [board]  a real game on that board after its intro
// Runs from the run folder (the platform changes to the program's own folder).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Scenes.h"
#include "platform/Entry.h"
#include "platform/SdlDevice.h"
#include "startup/Assets.h"
#include "startup/Globals.h"

namespace {

std::string gMode, gOut;
int gBoard = 3;

int Render() {
    auto* sdl = dynamic_cast<SdlDevice*>(&CurrentDevice());
    if (!sdl) ThrowRuntimeException("the SDL device is not installed");
    sdl->SetPacing(false);
    if (gMode == "contact" || gMode == "mock") {
        const bool contact = gMode == "contact";
        ApplicationTitle("Sudoku art");
        Graphics(contact ? kContactWidth : 1024, contact ? kContactHeight : 768, 0, 60, 0);
        LoadFonts();
        SetMaskColor(255, 0, 255);
        LoadImages();
        SetBlend(ALPHABLEND);
        if (contact)
            ContactSheet();
        else
            MockGame();
    } else if (gMode == "menu") {
        RealMenu(gBoard);
    } else {
        RealGame(gBoard);
    }
    if (!sdl->SaveFramePng(gOut)) ThrowRuntimeException("cannot write " + gOut);
    std::cout << "wrote " << gOut << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool known = mode == "contact" || mode == "mock" || mode == "menu" || mode == "game";
    if (!known || argc < 3 || argc > 4 || (argc == 4 && mode != "menu" && mode != "game")) {
        std::cerr << "usage: screenshot contact|mock <out.png>\n"
                     "       screenshot menu|game <out.png> [board number | 12x12]\n";
        return 2;
    }
    gMode = mode;
    // The platform moves to the program's folder; the output stays where it was asked.
    gOut = std::filesystem::absolute(argv[2]).string();
    if (argc == 4) gBoard = std::string(argv[3]) == "12x12" ? kOwnBoard : std::atoi(argv[3]);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return RunProgram(argc, argv, Render);
}
