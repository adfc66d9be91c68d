// The board data: one cell of one puzzle block, one board file, one board folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

struct TSpielFeld;
using TSpielFeldPtr = std::shared_ptr<TSpielFeld>;
// Cells of one file, [block, column, row]. Copies share the cells.
using TSpielFeldArray = Array3D<TSpielFeldPtr>;

struct TSpielFeld {
    int Wert = 0;
    int MerkWert = 0;
    int Belegt = 0;
    int Loesung = 0;
    int FarbeNr = 0;
    float PosX = 0.0f;
    float PosY = 0.0f;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    int Doppelt = 0;
    int Markiert = 0;
    int MouseOver = 0;
    int Merk = 0;
    int Fest = 0;
    int AlphaStart = 0;
    float AlphaWert = 1.0f;
    int Ausblenden = 0;

    static TSpielFeldPtr NewStein(int fwert);
};

struct TFileData {
    std::string Dateiname;
    int DateiNr = 0;
    int DataAnzahl = 0;
    TSpielFeldArray SpielFeld;

    static std::shared_ptr<TFileData> NewFile(const std::string& ffile);
};
using TFileDataPtr = std::shared_ptr<TFileData>;

struct TOrdnerData {
    std::string Ordner;
    int OrdnerNr = 0;
    int DateiAnzahl = 0;
    int FeldXAnzahl = 0;
    int FeldYAnzahl = 0;
    Array1D<TFileDataPtr> FileData;

    // Appends the new folder entry to OrdnerDataList, as its constructor does.
    static std::shared_ptr<TOrdnerData> New();
};
using TOrdnerDataPtr = std::shared_ptr<TOrdnerData>;

// A cell array of n blocks of x columns and y rows, every cell as New makes it. The cells
// are made in one allocation rather than one each: every element shares the ownership of
// all of them, so a cell lives as long as any element does. Sizes below 1 give the empty
// array.
TSpielFeldArray ZellenAnlegen(int n, int x, int y);

// True when the file can be previewed and played on its folder's board: it has a block
// and its cell array covers the folder's columns and rows.
bool DateiSpielbar(const TOrdnerData& ordner, const TFileData& datei);
