// The end box: its layout, its clock-paced fade and its "OK", frame by frame on the fake.
#include "widgets/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/TestSupport.h"

namespace {

const char* const kTitle = "Glückwunsch!";
const char* const kLine2 = "Du hast das Sudoku";
const char* const kLine3 = "gelöst!";
constexpr int kOkId = 10;

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake_ = &StartGameTest();
        fake_->clockMs = 1000;  // far past the start-up stamp
        MessageBoxAnzeigen = 1;
        fake_->Mouse(0, 0, false);
        bx_ = GraphicsWidth() / 2 - ImageWidth(MessageBoxButton2_PNG) / 2;
        by_ = GraphicsHeight() / 2 - ImageHeight(MessageBoxButton2_PNG) / 2 + 48;
    }

    // One frame of the caller: the clock moves on, then the box is drawn and polled.
    int Frame(int ms = 21) {
        fake_->AdvanceClock(ms);
        fake_->draws.clear();
        return MessageBox(kTitle, kLine2, kLine3, font_, kOkId);
    }

    void OverOk(bool down) { fake_->Mouse(bx_ + 10, by_ + 10, down); }
    void Away(bool down) { fake_->Mouse(0, 0, down); }

    void FadeIn() {
        for (int i = 0; i < 100 && MessageBoxTimerAktiv == 1; ++i) Frame();
        ASSERT_EQ(MessageBoxTimerAktiv, 0);
    }

    // Press and release over "OK" in two frames.
    void Click() {
        OverOk(true);
        Frame();
        OverOk(false);
        Frame();
    }

    // Frames until the box reports that it has closed; the number of the frame that did.
    int FramesUntilClosed() {
        for (int i = 1; i <= 100; ++i)
            if (Frame() == 1) return i;
        return -1;
    }

    std::vector<DrawCall> OkDraws() const { return fake_->DrawsOf("messagebox_button2.png"); }

    FakeDevice* fake_ = nullptr;
    TImageFont font_ = Schrift2;
    int bx_ = 0, by_ = 0;
};

TEST_F(MessageBoxTest, FirstBoxFadesInOverTwelveStepsThenHolds) {
    float last = MessageBoxAlphaBlendValue;
    for (int step = 1; step <= 12; ++step) {
        ASSERT_EQ(MessageBoxTimerAktiv, 1) << step;
        EXPECT_EQ(Frame(), 0);
        EXPECT_GT(MessageBoxAlphaBlendValue, last) << step;
        last = MessageBoxAlphaBlendValue;
    }
    EXPECT_EQ(MessageBoxTimerAktiv, 0);
    EXPECT_EQ(MessageBoxAlphaBlendValue, 0.6000001f);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(MessageBoxAlphaBlendValue, 0.6000001f);
    EXPECT_EQ(MessageBoxAnzeigen, 1);
}

TEST_F(MessageBoxTest, FadeStepsArePacedByTheClock) {
    const struct {
        int msPerFrame, frames, steps;
    } cases[] = {{21, 12, 12}, {20, 24, 12}, {16, 24, 12}, {10, 24, 8}, {0, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msPerFrame);
        MessageBoxAlphaBlendValue = 0.0f;
        MessageBoxTimerAktiv = 1;
        MessageBoxTimer = fake_->clockMs;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            const float before = MessageBoxAlphaBlendValue;
            Frame(c.msPerFrame);
            if (MessageBoxAlphaBlendValue != before) {
                ++steps;
                EXPECT_EQ(MessageBoxTimer, fake_->clockMs) << "stamped at the step";
            }
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(MessageBoxTest, ClickFadesOutOverThirteenStepsAndClosesOnce) {
    FadeIn();
    OverOk(true);
    Frame();
    EXPECT_EQ(ButtonAktiv, kOkId);
    EXPECT_EQ(fake_->soundsPlayed, 1);
    OverOk(false);
    EXPECT_EQ(Frame(), 0) << "the release starts the fade, it does not close";
    EXPECT_EQ(MessageBoxTimerAktiv, 2);
    EXPECT_EQ(ButtonAktiv, 0);

    for (int step = 1; step <= 12; ++step) {
        ASSERT_EQ(Frame(), 0) << step;
        EXPECT_GT(MessageBoxAlphaBlendValue, 0.0f) << step;
    }
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(MessageBoxAnzeigen, 0);
    EXPECT_EQ(MessageBoxTimerAktiv, 1);
    EXPECT_EQ(ButtonAktiv, 0);
    EXPECT_NEAR(MessageBoxAlphaBlendValue, -0.05f, 1e-6f);
    EXPECT_TRUE(OkDraws().empty()) << "the closing call neither draws nor polls OK";
    // The closing call leaves the alpha at the box's last value.
    DrawImage(maus_bmp, 0.0f, 0.0f);
    EXPECT_LT(fake_->draws.back().alpha, 0.001f);
    EXPECT_EQ(fake_->soundsPlayed, 1);
}

// The fades with the clock shortly before it wraps past 0x7FFFFFFF or 0xFFFFFFFF: the wrap
// falls into the fade-in or into the fade-out, and neither loses or gains a step.
class MessageBoxClockTest : public MessageBoxTest,
                            public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(MessageBoxClockTest, FadesAlikeAcrossTheClocksWrap) {
    fake_->clockMs = static_cast<int>(GetParam());
    MessageBoxTimer = static_cast<int>(GetParam() - 1000);
    int frames = 0;
    while (MessageBoxTimerAktiv == 1 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    Click();
    EXPECT_EQ(MessageBoxTimerAktiv, 2);
    EXPECT_EQ(FramesUntilClosed(), 13);
}

INSTANTIATE_TEST_SUITE_P(Starts, MessageBoxClockTest,
                         ::testing::Values(0x80000000u - 100, 0x80000000u - 400, 0u - 100,
                                           0u - 400));

TEST_F(MessageBoxTest, NextBoxStartsBelowZeroAndIsInvisibleAtFirst) {
    FadeIn();
    Click();
    ASSERT_EQ(FramesUntilClosed(), 13);
    MessageBoxAnzeigen = 1;
    Away(false);
    Frame();
    const auto panel = fake_->DrawsOf("messagebox.png");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].alpha, 0.0f);
    int steps = 1;
    while (MessageBoxTimerAktiv == 1 && steps < 100) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    EXPECT_GE(MessageBoxAlphaBlendValue, 0.6f);
}

TEST_F(MessageBoxTest, DrawsPanelLinesAndOkCentred) {
    font_ = Schrift4;  // the lines take the given font, the title always Schrift2
    FadeIn();
    Frame();
    const auto& d = fake_->draws;
    ASSERT_EQ(d.size(), 6u);
    const int gw = GraphicsWidth() / 2, gh = GraphicsHeight() / 2;
    auto expectText = [&](const DrawCall& call, const TImageFont& f, const std::string& text,
                          int dy, int r) {
        SetImageFont(f);
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.object, f.get()) << text;
        EXPECT_EQ(call.x, static_cast<float>(gw - TextWidth(text) / 2)) << text;
        EXPECT_EQ(call.y, static_cast<float>(gh - TextHeight(text) / 2 + dy)) << text;
        EXPECT_EQ(call.r, r) << text;
    };
    EXPECT_TRUE(d[0].name.ends_with("messagebox.png"));
    EXPECT_EQ(d[0].x, static_cast<float>(gw - ImageWidth(MessageBox_PNG) / 2));
    EXPECT_EQ(d[0].y, static_cast<float>(gh - ImageHeight(MessageBox_PNG) / 2));
    EXPECT_EQ(d[0].r, 200);
    EXPECT_EQ(d[0].alpha, 0.6000001f);
    expectText(d[1], Schrift2, kTitle, -62, 0);
    expectText(d[2], Schrift4, kLine2, -20, 0);
    expectText(d[3], Schrift4, kLine3, 0, 0);
    EXPECT_TRUE(d[4].name.ends_with("messagebox_button2.png"));
    EXPECT_EQ(d[4].x, static_cast<float>(bx_));
    EXPECT_EQ(d[4].y, static_cast<float>(by_));
    EXPECT_EQ(d[4].r, 150);
    expectText(d[5], Schrift3, "OK", 48, 50);
    // Everything after the box is drawn opaque again.
    DrawImage(maus_bmp, 0.0f, 0.0f);
    EXPECT_EQ(fake_->draws.back().alpha, 1.0f);
}

TEST_F(MessageBoxTest, PressFrameShowsBothLooksThenOnlyThePressedOne) {
    FadeIn();
    OverOk(true);
    Frame();
    auto ok = OkDraws();
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[0].r, 190);
    EXPECT_EQ(ok[0].x, static_cast<float>(bx_));
    EXPECT_EQ(ok[1].r, 190);
    EXPECT_EQ(ok[1].x, static_cast<float>(bx_ + 2));
    EXPECT_EQ(ok[1].y, static_cast<float>(by_ + 2));
    Frame();
    ok = OkDraws();
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].x, static_cast<float>(bx_ + 2));
    EXPECT_EQ(MessageBoxTimerAktiv, 0) << "held, not yet released";
}

// The hit box is a fixed 109 x 29 from the image's corner, edges included and one pixel
// beyond, whatever the image's size.
TEST_F(MessageBoxTest, HitBoxEdges) {
    const struct {
        int dx, dy;
        bool hit;
    } cases[] = {{-1, -1, true},   {109, 29, true}, {0, 0, true},    {54, 14, true},
                 {110, 10, false}, {10, 30, false}, {-2, 10, false}, {10, -2, false},
                 {110, 30, false}, {-1, 29, true},  {109, -1, true}};
    FadeIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        fake_->Mouse(bx_ + c.dx, by_ + c.dy, false);
        Frame();
        ASSERT_EQ(OkDraws().size(), 1u);
        EXPECT_EQ(OkDraws()[0].r, c.hit ? 190 : 150);
        fake_->Mouse(bx_ + c.dx, by_ + c.dy, true);
        Frame();
        EXPECT_EQ(ButtonAktiv, c.hit ? kOkId : 0);
        Away(true);
        Frame();  // leaving cancels
        Away(false);
        Frame();
        MouseHit(1);
        EXPECT_EQ(MessageBoxTimerAktiv, 0);
    }
}

TEST_F(MessageBoxTest, PressNeedsTheButtonHeldAndLeavesLoosePressesAlone) {
    FadeIn();
    // A click that came and went between frames starts nothing, and its count stays
    // for whoever asks next.
    OverOk(false);
    fake_->AddPresses(1);
    Frame();
    EXPECT_EQ(ButtonAktiv, 0);
    EXPECT_EQ(fake_->soundsPlayed, 0);
    EXPECT_EQ(MouseHit(1), 1);

    // A press made elsewhere and still held presses "OK" when the mouse comes over it.
    Away(true);
    Frame();
    EXPECT_EQ(ButtonAktiv, 0);
    OverOk(true);
    Frame();
    EXPECT_EQ(ButtonAktiv, kOkId);
    EXPECT_EQ(fake_->soundsPlayed, 1);
    EXPECT_EQ(MouseHit(1), 0) << "the press was taken";
}

TEST_F(MessageBoxTest, LeavingCancelsThePressAndTheBoxStays) {
    FadeIn();
    OverOk(true);
    Frame();
    ASSERT_EQ(ButtonAktiv, kOkId);
    Away(true);
    Frame();
    EXPECT_EQ(ButtonAktiv, 0);
    ASSERT_EQ(OkDraws().size(), 1u);
    EXPECT_EQ(OkDraws()[0].r, 150);
    OverOk(true);  // back, still held: no new press
    Frame();
    EXPECT_EQ(ButtonAktiv, 0);
    EXPECT_EQ(OkDraws().size(), 1u);
    OverOk(false);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(MessageBoxTimerAktiv, 0);
    EXPECT_EQ(MessageBoxAnzeigen, 1);
    EXPECT_EQ(fake_->soundsPlayed, 1);
}

TEST_F(MessageBoxTest, ClickDuringFadeInFadesOutFromTheValueReached) {
    for (int i = 0; i < 5; ++i) Frame();
    OverOk(true);
    Frame();
    OverOk(false);
    Frame();
    ASSERT_EQ(MessageBoxTimerAktiv, 2);
    const float reached = MessageBoxAlphaBlendValue;
    EXPECT_LT(reached, 0.6f);
    Frame();
    EXPECT_EQ(MessageBoxAlphaBlendValue, reached - 0.05f);
    // 0.35 and seven steps down leave a little above 0, so it takes eight in all.
    EXPECT_EQ(FramesUntilClosed(), 7);
}

// A second press of "OK" during the fade-out leaves the fade running; held or released,
// the box closes on time and frees the press.
TEST_F(MessageBoxTest, SecondPressDuringFadeOut) {
    for (bool releaseEarly : {false, true}) {
        SCOPED_TRACE(releaseEarly ? "released during the fade" : "held past the end");
        MessageBoxAnzeigen = 1;
        MessageBoxAlphaBlendValue = 0.0f;
        MessageBoxTimerAktiv = 1;
        Away(false);
        FadeIn();
        Click();
        for (int i = 0; i < 3; ++i) Frame();
        OverOk(true);
        Frame();
        EXPECT_EQ(ButtonAktiv, kOkId);
        EXPECT_EQ(MessageBoxTimerAktiv, 2);
        int frames = 4;
        if (releaseEarly) {
            OverOk(false);
            Frame();
            ++frames;
            EXPECT_EQ(MessageBoxTimerAktiv, 2);
            EXPECT_EQ(ButtonAktiv, 0);
        }
        EXPECT_EQ(frames + FramesUntilClosed(), 13);
        EXPECT_EQ(ButtonAktiv, 0);
        EXPECT_EQ(MessageBoxAnzeigen, 0);
        EXPECT_EQ(MessageBoxTimerAktiv, 1);
    }
}

TEST_F(MessageBoxTest, AnotherButtonsPressHidesOkAndEndsWithTheBox) {
    FadeIn();
    Click();
    ButtonAktiv = 5;  // a game-screen button held through the fade-out
    OverOk(true);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(Frame(), 0);
        EXPECT_TRUE(OkDraws().empty());
        EXPECT_EQ(ButtonAktiv, 5);
    }
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(ButtonAktiv, 0);
}

}  // namespace
