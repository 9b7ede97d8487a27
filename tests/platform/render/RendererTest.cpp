#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScale.h"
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

// The window's own pixels (top row first), as the last presented frame left them.
Image ReadWindow() {
    Image img(Screen::WindowWidth(), Screen::WindowHeight());
    std::vector<uint8_t> rows(img.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) {
        std::copy_n(&rows[static_cast<size_t>(img.height - 1 - y) * stride], stride, &img.rgba[y * stride]);
    }
    return img;
}

// A portrait frame in a window of another shape (a landscape tablet, a desktop browser): drawn in
// its place at the size it takes there, sharp, with black bars; the game's own size (here half of
// it) is only the shape and the UI's units. The reference is the same view drawn at that size.
TEST_F(RendererTest, FrameIsDrawnInItsPlaceAtItsOwnSizeBetweenBlackBars) {
    cam->BackgroundColor = Color(0, 0, 1, 1);
    GameObject* box = scene->CreateObject("box");
    box->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}, Color(1, 0, 0)));
    box->transform()->SetPosition({0.3f, 0.2f, 6});
    box->transform()->SetEulerAngles({20, 30, 0});
    // 90 x 320 of the 180 x 320 window: 45 pixel bars at either side.
    Screen::SetResolution(90, 320, false);
    Image reference = Draw();
    Screen::SetResolution(45, 160, false);
    renderer->Render();
    EXPECT_EQ(renderer->DrawnWidth(), 90);
    EXPECT_EQ(renderer->DrawnHeight(), 320);
    Image window = ReadWindow();
    for (int y = 0; y < 320; y += 7) {
        EXPECT_TRUE(IsBackground(window.Pixel(3, y)) && IsBackground(window.Pixel(44, y)) &&
                    IsBackground(window.Pixel(135, y)) && IsBackground(window.Pixel(176, y)))
            << "bar pixels in row " << y;
    }
    int differing = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 90; ++x) {
            const uint8_t* a = window.Pixel(45 + x, y);
            const uint8_t* b = reference.Pixel(x, y);
            for (int c = 0; c < 3; ++c) differing += std::abs(a[c] - b[c]) > 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(IsRed(window.Pixel(45 + 45 + 5, 150)));
}

// Dynamic resolution: frames that keep running late (here slept through) make the renderer draw
// the frame smaller and scale it up into the same place; the picture stays where it was.
TEST_F(RendererTest, LateFramesDrawTheFrameSmallerInTheSamePlace) {
    cam->BackgroundColor = Color(0, 0, 1, 1);
    GameObject* box = scene->CreateObject("box");
    box->AddComponent<MeshRenderer>(MeshBuilder::Box({1.5f, 1.5f, 1.5f}, Color(1, 0, 0)));
    box->transform()->SetPosition({0, 0, 6});
    Screen::SetResolution(90, 320, false);
    renderer->SetDynamicResolution(true);
    for (size_t i = 0; i <= RenderScale::Window && renderer->Scale().Step() == 0; ++i) {
        renderer->BeginFrame();
        renderer->Render();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    renderer->BeginFrame();
    renderer->Render();
    renderer->SetDynamicResolution(false);
    ASSERT_EQ(renderer->Scale().Step(), 0u);  // switched off: back to full size
    EXPECT_EQ(renderer->DrawnWidth(), 77);    // 90 x 0.85
    EXPECT_EQ(renderer->DrawnHeight(), 272);
    Image window = ReadWindow();
    EXPECT_TRUE(IsBackground(window.Pixel(20, 160)) && IsBackground(window.Pixel(160, 160)));
    EXPECT_TRUE(IsRed(window.Pixel(90, 160)));
    const uint8_t* sky = window.Pixel(90, 20);
    EXPECT_TRUE(sky[2] > 200 && sky[0] < 30) << "the background fills the place up to its top";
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
