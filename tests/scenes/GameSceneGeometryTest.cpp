// The shipped arena is playable: every point the player must reach lies inside the play area and
// on the navigation mesh, and no field piece can land inside something solid.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navmesh/NavMesh.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/GameSceneLoader.h"
#include "world/MaterialManager.h"

namespace {

// A piece is about this far across; it must not poke into a solid box either.
constexpr float PieceHalfWidth = 0.45f;
// A point counts as on the mesh when the mesh lies this close below or beside it.
constexpr float OnMeshReach = 0.3f;

bool InsideFootprint(const NavMeshBox& box, float x, float z, float margin) {
    float yaw = box.YawDegrees * Math::Deg2Rad;
    float dx = x - box.Center.x;
    float dz = z - box.Center.z;
    // Into the box's own axes (a turn of yaw about Y).
    float lx = dx * std::cos(yaw) - dz * std::sin(yaw);
    float lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    return std::fabs(lx) < box.Size.x * 0.5f + margin && std::fabs(lz) < box.Size.z * 0.5f + margin;
}

class GameSceneGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
        ASSERT_TRUE(r.data) << r.error;
        data = new SceneData(std::move(*r.data));
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
        NavMesh::Clear();
    }
    static SceneData* data;
};
SceneData* GameSceneGeometry::data = nullptr;

}  // namespace

TEST_F(GameSceneGeometry, NoFieldSectionLiesUnderASolidObstacle) {
    std::vector<NavMeshBox> solids = ArenaGeometry::SolidFootprints(*data);
    for (int s = 0; s < MaterialManager::SectionCount; ++s) {
        const MaterialManager::Section& b = MaterialManager::Sections[static_cast<size_t>(s)];
        // Pieces land on whole-number points; a section handed over with its bounds reversed
        // covers both of its ends.
        int x0 = std::min(b.minX, b.maxX), x1 = std::max(b.minX, b.maxX);
        int z0 = std::min(b.minZ, b.maxZ), z1 = std::max(b.minZ, b.maxZ);
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                for (const NavMeshBox& box : solids) {
                    ASSERT_FALSE(InsideFootprint(box, static_cast<float>(x), static_cast<float>(z), PieceHalfWidth))
                        << "section " << s << " point (" << x << ", " << z << ") under a box at (" << box.Center.x
                        << ", " << box.Center.z << ")";
                }
            }
        }
    }
}

TEST_F(GameSceneGeometry, EveryPointThePlayerMustReachIsInsideTheBoundAndOnTheMesh) {
    ASSERT_TRUE(NavMesh::Bake(ArenaGeometry::NavSource(*data)));
    for (size_t i = 0; i < data->homes.size(); ++i) {
        const SceneHome& h = data->homes[i];
        Vector3 pad{h.targetPosition.x, 0, h.targetPosition.z};
        for (const auto& [what, p] : {std::pair<const char*, Vector3>{"home target", pad},
                                      {"home point", h.homePoint},
                                      {"victory point", h.victoryPoint}}) {
            EXPECT_LT(Math::SqrMagnitude(p), PlayAreaBoundSqr) << "home " << i << " " << what;
            Vector3 onMesh;
            ASSERT_TRUE(NavMesh::SamplePosition(p, OnMeshReach, &onMesh))
                << "home " << i << " " << what << " off the mesh";
        }
        // And the way between them is open: home to victory point and out to the field.
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(h.homePoint, h.victoryPoint, path)) << "home " << i;
        EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete) << "home " << i;
        EXPECT_TRUE(NavMesh::CalculatePath(h.homePoint, data->fieldPoints[i], path)) << "home " << i;
        EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete) << "home " << i;
    }
    for (size_t i = 0; i < data->fieldPoints.size(); ++i) {
        Vector3 onMesh;
        EXPECT_TRUE(NavMesh::SamplePosition(data->fieldPoints[i], OnMeshReach, &onMesh)) << "field point " << i;
    }
}

TEST_F(GameSceneGeometry, HomePadsHoldTheirHomePointsAndDoNotOverlap) {
    for (size_t i = 0; i < data->homes.size(); ++i) {
        const SceneHome& h = data->homes[i];
        NavMeshBox pad{h.targetPosition, h.targetSize, 0};
        EXPECT_TRUE(InsideFootprint(pad, h.homePoint.x, h.homePoint.z, 0)) << "home " << i;
        for (size_t j = i + 1; j < data->homes.size(); ++j) {
            const SceneHome& o = data->homes[j];
            EXPECT_FALSE(InsideFootprint(pad, o.targetPosition.x, o.targetPosition.z, o.targetSize.x * 0.5f))
                << "pads " << i << " and " << j;
        }
    }
}
