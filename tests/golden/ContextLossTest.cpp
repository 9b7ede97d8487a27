// A lost GL context and its restore (a phone's browser drops the context when the page goes to
// the background): every GL object is built again, through the start's own path, from what the
// renderer and the scene keep on the CPU side, and the lobby (lit meshes, skinned characters,
// labels, the UI with its font and sprite atlases) comes back exactly as it was.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/render/GlFixture.h"
#include "platform/scene/Scene.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"

namespace {

class ContextLossTest : public GlFixture {
protected:
    void TearDown() override {
        // Whatever happened in the test, the shared renderer leaves it working.
        if (renderer) renderer->RestoreContext();
        GlFixture::TearDown();
    }
};

TEST_F(ContextLossTest, RestoredContextDrawsTheLobbyAsBefore) {
    Random::InitState(3);
    Screen::Reset();
    Screen::SetWindowSize(405, 720);
    SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    ASSERT_TRUE(r.data) << r.error;
    GameSceneBuilder::Register(std::make_shared<const SceneData>(std::move(*r.data)));
    ASSERT_TRUE(SceneManager::LoadScene(GameSceneBuilder::BuildIndex));
    StepSeconds(0.5f);
    Image before = Draw();
    // The lobby's title, name field and start button over the arena.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < before.rgba.size(); i += 4 * 97) {
        colours.insert(before.rgba[i] | before.rgba[i + 1] << 8 | before.rgba[i + 2] << 16);
    }
    ASSERT_GT(colours.size(), 50u);

    renderer->LoseContext();
    EXPECT_TRUE(renderer->ContextLost());
    // Lost, the frame loop goes on and nothing is drawn or read.
    renderer->Render();
    renderer->DrawFrame();
    EXPECT_TRUE(renderer->ReadFrame().rgba.empty());

    ASSERT_TRUE(renderer->RestoreContext()) << renderer->Error();
    EXPECT_FALSE(renderer->ContextLost());
    Image after = Draw();
    ASSERT_EQ(after.width, before.width);
    EXPECT_TRUE(after.rgba == before.rgba) << "the restored frame differs from the one before the loss";
}

}  // namespace
