// The screens drawn by the real renderer off-screen: the lobby's button face and its texts land
// where the layout puts them.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"

namespace {

class ScreensRenderTest : public GlFixture {
protected:
    // Screen pixels (origin bottom left) to the read-back image (top row first).
    const uint8_t* Pixel(const Image& img, Vector2 screen) {
        int x = static_cast<int>(screen.x);
        int y = img.height - 1 - static_cast<int>(screen.y);
        return img.Pixel(x, y);
    }
    int BrightPixels(const Image& img, const UiRect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
                const uint8_t* p = Pixel(img, Vector2(x, y));
                n += p[0] > 220 && p[1] > 220 && p[2] > 220 ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(ScreensRenderTest, TheLobbyShowsItsStartButtonAndTitle) {
    Screen::SetResolution(360, 640, false);
    auto* data = scene->CreateObject("DataManager")->AddComponent<DataManager>();
    data->Init();
    GameUi ui = GameUiFactory::Build(*scene);
    ui.manager->Init(data, 0);
    Step();
    Image frame = Draw();
    ASSERT_EQ(frame.width, 360);

    UiRect button = ui.manager->StartButton()->GetComponent<RectTransform>()->ScreenRect();
    // Near the left end of the face, clear of the icon: the button's green.
    const uint8_t* face = Pixel(frame, Vector2(button.min.x + 8, button.Center().y));
    EXPECT_GT(face[1], face[0] + 60);
    EXPECT_GT(face[1], face[2] + 60);
    // The label's white glyphs on the right half of the face.
    UiRect label{Vector2(button.Center().x, button.min.y), button.max};
    EXPECT_GT(BrightPixels(frame, label), 40);
    // Outside the button, below it: no green.
    const uint8_t* below = Pixel(frame, Vector2(button.Center().x, button.min.y - 20));
    EXPECT_LT(below[1], below[0] + 60);
}

}  // namespace
