// The fixed scratch tree of a fuzz target: data/Brett/ in a fresh temp folder, entered
// only while the loader runs (libFuzzer reads its corpus by relative paths); standard
// output goes to /dev/null, since the dump is not what is looked at.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boards/BoardTypes.h"
#include "boards/DatenLaden.h"
#include "startup/Globals.h"

namespace fuzz {

// /tmp/sudoku-fuzz/<pid>: fixed for the process, apart for the parallel jobs of a run.
// libFuzzer ends without running exit handlers, so the trees of ended runs are removed
// when the next one starts.
inline const std::filesystem::path& Tree() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path base = "/tmp/sudoku-fuzz";
        std::error_code ignored;
        std::filesystem::create_directories(base, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
            const long pid = std::strtol(entry.path().filename().c_str(), nullptr, 10);
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ignored);
        }
        const std::filesystem::path path = base / std::to_string(getpid());
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path / "data" / "Brett");
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
        close(null);
        return path;
    }();
    return root;
}

inline void WriteBoard(const std::string& name, const std::uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((Tree() / "data" / "Brett" / name).c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// What the rest of the game relies on after loading; a broken promise is a finding.
inline void CheckLoaded() {
    if (OrdnerDataList->Count() != OrdnerAnzahl) std::abort();
    for (const TOrdnerDataPtr& ordner : *OrdnerDataList) {
        if (ordner->DateiAnzahl != ordner->FileData.Length()) std::abort();
        for (int i = 0; i < ordner->DateiAnzahl; ++i) {
            const TFileData& datei = *NotNull(ordner->FileData[i]);
            if (datei.DateiNr != i + 1) std::abort();
            if (!DateiSpielbar(*ordner, datei)) continue;
            // A playable file: the menu and the game read every cell of the folder's size.
            for (int j = 0; j < datei.DataAnzahl; ++j)
                for (int y = 0; y < ordner->FeldYAnzahl; ++y)
                    for (int x = 0; x < ordner->FeldXAnzahl; ++x) {
                        const TSpielFeld& zelle = *NotNull(datei.SpielFeld(j, x, y));
                        if (zelle.Wert < 0 || zelle.Wert > 26) std::abort();
                        if (zelle.FarbeNr < 0 || zelle.FarbeNr > 12) std::abort();
                    }
        }
    }
}

// Fresh globals and lists, then the real loader with its dump.
inline void LoadAndCheck() {
    ResetGlobals();
    OrdnerDataList = std::make_unique<TList<TOrdnerData>>();
    BuchstabenListe = std::make_unique<TList<TBuchstaben>>();
    BuchstabenCheckListe = std::make_unique<TList<TBuchstabenCheck>>();
    static const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(Tree());
    DatenLaden();
    std::filesystem::current_path(home);
    CheckLoaded();
}

}  // namespace fuzz
