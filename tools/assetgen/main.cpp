// Writes the game's pictures and its click into a run folder:
//   assetgen <run folder> [bold font for the letter tiles]
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "Art.h"
#include "Files.h"

namespace fs = std::filesystem;

// Exit code 2 means wrong arguments, 1 means the font failed or a file could not be written, and 0
// means every file was written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: assetgen <run folder> [bold font]\n";
        return 2;
    }
    const fs::path run = argv[1];
    const std::string fontPath =
        argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Errors here are ignored; a folder that cannot be made shows up as failed writes below.
    std::error_code ec;
    fs::create_directories(run / "img", ec);
    fs::create_directories(run / "Sounds", ec);

    art::Font letters;
    // The letter tiles use a 32 pixel size, and a font that cannot be opened stops the run before
    // any file is written.
    if (!letters.Open(fontPath, 32)) {
        std::cerr << "assetgen: " << letters.error() << "\n";
        return 1;
    }

    // Each failed write clears ok but does not stop the run, so every remaining file is still
    // attempted.
    bool ok = true;
    auto bmp = [&](const char* name, const art::Canvas& c) {
        if (!art::WriteBmp((run / "img" / name).string(), c)) {
            std::cerr << "assetgen: cannot write img/" << name << "\n";
            ok = false;
        }
    };
    auto png = [&](const char* name, const art::Canvas& c) {
        if (!art::WritePng((run / "img" / name).string(), c)) {
            std::cerr << "assetgen: cannot write img/" << name << "\n";
            ok = false;
        }
    };

    bmp("button001.bmp", art::Button(124, 34));
    bmp("button002.bmp", art::Button(40, 28));   // "<<" and "<"
    bmp("button003.bmp", art::Button(130, 34));  // "Spiel Beenden", "Hauptmenü"
    bmp("button004.bmp", art::Button(124, 28));  // up to "Feld nicht Prüfen"
    bmp("button005.bmp", art::Button(124, 34));  // "Spiel Starten"
    bmp("button006.bmp", art::Button(40, 28));   // ">>" and ">", as wide as button002
    // false gives the player's light wood tiles, true the dark slate tiles of the given cells.
    png("buchstaben.png", art::LetterStrip(letters, false));
    png("buchstaben2.png", art::LetterStrip(letters, true));
    bmp("tiles.bmp", art::FloorStrip());
    bmp("tiles2.bmp", art::WallStrip());
    bmp("maus.bmp", art::Cursor());
    png("background.png", art::Background(art::Backdrop::Base));
    bmp("background2.bmp", art::Background(art::Backdrop::Game));
    bmp("background3.bmp", art::Background(art::Backdrop::Menu));
    png("messagebox.png", art::MessagePanel());
    png("messagebox_button2.png", art::OkButton());
    // The click is the one file written under Sounds/ rather than img/.
    if (!art::WriteWav((run / "Sounds" / "click.wav").string(), art::Click())) {
        std::cerr << "assetgen: cannot write Sounds/click.wav\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
