// The isometric board: projection, the cell under the mouse, floor and walls, and the
// board step of the game screen with its hover and dimming.
#include "play/Iso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"

namespace {

TEST(IsoScreenTest, ColumnsRunDownRightAndRowsDownLeft) {
    struct Case {
        int mapX, mapY, x, y, sx, sy;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},         {455, 123, 0, 0, 455, 123}, {455, 123, 1, 0, 513, 152},
        {455, 123, 0, 1, 397, 152}, {455, 123, 8, 8, 455, 587}, {100, 50, 3, 7, -132, 340},
    };
    for (const Case& c : cases) {
        MapXPos = c.mapX;
        MapYPos = c.mapY;
        EXPECT_EQ(IsoScreenX(c.x, c.y), c.sx) << c.x << "," << c.y;
        EXPECT_EQ(IsoScreenY(c.x, c.y), c.sy) << c.x << "," << c.y;
    }
    MapXPos = MapYPos = 0;
}

class IsoPickTest : public ::testing::Test {
  protected:
    void SetUp() override { fake = &StartGameTest(); }

    // The cell that the board step's two calls give for a mouse position.
    std::pair<int, int> Pick(int mx, int my) {
        fake->Mouse(mx, my, false);
        return {IsoX(MapXPos, MapYPos, 117), IsoY(MapXPos, MapYPos, 117, 59)};
    }

    FakeDevice* fake = nullptr;
};

// Points of cell (x, y)'s floor frame, relative to its top-left corner, and the cell they
// must pick relative to (x, y). The diamond's corners lie at (58, 0), (116, 29), (58, 58)
// and (0, 29); each corner pixel is shared with the neighbours, so the corners are probed
// one pixel inside, and the exact top corner belongs to the cell itself.
struct PointCase {
    const char* what;
    int px, py;
    int dx, dy;
};

const PointCase kPointCases[] = {
    {"centre", 58, 29, 0, 0},
    {"exact top corner", 58, 0, 0, 0},
    {"inside the top corner", 58, 1, 0, 0},
    {"inside the right corner", 115, 29, 0, 0},
    {"inside the bottom corner", 58, 57, 0, 0},
    {"inside the left corner", 1, 29, 0, 0},
    {"just inside the upper-right edge", 87, 15, 0, 0},
    {"just outside the upper-right edge", 87, 13, 0, -1},
    {"just inside the upper-left edge", 29, 15, 0, 0},
    {"just outside the upper-left edge", 29, 13, -1, 0},
    {"just inside the lower-right edge", 87, 43, 0, 0},
    {"just outside the lower-right edge", 87, 45, 1, 0},
    {"just inside the lower-left edge", 29, 43, 0, 0},
    {"just outside the lower-left edge", 29, 45, 0, 1},
};

TEST_F(IsoPickTest, EveryPartOfTheDiamondPicksItsCell) {
    struct Board {
        int mapX, mapY;
    };
    const Board boards[] = {{455, 123}, {458, 36}, {0, 0}};
    const std::pair<int, int> cells[] = {{0, 0},  {1, 0},  {0, 1},   {3, 5}, {8, 8},
                                         {11, 0}, {0, 11}, {11, 11}, {8, 7}};
    for (const Board& b : boards) {
        MapXPos = b.mapX;
        MapYPos = b.mapY;
        for (const auto& [x, y] : cells) {
            for (const PointCase& p : kPointCases) {
                const auto picked = Pick(IsoScreenX(x, y) + p.px, IsoScreenY(x, y) + p.py);
                EXPECT_EQ(picked, std::make_pair(x + p.dx, y + p.dy))
                    << p.what << " of cell " << x << "," << y << " with origin " << b.mapX << ","
                    << b.mapY;
            }
        }
    }
}

TEST_F(IsoPickTest, FarCellsOfATwelveByTwelveBoardPickThemselves) {
    // The menu's origin for 12 x 12; every centre of the board picks its own cell, where
    // dividing by the frame size drifted a cell off on the far side.
    MapXPos = 458;
    MapYPos = 36;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(Pick(IsoScreenX(x, y) + 58, IsoScreenY(x, y) + 29), std::make_pair(x, y));
        }
    }
    // Three pixels below the top corner of (8, 8) and of (11, 11).
    EXPECT_EQ(Pick(IsoScreenX(8, 8) + 58, IsoScreenY(8, 8) + 3), std::make_pair(8, 8));
    EXPECT_EQ(Pick(IsoScreenX(11, 11) + 58, IsoScreenY(11, 11) + 3), std::make_pair(11, 11));
}

TEST_F(IsoPickTest, StripsOutsideTheUpperEdgesPickNoCell) {
    MapXPos = 455;
    MapYPos = 123;
    FeldXAnzahl = FeldYAnzahl = 9;
    struct Case {
        const char* what;
        int mx, my;
        bool valid;
    };
    const Case cases[] = {
        {"board's top corner", 455 + 58, 123, true},
        {"one pixel above the top corner", 455 + 58, 122, false},
        {"58 pixels above the top corner", 455 + 58, 123 - 58, false},
        // 10 pixels above the middle of the upper-right edge of (3, 0), and of the
        // upper-left edge of (0, 3): beside the board, so no cell takes a drop there.
        {"above the upper-right edge of (3, 0)", IsoScreenX(3, 0) + 87, IsoScreenY(3, 0) + 4,
         false},
        {"above the upper-left edge of (0, 3)", IsoScreenX(0, 3) + 29, IsoScreenY(0, 3) + 4, false},
        {"beyond the lower-right edge of (8, 4)", IsoScreenX(8, 4) + 87, IsoScreenY(8, 4) + 45,
         false},
        {"beyond the lower-left edge of (4, 8)", IsoScreenX(4, 8) + 29, IsoScreenY(4, 8) + 45,
         false},
        {"bottom corner cell", IsoScreenX(8, 8) + 58, IsoScreenY(8, 8) + 57, true},
    };
    for (const Case& c : cases) {
        const auto [x, y] = Pick(c.mx, c.my);
        FeldX = static_cast<float>(x);
        FeldY = static_cast<float>(y);
        EXPECT_EQ(FeldGueltig(), c.valid) << c.what << " picked " << x << "," << y;
    }
}

TEST(FeldGueltigTest, BothIndexesMustLieOnTheBoard) {
    struct Case {
        float x, y;
        int columns, rows;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 9, 9, true},   {8, 8, 9, 9, true},   {9, 0, 9, 9, false},
        {0, 9, 9, 9, false},  {-1, 0, 9, 9, false}, {0, -1, 9, 9, false},
        {11, 5, 12, 6, true}, {5, 6, 12, 6, false}, {0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        FeldX = c.x;
        FeldY = c.y;
        FeldXAnzahl = c.columns;
        FeldYAnzahl = c.rows;
        EXPECT_EQ(FeldGueltig(), c.valid)
            << c.x << "," << c.y << " on " << c.columns << "x" << c.rows;
    }
    ResetGlobals();
}

// ---- floor and walls ----

class IsoDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        MapXPos = 300;
        MapYPos = 100;
    }

    // The wall frames drawn for each cell, row by row, after drawing every cell's floor.
    std::vector<std::vector<int>> WallFrames(const TSpielFeldArray& feld, int columns, int rows) {
        std::vector<std::vector<int>> walls;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                fake->draws.clear();
                DrawCellFloor(feld, 0, columns, rows, x, y);
                std::vector<int> frames;
                for (const DrawCall& d : fake->DrawsOf("tiles2.bmp")) frames.push_back(d.frame);
                walls.push_back(frames);
            }
        }
        return walls;
    }

    FakeDevice* fake = nullptr;
};

TEST_F(IsoDrawTest, WallsOnlyUnderFrontEdgesThatBorderNoBoardCell) {
    struct Case {
        const char* what;
        std::vector<std::string> colours;
        std::vector<std::vector<int>> walls;  // per cell, row by row; lower-right first
    };
    const Case cases[] = {
        {"single cell", {"1"}, {{1, 0}}},
        {"full 3 x 2 rectangle", {"112", "122"}, {{}, {}, {1}, {0}, {0}, {1, 0}}},
        {"hole in the middle of a 3 x 3 board",
         {"111", "101", "111"},
         // (0, 1) faces the hole with (1, 2) below it on screen: frame 3; (1, 0) likewise
         // with (2, 1): frame 2. The hole itself gets no wall.
         {{}, {2}, {1}, {3}, {}, {1}, {0}, {0}, {1, 0}}},
        {"hole without board cells below it on screen", {"11", "10"}, {{}, {1, 0}, {1, 0}, {}}},
        {"gap at the end of a row", {"110"}, {{0}, {1, 0}, {}}},
    };
    for (const Case& c : cases) {
        const auto feld = MakePlayedBlock(c.colours, c.colours);
        const int columns = static_cast<int>(c.colours[0].size());
        const int rows = static_cast<int>(c.colours.size());
        EXPECT_EQ(WallFrames(feld, columns, rows), c.walls) << c.what;
    }
}

TEST_F(IsoDrawTest, FloorAndWallsShareThePointTintAndAlpha) {
    const auto feld = MakePlayedBlock({"50", "00"}, {"70", "03"});
    fake->draws.clear();
    DrawCellFloor(feld, 0, 2, 2, 0, 0);
    DrawCellFloor(feld, 0, 2, 2, 1, 0);
    DrawImage(maus_bmp, 0, 0, 0);  // shows what the cell drawing leaves behind

    const auto& d = fake->draws;
    ASSERT_EQ(d.size(), 5u);
    // Cell (0, 0), colour 7: floor frame 7, then lower-right wall 3 ((1, 1) is a board
    // cell), then lower-left wall 2.
    const struct {
        const char* image;
        int frame;
        float x, y;
    } expected[] = {
        {"tiles.bmp", 7, 300, 100},
        {"tiles2.bmp", 3, 300, 100},
        {"tiles2.bmp", 2, 300, 100},
        // A position that is no board cell still gets its floor, frame 0, and no wall.
        {"tiles.bmp", 0, 358, 129},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(d[i].name.ends_with(expected[i].image)) << i << ": " << d[i].name;
        EXPECT_EQ(d[i].frame, expected[i].frame) << i;
        EXPECT_EQ(d[i].x, expected[i].x) << i;
        EXPECT_EQ(d[i].y, expected[i].y) << i;
        EXPECT_EQ(d[i].r, 200) << i;
        EXPECT_FLOAT_EQ(d[i].alpha, 0.5f) << i;
    }
    EXPECT_EQ(d[4].r, 200);
    EXPECT_FLOAT_EQ(d[4].alpha, 1.0f);
}

// ---- the board step ----

class BoardStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        feld = MakePlayedBlock(kSolution4, kRegions4);
        MapXPos = 400;
        MapYPos = 200;
        SpielAktiv = 1;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) Zelle(x, y).Fest = 1;
    }

    void MouseOn(int x, int y) { fake->Mouse(IsoScreenX(x, y) + 58, IsoScreenY(x, y) + 29, false); }

    // Letter drawings (either strip) of the step, in order.
    std::vector<DrawCall> Letters() {
        fake->draws.clear();
        SpielbrettSchritt();
        std::vector<DrawCall> letters;
        for (const DrawCall& d : fake->draws)
            if (d.name.find("buchstaben") != std::string::npos) letters.push_back(d);
        return letters;
    }

    TSpielFeldArray feld;
    FakeDevice* fake = nullptr;
};

TEST_F(BoardStepTest, HoverAndDimmingAlphas) {
    struct Case {
        const char* what;
        int fest, doppelt, pruefen;
        bool hovered;
        const char* image;
        int tint;
        float alpha;
    };
    const Case cases[] = {
        {"letter", 0, 0, 0, false, "buchstaben.png", 200, 0.8f},
        {"hovered letter", 0, 0, 0, true, "buchstaben.png", 255, 1.0f},
        {"duplicate, checking off", 0, 1, 0, false, "buchstaben.png", 200, 0.8f},
        {"duplicate, checking off, hovered", 0, 1, 0, true, "buchstaben.png", 255, 1.0f},
        {"duplicate, checking on", 0, 1, 1, false, "buchstaben.png", 200, 0.3f},
        {"duplicate, checking on, hovered", 0, 1, 1, true, "buchstaben.png", 255, 0.5f},
        {"checking on, no duplicate", 0, 0, 1, false, "buchstaben.png", 200, 0.8f},
        {"given letter", 1, 0, 0, false, "buchstaben2.png", 200, 0.8f},
        {"given letter, hovered", 1, 0, 0, true, "buchstaben2.png", 200, 0.8f},
        {"given duplicate, checking on", 1, 1, 1, false, "buchstaben2.png", 200, 0.3f},
    };
    for (const Case& c : cases) {
        TSpielFeld& cell = Zelle(2, 1);
        cell.Fest = c.fest;
        cell.Doppelt = c.doppelt;
        SudokuPruefen = c.pruefen;
        if (c.hovered) {
            MouseOn(2, 1);
        } else {
            MouseOn(0, 3);
        }
        const auto letters = Letters();
        ASSERT_EQ(letters.size(), 16u) << c.what << ": one letter per cell, once";
        // Cell (2, 1) is the seventh in row order.
        const DrawCall& d = letters[6];
        EXPECT_TRUE(d.name.ends_with(c.image)) << c.what << ": " << d.name;
        EXPECT_EQ(d.frame, cell.Wert - 1) << c.what;
        EXPECT_EQ(d.x, static_cast<float>(IsoScreenX(2, 1))) << c.what;
        EXPECT_EQ(d.y, static_cast<float>(IsoScreenY(2, 1) - 3)) << c.what;
        EXPECT_EQ(d.r, c.tint) << c.what;
        EXPECT_FLOAT_EQ(d.alpha, c.alpha) << c.what;
        EXPECT_EQ(cell.MouseOver, 0) << c.what << ": cleared after the cell";
    }
}

TEST_F(BoardStepTest, NoHighlightWhilePlayIsNotOpen) {
    struct Case {
        const char* what;
        int spielAktiv, anMaus, move, farbe;
        bool highlighted;
    };
    const Case cases[] = {
        {"play open", 1, 0, 0, 1, true},
        {"before play is enabled", 0, 0, 0, 1, false},
        {"tile at the mouse", 1, 1, 0, 1, false},
        {"tile gliding to its column", 1, 0, 1, 1, false},
        {"tile gliding to a cell", 1, 0, 2, 1, false},
        {"position that is no board cell", 1, 0, 0, 0, false},
    };
    TSpielFeld& cell = Zelle(1, 2);
    cell.Fest = 0;
    for (const Case& c : cases) {
        SpielAktiv = c.spielAktiv;
        AnMaus = c.anMaus;
        Move = c.move;
        cell.FarbeNr = c.farbe;
        MouseOn(1, 2);
        const auto letters = Letters();
        ASSERT_EQ(letters.size(), 16u) << c.what;
        EXPECT_EQ(letters[9].r, c.highlighted ? 255 : 200) << c.what;
    }
}

TEST_F(BoardStepTest, HoveredEmptyCellShowsOnlyItsFloor) {
    TSpielFeld& cell = Zelle(3, 3);
    cell.Fest = 0;
    cell.Wert = 0;
    MouseOn(3, 3);
    EXPECT_EQ(Letters().size(), 15u);
    EXPECT_EQ(FeldX, 3.0f);
    EXPECT_EQ(FeldY, 3.0f);
    // A letter landing there shows from the next step on, wherever the mouse is.
    cell.Wert = 2;
    const auto letters = Letters();
    ASSERT_EQ(letters.size(), 16u);
    EXPECT_EQ(letters.back().frame, 1);
    EXPECT_EQ(letters.back().r, 255);
}

TEST_F(BoardStepTest, HiddenLetterIsDrawnOnlyWhenGivenOrHovered) {
    TSpielFeld& cell = Zelle(0, 0);
    cell.Fest = 0;
    cell.Ausblenden = 1;
    MouseOn(3, 0);
    auto letters = Letters();
    EXPECT_EQ(letters.size(), 15u);
    cell.Fest = 1;
    letters = Letters();
    EXPECT_EQ(letters.size(), 16u);
}

TEST_F(BoardStepTest, CellsAreDrawnRowByRowEachCompleteBeforeTheNext) {
    MouseOn(9, 9);
    fake->draws.clear();
    SpielbrettSchritt();
    std::vector<std::pair<float, float>> points;
    for (const DrawCall& d : fake->draws)
        if (d.name.ends_with("tiles.bmp")) points.emplace_back(d.x, d.y);
    ASSERT_EQ(points.size(), 16u);
    for (int y = 0, n = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x, ++n)
            EXPECT_EQ(points[static_cast<size_t>(n)],
                      std::make_pair(static_cast<float>(IsoScreenX(x, y)),
                                     static_cast<float>(IsoScreenY(x, y))));
    // Each letter follows its own floor.
    EXPECT_TRUE(fake->draws[1].name.ends_with("buchstaben2.png") ||
                fake->draws[1].name.ends_with("tiles2.bmp"));
    EXPECT_FLOAT_EQ(fake->draws.back().alpha, 0.8f);
    DrawImage(maus_bmp, 0, 0, 0);
    EXPECT_FLOAT_EQ(fake->draws.back().alpha, 1.0f) << "the step ends with alpha 1";
}

TEST_F(BoardStepTest, EmptyBoardStillSetsTheCellUnderTheMouse) {
    FeldXAnzahl = FeldYAnzahl = 0;
    MouseOn(2, 3);
    fake->draws.clear();
    SpielbrettSchritt();
    EXPECT_TRUE(fake->draws.empty());
    EXPECT_EQ(FeldX, 2.0f);
    EXPECT_EQ(FeldY, 3.0f);
    EXPECT_FALSE(FeldGueltig());
}

}  // namespace
