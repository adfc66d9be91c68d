// A tile's own flight into a cell: a tenth of the way per frame, the landing test on the
// distance measured before the move, and what the two kinds of landing write.
#include <gtest/gtest.h>

#include <cmath>

#include "play/Flug.h"
#include "tests/SpielAufbau.h"
#include "tests/TestNames.h"

namespace {

class FlightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGameTest();
        MakePlayedBlock(kSolution4, kRegions4);
    }

    // A tile of letter C (index 2) at (x, y) flying to (tx, ty), into cell (1, 2).
    TBuchstaben& Flying(int move, float x, float y, float tx, float ty) {
        tile = NeueKachel(2, 1);
        tile->Move = move;
        tile->ImFeld = 1;
        tile->PosX = x;
        tile->PosY = y;
        tile->Start_X = tx;
        tile->Start_Y = ty;
        tile->FeldX = 1;
        tile->FeldY = 2;
        return *tile;
    }

    // Steps until the tile lands; the frame of its first step counts as 1.
    int FramesToLand(TBuchstaben& S) {
        for (int frame = 1; frame <= 1000; ++frame) {
            FlugSchritt(S);
            if (S.Move == 0) return frame;
        }
        return -1;
    }

    TBuchstabenPtr tile;
};

struct FlightCase {
    float dx, dy;  // start minus end point
    int frames;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.dx << " x " << c.dy;
}

class FlightFrames : public FlightTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightFrames, LandsInTheFrameTheDistanceBeforeTheMoveAllows) {
    const FlightCase c = GetParam();
    for (int move : {1, 2}) {
        SCOPED_TRACE(move);
        // End point at the origin, so that the start distance is exactly the float given.
        TBuchstaben& S = Flying(move, c.dx, c.dy, 0.0f, 0.0f);
        EXPECT_EQ(FramesToLand(S), c.frames);
        // Not set onto the end point: the last move leaves nine tenths of at most 0.1 px.
        EXPECT_LE(std::fabs(S.PosX), 0.09f);
        EXPECT_LE(std::fabs(S.PosY), 0.09f);
        if (c.dx != 0.0f) {
            EXPECT_NE(S.PosX, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, FlightFrames,
    ::testing::Values(FlightCase{1.0f, 0.0f, 23}, FlightCase{100.0f, 0.0f, 67},
                      FlightCase{0.0f, -100.0f, 67}, FlightCase{-300.0f, 0.0f, 77},
                      // the longer axis decides
                      FlightCase{1.0f, 100.0f, 67}, FlightCase{-100.0f, 1.0f, 67},
                      // within 0.1 px on both axes: lands in its first step
                      FlightCase{0.05f, -0.05f, 1}, FlightCase{0.0f, 0.0f, 1},
                      // exactly 0.1 counts as arrived, both bounds included
                      FlightCase{0.1f, 0.0f, 1}, FlightCase{-0.1f, 0.1f, 1},
                      FlightCase{0.11f, 0.0f, 2}, FlightCase{0.0f, -0.11f, 2}),
    [](const auto& p) { return TestName("dx", p.param.dx, "dy", p.param.dy); });

TEST_F(FlightTest, EachStepMovesATenthOfTheDistanceMeasuredBeforeIt) {
    TBuchstaben& S = Flying(1, 110.0f, 50.0f, 10.0f, 250.0f);
    FlugSchritt(S);
    EXPECT_FLOAT_EQ(S.Dist_X, 100.0f);
    EXPECT_FLOAT_EQ(S.Dist_Y, -200.0f);
    EXPECT_FLOAT_EQ(S.PosX, 100.0f);
    EXPECT_FLOAT_EQ(S.PosY, 70.0f);
    FlugSchritt(S);
    EXPECT_FLOAT_EQ(S.Dist_X, 90.0f);
    EXPECT_FLOAT_EQ(S.PosX, 91.0f);
    EXPECT_EQ(S.Move, 1);
}

TEST_F(FlightTest, IntroLandingWritesAGivenLetter) {
    TSpielFeld& cell = Zelle(1, 2);
    cell.Wert = 0;
    cell.Belegt = 0;
    cell.AlphaWert = 0.25f;
    TBuchstaben& S = Flying(1, 300.05f, 200.0f, 300.0f, 200.0f);
    FlugSchritt(S);
    EXPECT_EQ(S.Move, 0);
    EXPECT_EQ(cell.Wert, 3);  // tile index 2 is letter number 3
    EXPECT_EQ(cell.Belegt, 1);
    EXPECT_EQ(cell.Fest, 1);
    EXPECT_FLOAT_EQ(cell.AlphaWert, 1.0f);
    // The tile stays as it was until the intro removes it.
    EXPECT_EQ(S.ImFeld, 1);
    EXPECT_EQ(S.Belegt, 0);
    EXPECT_EQ(BuchstabenListe->Count(), 1);
    // Moved once only: an intro landing does not also take the solving step.
    EXPECT_NEAR(S.PosX, 300.045f, 1e-3f);
}

TEST_F(FlightTest, SolvingLandingWritesALetterThatIsNotGiven) {
    TSpielFeld& cell = Zelle(1, 2);
    cell.Fest = 1;  // whatever stood there is replaced
    cell.Wert = 9;
    TBuchstaben& S = Flying(2, 300.0f, 200.0f, 300.0f, 200.0f);
    S.ImFeld = 0;
    FlugSchritt(S);
    EXPECT_EQ(S.Move, 0);
    EXPECT_EQ(S.ImFeld, 1);
    EXPECT_EQ(cell.Wert, 3);
    EXPECT_EQ(cell.Belegt, 3);
    EXPECT_EQ(cell.Fest, 0);
    EXPECT_FLOAT_EQ(cell.AlphaWert, 1.0f);
}

TEST_F(FlightTest, OnlyTheTargetCellChanges) {
    TBuchstaben& S = Flying(2, 300.0f, 200.0f, 300.0f, 200.0f);
    FlugSchritt(S);
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            if (x == 1 && y == 2) continue;
            EXPECT_EQ(Zelle(x, y).Belegt, 1) << x << "," << y;
        }
    }
}

TEST_F(FlightTest, OfTwoFlightsIntoOneCellTheLaterLandingDecides) {
    TBuchstaben& first = Flying(2, 300.0f, 200.0f, 300.0f, 200.0f);
    auto second = NeueKachel(4, 2);
    second->Move = 2;
    second->ImFeld = 1;
    second->PosX = 301.0f;
    second->Start_X = 300.0f;
    second->FeldX = 1;
    second->FeldY = 2;
    FlugSchritt(first);
    EXPECT_EQ(Zelle(1, 2).Wert, 3);
    while (second->Move != 0) FlugSchritt(*second);
    EXPECT_EQ(Zelle(1, 2).Wert, 5);
}

TEST_F(FlightTest, ATileWithoutAFlightIsLeftAlone) {
    TBuchstaben& S = Flying(0, 120.0f, 80.0f, 300.0f, 200.0f);
    S.Dist_X = 7.0f;
    FlugSchritt(S);
    EXPECT_FLOAT_EQ(S.PosX, 120.0f);
    EXPECT_FLOAT_EQ(S.PosY, 80.0f);
    EXPECT_FLOAT_EQ(S.Dist_X, 7.0f);
    EXPECT_EQ(Zelle(1, 2).Wert, kSolution4[2][1] - '0');
}

TEST_F(FlightTest, ALandingOutsideTheBlockIsARuntimeErrorNotAWrite) {
    TBuchstaben& S = Flying(1, 300.0f, 200.0f, 300.0f, 200.0f);
    S.FeldX = 4;
    EXPECT_THROW(FlugSchritt(S), RuntimeError);
}

}  // namespace
