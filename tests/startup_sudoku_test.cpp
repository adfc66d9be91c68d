// The start-up up to the hand-over to the screens, against the recording fake, from the
// run folder and from copies of it with parts missing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "menu/HauptMenu.h"
#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "startup/Globals.h"
#include "startup/Sudoku.h"
#include "tests/TempTree.h"

namespace {

namespace fs = std::filesystem;

// The fake clock's reading during the start-up: the two timers that read the clock are expected to
// hold it, and the random test reseeds with it.
constexpr int kClock = 43210;

// One start-up's result: `out` is everything written to stdout, and `error` is the RuntimeError
// message, left empty when the start-up finished.
struct Startup {
    std::string out, error;
};

// Runs the start-up on a fresh fake whose clock stands at kClock.
Startup RunStartup() {
    // Each run gets a new fake and cleared globals, so a second run in the same test starts from
    // the same state as the first.
    FakeDevice& fake = InstallFakeDevice();
    fake.clockMs = kClock;
    ResetGlobals();
    Startup result;
    ::testing::internal::CaptureStdout();
    // Only RuntimeError is caught, so the capture is still ended and the message kept when the
    // start-up stops with one.
    try {
        SudokuStartup();
    } catch (const RuntimeError& e) {
        result.error = e.what();
    }
    result.out = ::testing::internal::GetCapturedStdout();
    return result;
}

// Pairs each image file under img/ with the global it loads into; the path labels failures and
// lets the magenta test decode the file again.
struct ImageAsset {
    const char* path;
    const TImage* global;
};

// Sixteen entries, the same set of files that the image-budget test fills with its picture.
const std::vector<ImageAsset> kImages = {
    {"img/button001.bmp", &button001_bmp},
    {"img/button002.bmp", &button002_bmp},
    {"img/button003.bmp", &button003_bmp},
    {"img/button004.bmp", &button004_bmp},
    {"img/button005.bmp", &button005_bmp},
    {"img/button006.bmp", &button006_bmp},
    {"img/buchstaben.png", &buchstaben_png},
    {"img/buchstaben2.png", &buchstaben2_png},
    {"img/tiles.bmp", &tiles_bmp},
    {"img/tiles2.bmp", &tiles2_bmp},
    {"img/maus.bmp", &maus_bmp},
    {"img/background.png", &background_png},
    {"img/background2.bmp", &background2_bmp},
    {"img/background3.bmp", &background3_bmp},
    {"img/messagebox.png", &MessageBox_PNG},
    {"img/messagebox_button2.png", &MessageBoxButton2_PNG},
};

const std::vector<const TImageFont*> kFonts = {&Schrift01, &Schrift02, &Schrift1,
                                               &Schrift2,  &Schrift22, &Schrift3,
                                               &Schrift4,  &Schrift5,  &Schrift6};

// A copy of the run folder made of links, without the entries named in `leaveOut`
// (a folder, or a file under img/ or fonts/).
void LinkRunFolder(const TempTree& tree, const std::set<std::string>& leaveOut) {
    // data and Sounds are linked whole, and only when the run folder has them; img and fonts
    // become real folders, so that single files in them can be left out.
    for (const char* folder : {"data", "Sounds"}) {
        if (!leaveOut.count(folder) && fs::exists(tree.Home() / folder))
            tree.Link(tree.Home() / folder, folder);
    }
    for (const char* folder : {"img", "fonts"}) {
        if (leaveOut.count(folder)) continue;
        tree.MakeDir(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(tree.Home() / folder)) {
            // Built as "folder/name", for example "img/button001.bmp", which is the form
            // `leaveOut` is matched against.
            const std::string relative =
                std::string(folder) + "/" + entry.path().filename().string();
            if (!leaveOut.count(relative)) tree.Link(entry.path(), relative);
        }
    }
}

TEST(StartupTest, OpensTheCaptionedWindowAndHidesTheCursor) {
    const Startup run = RunStartup();
    ASSERT_EQ(run.error, "");
    // The device that RunStartup installed is the fake, so the cast lets the test read what it
    // recorded.
    FakeDevice& fake = static_cast<FakeDevice&>(CurrentDevice());
    EXPECT_EQ(fake.windowTitle, "Sudoku Betaversion 1.0");
    EXPECT_EQ(fake.windowWidth, 1024);
    EXPECT_EQ(fake.windowHeight, 768);
    EXPECT_EQ(fake.windowHertz, 60);
    EXPECT_TRUE(fake.cursorHidden);
    EXPECT_EQ(GraphicsWidth(), 1024);
    EXPECT_EQ(GraphicsHeight(), 768);
    // Nothing is drawn or presented before the screens.
    EXPECT_EQ(fake.presents, 0);
    EXPECT_TRUE(fake.draws.empty());
}

TEST(StartupTest, GlobalsHoldTheirStartValuesWhenTheScreensBegin) {
    const Startup run = RunStartup();
    ASSERT_EQ(run.error, "");

    // A table with names lets one loop report each wrong global by name.
    struct IntGlobal {
        const char* name;
        int value, expected;
    };
    const IntGlobal ints[] = {
        {"OrdnerNr", OrdnerNr, 1},
        {"DateiAnzahl", DateiAnzahl, 0},
        {"DateiNr", DateiNr, 1},
        {"MaxDelNr", MaxDelNr, 2},
        {"DataNr", DataNr, 1},
        {"MapXPos", MapXPos, 0},
        {"MapYPos", MapYPos, 0},
        {"MaxSpalteNr", MaxSpalteNr, 0},
        {"SpielAktiv", SpielAktiv, 0},
        {"AlleSteineEingeblendet", AlleSteineEingeblendet, 0},
        {"AlphaStart", AlphaStart, 0},
        {"AlphaTimer", AlphaTimer, kClock},
        {"SudokuPruefen", SudokuPruefen, 0},
        {"SudokuLoesen", SudokuLoesen, 0},
        {"AnMaus", AnMaus, 0},
        {"Move", Move, 0},
        {"BWert", BWert, 0},
        {"tmpFeldX", tmpFeldX, 0},
        {"tmpFeldY", tmpFeldY, 0},
        {"ButtonAktiv", ButtonAktiv, 0},
        {"MessageBoxAnzeigen", MessageBoxAnzeigen, 0},
        {"MessageBoxTimer", MessageBoxTimer, kClock},
        {"MessageBoxTimerAktiv", MessageBoxTimerAktiv, 1},
        {"Start", Start, 1},
    };
    // AlphaTimer and MessageBoxTimer hold kClock, so both are set from the clock during the
    // start-up.
    for (const IntGlobal& g : ints) EXPECT_EQ(g.value, g.expected) << g.name;

    for (float f : {BPosX, BPosY, AlphaWert, BtmpPosX, BtmpPosY, FeldX, FeldY, Start_X, Start_Y,
                    Dist_X, Dist_Y, MessageBoxAlphaBlendValue})
        EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(Buchstaben, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(strBuchstaben, "");
    EXPECT_TRUE(SpielFeld.Empty());

    ASSERT_TRUE(BuchstabenListe);
    ASSERT_TRUE(BuchstabenCheckListe);
    ASSERT_TRUE(OrdnerDataList);
    EXPECT_EQ(BuchstabenListe->Count(), 0);
    EXPECT_EQ(BuchstabenCheckListe->Count(), 0);
    // The bundled boards are read.
    EXPECT_GT(OrdnerAnzahl, 0);
    EXPECT_EQ(OrdnerDataList->Count(), OrdnerAnzahl);
    // rfind at position 0 returns 0 only if stdout begins with the first folder's name followed by
    // CRLF.
    EXPECT_EQ(run.out.rfind(NotNull(OrdnerDataList->First())->Ordner + "\r\n", 0), 0u);
}

TEST(StartupTest, EveryAssetIsLoadedWithAlphaBlendingSwitchedOn) {
    ASSERT_EQ(RunStartup().error, "");
    for (const TImageFont* font : kFonts) EXPECT_TRUE(*font);
    EXPECT_TRUE(click_sound);
    for (const ImageAsset& image : kImages) EXPECT_TRUE(*image.global) << image.path;
    // Alpha blending is checked in the draw state after loading.
    EXPECT_EQ(State().draw.blend, ALPHABLEND);
}

TEST(StartupTest, MagentaPixelsOfEveryImageAreTransparent) {
    ASSERT_EQ(RunStartup().error, "");
    int magenta = 0;
    for (const ImageAsset& image : kImages) {
        SCOPED_TRACE(image.path);
        ASSERT_TRUE(*image.global);
        int width = 0, height = 0;
        std::vector<std::uint8_t> raw;
        // The file is decoded again as RGBA bytes, four per pixel, to compare it with the loaded
        // ARGB words, one per pixel.
        ASSERT_TRUE(DecodeImageFile(image.path, width, height, raw));
        const ArgbPixels& loaded = (*image.global)->argb;
        // So the byte count is four times the word count; for example, 100 pixels give 400 bytes.
        ASSERT_EQ(loaded.size() * 4, raw.size());
        for (size_t i = 0; i + 3 < raw.size(); i += 4) {
            // Opaque magenta (255, 0, 255, 255) must come out with alpha 0 in the top byte; byte
            // offset 8, for instance, is pixel 2.
            if (raw[i] == 255 && raw[i + 1] == 0 && raw[i + 2] == 255 && raw[i + 3] == 255) {
                ++magenta;
                ASSERT_EQ(loaded[i / 4] >> 24, 0u) << "pixel " << i / 4;
            } else if (raw[i + 3] == 255) {
                ASSERT_EQ(loaded[i / 4] >> 24, 255u) << "pixel " << i / 4;
            }
        }
    }
    // The generated art has magenta surroundings to mask.
    EXPECT_GT(magenta, 0);
}

TEST(StartupTest, RandomSequenceIsSeededFromTheClock) {
    ASSERT_EQ(RunStartup().error, "");
    std::vector<int> afterStartup;
    // If the numbers after the start-up match those after SeedRnd(kClock), the start-up seeded
    // from the clock and drew nothing after seeding.
    for (int i = 0; i < 8; ++i) afterStartup.push_back(Rand(1, 1000000));
    SeedRnd(kClock);
    std::vector<int> seeded;
    for (int i = 0; i < 8; ++i) seeded.push_back(Rand(1, 1000000));
    EXPECT_EQ(afterStartup, seeded);
}

TEST(StartupTest, MissingFirstButtonImageChangesNothing) {
    // A run on the full folder gives the stdout to compare the reduced run against.
    const Startup full = RunStartup();
    ASSERT_EQ(full.error, "");
    TempTree tree;
    LinkRunFolder(tree, {"img/button001.bmp"});
    const Startup run = RunStartup();
    ASSERT_EQ(run.error, "");
    EXPECT_FALSE(button001_bmp);
    for (const ImageAsset& image : kImages) {
        if (image.global != &button001_bmp) {
            EXPECT_TRUE(*image.global) << image.path;
        }
    }
    EXPECT_EQ(run.out, full.out);

    // The menu that follows draws without it.
    FakeDevice& fake = static_cast<FakeDevice&>(CurrentDevice());
    // Each menu frame presents once, so three frames give three presents, and the last frame must
    // have drawn something.
    for (int i = 0; i < 3; ++i) ASSERT_NO_THROW(HauptMenuFrame());
    EXPECT_EQ(fake.presents, 3);
    EXPECT_FALSE(fake.frames.back().empty());
}

TEST(StartupTest, MissingFontsFallBackToTheBuiltInFont) {
    TempTree tree;
    LinkRunFolder(tree, {"fonts"});
    const Startup run = RunStartup();
    ASSERT_EQ(run.error, "");
    // Every font global stays empty when fonts/ is missing, while the images still load.
    for (const TImageFont* font : kFonts) EXPECT_FALSE(*font);
    EXPECT_TRUE(maus_bmp);

    // The menu draws its texts in the built-in font.
    FakeDevice& fake = static_cast<FakeDevice&>(CurrentDevice());
    ASSERT_NO_THROW(HauptMenuFrame());
    ASSERT_EQ(fake.presents, 1);
    int menuTexts = 0;
    for (const DrawCall& call : fake.frames.back()) {
        if (call.kind != DrawCall::Text) continue;
        ++menuTexts;
        // An empty font name in a text draw marks the built-in font.
        EXPECT_EQ(call.name, "") << call.text;
    }
    EXPECT_GT(menuTexts, 0);

    // Schrift3 is empty here; measuring and drawing text must still work with it set.
    SetImageFont(Schrift3);
    EXPECT_GT(TextWidth("Glückwunsch!"), 0);
    EXPECT_GT(TextHeight("Glückwunsch!"), 0);
    DrawText("Glückwunsch!", 10, 20);
    const std::vector<DrawCall> texts = fake.TextDraws();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, "");
    EXPECT_EQ(texts[0].text, "Glückwunsch!");
}

TEST(StartupTest, AssetsThatAreFifosAreNullAndTheStartUpGoesOn) {
    const Startup full = RunStartup();
    ASSERT_EQ(full.error, "");
    TempTree tree;
    // img, fonts and Sounds are left out of the links and rebuilt below as real folders that hold
    // only FIFOs.
    LinkRunFolder(tree, {"img", "fonts", "Sounds"});
    std::vector<std::string> assets = {"fonts/Glimstick.ttf", "fonts/Comic Sans MS.ttf",
                                       "fonts/Alpha Echo.ttf", "Sounds/click.wav"};
    for (const ImageAsset& image : kImages) assets.push_back(image.path);
    for (const char* folder : {"img", "fonts", "Sounds"}) tree.MakeDir(folder);
    // Every font, sound and image path becomes a FIFO that nobody writes to.
    for (const std::string& asset : assets)
        ASSERT_EQ(mkfifo((tree.Root() / asset).c_str(), 0600), 0) << asset;
    // Nobody writes to them, so opening one to read would wait for good: the start-up
    // runs in a child that the alarm ends if it does.
    EXPECT_EXIT(
        {
            alarm(30);
            const Startup run = RunStartup();
            bool allNull = !click_sound;
            for (const TImageFont* font : kFonts) allNull = allNull && !*font;
            for (const ImageAsset& image : kImages) allNull = allNull && !*image.global;
            std::_Exit(run.error.empty() && run.out == full.out && allNull ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(StartupTest, MissingDataStopsAfterTheWindowWithTheListingError) {
    TempTree tree;
    LinkRunFolder(tree, {"data"});
    // Without data/ the folder listing throws, so nothing is printed. The window is already open
    // and OrdnerDataList exists but is empty.
    const Startup run = RunStartup();
    EXPECT_EQ(run.error, "failed to read current directory");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(static_cast<FakeDevice&>(CurrentDevice()).windowTitle, "Sudoku Betaversion 1.0");
    ASSERT_TRUE(OrdnerDataList);
    EXPECT_EQ(OrdnerDataList->Count(), 0);
}

}  // namespace
