// The exact box-capsule overlap the trigger scan uses where the general solver is costly: it
// must give Bullet's own answer.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <random>

#include "platform/physics/TriggerOverlap.h"

namespace {

using PhysicsInternal::BoxOverlapsCapsule;
using PhysicsInternal::CapsuleCoreInBoxCore;
using PhysicsInternal::SqrDistanceSegmentBox;

TEST(TriggerOverlap, SegmentToBoxDistances) {
    struct Case {
        btVector3 a, b;
        double want;  // squared distance to the unit-half-extent box
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0, 0}, 0},           // inside
        {{-3, 0, 0}, {3, 0, 0}, 0},             // through, both ends outside
        {{2, 2, 0}, {2, 2, 0}, 2},              // a point off an edge
        {{3, -5, 0}, {3, 5, 0}, 4},             // beside a face, passing its whole length
        {{2, 3, 0}, {3, 2, 0}, 4.5},            // diagonal past the corner region: nearest mid-way
        {{1.5f, 1.5f, 1.5f}, {4, 4, 4}, 0.75},  // off a corner, the near end counts
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SqrDistanceSegmentBox(c.a, c.b, btVector3(1, 1, 1)), c.want, 1e-5);
        EXPECT_NEAR(SqrDistanceSegmentBox(c.b, c.a, btVector3(1, 1, 1)), c.want, 1e-5);
    }
}

// Random capsules around random boxes, each answer against a fresh run of Bullet's solver.
TEST(TriggerOverlap, AgreesWithTheGeneralSolver) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1), size(0.05f, 1.5f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    int overlaps = 0, deep = 0, disagreements = 0;
    for (int i = 0; i < 20000; ++i) {
        btVector3 half(size(rng), size(rng) * 0.3f, size(rng));
        btBoxShape box(half);
        // As the game sizes it: never more than a quarter of the thinnest side.
        box.setMargin(std::min(0.04f, half[half.minAxis()] * 0.25f));
        btCapsuleShape capsule(0.2f + 0.3f * std::fabs(u(rng)), 0.2f + std::fabs(u(rng)));
        btTransform boxPose(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), u(rng) * 3),
                            btVector3(u(rng), u(rng), u(rng)));
        btTransform capsulePose(i % 2 ? btQuaternion::getIdentity()
                                      : btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), u(rng) * 3),
                                btVector3(u(rng), u(rng), u(rng)) * 1.5f);
        btGjkPairDetector gjk(&box, &capsule, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA = boxPose;
        in.m_transformB = capsulePose;
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        bool bullet = out.m_hasResult && out.m_distance < 0;
        bool mine = BoxOverlapsCapsule(box, boxPose, capsule, capsulePose);
        if (CapsuleCoreInBoxCore(box, boxPose, capsule, capsulePose)) {
            ++deep;
            EXPECT_TRUE(bullet) << i;
            EXPECT_TRUE(mine) << i;
        }
        // Within a hair of touching, either answer is the float rounding's.
        if (out.m_hasResult && std::fabs(out.m_distance) < 1e-4f) continue;
        overlaps += mine;
        disagreements += mine != bullet;
    }
    EXPECT_EQ(disagreements, 0);
    // The cases cover both answers and the deep overlaps.
    EXPECT_GT(overlaps, 2000);
    EXPECT_LT(overlaps, 18000);
    EXPECT_GT(deep, 300);
}

}  // namespace
