/*
 * Drives a CharacterController capsule against floors and walls and checks where it ends up. The
 * fixture's helpers build the scene, the tests call Move with a displacement and usually
 * Physics::Step after it, and the resulting position is measured against the known boxes.
 * CapsulePenetration computes overlap independently of the physics code, so the mover is not
 * judged by its own arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

using namespace PhysicsFixtures;

namespace {

class CharacterControllerTest : public PhysicsFixture {};

// Deepest a capsule (upright segment with radius) reaches into a box turned by yaw about Y.
float CapsulePenetration(const Vector3& bottom, float radius, float height, const Vector3& boxCenter,
                         const Vector3& boxSize, float yaw) {
    // Undoing the yaw about the box's centre turns the test into one against an axis-aligned box
    // of half extents around the origin.
    Quaternion inv = glm::inverse(Math::Euler(0, yaw, 0));
    Vector3 half = boxSize * 0.5f;
    float worst = 0;
    constexpr int kSamples = 41;
    for (int i = 0; i < kSamples; ++i) {
        float t = static_cast<float>(i) / (kSamples - 1);
        // Samples the capsule's core segment, which is shorter than the capsule by a radius at
        // both ends: for radius 0.5 and height 2 it runs from 0.5 to 1.5 above the feet. Height
        // must be at least twice the radius.
        Vector3 p = bottom + Vector3(0, radius + t * (height - 2 * radius), 0);
        Vector3 local = inv * (p - boxCenter);
        Vector3 clamped = glm::clamp(local, -half, half);
        float dist;
        if (clamped == local) {
            Vector3 d = half - glm::abs(local);
            // Inside the box the distance is negative, minus the way to the nearest face, so depth
            // keeps growing past the radius.
            dist = -std::min({d.x, d.y, d.z});
        } else {
            dist = Math::Magnitude(local - clamped);
        }
        // A core point 0.3 from the box with radius 0.5 is 0.2 deep. Starting from 0, a capsule
        // that is clear returns 0.
        worst = std::max(worst, radius - dist);
    }
    return worst;
}

// ---------------------------------------------------------------------------------------------
// The capsule mover

struct WallCase {
    const char* name;
    float yaw;
    Vector3 step;
};

TEST_F(CharacterControllerTest, MoverSlidesAlongWallsWithoutSinkingOrPenetrating) {
    const WallCase cases[] = {
        {"head-on", 0, Vector3(0, 0, 0.13f)},
        {"diagonal", 0, Vector3(0.09f, 0, 0.09f)},
        {"turned wall", 30, Vector3(0, 0, 0.13f)},
        {"pressing down too", 0, Vector3(0.05f, -0.2f, 0.12f)},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::CreateEmpty();
        Floor();
        const Vector3 wallCenter(0, 1, 3), wallSize(30, 2, 1);
        Box(wallCenter, wallSize, Layers::Static, false, c.yaw);
        CharacterController* cc = Mover(Vector3(0.3f, 0, 0));
        auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
        Physics::Step(kDt);
        float worst = 0, lowest = 0;
        // Head-on, 90 steps of 0.13 ask for 11.7, far past the wall's back face at 3.5, so a leak
        // has time to show.
        for (int i = 0; i < 90; ++i) {
            cc->Move(c.step);
            Physics::Step(kDt);
            Vector3 p = cc->transform()->Position();
            worst = std::max(worst, CapsulePenetration(p, 0.5f, 2.0f, wallCenter, wallSize, c.yaw));
            lowest = std::min(lowest, p.y);
        }
        EXPECT_LE(worst, 0.02f);
        EXPECT_GE(lowest, -0.02f);
        Vector3 end = cc->transform()->Position();
        Vector3 local = glm::inverse(Math::Euler(0, c.yaw, 0)) * (end - wallCenter);
        // In the wall's own frame the capsule rests at -(0.5 + 0.5) = -1, half the wall's
        // thickness plus the radius; 0.05 is tolerance.
        EXPECT_LT(local.z, -0.95f) << "went through the wall";
        if (c.step.x != 0) {
            EXPECT_GT(end.x, 3.0f) << "did not slide along the wall";
        }
        // Leaning on walls and floor is no collision.
        EXPECT_TRUE(rec->collisionEnter.empty());
    }
}

TEST_F(CharacterControllerTest, MoverInTheCornerOfTwoWallsStaysOut) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(6, 2, 1));
    Box(Vector3(3, 1, 0), Vector3(1, 2, 6));
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    for (int i = 0; i < 120; ++i) {
        cc->Move(Vector3(0.1f, 0, 0.1f));
        Physics::Step(kDt);
    }
    Vector3 p = cc->transform()->Position();
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(0, 1, 3), Vector3(6, 2, 1), 0), 0.02f);
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(3, 1, 0), Vector3(1, 2, 6), 0), 0.02f);
    // Both inner faces are at 2.5, so a capsule of radius 0.5 settles at 2.0 on both axes.
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
}

TEST_F(CharacterControllerTest, MoverCrossesTheSeamBetweenTwoFloorBoxes) {
    Box(Vector3(-10, -0.5f, 0), Vector3(20, 1, 20));
    Box(Vector3(10, -0.5f, 0), Vector3(20, 1, 20));
    CharacterController* cc = Mover(Vector3(-3, 0, 0.2f));
    // The boxes meet at x = 0. 45 steps of 0.1333 make about 6, from -3 to 3, so catching on the
    // seam would leave the mover short.
    for (int i = 0; i < 45; ++i) {
        cc->Move(Vector3(0.1333f, 0, 0));
        Physics::Step(kDt);
        EXPECT_NEAR(cc->transform()->Position().y, 0.0f, 0.02f);
    }
    EXPECT_NEAR(cc->transform()->Position().x, 3.0f, 0.05f);
}

TEST_F(CharacterControllerTest, MoverIsPushedOutOfAnOverlapAndReportsGround) {
    Floor();
    Box(Vector3(0, 1, 0.8f), Vector3(2, 2, 1));  // the capsule starts 0.2 inside it
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    EXPECT_TRUE(cc->IsGrounded());
    // Even a tiny move has to resolve the whole 0.2 of overlap, without pushing the mover down
    // into the floor.
    cc->Move(Vector3(0.01f, 0, 0));
    Vector3 p = cc->transform()->Position();
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(0, 1, 0.8f), Vector3(2, 2, 1), 0), 0.02f);
    EXPECT_GE(p.y, -0.02f);

    cc->transform()->SetPosition(Vector3(10, 3, 10));
    Physics::Step(kDt);
    EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, SwitchedOffMoverGoesThroughEverything) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(4, 2, 1));
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    cc->SetEnabled(false);
    // Switched off, Move just shifts the transform: 60 steps of 0.1 give 6.0, past the wall at 2.5
    // to 3.5.
    for (int i = 0; i < 60; ++i) cc->Move(Vector3(0, 0, 0.1f));
    EXPECT_NEAR(cc->transform()->Position().z, 6.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, MoverPassesLayersItDoesNotMeetAndTriggers) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(4, 2, 1), Layers::Home);
    Box(Vector3(0, 1, 5), Vector3(4, 2, 1), Layers::MaterialObject, /*trigger=*/true);
    // The first box is solid but its layer pair is off; the second keeps its pair but is a
    // trigger. Neither may cost any of the 80 * 0.1 = 8.0.
    Physics::SetLayerCollision(Layers::Character, Layers::Home, false);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    for (int i = 0; i < 80; ++i) {
        cc->Move(Vector3(0, 0, 0.1f));
        Physics::Step(kDt);
    }
    EXPECT_NEAR(cc->transform()->Position().z, 8.0f, 1e-3f);
}

}  // namespace
