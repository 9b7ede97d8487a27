/*
 * Checks the camera's conversions between world, view, clip and screen space, and which camera
 * counts as the main one, on a 720 by 1280 screen. The fixture places one untagged camera so that
 * it looks straight at the origin, and the expected numbers follow from that pose. Screen is
 * global state, so it is reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/window/Screen.h"
#include "support/EngineFixture.h"

namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Reset();
        Screen::SetResolution(720, 1280, false);
        GameObject* obj = scene->CreateObject("cam");
        cam = obj->AddComponent<Camera>();
        // The game's follow framing: Euler (60, 0, 0), 10 units back from the origin.
        Quaternion q = Math::Euler({60, 0, 0});
        obj->transform()->SetRotation(q);
        obj->transform()->SetPosition(-(q * Math::Forward) * 10.0f);
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, FollowFramingSitsAboveAndBehindAndCentresItsTarget) {
    Vector3 p = cam->transform()->Position();
    // Tilted by 60 degrees, forward is (0, -0.866, 0.5); ten units against it from the origin
    // gives (0, 8.66, -5).
    EXPECT_NEAR(p.y, 8.66f, 1e-3f);
    EXPECT_NEAR(p.z, -5.0f, 1e-3f);
    Vector3 s = cam->WorldToScreenPoint(Vector3(0));
    // The origin lies on the view axis, so it lands at 720 / 2 and 1280 / 2, with z holding its
    // distance along that axis.
    EXPECT_NEAR(s.x, 360.0f, 1e-2f);
    EXPECT_NEAR(s.y, 640.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
}

// A shake moves only the drawn view: the transform, the view and every conversion stay exact.
TEST_F(CameraTest, RenderOffsetMovesOnlyTheDrawnView) {
    Vector3 position = cam->transform()->Position();
    Matrix4 view = cam->ViewMatrix();
    Vector3 screen = cam->WorldToScreenPoint(Vector3(1, 0, 2));
    cam->RenderOffset = Vector3(0.1f, -0.05f, 0);
    EXPECT_EQ(cam->transform()->Position(), position);
    EXPECT_EQ(cam->ViewMatrix(), view);
    EXPECT_EQ(cam->WorldToScreenPoint(Vector3(1, 0, 2)), screen);
    // The drawn eye is the position plus the offset in world axes, so that point maps to the
    // view's origin. An offset taken along the tilted camera's own axes would miss it.
    Vector4 moved = cam->RenderViewMatrix() * Vector4(position + cam->RenderOffset, 1);
    EXPECT_NEAR(glm::length(Vector3(moved)), 0.0f, 1e-4f);
    EXPECT_NE(cam->RenderViewMatrix(), view);
}

TEST_F(CameraTest, ScreenAxesFollowTheWorld) {
    // +X is to the right on screen, farther along +Z is higher up (origin bottom left).
    Vector3 c = cam->WorldToScreenPoint(Vector3(0));
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, c.x);
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 1}).y, c.y);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, c.y);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    for (Vector3 w : {Vector3(2, 0, 3), Vector3(-4, 1, -1), Vector3(0.5f, 2, 6)}) {
        Vector3 s = cam->WorldToScreenPoint(w);
        // The z of the screen point carries the depth; x and y alone would fix only a ray.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, w), 0.0f, 1e-3f) << w.x << "," << w.y << "," << w.z;
    }
}

TEST_F(CameraTest, ClipDepthRunsFromNearToFarPlane) {
    Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    Vector3 eye = cam->transform()->Position();
    Vector3 fwd = cam->transform()->Forward();
    Vector4 nearClip = vp * Vector4(eye + fwd * cam->NearClip, 1);
    Vector4 farClip = vp * Vector4(eye + fwd * cam->FarClip, 1);
    // After the divide by w, depth follows the OpenGL convention of -1 at the near plane and 1 at
    // the far one.
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
    // Behind the camera is outside the view (w negative).
    EXPECT_LT((vp * Vector4(eye - fwd, 1)).w, 0.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    GameObject* other = scene->CreateObject("other");
    Camera* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // An inactive object rules out its camera despite the tag, so the untagged one serves again
    // until it is disabled too.
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
