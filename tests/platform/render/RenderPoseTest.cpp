// Drawing between physics steps: on a display faster than the simulation everything moves
// every frame, one step behind, and is drawn exactly as simulated under a fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPose.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kSpeed = 6.0f;  // units per second along x

// Moves an object at constant speed in the physics steps, as the character mover does.
struct Mover : AppService {
    ServiceSlot Slot() const override { return ServiceSlot::Physics; }
    void StepPhysics(float dt) override {
        if (!target) return;
        target->SetPosition(target->Position() + Vector3(kSpeed * dt, 0, 0));
        simulated.push_back(target->Position().x);
    }
    Transform* target = nullptr;
    std::vector<float> simulated;  // x after every step
};

class RenderPoseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetFixedStep(0);
        Time::SetSteppedClock(kStep, 5);
        RenderPose::Reset();
        GameObject* obj = scene->CreateObject("runner");
        renderer = obj->AddComponent<MeshRenderer>();
        mover.target = obj->transform();
        App::Get().AddService(&mover);
    }
    void TearDown() override {
        App::Get().RemoveService(&mover);
        Time::SetSteppedClock(0, 0);
        RenderPose::Reset();
        EngineFixture::TearDown();
    }
    // One frame of `real` seconds; where the object is drawn.
    Vector3 Frame(float real) {
        App::Get().Frame(real);
        RenderPose::BeginFrame();
        return Vector3(RenderPose::Drawn(renderer->DrawnPose(), *renderer->transform())[3]);
    }
    MeshRenderer* renderer = nullptr;
    Mover mover;
};

TEST_F(RenderPoseTest, ConstantSpeedIsDrawnAdvancingEveryFrameBetweenTheLastTwoStates) {
    for (float fps : {144.0f, 30.0f, 75.0f}) {
        SCOPED_TRACE(fps);
        SetUp();
        for (int i = 0; i < 10; ++i) Frame(1.0f / fps);
        float last = Frame(1.0f / fps).x;
        int frames = 0;
        for (; frames < static_cast<int>(fps) * 2; ++frames) {
            float x = Frame(1.0f / fps).x;
            // No repeated frames and no catch-up jumps: the same distance every frame.
            EXPECT_NEAR(x - last, kSpeed / fps, 1e-3f) << "frame " << frames;
            // Behind the newest state by less than a step's travel: between the last two states
            // (of the steps before, when a frame took several).
            const auto& sim = mover.simulated;
            ASSERT_GE(sim.size(), 2u);
            EXPECT_LE(x, sim.back() + 1e-4f);
            EXPECT_GE(x, sim[sim.size() - 2] - 1e-4f);
            last = x;
        }
        TearDown();
    }
}

TEST_F(RenderPoseTest, AFixedStepDrawsExactlyTheSimulatedPose) {
    Time::SetSteppedClock(0, 0);
    Time::SetFixedStep(kStep);
    for (int i = 0; i < 5; ++i) {
        Frame(0.001f);
        Matrix4 now = renderer->transform()->LocalToWorldMatrix();
        Matrix4 drawn = RenderPose::Drawn(renderer->DrawnPose(), *renderer->transform());
        EXPECT_TRUE(now == drawn);
    }
    // The blend's ends are the states themselves, bit for bit.
    Matrix4 a = glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)) * glm::mat4_cast(Math::Euler({0, 30, 0}));
    Matrix4 b = glm::translate(Matrix4(1.0f), Vector3(2, 2, 3)) * glm::mat4_cast(Math::Euler({0, 40, 0}));
    Matrix4 at0 = RenderPose::Blend(a, b, 0), at1 = RenderPose::Blend(a, b, 1);
    EXPECT_TRUE(at0 == a);
    EXPECT_TRUE(at1 == b);
    // Halfway: the turn halfway too, axes of unit length, orthogonal.
    Matrix4 mid = RenderPose::Blend(a, b, 0.5f);
    Matrix4 want = glm::translate(Matrix4(1.0f), Vector3(1.5f, 2, 3)) * glm::mat4_cast(Math::Euler({0, 35, 0}));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(mid[c][r], want[c][r], 1e-5f) << c << "," << r;
    }
}

TEST_F(RenderPoseTest, JumpsReParentingAndNewThingsAreDrawnWhereTheyAreAtOnce) {
    for (int i = 0; i < 20; ++i) Frame(1.0f / 144);
    // Teleported in a step (a respawn): drawn at the new place on that very frame.
    struct Jump : AppService {
        ServiceSlot Slot() const override { return ServiceSlot::Physics; }
        void StepPhysics(float) override {
            if (armed) target->SetPosition(Vector3(40, 0, 0));
            armed = false;
        }
        Transform* target = nullptr;
        bool armed = true;
    } jump;
    jump.target = renderer->transform();
    App::Get().AddService(&jump);
    for (int i = 0; i < 3 && jump.armed; ++i) {
        Vector3 x = Frame(1.0f / 144);
        if (!jump.armed) {
            EXPECT_FLOAT_EQ(x.x, renderer->transform()->Position().x);
        }
    }
    App::Get().RemoveService(&jump);
    EXPECT_FALSE(jump.armed);
    // The next frames go on smoothly from there.
    float last = renderer->transform()->Position().x;
    for (int i = 0; i < 6; ++i) {
        float x = Frame(1.0f / 144).x;
        EXPECT_GE(x, last - 1e-4f);
        EXPECT_LT(x, 41.0f);
        last = x;
    }
    // Put under another object: drawn at its new world pose, not swept from the old one.
    GameObject* holder = scene->CreateObject("holder");
    holder->transform()->SetPosition(Vector3(0, 0, 3));
    renderer->transform()->SetParent(holder->transform(), false);
    Vector3 p = Frame(1.0f / 144);
    EXPECT_NEAR(glm::distance(p, renderer->transform()->Position()), 0.0f, 1e-5f);
    // A renderer made on a frame without a step is drawn where it is.
    GameObject* late = scene->CreateObject("late");
    late->transform()->SetPosition(Vector3(-7, 1, 2));
    auto* lateRenderer = late->AddComponent<MeshRenderer>();
    Vector3 q(RenderPose::Drawn(lateRenderer->DrawnPose(), *late->transform())[3]);
    EXPECT_EQ(q, Vector3(-7, 1, 2));
}

// A skinned mesh's bones follow between their states with the rest: no frame repeats its pose.
TEST_F(RenderPoseTest, SkinnedBonesAreDrawnBetweenTheirStates) {
    GameObject* body = scene->CreateObject("body");
    GameObject* bone = scene->CreateObject("bone");
    bone->transform()->SetParent(body->transform(), false);
    bone->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->Bind(body->transform(), {bone->transform()});
    mover.target = body->transform();
    std::vector<Matrix4> palette;
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        App::Get().Frame(1.0f / 144);
        RenderPose::BeginFrame();
        skin->DrawnSkinMatrices(palette);
        ASSERT_EQ(palette.size(), 1u);
        const float x = palette[0][3][0];
        EXPECT_LE(x, body->transform()->Position().x + 1e-4f);
        if (i >= 10) {
            EXPECT_NEAR(x - last, kSpeed / 144, 1e-3f) << "frame " << i;
        }
        last = x;
    }
}

// The renderer itself: the camera follows between its states too.
class RenderPoseGlTest : public GlFixture {};

TEST_F(RenderPoseGlTest, TheCameraIsDrawnBetweenItsStates) {
    GameObject* camObj = scene->CreateObject("cam");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    GameObject* box = scene->CreateObject("box");
    box->AddComponent<MeshRenderer>(MeshBuilder::Box(Vector3(1), Color()));
    box->transform()->SetPosition(Vector3(0, 0, 5));
    Time::SetFixedStep(0);
    Time::SetSteppedClock(kStep, 5);
    RenderPose::Reset();
    Mover mover;
    mover.target = camObj->transform();
    App::Get().AddService(&mover);
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        App::Get().Frame(1.0f / 144);
        renderer->DrawFrame();
        // The view moves the world by minus the camera's position.
        float drawnX = -renderer->DrawnView()[3][0];
        EXPECT_LE(drawnX, camObj->transform()->Position().x + 1e-4f);
        if (i >= 10) {
            EXPECT_NEAR(drawnX - last, kSpeed / 144, 1e-3f) << "frame " << i;
        }
        last = drawnX;
    }
    App::Get().RemoveService(&mover);
    Time::SetSteppedClock(0, 0);
    RenderPose::Reset();
}

}  // namespace
