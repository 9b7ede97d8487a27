#include <gtest/gtest.h>

#include "platform/window/Screen.h"

namespace {

struct LetterboxCase {
    int windowW, windowH, contentW, contentH;
    PixelRect expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheContentCentredWithItsAspect) {
    const LetterboxCase& c = GetParam();
    EXPECT_EQ(Letterbox(c.windowW, c.windowH, c.contentW, c.contentH), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterboxTest,
                         ::testing::Values(
                             // Exactly the portrait aspect: no bars.
                             LetterboxCase{405, 720, 720, 1280, {0, 0, 405, 720}},
                             // A landscape window: bars left and right.
                             LetterboxCase{1280, 720, 720, 1280, {437, 0, 405, 720}},
                             // Taller than the content: bars at the top and bottom.
                             LetterboxCase{720, 1600, 720, 1280, {0, 160, 720, 1280}},
                             // A size that does not divide evenly rounds to the nearest pixel.
                             LetterboxCase{1000, 1000, 591, 1280, {269, 0, 462, 1000}},
                             // Nothing to draw into or nothing to draw.
                             LetterboxCase{0, 720, 720, 1280, {}}, LetterboxCase{405, 720, 0, 1280, {}}));

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, SizeIsTheWindowUntilAResolutionIsSet) {
    Screen::SetWindowSize(500, 900);
    EXPECT_EQ(Screen::Width(), 500);
    EXPECT_FALSE(Screen::SetResolution(0, 1280, true));
    EXPECT_EQ(Screen::Width(), 500);
    EXPECT_TRUE(Screen::SetResolution(720, 1280, true));
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_TRUE(Screen::FullScreen());
}

TEST_F(ScreenTest, WindowPointsMapIntoTheFrameWithYUp) {
    // A landscape window showing a portrait frame, on a display with two pixels per point.
    Screen::SetWindowSize(2560, 1440, 1280, 720);
    Screen::SetResolution(720, 1280, false);
    PixelRect v = Screen::Viewport();
    ASSERT_EQ(v, (PixelRect{875, 0, 810, 1440}));
    // The frame's top left corner (in points) is the screen's (0, height).
    Vector2 topLeft = Screen::WindowToScreen({875.0f / 2, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1280, 1e-3f);
    Vector2 centre = Screen::WindowToScreen({640, 360});
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    // A point in the left bar falls outside the screen.
    EXPECT_LT(Screen::WindowToScreen({100, 360}).x, 0);
    // And back: screen points to the window's points (where the page lays a control over one).
    for (Vector2 p : {Vector2(0, 1280), Vector2(360, 640), Vector2(719, 3)}) {
        Vector2 back = Screen::WindowToScreen(Screen::ScreenToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    Vector2 corner = Screen::ScreenToWindow({0, 1280});
    EXPECT_NEAR(corner.x, 875.0f / 2, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
}

}  // namespace

// The safe-area insets come in the window's points and reach the game in screen pixels, as far as
// they reach into the frame: the bars of a letterboxed frame take what lies over them.
TEST_F(ScreenTest, SafeInsetsReachTheScreenAsFarAsTheyCoverTheFrame) {
    struct Case {
        int w, h, pw, ph;
        ScreenInsets points, expected;
    };
    const Case cases[] = {
        // A portrait phone of two pixels per point, a 720 x 1280 frame over 810 x 1440 pixels.
        {810, 1440, 405, 720, {45, 0, 36, 0}, {80, 0, 64, 0}},
        // Sideways: the notch's 45 points lie in the bar left of the frame, the home bar's 21 over it.
        {2560, 1440, 1280, 720, {0, 45, 21, 45}, {0, 0, 37.333f, 0}},
        // Negative insets count as none.
        {810, 1440, 405, 720, {-5, -5, -5, -5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Screen::SetWindowSize(c.w, c.h, c.pw, c.ph);
        Screen::SetResolution(720, 1280, false);
        Screen::SetSafeInsets(c.points.top, c.points.right, c.points.bottom, c.points.left);
        ScreenInsets in = Screen::SafeInsets();
        EXPECT_NEAR(in.top, c.expected.top, 1e-3f) << c.w;
        EXPECT_NEAR(in.right, c.expected.right, 1e-3f) << c.w;
        EXPECT_NEAR(in.bottom, c.expected.bottom, 1e-3f) << c.w;
        EXPECT_NEAR(in.left, c.expected.left, 1e-3f) << c.w;
    }
}
