/*
 * Checks the vector and rotation helpers in Math, then the way Transform keeps a pose when its
 * parent changes. Angles are in degrees, y is up and the axes are left-handed; angles read back
 * from a rotation lie between 0 and 360. Several cases sit where the usual formulas break down,
 * such as zero, opposite or parallel directions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/Scene.h"

namespace {

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, CameraPitchedSixtyDegreesSitsAboveAndBehind) {
    Vector3 target(3, 0, 4);
    // Pitched down by 60 degrees, forward is (0, -0.866, 0.5); stepping back 10 along it gives the
    // offset (0, 8.66, -5).
    Vector3 forward = Math::Euler(60, 0, 0) * Math::Forward;
    Vector3 camera = target - forward * 10.0f;
    ExpectNear(camera - target, Vector3(0, 8.660f, -5.0f));
}

TEST(Math, LookRotationBackwardsHasYaw180) {
    Vector3 e = Math::EulerAngles(Math::LookRotation(Vector3(0, 0, -1)));
    ExpectNear(e, Vector3(0, 180, 0));
}

TEST(Math, YawTurnsForwardTowardsRight) {
    // Left-handed: +90 about Y takes +Z to +X; +90 about X takes +Z down.
    ExpectNear(Math::Euler(0, 90, 0) * Math::Forward, Vector3(1, 0, 0));
    ExpectNear(Math::Euler(90, 0, 0) * Math::Forward, Vector3(0, -1, 0));
    ExpectNear(Math::Euler(0, 0, 90) * Math::Right, Vector3(0, 1, 0));
}

struct EulerCase {
    Vector3 in;
    Vector3 out;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Negative or large angles come back as their equal in range: -10 as 350, 370 as 10. At a pitch of
// 90, yaw and roll turn about the same line, and the expected result puts the whole turn in the
// yaw.
TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    ExpectNear(Math::EulerAngles(Math::Euler(GetParam().in)), GetParam().out, 2e-2f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{{0, 370, 0}, {0, 10, 0}}, EulerCase{{45, 135, 0}, {45, 135, 0}},
                                           EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{0, 0, 0}, {0, 0, 0}}));

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    // Straight up and straight down have no horizontal part to take a heading from, so they need
    // their own handling.
    Vector3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}, {-3, 0, 2}};
    for (const Vector3& d : dirs) ExpectNear(Math::LookRotation(d) * Math::Forward, Math::Normalized(d));
    // A zero direction gives no rotation rather than NaNs.
    EXPECT_TRUE(Math::Approximately(Math::LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0)));
}

TEST(Math, SlerpOfVectorsInterpolatesAngleAndLength) {
    // The directions are 90 degrees apart and the lengths are 2 and 4, so halfway means 45 degrees
    // and a length of 3.
    Vector3 mid = Math::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
    EXPECT_NEAR(Math::Magnitude(mid), 3.0f, 1e-4f);
    EXPECT_NEAR(Math::Angle(mid, Vector3(1, 0, 0)), 45.0f, 1e-2f);
    // Opposite vectors define no single plane to turn in, but the end must still be reached.
    ExpectNear(Math::Slerp(Vector3(1, 0, 0), Vector3(-1, 0, 0), 1.0f), Vector3(-1, 0, 0));
    // Parallel directions whose unit dot product rounds below 1: the turning axis rounds away,
    // the result must still be a number.
    for (float k : {0.3f, 0.7f, 1.3f, 2.9f, 7.1f}) {
        // The lengths are k and 2k times the root of 3, so the middle is 1.5k times it.
        Vector3 m = Math::Slerp(Vector3(1, 1, 1) * k, Vector3(2, 2, 2) * k, 0.5f);
        ASSERT_FALSE(std::isnan(m.x) || std::isnan(m.y) || std::isnan(m.z)) << k;
        EXPECT_NEAR(Math::Magnitude(m), 1.5f * k * std::sqrt(3.0f), 1e-3f * k);
    }
}

TEST(Math, SlerpOfRotationsIsHalfway) {
    Quaternion q = Math::Slerp(Math::Euler(0, 0, 0), Math::Euler(0, 90, 0), 0.5f);
    ExpectNear(Math::EulerAngles(q), Vector3(0, 45, 0));
}

TEST(Math, ApproximatelyIsSquaredDifferenceBelow1e10) {
    // A difference of 0.000009 squares to about 8e-11, just under the limit; 0.0001 squares to
    // 1e-8, well above it.
    EXPECT_TRUE(Math::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));
    EXPECT_FALSE(Math::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    Scene* s = SceneManager::CreateEmpty();
    GameObject* a = s->CreateObject("a");
    GameObject* b = s->CreateObject("b");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    b->transform()->SetPosition({1, 2, 3});
    // The world offset from a is (-4, 2, 3). With a turned by 90 degrees, world x is read along
    // local z and world z along negative local x, which gives (-3, 2, -4).
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->Position(), {1, 2, 3});
    // The parent is turned 90 degrees: its local -Z is world +X.
    ExpectNear(b->transform()->LocalPosition(), Vector3(-3, 2, -4));
    // From now on b follows its parent: one unit along x takes it from 1 to 2, and detaching it
    // leaves it there.
    a->transform()->SetPosition({6, 0, 0});
    ExpectNear(b->transform()->Position(), {2, 2, 3});
    b->transform()->SetParent(nullptr);
    ExpectNear(b->transform()->Position(), {2, 2, 3});
    SceneManager::Reset();
}

}  // namespace
