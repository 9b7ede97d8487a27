// A page kept inside the safe area moves its corner controls clear of a notch and a home bar.
#include <gtest/gtest.h>

#include "platform/ui/SafeArea.h"
#include "platform/ui/UiFixture.h"

namespace {

class UiSafeAreaTest : public UiFixture {};

TEST_F(UiSafeAreaTest, ThePageShrinksToTheSafeAreaAndBackWhenTheInsetsGo) {
    // A 405 x 720 point phone at two pixels a point, the game's 720 x 1280 frame over it.
    Screen::SetWindowSize(810, 1440, 405, 720);
    GameObject* canvas = MakeCanvas();
    GameObject* page = scene->CreateObject("Page", canvas->transform());
    page->AddComponent<RectTransform>()->Stretch();
    page->AddComponent<UiSafeArea>();
    GameObject* corner = scene->CreateObject("Corner", page->transform());
    auto* rect = corner->AddComponent<RectTransform>();
    rect->Place(Vector2(1, 1), Vector2(-24, -24), Vector2(96), Vector2(1, 1));
    Step();
    EXPECT_NEAR(rect->ScreenRect().max.x, 696, 1e-2f);
    EXPECT_NEAR(rect->ScreenRect().max.y, 1256, 1e-2f);

    Screen::SetSafeInsets(45, 20, 34, 0);  // points: 80 and 35.6 screen pixels at the top and right
    Step();
    EXPECT_NEAR(rect->ScreenRect().max.x, 720 - 35.556f - 24, 1e-2f);
    EXPECT_NEAR(rect->ScreenRect().max.y, 1280 - 80 - 24, 1e-2f);

    Screen::SetSafeInsets(0, 0, 0, 0);
    Step();
    EXPECT_NEAR(rect->ScreenRect().max.x, 696, 1e-2f);
    EXPECT_NEAR(rect->ScreenRect().max.y, 1256, 1e-2f);
}

}  // namespace
