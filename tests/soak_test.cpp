// Long runs: a seeded random player through many games with the game's invariants checked
// after every frame, and a thousand menu-and-game round trips through the real screen
// driver with memory, live tiles and stack depth held flat.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "menu/HauptMenu.h"
#include "play/HauptSpiel.h"
#include "play/Iso.h"
#include "startup/Screens.h"
#include "tests/GamePlayer.h"
#include "tests/PlayByHand.h"
#include "tests/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator counts what is in use; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kSoakFrames = 30000;
constexpr int kRoundTrips = 1000;
// Automatic solving of the largest bundled board takes a few hundred frames.
constexpr int kLongestSolving = 3000;

size_t BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool Inside(int x, int y, int rx, int ry, int w, int h) {
    return x >= rx - 1 && x <= rx + w && y >= ry - 1 && y <= ry + h;
}

// ---- the invariants ----

// What must hold between any two frames; returns what broke, "" when nothing did.
std::string BrokenInvariant(bool duringPlay) {
    std::ostringstream out;
    if (BuchstabenCheckListe->Count() != 0) out << "check list not empty; ";
    int merk = 0;
    for (const auto& t : *BuchstabenListe) merk += t->Merk == 1 ? 1 : 0;
    if (merk > 1) out << merk << " tiles with Merk 1; ";
    // The menu's preview moves the board size on while SpielFeld is still the last game's.
    if (SpielFeld.Empty() || AktiverScreen != Screen::Game) return out.str();

    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const int w = Zelle(x, y).Wert;
            if (w < 0 || w > 26) out << "cell " << x << "," << y << " holds " << w << "; ";
        }
    if (!duringPlay) return out.str();

    // Each letter keeps one tile per cell that the set-up emptied for it.
    std::array<int, 26> needed{}, tiles{};
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& c = Zelle(x, y);
            if (c.Fest == 0 && c.FarbeNr > 0 && c.Loesung >= 1 && c.Loesung <= 26)
                ++needed[static_cast<size_t>(c.Loesung - 1)];
        }
    for (const auto& t : *BuchstabenListe)
        if (t->Wert >= 0 && t->Wert < 26) ++tiles[static_cast<size_t>(t->Wert)];
    for (size_t i = 0; i < 26; ++i)
        if (needed[i] != tiles[i])
            out << "letter " << i << ": " << tiles[i] << " tiles for " << needed[i] << " cells; ";

    // Every cell the player filled has exactly one placed tile of its letter on it, and
    // every placed tile stands on such a cell.
    for (int y = 0; y < FeldYAnzahl; ++y)
        for (int x = 0; x < FeldXAnzahl; ++x) {
            const TSpielFeld& c = Zelle(x, y);
            if (c.Fest != 0 || c.Wert == 0) continue;
            int on = 0;
            for (const auto& t : *BuchstabenListe)
                on += t->Belegt == 2 && t->FeldX == x && t->FeldY == y && t->Wert == c.Wert - 1;
            if (on != 1) out << "cell " << x << "," << y << " has " << on << " placed tiles; ";
        }
    for (const auto& t : *BuchstabenListe) {
        if (t->Belegt != 2) continue;
        if (!SpielFeld.InRange(DataNr - 1, t->FeldX, t->FeldY) ||
            Zelle(t->FeldX, t->FeldY).Wert != t->Wert + 1)
            out << "placed tile " << t->Wert << " off its letter; ";
    }
    return out.str();
}

// ---- the random player ----

// Plans a few frames at a time: where the mouse is and whether the button is down.
class RandomPlayer {
  public:
    RandomPlayer(FakeDevice& fake, unsigned seed) : fake_(fake), rng_(seed) {}

    // Sets the mouse for the next frame.
    void Next() {
        if (plan_.empty()) {
            if (AktiverScreen == Screen::Menu) {
                Menu();
            } else {
                Game();
            }
        }
        if (plan_.empty()) At(x_, y_, down_);
        Schritt s = plan_.front();
        plan_.erase(plan_.begin());
        // "Spiel Beenden" would end the process: the player keeps off it in the menu.
        if (AktiverScreen == Screen::Menu && Inside(s.x, s.y, 6, 660, 120, 30)) s.y = 600;
        if (s.quick) fake_.AddPresses(1);
        x_ = s.x;
        y_ = s.y;
        down_ = s.down;
        fake_.Mouse(x_, y_, down_);
    }

  private:
    struct Schritt {
        int x, y;
        bool down;
        bool quick;
    };

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void At(int x, int y, bool down, int frames = 1, bool quick = false) {
        for (int i = 0; i < frames; ++i)
            plan_.push_back({std::clamp(x, 0, 1023), std::clamp(y, 0, 767), down, quick && i == 0});
    }
    // From where the plan ends to (x, y) in `frames` steps.
    void MoveTo(int x, int y, bool down, int frames) {
        const int x0 = plan_.empty() ? x_ : plan_.back().x;
        const int y0 = plan_.empty() ? y_ : plan_.back().y;
        for (int i = 1; i <= frames; ++i)
            At(x0 + (x - x0) * i / frames, y0 + (y - y0) * i / frames, down);
    }
    void ClickAt(int x, int y) {
        At(x, y, true);
        At(x, y, false);
    }

    void Menu() {
        const int r = Roll(8);
        if (r < 3) {
            ClickAt(950, 675);  // "Spiel Starten"
        } else if (r < 5) {
            ClickAt(300 + Roll(430), 640 + Roll(120));  // the arrow buttons' rows
        } else {
            MoveTo(Roll(1024), Roll(768), Roll(2) == 0, 1 + Roll(4));
        }
    }

    void Game() {
        const int r = Roll(100);
        if (r < 20) {  // a tile of a random column, carried off anywhere
            const int wert = Roll(26);
            if (SpalteVon(wert) > 0 && SteineInSpalte(wert) > 0) {
                const auto [x, y] = TopTilePoint(wert);
                At(x, y, true);
                MoveTo(Roll(1024), Roll(768), true, 1 + Roll(6));
                if (Roll(4) != 0) At(plan_.back().x, plan_.back().y, false);
                return;
            }
        }
        if (r < 35) {  // over a random cell, the button as it comes
            const int fx = Roll(std::max(FeldXAnzahl, 1)), fy = Roll(std::max(FeldYAnzahl, 1));
            MoveTo(CellMouseX(fx, fy), CellMouseY(fx, fy), Roll(2) == 0, 1 + Roll(4));
            return;
        }
        if (r < 55 && SolveOneCell()) return;
        if (r < 65) {  // mostly "Feld Prüfen", now and then "Hauptmenü" or "Sudoku Lösen"
            const int b = Roll(40);
            ClickAt(b == 0 ? 60 : 950, b == 0 ? 645 : b == 1 ? 665 : 620);
            return;
        }
        if (r < 72 && MessageBoxAnzeigen != 0) {  // the box's "OK"
            ClickAt(512, 384 - ImageHeight(MessageBoxButton2_PNG) / 2 + 48 + 14);
            return;
        }
        if (r < 76) {  // a quick release and press between two frames
            At(x_, y_, true, 1 + Roll(3), true);
            return;
        }
        MoveTo(Roll(1024), Roll(768), Roll(2) == 0, 1 + Roll(8));
    }

    // Drags the right tile to the first empty cell that a column can serve.
    bool SolveOneCell() {
        for (int y = 0; y < FeldYAnzahl; ++y)
            for (int x = 0; x < FeldXAnzahl; ++x) {
                const TSpielFeld& c = Zelle(x, y);
                if (c.FarbeNr == 0 || c.Wert != 0 || c.Loesung < 1) continue;
                const int wert = c.Loesung - 1;
                if (SteineInSpalte(wert) == 0) continue;
                const auto [px, py] = TopTilePoint(wert);
                At(px, py, false);
                At(px, py, true);
                MoveTo(CellMouseX(x, y), CellMouseY(x, y), true, 4);
                At(CellMouseX(x, y), CellMouseY(x, y), false);
                return true;
            }
        return false;
    }

    FakeDevice& fake_;
    std::mt19937 rng_;
    std::vector<Schritt> plan_;
    int x_ = 500, y_ = 400;
    bool down_ = false;
};

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = &StartWithBundledBoards();
        fake->keepFrames = false;
        fake->clockMs = 100000;
        fake->msPerFrame = 17;
        ASSERT_GT(OrdnerAnzahl, 0);
    }
    FakeDevice* fake = nullptr;
};

TEST_F(SoakTest, RandomPlayerKeepsTheInvariantsOverManyGames) {
    SeedRnd(20240611);
    RandomPlayer player(*fake, 97);
    int games = 0, wins = 0, hints = 0, solvingFrames = 0;
    bool solvedThisGame = false;
    Screen before = AktiverScreen;
    int box = 0;
    for (int frame = 0; frame < kSoakFrames; ++frame) {
        player.Next();
        const int presents = fake->presents;
        try {
            if (AktiverScreen == Screen::Menu) {
                HauptMenuFrame();
            } else {
                HauptSpielFrame();
            }
        } catch (const ProgramExit&) {
            FAIL() << "the player ended the program in frame " << frame;
        } catch (const std::exception& e) {
            FAIL() << "frame " << frame << ": " << e.what();
        }
        // The frame returned, having presented at most once (none on a switch).
        ASSERT_LE(fake->presents, presents + 1);

        if (AktiverScreen == Screen::Game && before == Screen::Menu) {
            ++games;
            solvedThisGame = false;
        }
        if (AktiverScreen == Screen::Menu && before == Screen::Game) {
            wins += box == 1;
            hints += box == 2;
        }
        before = AktiverScreen;
        box = MessageBoxAnzeigen != 0 ? MessageBoxAnzeigen : box;
        if (AktiverScreen == Screen::Game && MessageBoxAnzeigen == 0) box = 0;
        if (SudokuLoesen != 0) {
            solvedThisGame = true;
            ASSERT_LT(++solvingFrames, kLongestSolving) << "solving stalls, frame " << frame;
        } else {
            solvingFrames = 0;
        }
        const bool duringPlay =
            AktiverScreen == Screen::Game && AlleSteineEingeblendet == -1 && !solvedThisGame;
        const std::string broken = BrokenInvariant(duringPlay);
        ASSERT_EQ(broken, "") << "frame " << frame << ", game " << games;
    }
    // The run went through the paths it is meant to shake.
    EXPECT_GT(games, 10);
    EXPECT_GT(wins + hints, 2);
    RecordProperty("games", games);
    RecordProperty("wins", wins);
    RecordProperty("hints", hints);
}

// ---- a thousand round trips through the real screen driver ----

// Plays from inside the frame presentation: starts a game in the menu, leaves it with
// "Hauptmenü" as soon as play is enabled, and after the last trip quits.
class RoundTripDevice : public FakeDevice {
  public:
    MouseInput Present() override {
        const auto* here = static_cast<const char*>(__builtin_frame_address(0));
        deepest = deepest ? std::min(deepest, here) : here;
        shallowest = shallowest ? std::max(shallowest, here) : here;

        if (AktiverScreen == Screen::Game && !inGame) {
            inGame = true;
            ++trips;
            // The tiles of every earlier game are gone once the set-up has run.
            for (const auto& w : earlierTiles) liveEarlierTiles += !w.expired();
            earlierTiles.clear();
            for (const auto& t : *BuchstabenListe) earlierTiles.push_back(t);
            if (trips == kWarmUp) {
                bytesAfterWarmUp = BytesInUse();
                warmDeepest = deepest;
                warmShallowest = shallowest;
            }
        }
        if (AktiverScreen == Screen::Menu) inGame = false;

        pressed = !pressed;
        if (AktiverScreen == Screen::Menu) {
            if (trips == kRoundTrips && bytesAtEnd == 0) bytesAtEnd = BytesInUse();
            // "Spiel Beenden" after the last trip, "Spiel Starten" before.
            Mouse(trips == kRoundTrips ? 60 : 950, 675, pressed);
        } else if (SpielAktiv == 1 && AlleSteineEingeblendet == -1) {
            Mouse(60, 645, pressed);  // "Hauptmenü"
        } else {
            Mouse(500, 20, false);
            pressed = false;
        }
        if (++frames > kRoundTrips * 200) throw ProgramExit{99};  // never ends otherwise
        // The mouse set above is what the next frame takes in.
        return FakeDevice::Present();
    }

    static constexpr int kWarmUp = 20;
    int trips = 0, frames = 0, liveEarlierTiles = 0;
    bool inGame = false, pressed = false;
    size_t bytesAfterWarmUp = 0, bytesAtEnd = 0;
    const char* deepest = nullptr;
    const char* shallowest = nullptr;
    const char* warmDeepest = nullptr;
    const char* warmShallowest = nullptr;
    std::vector<std::weak_ptr<TBuchstaben>> earlierTiles;
};

TEST_F(SoakTest, MemoryAndStackStayFlatOverAThousandRoundTrips) {
    // The smallest board with every letter removed: the shortest intro.
    int smallest = 0, cells = 0;
    for (const auto& o : *OrdnerDataList) {
        const int n = o->FeldXAnzahl * o->FeldYAnzahl;
        if (o->DateiAnzahl > 0 && (smallest == 0 || n < cells)) {
            smallest = o->OrdnerNr;
            cells = n;
        }
    }
    ASSERT_NE(smallest, 0);
    OrdnerNr = smallest;
    MaxDelNr = Ordner(smallest)->FeldXAnzahl;  // "Alle"

    auto device = std::make_unique<RoundTripDevice>();
    device->clockMs = fake->clockMs;
    device->msPerFrame = 250;  // every timed step of the intro in the next frame
    device->keepFrames = false;
    InstallDevice(device.get());
    int code = -1;
    try {
        RunScreens();
    } catch (const ProgramExit& e) {
        code = e.code;
    }
    InstallFakeDevice();  // the round-trip device goes with this test

    EXPECT_EQ(code, 0) << "the run did not end through \"Spiel Beenden\"";
    EXPECT_EQ(device->trips, kRoundTrips);
    EXPECT_EQ(device->liveEarlierTiles, 0);
    EXPECT_EQ(device->deepest, device->warmDeepest);
    EXPECT_EQ(device->shallowest, device->warmShallowest);
    ASSERT_GT(device->bytesAfterWarmUp, 0u);
    EXPECT_LT(device->bytesAtEnd, device->bytesAfterWarmUp + 64 * 1024)
        << "from " << device->bytesAfterWarmUp << " to " << device->bytesAtEnd << " bytes";
}

}  // namespace
