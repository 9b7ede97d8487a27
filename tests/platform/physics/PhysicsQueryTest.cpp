/*
 * Checks that sphere overlaps and raycasts pick colliders by layer mask, whatever the layer
 * collision matrix says, that the matrix reads the same in both orders, and that shutting the app
 * down empties the physics world. The query tests place boxes through the shared fixture, step the
 * world once and then query it; the matrix test needs neither objects nor a step. Expected values
 * follow from box faces and capsule radii, so moving or resizing an object means working them out
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

using namespace PhysicsFixtures;

namespace {

class PhysicsQueryTest : public PhysicsFixture {};

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PhysicsQueryTest, OverlapSphereHonoursTheMaskAndKeepsCreationOrder) {
    // Boxes reach 0.25 from their centres, so those one unit out come within 0.75 of the origin,
    // inside the radius of 1.5. The one at z = 6 begins at 5.75.
    GameObject* coinA = Box(Vector3(1, 0, 0), Vector3(0.5f), Layers::Coin, true);
    GameObject* wood = Box(Vector3(-1, 0, 0), Vector3(0.5f), Layers::MaterialObject, true);
    GameObject* coinB = Box(Vector3(0, 0, 1), Vector3(0.5f), Layers::Coin, true);
    Box(Vector3(0, 0, 6), Vector3(0.5f), Layers::Coin, true);  // out of reach
    CharacterController* cc = Mover(Vector3(0, -1, -1));
    // Static layers that meet nothing are still found: queries are in every group.
    Physics::SetLayerCollision(Layers::Coin, Layers::Coin, false);
    for (int l = 0; l < Layers::Count; ++l) Physics::SetLayerCollision(Layers::Coin, l, false);
    Physics::Step(kDt);

    std::vector<Collider*> out;
    out.reserve(16);
    out.push_back(nullptr);  // cleared first
    // The query must refill the caller's vector in place: with 16 slots reserved, its results need
    // no new allocation, so the address has to stay the same.
    const Collider* const* data = out.data();
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Coin), out), 2);
    EXPECT_EQ(out, (std::vector<Collider*>{coinA->GetComponent<Collider>(), coinB->GetComponent<Collider>()}));
    EXPECT_EQ(out.data(), data);

    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Coin) | Layers::Mask(Layers::MaterialObject), out);
    EXPECT_EQ(out.size(), 3u);
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Character), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], cc);
    // The boxes here are triggers and the mover is solid, so ignoring triggers leaves the mover
    // alone.
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::AllMask, out, QueryTriggers::Ignore);
    EXPECT_EQ(out, std::vector<Collider*>{cc});
    // Just out of reach of the box's corner region.
    Physics::OverlapSphere(Vector3(2.0f, 0.6f, 0.6f), 0.3f, Layers::AllMask, out);
    EXPECT_TRUE(out.empty());
    wood->SetActive(false);
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::MaterialObject), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(PhysicsQueryTest, RaycastFindsTheFirstHitOnTheMask) {
    GameObject* near = Box(Vector3(0, 1, 3), Vector3(2, 2, 1), Layers::Default);
    GameObject* far = Box(Vector3(0, 1, 6), Vector3(2, 2, 1), Layers::Static);
    for (int l = 0; l < Layers::Count; ++l) Physics::SetLayerCollision(Layers::Static, l, false);
    Physics::Step(kDt);
    // Distances are in world units, not multiples of dir: the near face lies at 3 - 0.5 = 2.5,
    // which would read 1.25 if the length of 2 counted.
    const Vector3 origin(0, 1, 0), dir(0, 0, 2);  // not unit length on purpose
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, dir, 10, Layers::AllMask, &hit));
    EXPECT_EQ(hit.Collider, near->GetComponent<Collider>());
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(origin, dir, 10, Layers::Mask(Layers::Static), &hit));
    EXPECT_EQ(hit.Collider, far->GetComponent<Collider>());
    EXPECT_NEAR(hit.Distance, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(origin, dir, 5, Layers::Mask(Layers::Static), &hit));  // too short
    EXPECT_FALSE(Physics::Raycast(origin, dir, 10, Layers::Mask(Layers::Home)));
    // A zero direction gives no hit.
    EXPECT_FALSE(Physics::Raycast(origin, Vector3(0), 10, Layers::AllMask));
    // A ray does not see the collider it starts in.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 3), dir, 10, Layers::AllMask, &hit));
    EXPECT_EQ(hit.Collider, far->GetComponent<Collider>());
}

TEST_F(PhysicsQueryTest, LayerMatrixIsSymmetric) {
    Physics::SetLayerCollision(Layers::Coin, Layers::Home, false);
    EXPECT_FALSE(Physics::GetLayerCollision(Layers::Home, Layers::Coin));
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Home, Layers::Character));
    Physics::SetLayerCollision(Layers::Home, Layers::Coin, true);
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Coin, Layers::Home));
}

TEST_F(PhysicsQueryTest, SceneTeardownEmptiesTheWorld) {
    Floor();
    Mover(Vector3(0));
    Box(Vector3(0, 1, 0), Vector3(1), Layers::Coin, true);
    Physics::Step(kDt);
    EXPECT_GT(Physics::World().ContactPairCount(), 0);
    App::Shutdown();
    // The counts are read before the fixture's own teardown, so it is the shutdown alone, without
    // a physics reset, that has to empty the world.
    EXPECT_EQ(Physics::World().ColliderCount(), 0);
    EXPECT_EQ(Physics::World().BodyCount(), 0);
    EXPECT_EQ(Physics::World().ContactPairCount(), 0);
    SceneManager::CreateEmpty();
    Physics::Step(kDt);
}

}  // namespace
