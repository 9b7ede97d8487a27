// Golden pictures of the real game scene with the autoplay thumb at the controls: the lobby, a
// match in full swing, the finale and the result page, at fixed game times of one seeded run.
// The frames are drawn at the game's render size and compared at a quarter of it.
#include <gtest/gtest.h>

#include <memory>

#include "GoldenImage.h"
#include "platform/input/Input.h"
#include "platform/render/GlFixture.h"
#include "platform/scene/Scene.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"

namespace {

// A quarter of the size: each output pixel the average of a 4 x 4 block.
Image Quarter(const Image& src) {
    Image out(src.width / 4, src.height / 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) sum += src.Pixel(x * 4 + dx, y * 4 + dy)[c];
                }
                out.Pixel(x, y)[c] = static_cast<uint8_t>((sum + 8) / 16);
            }
        }
    }
    return out;
}

class GameGoldenTest : public GlFixture {
protected:
    void TearDown() override {
        if (thumb) App::Get().RemoveService(thumb.get());
        thumb.reset();
        GlFixture::TearDown();
        Input::Reset();
    }
    std::unique_ptr<AutoplayThumb> thumb;
};

TEST_F(GameGoldenTest, LobbyMatchFinaleAndResult) {
    Random::InitState(3);
    Screen::Reset();
    Screen::SetWindowSize(405, 720);
    SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    ASSERT_TRUE(r.data) << r.error;
    thumb = std::make_unique<AutoplayThumb>();
    App::Get().AddService(thumb.get());
    GameSceneBuilder::Register(std::make_shared<const SceneData>(std::move(*r.data)));
    ASSERT_TRUE(SceneManager::LoadScene(GameSceneBuilder::BuildIndex));

    struct Shot {
        const char* name;
        float seconds;
    };
    const Shot shots[] = {{"game_lobby", 0.5f}, {"game_match", 30.0f}, {"game_finale", 76.0f}, {"game_result", 82.5f}};
    for (const Shot& s : shots) {
        while (Time::Elapsed() + 1e-4f < s.seconds) Step();
        Image frame = Draw();
        ASSERT_GT(frame.width, 0);
        GoldenResult g = CompareGolden(Quarter(frame), s.name, 10, 0.01);
        EXPECT_TRUE(g.ok) << s.name << ": " << g.message;
    }
}

}  // namespace
