// The intro, frame by frame on the game screen: the wait, one column per step with a
// click, the given letters flying in scan order, the removal of the flown tiles and the
// closing fade that enables play.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "play/HauptSpiel.h"
#include "tests/SpielAufbau.h"

namespace {

// Removed ('r') and given ('g') cells of the 4 x 4 block. The letter A (1) is given three
// times: at (0, 0), (1, 2) and (3, 3).
const std::vector<std::string> kMask = {"grgr", "rgrg", "ggrr", "rrgg"};

class IntroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartGameTest();
        fake->keepFrames = false;
        AktiverScreen = Screen::Game;
    }

    // One game-screen frame with the clock at `ms`.
    void FrameAt(int ms) {
        fake->clockMs = ms;
        HauptSpielFrame();
    }

    // Frames at a steady pace until the condition holds; the frames run, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            HauptSpielFrame();
            if (done()) return frame;
        }
        return -1;
    }

    int ColumnsStarted() const {
        int started = 0;
        for (int z = 1; z <= MaxSpalteNr; ++z) {
            bool any = false;
            for (const auto& T : *BuchstabenListe)
                if (T->Spalte == z && T->AlphaStart == 1) any = true;
            started += any ? 1 : 0;
        }
        return started;
    }

    static TBuchstabenPtr At(int index) { return BuchstabenListe->ValueAtIndex(index); }

    FakeDevice* fake = nullptr;
};

TEST_F(IntroTest, StepsRunOnTheSharedTimerWithStrictWaits) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    AlphaTimer = 500;
    // clock, then the state, columns started and clicks after that frame
    const struct {
        int ms, state, columns, clicks;
    } steps[] = {
        {1700, 0, 0, 0},  // 1200 ms is not more than 1200
        {1701, 1, 0, 0},  // stamped; the first column waits another step
        {1901, 1, 0, 0}, {1902, 1, 1, 1}, {2102, 1, 1, 1}, {2103, 1, 2, 2},
        {2304, 1, 3, 3}, {2505, 2, 4, 4},  // the step that starts the last column ends state 1
        {2605, 2, 4, 4},                   // the first letter waits more than 100 ms
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.ms);
        FrameAt(step.ms);
        EXPECT_EQ(AlleSteineEingeblendet, step.state);
        EXPECT_EQ(ColumnsStarted(), step.columns);
        EXPECT_EQ(fake->soundsPlayed, step.clicks);
    }
    EXPECT_EQ(AlphaTimer, 2505);
    for (const auto& T : *BuchstabenListe) EXPECT_EQ(T->Move, 0);

    FrameAt(2606);
    EXPECT_EQ(AlphaTimer, 2606);
    int flying = 0;
    for (const auto& T : *BuchstabenListe) flying += T->Move == 1 ? 1 : 0;
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(Zelle(0, 0).MerkWert, 0);
    EXPECT_EQ(fake->soundsPlayed, 4);  // flights make no sound
}

TEST_F(IntroTest, ColumnsStartLowestFirstAndOnlyTheirOwnTiles) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    AlphaTimer = -5000;
    FrameAt(0);
    FrameAt(201);
    for (const auto& T : *BuchstabenListe) {
        EXPECT_EQ(T->AlphaStart, T->Spalte == 1 ? 1 : 0) << T->Spalte;
        // The fade runs in the letter columns of the same frame.
        EXPECT_FLOAT_EQ(T->AlphaWert, T->Spalte == 1 ? 0.05f : 0.0f);
    }
}

TEST_F(IntroTest, GivenCellsAreServedInScanOrderFromTheTopOfTheirColumn) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    // Letter A's tiles in list order: the removed one of (2, 1), then those made for the
    // given cells (0, 0), (1, 2) and (3, 3); the top one last.
    std::vector<TBuchstabenPtr> aTiles;
    for (const auto& T : *BuchstabenListe)
        if (T->Wert == 0) aTiles.push_back(T);
    ASSERT_EQ(aTiles.size(), 4u);

    AlphaTimer = -100000;
    FrameAt(0);  // state 0 to 1
    int ms = 0;
    while (AlleSteineEingeblendet == 1) FrameAt(ms += 201);

    // Cells with their letters, in scan order: (0,0) A, (2,0) C, (1,1) D, (3,1) B, ...
    const struct {
        int x, y;
    } served[] = {{0, 0}, {2, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 3}};
    for (const auto& cell : served) {
        SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
        EXPECT_GT(Zelle(cell.x, cell.y).MerkWert, 0);
        FrameAt(ms += 101);
        EXPECT_EQ(Zelle(cell.x, cell.y).MerkWert, 0);
        // No other cell is served in the same frame.
        FrameAt(ms += 50);
    }
    EXPECT_EQ(aTiles[3]->FeldX, 0);  // the top tile goes to the first A in scan order
    EXPECT_EQ(aTiles[3]->FeldY, 0);
    EXPECT_EQ(aTiles[2]->FeldX, 1);
    EXPECT_EQ(aTiles[2]->FeldY, 2);
    EXPECT_EQ(aTiles[1]->FeldX, 3);
    EXPECT_EQ(aTiles[1]->FeldY, 3);
    EXPECT_EQ(aTiles[0]->ImFeld, 0);  // the removed tile stays in its column
    EXPECT_EQ(aTiles[0]->Move, 0);
    for (size_t i = 1; i < aTiles.size(); ++i) {
        const auto& T = aTiles[i];
        EXPECT_FLOAT_EQ(T->Start_X, static_cast<float>(MapXPos + 58 * (T->FeldX - T->FeldY)));
        EXPECT_FLOAT_EQ(T->Start_Y, static_cast<float>(MapYPos - 3 + 29 * (T->FeldX + T->FeldY)));
        EXPECT_EQ(T->ImFeld, 1);
    }
}

TEST_F(IntroTest, AFlightStartsAtTheTopSlotOfItsColumn) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    AlphaTimer = -100000;
    FrameAt(0);
    int ms = 0;
    while (AlleSteineEingeblendet == 1) FrameAt(ms += 201);
    // Column 1 holds four A tiles: the top one, last in the list, stands at slot 3.
    const auto top = At(BuchstabenListe->Count() - 1);
    ASSERT_EQ(top->Wert, 0);
    FrameAt(ms += 101);
    ASSERT_EQ(top->Move, 1);
    // The first step moved it a tenth of the way from its slot.
    const float slotX = BPosX + 80.0f;
    const float slotY = BPosY - 21.0f;
    EXPECT_FLOAT_EQ(top->PosX, slotX - (slotX - top->Start_X) / 10.0f);
    EXPECT_FLOAT_EQ(top->PosY, slotY - (slotY - top->Start_Y) / 10.0f);
}

TEST_F(IntroTest, EndsTheFrameAfterTheLastLandingThenFadesFiftyOneFrames) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    fake->msPerFrame = 16;
    const int removed = 8;
    // 1216 ms to leave the wait, then four steps of 208 ms at 16 ms a frame.
    ASSERT_EQ(FramesUntil([] { return AlleSteineEingeblendet == 2; }), 129);

    // Run to the last landing.
    auto anyWaitingOrFlying = [] {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x)
                if (Zelle(x, y).MerkWert > 0) return true;
        for (const auto& T : *BuchstabenListe)
            if (T->Move == 1) return true;
        return false;
    };
    ASSERT_GT(FramesUntil([&] { return !anyWaitingOrFlying(); }), 0);
    EXPECT_EQ(AlleSteineEingeblendet, 2);
    EXPECT_EQ(BuchstabenListe->Count(), 16);
    const int clicks = fake->soundsPlayed;
    EXPECT_EQ(clicks, 4);

    HauptSpielFrame();
    EXPECT_EQ(AlleSteineEingeblendet, -1);
    EXPECT_EQ(fake->soundsPlayed, clicks + 1);
    EXPECT_EQ(BuchstabenListe->Count(), removed);
    for (const auto& T : *BuchstabenListe) EXPECT_EQ(T->ImFeld, 0);
    EXPECT_EQ(AlphaStart, 1);
    EXPECT_FLOAT_EQ(AlphaWert, 0.02f);
    EXPECT_EQ(SpielAktiv, 0);

    for (int frame = 2; frame <= 50; ++frame) HauptSpielFrame();
    EXPECT_EQ(SpielAktiv, 0);  // fifty additions leave 0.9999996
    HauptSpielFrame();
    EXPECT_EQ(SpielAktiv, 1);
    EXPECT_EQ(AlphaStart, 0);
    EXPECT_FLOAT_EQ(AlphaWert, 1.0199996f);
    HauptSpielFrame();
    EXPECT_FLOAT_EQ(AlphaWert, 1.0199996f);

    // Given cells show their letters as given, removed ones are empty.
    for (int y = 0; y < FeldYAnzahl; ++y) {
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& cell = Zelle(x, y);
            const bool given = kMask[y][x] == 'g';
            EXPECT_EQ(cell.Wert, given ? cell.Loesung : 0) << x << "," << y;
            EXPECT_EQ(cell.Fest, given ? 1 : 0);
            EXPECT_EQ(cell.Belegt, given ? 1 : 0);
        }
    }
    EXPECT_EQ(fake->soundsPlayed, 5);  // one per column and one at the end
}

TEST_F(IntroTest, WithoutAnyLetterItEndsInOneFrameWithOneClick) {
    MakePlayedBlock({"00", "00"}, {"11", "11"});
    MaxSpalteNr = 0;
    Layout();
    AlphaTimer = 0;
    FrameAt(1201);
    EXPECT_EQ(AlleSteineEingeblendet, -1);
    EXPECT_EQ(fake->soundsPlayed, 1);
    EXPECT_EQ(AlphaStart, 1);
    EXPECT_FLOAT_EQ(AlphaWert, 0.02f);
}

TEST_F(IntroTest, WithNothingGivenTheLastColumnsStepAlsoEndsIt) {
    IntroAufbau(kSolution4, kRegions4, {"rrrr", "rrrr", "rrrr", "rrrr"});
    AlphaTimer = 0;
    int ms = 1201;
    FrameAt(ms);
    for (int column = 1; column < 4; ++column) FrameAt(ms += 201);
    EXPECT_EQ(AlleSteineEingeblendet, 1);
    const int clicks = fake->soundsPlayed;
    FrameAt(ms += 201);
    EXPECT_EQ(AlleSteineEingeblendet, -1);
    EXPECT_EQ(fake->soundsPlayed, clicks + 2);
    EXPECT_EQ(BuchstabenListe->Count(), 16);
}

TEST_F(IntroTest, AGameStartedLateLeavesTheWaitInItsFirstFrame) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    AlphaTimer = 100;
    FrameAt(90000);
    EXPECT_EQ(AlleSteineEingeblendet, 1);
    EXPECT_EQ(ColumnsStarted(), 0);
    FrameAt(90201);
    EXPECT_EQ(ColumnsStarted(), 1);
}

TEST_F(IntroTest, AGivenCellOutsideTheRegionsIsServedToo) {
    IntroAufbau({"12", "21"}, {"10", "11"}, {"rg", "rr"});
    fake->msPerFrame = 16;
    ASSERT_GT(FramesUntil([] { return AlleSteineEingeblendet == -1; }), 0);
    EXPECT_EQ(Zelle(1, 0).Wert, 2);
    EXPECT_EQ(Zelle(1, 0).Fest, 1);
}

TEST_F(IntroTest, NothingActsBeforeTheFadeHasEnded) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    fake->msPerFrame = 16;
    AlphaTimer = -100000;
    // A top tile under the mouse with a press: no highlight, no pick-up, during the whole
    // intro; the press stays counted, as nothing takes it.
    FrameAt(0);
    const auto top = At(BuchstabenListe->Count() - 1);
    fake->Mouse(static_cast<int>(BPosX) + 80 + 50, static_cast<int>(BPosY) - 21 + 20, true);
    ASSERT_GT(FramesUntil([] { return AlphaStart == 1; }), 0);
    for (int frame = 0; frame < 49; ++frame) HauptSpielFrame();
    EXPECT_EQ(SpielAktiv, 0);
    EXPECT_EQ(AnMaus, 0);
    EXPECT_EQ(top->Merk, 0);
    EXPECT_EQ(MouseHit(1), 1);
}

// The same intro with the clock starting at different places, among them shortly before
// the clock wraps past 0x7FFFFFFF and 0xFFFFFFFF, so each phase sees the wrap once.
class IntroClockTest : public IntroTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(IntroClockTest, RunsAlikeWhereverTheClockStands) {
    IntroAufbau(kSolution4, kRegions4, kMask);
    fake->clockMs = static_cast<int>(GetParam());
    AlphaTimer = fake->clockMs;
    fake->msPerFrame = 16;
    // The first frame of each phase: columns, flights, closing fade, play.
    const int columns = FramesUntil([] { return AlleSteineEingeblendet == 1; });
    const int flights = FramesUntil([] { return AlleSteineEingeblendet == 2; });
    const int fade = FramesUntil([] { return AlleSteineEingeblendet == -1; });
    const int play = FramesUntil([] { return SpielAktiv == 1; });
    EXPECT_EQ(columns, 77);
    EXPECT_EQ(flights, 52);
    EXPECT_EQ(fade, 131);
    EXPECT_EQ(play, 50);
    EXPECT_EQ(fake->soundsPlayed, 5);
}

// Starts from which the wrap falls into the wait, the column steps and the flights.
INSTANTIATE_TEST_SUITE_P(Starts, IntroClockTest,
                         ::testing::Values(1000u, 0x80000000u - 256, 0x80000000u - 1300,
                                           0x80000000u - 2300, 0u - 256, 0u - 1300, 0u - 2300));

}  // namespace
