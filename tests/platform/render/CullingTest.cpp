#include <gtest/gtest.h>

#include "platform/render/Culling.h"
#include "platform/render/Mesh.h"

namespace {

// A camera at the origin looking down -z: 90 degrees each way, near 1, far 20.
Frustum Straight() { return Frustum::FromViewProjection(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 20.0f)); }

TEST(CullingTest, SpheresInsideOrTouchingTheViewVolumeAreVisible) {
    Frustum f = Straight();
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, -5}, 0.1f, true},      // straight ahead
        {{0, 0, 5}, 1.0f, false},      // behind the camera
        {{0, 0, -25}, 1.0f, false},    // past the far plane
        {{0, 0, -20.5f}, 1.0f, true},  // reaching back over the far plane
        {{0, 0, -0.2f}, 0.5f, false},  // before the near plane
        {{7, 0, -5}, 1.0f, false},     // off to the right, too small to reach in
        {{7, 0, -5}, 2.0f, true},      // off to the right, big enough to reach in
        {{0, -9, -5}, 1.0f, false},    // below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.SphereVisible(c.centre, c.radius), c.visible)
            << "centre " << c.centre.x << "," << c.centre.y << "," << c.centre.z << " radius " << c.radius;
    }
}

TEST(CullingTest, APlaneIsNormalisedSoThatDistancesAreInWorldUnits) {
    Frustum f = Straight();
    for (const Vector4& p : f.planes) EXPECT_NEAR(glm::length(Vector3(p)), 1.0f, 1e-5f);
    // The far plane lies 20 units ahead: a sphere whose edge stops short of it by 0.01 is seen,
    // one whose edge stops 0.01 beyond it is not.
    EXPECT_TRUE(f.SphereVisible({0, 0, -21}, 1.01f));
    EXPECT_FALSE(f.SphereVisible({0, 0, -21}, 0.99f));
}

TEST(CullingTest, AMeshSphereIsCentredOnItsBoxAndReachesItsFarthestVertex) {
    Mesh m;
    m.Positions = {{-1, 0, 0}, {3, 0, 0}, {1, 2, 0}, {1, -2, 1}};
    BoundingSphere s = MeshBoundingSphere(m);
    EXPECT_EQ(s.centre, Vector3(1, 0, 0.5f));
    EXPECT_FLOAT_EQ(s.radius, std::sqrt(4.0f + 0.25f));
    EXPECT_EQ(MeshBoundingSphere(Mesh()).radius, 0.0f);
}

TEST(CullingTest, AModelStretchesASphereByItsLongestAxis) {
    Matrix4 m = glm::rotate(Matrix4(1.0f), 0.7f, Vector3(0, 1, 0));
    m = glm::scale(m, Vector3(2, 3, -4));
    m = glm::translate(m, Vector3(10, 0, 0));  // moving it leaves the stretch alone
    EXPECT_NEAR(MaxAxisScale(m), 4.0f, 1e-5f);
    EXPECT_EQ(MaxAbsScale({-5, 1, 2}), 5.0f);
    EXPECT_EQ(MaxAbsScale({0.5f, -0.25f, 0.75f}), 0.75f);
}

}  // namespace
