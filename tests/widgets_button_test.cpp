// The rectangle test and the immediate-mode push button, frame by frame against the fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "widgets/ButtonClick.h"
#include "widgets/RectsOverlap.h"

namespace {

// One table row: the first rectangle (x0, y0, w0, h0), the second (x2, y2, w2, h2), the expected
// RectsOverlap result 1 or 0, and a label that is printed when the case fails.
struct OverlapCase {
    const char* what;
    int x0, y0, w0, h0, x2, y2, w2, h2;
    int expected;
};

// The rows pin down inclusive edges. Touching still counts: the 1 x 1 mouse at x 99 ends where the
// button at x 100 starts, and a mouse at x 150 sits on 100 + 50. Only a gap of one pixel or more
// gives 0, as with the mouse at 151 or two rectangles 11 apart.
const OverlapCase kOverlapCases[] = {
    // The mouse as a 1 x 1 rectangle against a 50 x 20 button at (100, 200): the zone
    // reaches one pixel beyond the image on every side.
    {"mouse one left of the image", 99, 210, 1, 1, 100, 200, 50, 20, 1},
    {"mouse two left of the image", 98, 210, 1, 1, 100, 200, 50, 20, 0},
    {"mouse on the right border", 150, 210, 1, 1, 100, 200, 50, 20, 1},
    {"mouse one past the right border", 151, 210, 1, 1, 100, 200, 50, 20, 0},
    {"mouse one above the image", 120, 199, 1, 1, 100, 200, 50, 20, 1},
    {"mouse two above the image", 120, 198, 1, 1, 100, 200, 50, 20, 0},
    {"mouse on the bottom border", 120, 220, 1, 1, 100, 200, 50, 20, 1},
    {"mouse one past the bottom border", 120, 221, 1, 1, 100, 200, 50, 20, 0},
    {"mouse at the outer top-left corner", 99, 199, 1, 1, 100, 200, 50, 20, 1},
    {"mouse at the outer bottom-right corner", 150, 220, 1, 1, 100, 200, 50, 20, 1},
    {"mouse diagonally off the corner", 151, 221, 1, 1, 100, 200, 50, 20, 0},
    // Rectangles in general.
    {"touching only at a corner", 0, 0, 10, 10, 10, 10, 5, 5, 1},
    {"one column apart", 0, 0, 10, 10, 11, 0, 5, 5, 0},
    {"sharing an edge", 0, 0, 10, 10, 0, 10, 10, 10, 1},
    {"one row apart", 0, 0, 10, 10, 0, 11, 10, 10, 0},
    {"second inside the first", 0, 0, 100, 100, 40, 40, 5, 5, 1},
    {"first inside the second", 40, 40, 5, 5, 0, 0, 100, 100, 1},
    {"negative coordinates overlapping", -20, -20, 15, 15, -10, -10, 5, 5, 1},
    {"second to the left", 50, 0, 10, 10, 0, 0, 20, 20, 0},
    {"second above", 0, 50, 10, 10, 0, 0, 20, 20, 0},
};

TEST(RectsOverlapTest, EdgesAreInclusive) {
    for (const OverlapCase& c : kOverlapCases) {
        // Streaming the label makes a failing row name itself, since all rows share this one
        // EXPECT.
        EXPECT_EQ(RectsOverlap(c.x0, c.y0, c.w0, c.h0, c.x2, c.y2, c.w2, c.h2), c.expected)
            << c.what;
    }
}

// One drawing of a button image: where, and in which tint (the red component is enough,
// the two tints are grey).
struct Look {
    int button;  // index into the fixture's buttons
    // Position of the drawn image; the pressed look is shifted by 2 on both axes.
    float x, y;
    // Red component of the draw call: 150 for the normal look, 190 for hover and pressed in these
    // tests.
    int tint;
    bool operator==(const Look& o) const {
        // Exact float comparison: every position in these tests is a small integer converted to
        // float.
        return button == o.button && x == o.x && y == o.y && tint == o.tint;
    }
};

// Lets gtest print a Look when two vectors differ.
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{button " << l.button << " at " << l.x << "," << l.y << " tint " << l.tint << "}";
}

class ButtonTest : public ::testing::Test {
  protected:
    struct Button {
        int x, y, id;
    };

    void SetUp() override {
        // The fixture points at the device StartGameTest returns; it does not own or delete it.
        fake = &StartGameTest();
        iw = ImageWidth(button002_bmp);
        ih = ImageHeight(button002_bmp);
        // The second button sits 60 pixels to the right of the first image's right edge, so the
        // hover zones, which reach one pixel beyond each image, cannot touch.
        buttons = {{100, 200, 1}, {100 + iw + 60, 200, 2}};
    }

    int Poll(int index) {
        const Button& b = buttons[static_cast<size_t>(index)];
        // The first colour triple (190) is the hover tint and the second (150) the normal tint, as
        // Hover and Normal expect. The caption colour is 200 grey, and b.id is the id that
        // ButtonAktiv takes while this button holds the press.
        return ButtonClick(button002_bmp, b.x, b.y, 0, 190, 190, 190, 150, 150, 150, "OK", 0, 0,
                           Schrift3, 200, 200, 200, b.id);
    }

    // Centre of a button's image.
    int Cx(int index) const { return buttons[static_cast<size_t>(index)].x + iw / 2; }
    // Integer division, so for an odd size the centre rounds down.
    int Cy(int index) const { return buttons[static_cast<size_t>(index)].y + ih / 2; }

    // The button images drawn in the last presented frame, in drawing order.
    std::vector<Look> LastLooks() const {
        std::vector<Look> looks;
        // Only frames already presented by Flip are in frames, so callers must Flip before
        // reading.
        for (const DrawCall& d : fake->frames.back()) {
            if (d.kind != DrawCall::Image) continue;
            for (size_t i = 0; i < buttons.size(); ++i) {
                const float bx = static_cast<float>(buttons[i].x);
                const float by = static_cast<float>(buttons[i].y);
                // Accepts an image at a button's corner or 2 pixels down and right of it. This
                // keeps the normal, hover and pressed looks and leaves out the cursor and any
                // image drawn elsewhere.
                if ((d.x == bx || d.x == bx + 2) && (d.y == by || d.y == by + 2))
                    looks.push_back({static_cast<int>(i), d.x, d.y, d.r});
            }
        }
        return looks;
    }

    // Expected looks: normal and hover sit at the corner with tint 150 or 190; pressed is at
    // corner + 2 with tint 190.
    Look Normal(int i) const { return {i, Bx(i), By(i), 150}; }
    Look Hover(int i) const { return {i, Bx(i), By(i), 190}; }
    Look Pressed(int i) const { return {i, Bx(i) + 2, By(i) + 2, 190}; }
    float Bx(int i) const { return static_cast<float>(buttons[static_cast<size_t>(i)].x); }
    float By(int i) const { return static_cast<float>(buttons[static_cast<size_t>(i)].y); }

    FakeDevice* fake = nullptr;
    int iw = 0, ih = 0;
    std::vector<Button> buttons;
};

// Probes one and two pixels beyond each edge and corner with the mouse up. ButtonClick must never
// report a click, and the frame must hold exactly one image of button 0, in hover look only within
// the one-pixel margin.
TEST_F(ButtonTest, HoverZoneReachesOnePixelBeyondTheImage) {
    // With a zero-sized image the probe points would collapse onto each other and prove nothing.
    ASSERT_GT(iw, 0);
    ASSERT_GT(ih, 0);
    struct Case {
        int mx, my;
        bool hovered;
    };
    const int x = buttons[0].x, y = buttons[0].y;
    const Case cases[] = {
        {x - 1, y + ih / 2, true},
        {x - 2, y + ih / 2, false},
        {x + iw, y + ih / 2, true},
        {x + iw + 1, y + ih / 2, false},
        {x + iw / 2, y - 1, true},
        {x + iw / 2, y - 2, false},
        {x + iw / 2, y + ih, true},
        {x + iw / 2, y + ih + 1, false},
        {x - 1, y - 1, true},
        {x + iw, y + ih, true},
        {x + iw + 1, y + ih + 1, false},
    };
    for (const Case& c : cases) {
        fake->Mouse(c.mx, c.my, false);
        EXPECT_EQ(Poll(0), 0);
        // Presents the frame so that LastLooks reads this case's draws and not the previous one's.
        Flip();
        const std::vector<Look> expected = {c.hovered ? Hover(0) : Normal(0)};
        EXPECT_EQ(LastLooks(), expected) << "mouse at " << c.mx << "," << c.my;
    }
}

// A frame of a scripted sequence: where the mouse is, which buttons are polled in which
// order, and what the frame must show and give.
struct Step {
    int mx, my;
    bool down;
    std::vector<int> order;    // buttons polled, in this order
    std::vector<Look> looks;   // button images drawn
    std::vector<int> results;  // ButtonClick results, in polling order
    // Expected value of the global ButtonAktiv after the frame: the id of the button holding the
    // press, 0 when none does.
    int buttonAktiv;           // after the frame
    // Running total on the fake device, so a second click sound in a later frame would raise it.
    int sounds;                // click sounds so far
};

class ButtonSequenceTest : public ButtonTest {
  protected:
    void Run(const std::vector<Step>& steps) {
        for (size_t n = 0; n < steps.size(); ++n) {
            const Step& s = steps[n];
            // The mouse state is set before any poll, so every button polled in the frame sees the
            // same position and button state.
            fake->Mouse(s.mx, s.my, s.down);
            std::vector<int> results;
            for (int index : s.order) results.push_back(Poll(index));
            Flip();
            // Set after Flip but before the checks, so every failure below carries its 1-based
            // frame number.
            SCOPED_TRACE("frame " + std::to_string(n + 1));
            EXPECT_EQ(LastLooks(), s.looks);
            EXPECT_EQ(results, s.results);
            EXPECT_EQ(ButtonAktiv, s.buttonAktiv);
            EXPECT_EQ(fake->soundsPlayed, s.sounds);
        }
    }
};

// One click runs through hover, press (sound, ButtonAktiv 1), hold, and a 3-pixel move while held
// that keeps the press. On release the result is 1 for one frame only, and the sound count stays
// at 1 throughout.
TEST_F(ButtonSequenceTest, PressHoldAndReleaseClickOnce) {
    const int x = Cx(0), y = Cy(0);
    Run({
        {x, y, false, {0}, {Hover(0)}, {0}, 0, 0},
        // The press frame shows both looks, and the click sound plays at the press.
        {x, y, true, {0}, {Hover(0), Pressed(0)}, {0}, 1, 1},
        {x, y, true, {0}, {Pressed(0)}, {0}, 1, 1},
        {x + 3, y, true, {0}, {Pressed(0)}, {0}, 1, 1},
        // Released over the button: the click completes in this frame only.
        {x, y, false, {0}, {Pressed(0)}, {1}, 0, 1},
        {x, y, false, {0}, {Hover(0)}, {0}, 0, 1},
    });
}

TEST_F(ButtonSequenceTest, DraggingOffCancelsAndComingBackDoesNotPressAgain) {
    const int x = Cx(0), y = Cy(0);
    // 30 pixels left of the image, well outside the one-pixel margin.
    const int off = buttons[0].x - 30;
    Run({
        {x, y, true, {0}, {Hover(0), Pressed(0)}, {0}, 1, 1},
        {off, y, true, {0}, {Normal(0)}, {0}, 0, 1},
        {x, y, true, {0}, {Hover(0)}, {0}, 0, 1},
        {x, y, false, {0}, {Hover(0)}, {0}, 0, 1},
    });
}

TEST_F(ButtonSequenceTest, ReleaseOffTheButtonGivesNoClick) {
    const int x = Cx(0), y = Cy(0);
    Run({
        {x, y, true, {0}, {Hover(0), Pressed(0)}, {0}, 1, 1},
        {x, y + 200, false, {0}, {Normal(0)}, {0}, 0, 1},
        {x, y, false, {0}, {Hover(0)}, {0}, 0, 1},
    });
}

// A press held down from (10, 10) stays inert while it moves across empty space. Here x - iw is
// half an image width left of the image, so it is still outside. Once the held press reaches a
// free button, that button takes it.
TEST_F(ButtonSequenceTest, PressCarriedInFromEmptySpacePressesAFreeButton) {
    const int x = Cx(0), y = Cy(0);
    Run({
        {10, 10, true, {0}, {Normal(0)}, {0}, 0, 0},
        {x - iw, y, true, {0}, {Normal(0)}, {0}, 0, 0},
        {x, y, true, {0}, {Hover(0), Pressed(0)}, {0}, 1, 1},
        {x, y, false, {0}, {Pressed(0)}, {1}, 0, 1},
    });
}

// A press and release made away from the button must not turn into a click when the mouse later
// arrives over it.
TEST_F(ButtonSequenceTest, ClickFinishedElsewhereIsDroppedOnArrival) {
    const int x = Cx(0), y = Cy(0);
    Run({
        {10, 10, true, {0}, {Normal(0)}, {0}, 0, 0},
        {10, 10, false, {0}, {Normal(0)}, {0}, 0, 0},
        // The count of that press is read and cleared here, with the button up.
        {x, y, false, {0}, {Hover(0)}, {0}, 0, 0},
        {x, y, true, {0}, {Hover(0), Pressed(0)}, {0}, 1, 1},
    });
    // Nothing is left of the earlier press for later readers of the count.
    EXPECT_EQ(MouseHit(1), 0);
}

// A press and release counted between two frames, with the button up when the frame is polled,
// must not start a press or play a sound. Even so, the hovered free button reads and clears that
// count.
TEST_F(ButtonSequenceTest, ClickBetweenTwoFramesStartsNothing) {
    const int x = Cx(0), y = Cy(0);
    fake->Mouse(x, y, false);
    fake->AddPresses(1);
    EXPECT_EQ(Poll(0), 0);
    Flip();
    EXPECT_EQ(ButtonAktiv, 0);
    EXPECT_EQ(fake->soundsPlayed, 0);
    EXPECT_EQ(MouseHit(1), 0) << "the hovered free button used the count up";
}

// Button 1 (B) is polled before button 0 (A) while A holds the press. B cannot take the press
// while A holds it, and after A frees it the same held press does not press B.
TEST_F(ButtonSequenceTest, HoveredButtonWaitsWhileAnotherHoldsThePress) {
    const int ax = Cx(0), bx = Cx(1), y = Cy(0);
    Run({
        {ax, y, true, {1, 0}, {Normal(1), Hover(0), Pressed(0)}, {0, 0}, 1, 1},
        // B is polled before A: it finds A holding the press and draws nothing; A then
        // finds the mouse gone and frees the press.
        {bx, y, true, {1, 0}, {Normal(0)}, {0, 0}, 0, 1},
        // Free now, but the press was used up: B only shows its hover look.
        {bx, y, true, {1, 0}, {Hover(1), Normal(0)}, {0, 0}, 0, 1},
        {bx, y, false, {1, 0}, {Hover(1), Normal(0)}, {0, 0}, 0, 1},
    });
}

// With A polled first, A frees the press in the same frame, and B then sees a free press but still
// shows only its hover look.
TEST_F(ButtonSequenceTest, ButtonPolledAfterTheHolderSeesTheFreedPressButIsNotPressed) {
    const int ax = Cx(0), bx = Cx(1), y = Cy(0);
    Run({
        {ax, y, true, {0, 1}, {Hover(0), Pressed(0), Normal(1)}, {0, 0}, 1, 1},
        {bx, y, true, {0, 1}, {Normal(0), Hover(1)}, {0, 0}, 0, 1},
        {bx, y, false, {0, 1}, {Normal(0), Hover(1)}, {0, 0}, 0, 1},
    });
}

TEST_F(ButtonTest, CaptionIsCentredInItsColourAndStaysSelected) {
    const int x = buttons[0].x, y = buttons[0].y;
    const std::string caption = "Spiel Starten";
    SetImageFont(Schrift22);
    // Caption size is measured in the button's font, and then Schrift3 is restored, so any later
    // match with tw must come from ButtonClick leaving Schrift22 selected.
    const int tw = TextWidth(caption);
    const int th = TextHeight(caption);
    SetImageFont(Schrift3);

    fake->Mouse(x + iw / 2, y + ih / 2, true);
    ButtonClick(button002_bmp, x, y, 0, 190, 190, 190, 150, 150, 150, caption, 0, 0, Schrift22, 10,
                20, 30, 6);
    // What the button leaves: its caption colour and font.
    DrawImage(maus_bmp, 0, 0, 0);
    const int widthAfter = TextWidth(caption);
    Flip();

    const auto& draws = fake->frames.back();
    std::vector<DrawCall> texts;
    for (const DrawCall& d : draws)
        if (d.kind == DrawCall::Text) texts.push_back(d);
    ASSERT_EQ(texts.size(), 2u) << "hover look and pressed look";
    for (int n = 0; n < 2; ++n) {
        const DrawCall& t = texts[static_cast<size_t>(n)];
        const float d = n == 0 ? 0.0f : 2.0f;
        EXPECT_EQ(t.text, caption);
        EXPECT_EQ(t.object, Schrift22.get());
        // Centred with integer halves, e.g. iw 100 and tw 40 give x + 50 - 20 = x + 30; the
        // pressed look adds 2.
        EXPECT_EQ(t.x, static_cast<float>(x + iw / 2 - tw / 2) + d);
        EXPECT_EQ(t.y, static_cast<float>(y + ih / 2 - th / 2) + d);
        EXPECT_EQ(t.r, 10);
        EXPECT_EQ(t.g, 20);
        EXPECT_EQ(t.b, 30);
    }
    const DrawCall& cursor = draws.back();
    EXPECT_EQ(cursor.r, 10);
    EXPECT_EQ(cursor.g, 20);
    EXPECT_EQ(cursor.b, 30);
    // TextWidth here runs with whatever font ButtonClick left selected.
    EXPECT_EQ(widthAfter, tw);
}

TEST_F(ButtonTest, CaptionOffsetParametersAreIgnored) {
    const int x = buttons[0].x, y = buttons[0].y;
    // Draws one hover frame with the mouse just inside the corner, using the given caption
    // offsets, and returns that frame's draw calls.
    auto frameWith = [&](int t1x, int t1y) {
        fake->Mouse(x + 1, y + 1, false);
        ButtonClick(button002_bmp, x, y, 0, 190, 190, 190, 150, 150, 150, "<<", t1x, t1y, Schrift2,
                    200, 200, 200, 1);
        Flip();
        return fake->frames.back();
    };
    const auto plain = frameWith(0, 0);
    const auto shifted = frameWith(75, -40);
    // Same number of draws and the same position for each, so the offsets (75, -40) changed
    // nothing on screen.
    ASSERT_EQ(plain.size(), shifted.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].x, shifted[i].x);
        EXPECT_EQ(plain[i].y, shifted[i].y);
    }
}

TEST_F(ButtonTest, ButtonDrawsWithTheCallersAlpha) {
    // Set before the poll; every draw call in the frame, caption included, must carry it.
    SetAlpha(0.7f);
    fake->Mouse(0, 0, false);
    Poll(0);
    Flip();
    ASSERT_FALSE(fake->frames.back().empty());
    for (const DrawCall& d : fake->frames.back()) EXPECT_FLOAT_EQ(d.alpha, 0.7f);
}

}  // namespace
