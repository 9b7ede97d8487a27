/*
 * Bakes walkable meshes from small hand-made floors and checks the paths and nearest points found
 * on them. A NavMeshSource carries the floor outline, the obstacles and the bake settings; Bake
 * turns it into the one mesh that NavMesh keeps in static state, and CalculatePath and
 * SamplePosition query that mesh. A query that is meant to succeed therefore needs a successful
 * Bake first, and the fixture drops the mesh after a test so the next one starts without any.
 * Positions are compared with tolerances because the mesh is built from cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// A 20 x 20 floor at height 0 with a 4 x 4 box in the middle.
NavMeshSource Field(bool withBox = true) {
    NavMeshSource src;
    // Centred at y = -0.5 and 1 high, the floor has its top at -0.5 + 0.5 = 0. It covers -10 to 10
    // on X and Z.
    src.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(20, 1, 20), 0});
    // The box stands on the floor from y 0 to 2 and covers -2 to 2 on X and Z. It becomes
    // Obstacles[0], which later tests edit by index.
    if (withBox) src.AddObstacle(Vector3(0, 1, 0), Vector3(4, 2, 4));
    return src;
}

// Distance in the ground plane from a segment to an axis-aligned rectangle (0 when they cross).
float SegmentToRect(Vector2 a, Vector2 b, Vector2 lo, Vector2 hi) {
    float best = INFINITY;
    constexpr int kSamples = 200;
    // Walks 201 evenly spaced points and keeps the smallest distance. The true minimum may lie
    // between two samples, so the result can be a little too large: on a segment 12 long the
    // samples are 0.06 apart, which makes the error 0.03 at most.
    for (int i = 0; i <= kSamples; ++i) {
        Vector2 p = a + (b - a) * (static_cast<float>(i) / kSamples);
        // Clamping gives the rectangle's point nearest to p. A p inside clamps to itself, so its
        // distance is 0.
        Vector2 q = glm::clamp(p, lo, hi);
        best = std::min(best, glm::length(p - q));
    }
    return best;
}

class NavMeshTest : public ::testing::Test {
protected:
    // The mesh is shared static state; without this, the test that expects no mesh at its start
    // could see one left by an earlier test.
    void TearDown() override { NavMesh::Clear(); }
};

TEST_F(NavMeshTest, PathAroundABoxKeepsClearOfIt) {
    ASSERT_TRUE(NavMesh::Bake(Field()));
    NavMeshPath path;
    // The straight line between these points runs through (0, 0), the middle of the box, so a
    // two-corner path would be wrong.
    const Vector3 from(-6, 0, 0.5f), to(6, 0, -0.5f);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.Corners.size(), 3u);  // it has to turn round the box
    EXPECT_NEAR(Math::Distance(path.Corners.front(), from), 0, 0.05f);
    EXPECT_NEAR(Math::Distance(path.Corners.back(), to), 0, 0.05f);
    for (size_t i = 0; i + 1 < path.Corners.size(); ++i) {
        // Corners are 3D points; dropping y leaves X and Z, the plane the box's footprint is given
        // in.
        Vector2 a(path.Corners[i].x, path.Corners[i].z), b(path.Corners[i + 1].x, path.Corners[i + 1].z);
        EXPECT_GE(SegmentToRect(a, b, Vector2(-2, -2), Vector2(2, 2)), 0.4f) << "segment " << i;
        EXPECT_NEAR(path.Corners[i].y, 0, 0.05f);
    }
}

TEST_F(NavMeshTest, OpenFloorGivesAStraightPathAndReusesTheCornerList) {
    ASSERT_TRUE(NavMesh::Bake(Field(false)));
    NavMeshPath path;
    // Taken before the first query, so equality at the end means the new path already had room for
    // its corners and neither query moved them to other storage.
    const Vector3* data = path.Corners.data();
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, -5), Vector3(5, 0, 5), path));
    EXPECT_EQ(path.Corners.size(), 2u);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(1, 0, 1), Vector3(1.9f, 0, 1), path));
    EXPECT_EQ(path.Corners.size(), 2u);
    EXPECT_EQ(path.Corners.data(), data);
}

// Baking again from the same field gives the same mesh (taken from the last bake); any change
// to the field bakes anew.
TEST_F(NavMeshTest, BakingTheSameFieldAgainGivesTheSameMeshAndAChangedOneANewMesh) {
    const Vector3 from(-6, 0, 0.5f), to(6, 0, -0.5f);
    auto corners = [&] {
        // A fresh path per call, returned by value, so an earlier result can be compared after
        // later bakes. A failed query shows up as an empty list, which the size checks catch.
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, path);
        return path.Corners;
    };
    ASSERT_TRUE(NavMesh::Bake(Field()));
    const std::vector<Vector3> first = corners();
    ASSERT_GE(first.size(), 3u);
    NavMesh::Clear();
    ASSERT_TRUE(NavMesh::Bake(Field()));
    // Compared exactly, without a tolerance: the same field must give the same corners to the last
    // bit.
    EXPECT_EQ(corners(), first);
    ASSERT_TRUE(NavMesh::Bake(Field(false)));
    EXPECT_EQ(corners().size(), 2u);
    NavMeshSource moved = Field();
    // The box now covers z 4 to 8, while the path stays within 0.5 of z = 0, so the straight line
    // is free again.
    moved.Obstacles[0].Center.z = 6.0f;
    ASSERT_TRUE(NavMesh::Bake(moved));
    EXPECT_EQ(corners().size(), 2u) << "the box moved out of the way";
    ASSERT_TRUE(NavMesh::Bake(Field()));
    // The two bakes in between were of other fields, so a result kept from them must not be handed
    // out here.
    EXPECT_EQ(corners(), first);
}

TEST_F(NavMeshTest, NearestPointWithinTheSearchRadius) {
    ASSERT_TRUE(NavMesh::Bake(Field()));
    // The walkable edge lies an agent radius (rounded up to whole cells) inside the floor's edge.
    Vector3 edge;
    // Measures the real edge first; the cases below offset from it, so rounding to whole cells
    // does not disturb their distances.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(9.9f, 0, 0), 1.0f, &edge));
    EXPECT_NEAR(edge.x, 9.4f, 0.25f);

    struct Case {
        float off;
        bool found;
    };
    // With a search radius of 3, a target 2 beyond the edge is in reach and one 4 beyond is not.
    for (Case c : {Case{2.0f, true}, Case{4.0f, false}}) {
        SCOPED_TRACE(c.off);
        // 123 is a marker far from the floor: a failed search must leave the output untouched.
        Vector3 out(123);
        Vector3 target(edge.x + c.off, 0, 3);
        EXPECT_EQ(NavMesh::SamplePosition(target, 3.0f, &out), c.found);
        if (c.found) {
            // The edge runs along Z here, so the nearest point lies straight across: x becomes the
            // edge and z stays 3.
            EXPECT_NEAR(out.x, edge.x, 0.05f);
            EXPECT_NEAR(out.z, 3.0f, 0.05f);
        } else {
            EXPECT_EQ(out, Vector3(123));
        }
        NavMeshHit hit;
        // This overload takes the result before the radius, and its Hit flag must agree with the
        // return value.
        EXPECT_EQ(NavMesh::SamplePosition(target, hit, 3.0f), c.found);
        EXPECT_EQ(hit.Hit, c.found);
    }
    // The box's footprint is no floor: its centre snaps to the walkable ring round it.
    Vector3 out;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 1.5f), 3.0f, &out));
    // The larger of |x| and |z| measures distance from the centre in square rings. The box ends at
    // 2, so 2.4 asks for at least 0.4 of clearance.
    EXPECT_GE(std::max(std::fabs(out.x), std::fabs(out.z)), 2.4f);
}

TEST_F(NavMeshTest, QueriesOffTheMeshFindNothingAndNeverCrash) {
    NavMeshPath path;
    Vector3 out;
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0), Vector3(1, 0, 1), path));  // no mesh yet
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), 3.0f, &out));
    ASSERT_TRUE(NavMesh::Bake(Field()));
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"start off the mesh", Vector3(15, 0, 0), Vector3(-6, 0, 0)},
        {"end far off the mesh", Vector3(-6, 0, 0), Vector3(14, 0, 0)},
        {"start far above", Vector3(-6, 10, 0), Vector3(6, 0, 0)},
        {"not a number", Vector3(NAN, 0, 0), Vector3(6, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dirties the path with a corner and a complete status, so the checks below prove that a
        // failed query resets both.
        path.Corners.push_back(Vector3(1));
        path.Status = NavMeshPathStatus::PathComplete;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, path));
        EXPECT_TRUE(path.Corners.empty());
        EXPECT_EQ(path.Status, NavMeshPathStatus::PathInvalid);
    }
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), -1.0f, &out));
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::HasMesh());
    // The same kind of crossing succeeds in the first test, so here the failure comes from the
    // cleared mesh.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), path));
}

TEST_F(NavMeshTest, UnreachableGoalGivesAPartialPath) {
    // A wall across the whole floor splits it in two.
    NavMeshSource src = Field(false);
    // 30 long on a floor 20 wide, the wall sticks out 5 on both sides and leaves no gap to walk
    // round.
    src.AddObstacle(Vector3(0, 1, 0), Vector3(1, 2, 30));
    ASSERT_TRUE(NavMesh::Bake(src));
    NavMeshPath path;
    // A partial path still returns true; a caller has to read Status to learn that the goal was
    // not reached. The last corner stays on the start's side of the wall, whose near face is at x
    // = -0.5.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.Corners.back().x, -0.5f);
}

TEST_F(NavMeshTest, TurnedObstacleIsCutOutWhereItStands) {
    NavMeshSource src = Field(false);
    src.AddObstacle(Vector3(0, 1, 0), Vector3(1, 2, 12), 45.0f);  // a long wall from (-4,-4) to (4,4)
    ASSERT_TRUE(NavMesh::Bake(src));
    Vector3 out;
    // (2, 2) lies on the wall's centre line and (2, -2) about 2.8 away from it. A turn in the
    // wrong direction would swap the two results.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(2, 0, 2), 3.0f, &out));
    EXPECT_GT(Math::Distance(out, Vector3(2, 0, 2)), 0.7f);  // on the wall's line: pushed off it
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(2, 0, -2), 3.0f, &out));
    EXPECT_LT(Math::Distance(out, Vector3(2, 0, -2)), 0.05f);  // across it: open floor
}

TEST_F(NavMeshTest, BakesFromTheScenesBoxColliders) {
    SceneManager::CreateEmpty();
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition(Vector3(0, -1, 0));
    // The collider is given no size of its own, so the floor's extent comes from the scale: 2 high
    // around y = -1 puts the top at 0.
    floor->transform()->SetLocalScale(Vector3(20, 2, 20));
    auto* floorBox = floor->AddComponent<BoxCollider>();
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition(Vector3(0, 1, 0));
    wall->transform()->SetEulerAngles(Vector3(0, 90, 0));  // a 1 x 30 wall turned to run along X
    auto* wallBox = wall->AddComponent<BoxCollider>(Vector3(0), Vector3(1, 2, 30));
    NavMeshSource src;
    src.SetFloorBox(*floorBox);
    src.AddObstacle(*wallBox);
    ASSERT_TRUE(NavMesh::Bake(src));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathPartial);  // the wall cuts the floor in two
    // This path runs along z = -5, beside the turned wall. Had the bake ignored the wall's yaw,
    // the wall would lie across it.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, -5), Vector3(5, 0, -5), path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.Corners.back().y, 0.0f, 0.05f);
    // The fixture's TearDown only clears the mesh, so the test shuts down the app it built its
    // scene in.
    App::Shutdown();
}

TEST_F(NavMeshTest, BadSourceIsRefusedNamingTheField) {
    struct Case {
        const char* expectInMessage;
        // Breaks one field of an otherwise good source. The lambdas capture nothing, so they
        // convert to this plain function pointer.
        void (*spoil)(NavMeshSource&);
    };
    const Case cases[] = {
        {"NavMeshSource.Floor: expected at least 3 points, got 2", [](NavMeshSource& s) { s.Floor.resize(2); }},
        {"NavMeshSource.Floor[1]: expected finite", [](NavMeshSource& s) { s.Floor[1].x = NAN; }},
        {"NavMeshSource.CellSize: expected a number above 0", [](NavMeshSource& s) { s.CellSize = 0; }},
        {"NavMeshSource.AgentRadius", [](NavMeshSource& s) { s.AgentRadius = -1; }},
        {"NavMeshSource.Obstacles[0].Size", [](NavMeshSource& s) { s.Obstacles[0].Size.y = 0; }},
        {"NavMeshSource.Floor: expected a floor of at most", [](NavMeshSource& s) { s.CellSize = 0.001f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectInMessage);
        // Puts a good mesh in place first, so the last check can show that a refused bake removes
        // it.
        ASSERT_TRUE(NavMesh::Bake(Field()));
        NavMeshSource src = Field();
        src.Origin = "data/arena.json";
        c.spoil(src);
        Log::SetQuiet(true);
        Log::StartCapture();
        EXPECT_FALSE(NavMesh::Bake(src));
        auto lines = Log::StopCapture();
        // The log is set back before the ASSERT below, which leaves the test on failure and would
        // otherwise keep the log quiet for later tests.
        Log::SetQuiet(false);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("data/arena.json: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.expectInMessage), std::string::npos) << lines[0];
        EXPECT_FALSE(NavMesh::HasMesh());  // the old mesh does not linger
    }
}

}  // namespace
