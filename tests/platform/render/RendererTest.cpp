#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

class RendererTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        GameObject* camObj = scene->CreateObject("camera");
        camObj->SetTag("MainCamera");
        cam = camObj->AddComponent<Camera>();
        cam->BackgroundColor = Color(0, 0, 0, 1);
    }
    Camera* cam = nullptr;
};

bool IsRed(const uint8_t* p) { return p[0] > 100 && p[1] < 60 && p[2] < 60; }
bool IsBackground(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

TEST_F(RendererTest, PlaneIsSeenFromItsFrontAndCulledFromBehind) {
    GameObject* plane = scene->CreateObject("floor");
    plane->AddComponent<MeshRenderer>(MeshBuilder::Plane(4, 4, Color(1, 0, 0)));
    // From above, looking down: the front of an upward-facing plane.
    cam->transform()->SetPosition({0, 5, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(IsRed(At(Draw(), 90, 160)));
    // From below: its back, which is not drawn.
    cam->transform()->SetPosition({0, -5, 0});
    cam->transform()->SetEulerAngles({-90, 0, 0});
    EXPECT_TRUE(IsBackground(At(Draw(), 90, 160)));
}

TEST_F(RendererTest, ObjectRightOfTheCameraAppearsOnTheRight) {
    // Left-handed world: +X is to the right of a camera looking along +Z.
    GameObject* box = scene->CreateObject("box");
    box->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}, Color(1, 0, 0)));
    box->transform()->SetPosition({1.5f, 0, 6});
    Image img = Draw();
    EXPECT_TRUE(IsRed(At(img, 135, 160)));
    EXPECT_TRUE(IsBackground(At(img, 45, 160)));
}

TEST_F(RendererTest, HiddenAndDisabledRenderersAreNotDrawnAndTintApplies) {
    GameObject* box = scene->CreateObject("box");
    auto* r = box->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}, Color(1, 1, 1)));
    box->transform()->SetPosition({0, 0, 6});
    r->SetColor("_Color", Color(0, 1, 0));
    Image img = Draw();
    const uint8_t* p = At(img, 90, 160);
    EXPECT_GT(p[1], 100);
    EXPECT_LT(p[0], 40);
    r->SetEnabled(false);
    EXPECT_TRUE(IsBackground(At(Draw(), 90, 160)));
    r->SetEnabled(true);
    box->SetActive(false);
    EXPECT_TRUE(IsBackground(At(Draw(), 90, 160)));
}

}  // namespace

namespace {

// The shaders are written for both desktop GL 3.3 core and GL ES 3.0 (phones, browsers): the
// same renderer starts and draws on an ES context.
TEST(RendererEsTest, DrawsOnAnEs3Context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = 64;
    s.height = 64;
    s.hidden = true;
    s.vsync = false;
    s.pauseOnFocusLoss = false;
    s.gles = true;
    Window w;
    if (!w.Open(s)) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << w.Error();
    Renderer r;
    ASSERT_TRUE(r.Init(&w)) << r.Error();
    Screen::Reset();
    Screen::SetResolution(64, 64, false);
    Scene* scene = SceneManager::CreateEmpty();
    GameObject* cam = scene->CreateObject("cam");
    cam->AddComponent<Camera>()->BackgroundColor = Color(0, 0, 0, 1);
    scene->CreateObject("box")
        ->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}, Color(1, 0, 0)))
        ->transform()
        ->SetPosition({0, 0, 4});
    r.DrawFrame();
    Image img = r.ReadFrame();
    EXPECT_TRUE(IsRed(img.Pixel(32, 32)));
    r.Shutdown();
    w.Close();
    App::Shutdown();
    Screen::Reset();
    GlContext::Get().window.MakeCurrent();
}

}  // namespace
