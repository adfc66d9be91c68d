// Window, frame, drawing state, mouse, clock, sound and the end of the program,
// driven through the recording fake.
#include <gtest/gtest.h>

#include "platform/FakeDevice.h"
#include "platform/Internal.h"
#include "tests/PlatformTestFiles.h"
#include "tests/TestNames.h"

namespace {

// A minimal valid WAV: 8-bit mono, a few samples.
std::string TinyWav() {
    // 64 data bytes of 0x80, the silent midpoint of unsigned 8-bit samples.
    return RiffWave(PcmFormatChunk(1, 8000, 8) + RiffChunk("data", std::string(64, '\x80')));
}

class FrameTest : public testing::Test {
  protected:
    // Each test gets a fresh fake, and installing it resets the platform state, so no colour,
    // mouse state or title carries over from another test.
    void SetUp() override { fake_ = &InstallFakeDevice(); }
    // Writes a 1 x 1 PNG and loads it. The check is EXPECT, not ASSERT, because a fatal assertion
    // cannot return from a function that gives a value.
    TImage Dot() {
        const std::string path = dir_.File("dot.png");
        EXPECT_TRUE(WritePng(path, 1, 1, {{9, 9, 9, 255}}));
        return LoadImage(path);
    }
    // Points at the device installed by SetUp. Another InstallFakeDevice call replaces it with a
    // new object.
    FakeDevice* fake_ = nullptr;
    ScratchDir dir_;
};

TEST_F(FrameTest, GraphicsOpensTheWindowWithTheTitleSetBefore) {
    ApplicationTitle("Sudoku Betaversion 1.0");
    // Graphics gives 1 when the window opens, and the title set before it is the one the window
    // takes.
    EXPECT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
    HideMouse();
    EXPECT_EQ(fake_->windowTitle, "Sudoku Betaversion 1.0");
    EXPECT_EQ(fake_->windowWidth, 1024);
    EXPECT_EQ(fake_->windowHeight, 768);
    EXPECT_EQ(fake_->windowHertz, 60);
    EXPECT_TRUE(fake_->cursorHidden);
    EXPECT_EQ(GraphicsWidth(), 1024);
    EXPECT_EQ(GraphicsHeight(), 768);
    // A second Graphics call changes the size reported afterwards.
    Graphics(640, 480, 0, 60, 0);
    EXPECT_EQ(GraphicsWidth(), 640);
    EXPECT_EQ(GraphicsHeight(), 480);
}

TEST_F(FrameTest, ClsClearsInTheClearColour) {
    SetClsColor(127, 127, 127);
    Cls();
    // One clear, in the colour from SetClsColor.
    EXPECT_EQ(fake_->clears, 1);
    EXPECT_EQ(fake_->clearR, 127);
    EXPECT_EQ(fake_->clearG, 127);
    EXPECT_EQ(fake_->clearB, 127);
}

// The parameter pairs the alpha that is set with the alpha every draw must carry.
class AlphaClampTest : public FrameTest,
                       public testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(AlphaClampTest, DrawsWithTheClampedAlpha) {
    TImage dot = Dot();
    SetAlpha(GetParam().first);
    DrawImage(dot, 0, 0);
    // Text draws get the same clamped alpha as image draws.
    DrawText("x", 0, 0);
    ASSERT_EQ(fake_->draws.size(), 2u);
    EXPECT_FLOAT_EQ(fake_->draws[0].alpha, GetParam().second);
    EXPECT_FLOAT_EQ(fake_->draws[1].alpha, GetParam().second);
}

// Values above 1, even by the smallest float step, draw at 1. Values below 0 draw at 0, and values
// in between draw unchanged. Each test is named after its set value.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaClampTest,
                         testing::Values(std::pair{1.5f, 1.0f}, std::pair{1.0f, 1.0f},
                                         std::pair{1.0000001f, 1.0f}, std::pair{0.8f, 0.8f},
                                         std::pair{0.05f, 0.05f}, std::pair{0.0f, 0.0f},
                                         std::pair{-0.05f, 0.0f}, std::pair{-7.0f, 0.0f}),
                         [](const auto& p) { return TestName(p.param.first); });

TEST_F(FrameTest, ColourAndAlphaStayUntilSetAgain) {
    TImage dot = Dot();
    SetColor(150, 160, 170);
    SetAlpha(0.25f);
    DrawImage(dot, 0, 0);
    // The state must survive a frame boundary.
    Flip(-1);
    DrawText("a", 0, 0);
    DrawImage(dot, 1, 1);
    SetColor(255, 255, 255);
    DrawImage(dot, 2, 2);
    SetAlpha(1.0f);
    DrawImage(dot, 3, 3);

    // With frames kept, Flip moves the draws made so far into frames, so frames[0] holds the first
    // draw.
    ASSERT_EQ(fake_->frames.size(), 1u);
    const DrawCall& before = fake_->frames[0].at(0);
    EXPECT_EQ(before.r, 150);
    EXPECT_EQ(before.g, 160);
    EXPECT_EQ(before.b, 170);
    // The four draws made after the Flip: the text and three images.
    ASSERT_EQ(fake_->draws.size(), 4u);
    for (int i : {0, 1}) {
        // Colour and alpha carry across the Flip and apply to text too.
        EXPECT_EQ(fake_->draws[i].r, 150) << "across the frame and for text, draw " << i;
        EXPECT_FLOAT_EQ(fake_->draws[i].alpha, 0.25f);
    }
    EXPECT_EQ(fake_->draws[2].r, 255);
    // SetColor changes only the colour; the alpha set earlier stays.
    EXPECT_FLOAT_EQ(fake_->draws[2].alpha, 0.25f);
    EXPECT_FLOAT_EQ(fake_->draws[3].alpha, 1.0f);
}

TEST_F(FrameTest, AlphaAboveOneStaysAsSet) {
    // Clamped when drawing, not when set: a fade that overshoots still counts from its value.
    TImage dot = Dot();
    SetAlpha(3.0f);
    // State() shows the stored value, which is not clamped.
    EXPECT_FLOAT_EQ(State().alpha, 3.0f);
    DrawImage(dot, 0, 0);
    EXPECT_FLOAT_EQ(fake_->draws.at(0).alpha, 1.0f);
}

TEST_F(FrameTest, BlendModeIsKept) {
    SetBlend(ALPHABLEND);
    EXPECT_EQ(State().draw.blend, ALPHABLEND);
    Flip(-1);
    // The blend mode is not reset by Flip.
    EXPECT_EQ(State().draw.blend, ALPHABLEND);
}

TEST_F(FrameTest, FlipKeepsFramesOrDropsThem) {
    TImage dot = Dot();
    DrawImage(dot, 0, 0);
    DrawImage(dot, 0, 0);
    Flip(-1);
    DrawImage(dot, 0, 0);
    Flip(-1);
    Flip(-1);
    // Every Flip presents, even with nothing drawn, and records an empty frame.
    EXPECT_EQ(fake_->presents, 3);
    ASSERT_EQ(fake_->frames.size(), 3u);
    EXPECT_EQ(fake_->frames[0].size(), 2u);
    EXPECT_EQ(fake_->frames[1].size(), 1u);
    EXPECT_TRUE(fake_->frames[2].empty());
    EXPECT_TRUE(fake_->draws.empty());

    // With keepFrames off, Flip still presents and empties the draws but records no frame.
    fake_->keepFrames = false;
    DrawImage(dot, 0, 0);
    Flip(-1);
    EXPECT_EQ(fake_->presents, 4);
    EXPECT_EQ(fake_->frames.size(), 3u);
    EXPECT_TRUE(fake_->draws.empty());
}

TEST_F(FrameTest, ClockIsTheFakesAndAdvancesPerFrame) {
    fake_->clockMs = 1000;
    EXPECT_EQ(MillisecondClock(), 1000);
    fake_->msPerFrame = 17;
    Flip(-1);
    Flip(-1);
    // The clock is the fake's clockMs, and each Flip adds msPerFrame: 1000 + 2 × 17 = 1034.
    EXPECT_EQ(MillisecondClock(), 1034);
}

// MillisecondsSince works as the clock minus the stamp, read as a signed 32-bit difference. For
// example 0x10 − 0xFFFFFFF0 wraps to 0x20 = 32, and 0x80000000 − 1 gives 0x7FFFFFFF, the largest
// span that still counts as past.
TEST_F(FrameTest, ClockWrapsAndStampsAreComparedAcrossTheWrap) {
    // Clock and stamp as the unsigned 32 bits they are, and the milliseconds between them.
    const struct {
        std::uint32_t clock, stamp;
        int since;
    } cases[] = {
        {1000, 900, 100},
        {900, 1000, -100},  // a stamp ahead of the clock is not yet due
        {0x80000010u, 0x7FFFFFF0u, 32},
        {0x00000010u, 0xFFFFFFF0u, 32},
        {0x7FFFFFF0u, 0x80000010u, -32},
        {0x80000000u, 0x00000001u, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.clock << " " << c.stamp);
        // The API holds milliseconds in an int, so clocks above INT_MAX are stored as negative
        // ints.
        fake_->clockMs = static_cast<int>(c.clock);
        EXPECT_EQ(MillisecondsSince(static_cast<int>(c.stamp)), c.since);
    }

    // Starts just below the signed wrap and just below the unsigned wrap. The two 17 ms frames
    // cross each one, and the reported 34 ms must still come out.
    for (const std::uint32_t start : {0x7FFFFFF0u, 0xFFFFFFF0u}) {
        fake_->clockMs = static_cast<int>(start);
        fake_->msPerFrame = 17;
        Flip(-1);
        Flip(-1);
        EXPECT_EQ(static_cast<std::uint32_t>(MillisecondClock()), start + 34);
        EXPECT_EQ(MillisecondsSince(static_cast<int>(start)), 34);
    }
}

TEST_F(FrameTest, MouseHitCountsPressesSinceTheLastCall) {
    fake_->Mouse(100, 200, false);
    // Moving without pressing gives no hits.
    EXPECT_EQ(MouseHit(1), 0);
    fake_->Mouse(100, 200, true);
    fake_->Mouse(110, 210, true);  // held: no new press
    EXPECT_EQ(MouseX(), 110);
    EXPECT_EQ(MouseY(), 210);
    // MouseDown is the held state; MouseHit counts presses.
    EXPECT_EQ(MouseDown(1), 1);
    Flip(-1);  // the count outlives frames until asked
    EXPECT_EQ(MouseDown(1), 1);
    // The one press, from up to down, is still counted after the Flip.
    EXPECT_EQ(MouseHit(1), 1);
    EXPECT_EQ(MouseHit(1), 0) << "asking clears the count";
    fake_->Mouse(110, 210, false);
    EXPECT_EQ(MouseDown(1), 0);
    fake_->Mouse(110, 210, true);
    fake_->Mouse(110, 210, false);
    fake_->Mouse(110, 210, true);
    // AddPresses adds clicks too quick to show in the held state.
    fake_->AddPresses(3);
    EXPECT_EQ(MouseDown(1), 1) << "quick clicks do not change the held state";
    // 5 = the two up-to-down changes just above plus the 3 added presses.
    EXPECT_EQ(MouseHit(1), 5);
}

TEST_F(FrameTest, OtherButtonsAreApart) {
    fake_->Mouse(0, 0, true);
    for (int button : {0, 2, 3, 4, -1}) {
        // Only button 1 is tracked. Other numbers, negative ones included, give 0 and do not take
        // button 1's count.
        EXPECT_EQ(MouseHit(button), 0) << button;
        EXPECT_EQ(MouseDown(button), 0) << button;
    }
    EXPECT_EQ(MouseHit(1), 1);
}

// A device that reports presses at Present, as the SDL device does.
class ClickingDevice : public FakeDevice {
  public:
    // Records the present in the base class, then reports button 1 from the fields and one press
    // of button 2 every frame.
    MouseInput Present() override {
        FakeDevice::Present();
        MouseInput input;
        input.x = 5;
        input.y = 6;
        input.down[1] = downNext;
        input.presses[1] = pressesNext;
        input.presses[2] = 1;
        return input;
    }
    // Set by the test for the next Present.
    bool downNext = false;
    int pressesNext = 0;
};

TEST_F(FrameTest, FlipTakesInTheMouseOncePerFrame) {
    ClickingDevice device;
    // The device belongs to this test's stack, so a fake must be installed again before it goes
    // out of scope.
    InstallDevice(&device);
    device.downNext = true;
    device.pressesNext = 2;
    // Mouse input is taken only when Flip presents a frame.
    EXPECT_EQ(MouseDown(1), 0) << "nothing before the frame is presented";
    Flip(-1);
    device.downNext = false;
    device.pressesNext = 1;
    EXPECT_EQ(MouseX(), 5);
    EXPECT_EQ(MouseY(), 6);
    // The held state is the one reported by the first frame.
    EXPECT_EQ(MouseDown(1), 1);
    Flip(-1);
    EXPECT_EQ(MouseDown(1), 0);
    // Presses of both frames add up, 2 + 1 = 3, and button 2 gets one a frame, 2.
    EXPECT_EQ(MouseHit(1), 3) << "presses of both frames";
    EXPECT_EQ(MouseHit(2), 2);
    InstallFakeDevice();
}

// A new fake brings back the defaults: a 1024 x 768 window, a black clear colour, a black mask
// colour, white at full alpha, no presses and an empty title.
TEST_F(FrameTest, InstallingAFakeResetsThePlatformState) {
    ApplicationTitle("x");
    Graphics(320, 200, 0, 60, 0);
    SetColor(1, 2, 3);
    SetAlpha(0.5f);
    SetClsColor(9, 9, 9);
    SetMaskColor(255, 0, 255);
    fake_->Mouse(7, 8, true);
    FakeDevice& fresh = InstallFakeDevice();
    EXPECT_NE(&fresh, fake_);
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_EQ(MouseDown(1), 0);
    EXPECT_EQ(MouseX(), 0);
    EXPECT_EQ(GraphicsWidth(), 1024);
    EXPECT_EQ(GraphicsHeight(), 768);
    Cls();
    EXPECT_EQ(fresh.clearR, 0);
    TImage magenta;
    {
        const std::string path = dir_.File("m.png");
        ASSERT_TRUE(WritePng(path, 1, 1, {{255, 0, 255, 255}}));
        magenta = LoadImage(path);
    }
    // The magenta pixel stays opaque, so magenta is no longer the mask colour.
    EXPECT_EQ(magenta->argb[0] >> 24, 255u) << "the mask colour is back to black";
    DrawImage(magenta, 0, 0);
    EXPECT_EQ(fresh.draws.at(0).r, 255);
    EXPECT_FLOAT_EQ(fresh.draws.at(0).alpha, 1.0f);
    Graphics(1024, 768, 0, 60, 0);
    // The earlier title does not come back with the next window.
    EXPECT_EQ(fresh.windowTitle, "");
}

TEST_F(FrameTest, EndProgramGoesThroughTheDevice) {
    try {
        // EndProgram does not return: it throws ProgramExit carrying the code, and the device
        // records the same code.
        EndProgram(3);
        FAIL() << "EndProgram returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 3);
    }
    EXPECT_EQ(fake_->exitCode, 3);
}

TEST_F(FrameTest, SoundsLoadAndCountWhenPlayed) {
    TSound click = LoadSound(dir_.Write("click.wav", TinyWav()), 0);
    ASSERT_NE(click, nullptr);
    // Each PlaySound counts, even when the same sound plays twice.
    PlaySound(click);
    PlaySound(click);
    EXPECT_EQ(fake_->soundsPlayed, 2);
}

TEST_F(FrameTest, SoundThatCannotLoadIsNull) {
    const std::string wav = TinyWav();
    EXPECT_EQ(LoadSound(dir_.File("missing.wav"), 0), nullptr);
    // A bad header, a file cut at 30 bytes, a missing file and a folder all give null.
    EXPECT_EQ(LoadSound(dir_.Write("junk.wav", "RIFF junk"), 0), nullptr);
    EXPECT_EQ(LoadSound(dir_.Write("cut.wav", wav.substr(0, 30)), 0), nullptr);
    EXPECT_EQ(LoadSound(dir_.MakeDir("folder.wav"), 0), nullptr);
    try {
        // Playing null throws the null-object error and plays nothing.
        PlaySound(nullptr);
        FAIL() << "played Null";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), kNullObjectMessage);
    }
    EXPECT_EQ(fake_->soundsPlayed, 0);
}

TEST(HeadlessDeviceTest, WithoutAnInstalledDeviceNothingCrashes) {
    // With no device installed, a headless FakeDevice that keeps no frames stands in. It stays
    // current until another device is installed.
    InstallDevice(nullptr);
    Device& headless = CurrentDevice();
    ApplicationTitle("t");
    Graphics(1024, 768, 0, 60, 0);
    Cls();
    DrawText("Hauptmenü", 1, 2);
    for (int i = 0; i < 3; ++i) Flip(-1);
    MillisecondClock();
    EXPECT_EQ(MouseHit(1), 0);
    auto* fake = dynamic_cast<FakeDevice*>(&headless);
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(fake->frames.empty()) << "the headless device keeps no frames";
    EXPECT_EQ(&CurrentDevice(), &headless);
    InstallFakeDevice();
    EXPECT_NE(&CurrentDevice(), &headless);
}

}  // namespace
