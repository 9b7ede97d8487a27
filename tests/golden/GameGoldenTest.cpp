// Golden pictures of the real game scene with the autoplay thumb at the controls: the lobby, a
// match in full swing, the finale and the result page, at fixed game times of one seeded run.
// The frames are drawn at the game's render size and compared at a quarter of it.
#include <gtest/gtest.h>

#include <memory>

#include "GoldenImage.h"
#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/GlFixture.h"
#include "platform/scene/Scene.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"

namespace {

class GameGoldenTest : public GlFixture {
protected:
    void TearDown() override {
        if (thumb) App::Get().RemoveService(thumb.get());
        thumb.reset();
        GlFixture::TearDown();
        Input::Reset();
    }
    // In the middle of play; missiles falling; the result page fading in (it is shown after a
    // second and the thumb taps its continue button as soon as it can).
    static constexpr float MatchSeconds = 20.0f;
    static constexpr float FinaleSeconds = 13.0f;
    static constexpr float ResultSeconds = 1.3f;

public:
    void OnStart() { started = Time::Elapsed(); }
    void OnEnd() { ended = Time::Elapsed(); }
    void OnResult(bool, Vector3) { result = Time::Elapsed(); }

protected:
    std::unique_ptr<AutoplayThumb> thumb;
    float started = -1, ended = -1, result = -1;
};

// The moments are taken from the match flow's own events, so that a change in how long a
// phase lasts elsewhere in the game moves the picture with it.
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
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    Subscription listening =
        game->GameStartEvent.Subscribe(static_cast<GameGoldenTest*>(this), &GameGoldenTest::OnStart);
    Subscription listening2 = game->GameEndEvent.Subscribe(static_cast<GameGoldenTest*>(this), &GameGoldenTest::OnEnd);
    CharacterManager* roster = CharacterManager::Instance();
    ASSERT_NE(roster, nullptr);
    Subscription listening3 =
        roster->ResultEvent.Subscribe(static_cast<GameGoldenTest*>(this), &GameGoldenTest::OnResult);

    struct Shot {
        const char* name;
        const float* since;  // the event's time, negative until it happens
        float after;         // seconds after it
    };
    const float loaded = 0.0f;
    const Shot shots[] = {{"game_lobby", &loaded, 0.5f},
                          {"game_match", &started, MatchSeconds},
                          {"game_finale", &ended, FinaleSeconds},
                          {"game_result", &result, ResultSeconds}};
    for (const Shot& s : shots) {
        bool reached = false;
        for (int i = 0; i < 200 * 60 && !reached; ++i) {
            reached = *s.since >= 0 && Time::Elapsed() + 1e-4f >= *s.since + s.after;
            if (!reached) Step();
        }
        ASSERT_TRUE(reached) << s.name << ": its moment never came";
        GoldenResult g = CompareGolden(Quarter(Draw()), s.name, 10, 0.01);
        EXPECT_TRUE(g.ok) << s.name << ": " << g.message;
    }
    listening.End();
    listening2.End();
    listening3.End();
}

}  // namespace
