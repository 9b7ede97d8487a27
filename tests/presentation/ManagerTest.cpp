/*
 * Checks how the manager fits the window to a 720 by 1280 portrait reference and how it finds the
 * UI element under a point. The fit is tested first as a pure calculation, then through a created
 * component, which applies it to the screen and derives its edge and corner positions from it.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"
#include "presentation/Manager.h"

namespace {

struct FitCase {
    float w, h;
    int renderW, renderH;
    float screenRate, standardRate;
};

class ManagerFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ManagerFitTest, FitsOneSideToThePortraitReference) {
    const FitCase& c = GetParam();
    Manager::Fit f = Manager::FitResolution(c.w, c.h);
    EXPECT_EQ(f.renderWidth, c.renderW);
    EXPECT_EQ(f.renderHeight, c.renderH);
    EXPECT_NEAR(f.screenRate, c.screenRate, 1e-4);
    EXPECT_NEAR(f.standardRate, c.standardRate, 1e-4);
}

// For 1080 by 2340 the height is fitted: 2340 / 1280 = 1.828125 is the standard rate, and 1080
// divided by it is 590.77, rounded to 591. For 1536 by 2048 the width is fitted: 1536 / 720 =
// 2.1333, and 2048 divided by it is 960. Landscape keeps the full reference size.
INSTANTIATE_TEST_SUITE_P(Screens, ManagerFitTest,
                         ::testing::Values(FitCase{1080, 1920, 720, 1280, 1.0f, 1.5f},            // exactly 9:16
                                           FitCase{1080, 2340, 591, 1280, 0.820513f, 1.828125f},  // taller
                                           FitCase{1536, 2048, 720, 960, 0.75f, 2.133333f},       // wider
                                           FitCase{405, 720, 720, 1280, 1.0f, 0.5625f},           // the desktop window
                                           FitCase{1920, 1080, 720, 1280, 1.0f, 0.84375f}));      // landscape

class ManagerTest : public UiFixture {};

TEST_F(ManagerTest, AtCreationSetsTheResolutionTheFrameRateAndTheMetrics) {
    Screen::Reset();
    // The window size has to be set before the component is added, because adding it is what
    // computes the fit.
    Screen::SetWindowSize(1080, 2340);
    Manager* m = scene->CreateObject("Manager")->AddComponent<Manager>();
    EXPECT_EQ(Screen::Width(), 591);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    // The manager keeps the unrounded width, while the screen gets the whole number 591. The
    // corners lie around a centre at zero, so they use half of each size.
    EXPECT_NEAR(m->screenWidth, 590.7692f, 1e-3);
    EXPECT_FLOAT_EQ(m->screenHalfHeight, 640);
    EXPECT_EQ(m->rightTop, Vector3(m->screenHalfWidth, 640, 0));
    EXPECT_EQ(m->leftBottom, Vector3(-m->screenHalfWidth, -640, 0));
    EXPECT_EQ(m->bottom, Vector3(0, -640, 0));
    // It survives the next scene load.
    EXPECT_NE(m->gameObject()->scene(), scene);
}

TEST_F(ManagerTest, PointerOverUiTellsTheTopMostElementOrNothing) {
    Manager* m = scene->CreateObject("Manager")->AddComponent<Manager>();
    // Set after the manager exists, because its creation sets a resolution of its own and would
    // replace this one.
    Screen::SetResolution(720, 1280, false);
    EXPECT_FALSE(m->IsPointerOverUIObject(Vector2(100, 100)));
    EXPECT_EQ(m->GetPointerOverUIObject(Vector2(100, 100)), nullptr);

    GameObject* canvas = MakeCanvas();
    GameObject* img = MakeImage(canvas, "Img", Vector2(100, 100), Vector2(50));
    EXPECT_TRUE(m->IsPointerOverUIObject(Vector2(100, 100)));
    EXPECT_EQ(m->GetPointerOverUIObject(Vector2(110, 90)), img);
    // The overloads without an argument use the current pointer position, so the thumb has to move
    // there and a step has to pass first.
    thumb->MoveTo(Vector2(100, 100));
    Step();
    EXPECT_TRUE(m->IsPointerOverUIObject());
    EXPECT_EQ(m->GetPointerOverUIObject(), img);
}

}  // namespace
