// Meshes baked with the build: taken only when their key is the source's, and then the same mesh
// as a bake; anything else bakes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/log/Log.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/navmesh/NavMeshShipped.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/GameSceneLoader.h"

namespace {

// A 20 x 20 floor at height 0 with a 4 x 4 box in the middle.
NavMeshSource Field() {
    NavMeshSource src;
    src.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(20, 1, 20), 0});
    src.AddObstacle(Vector3(0, 1, 0), Vector3(4, 2, 4));
    return src;
}

// What the mesh answers: paths round and past the box, and the nearest points about it.
struct Answers {
    std::vector<std::vector<Vector3>> paths;
    std::vector<Vector3> nearest;
    bool operator==(const Answers&) const = default;
};

Answers Ask() {
    Answers a;
    const Vector3 ends[][2] = {{Vector3(-6, 0, 0.5f), Vector3(6, 0, -0.5f)},
                               {Vector3(-8, 0, -8), Vector3(8, 0, 8)},
                               {Vector3(0, 0, -6), Vector3(0.5f, 0, 6)}};
    for (const auto& e : ends) {
        NavMeshPath path;
        NavMesh::CalculatePath(e[0], e[1], path);
        a.paths.push_back(path.Corners);
    }
    for (Vector3 p : {Vector3(0, 0, 1.5f), Vector3(9.9f, 0, 0), Vector3(2.2f, 0, -2.2f)}) {
        Vector3 out(INFINITY);
        NavMesh::SamplePosition(p, 3.0f, &out);
        a.nearest.push_back(out);
    }
    return a;
}

// Each test starts with nothing shipped and nothing baked, and leaves the game's own meshes.
class NavMeshShippedTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = NavMeshShipped::All();
        NavMeshShipped::Forget();
    }
    void TearDown() override {
        NavMesh::Clear();
        NavMeshShipped::Forget();
        for (const NavMeshShippedMesh& m : saved_) NavMeshShipped::Add(m);
    }
    // Bakes the field afresh and keeps what a build would ship of it.
    void BakeToShip(const NavMeshSource& src) {
        ASSERT_TRUE(NavMesh::Bake(src));
        ASSERT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Baked);
        ASSERT_TRUE(NavMeshShipped::LastBake(key_, data_));
        NavMeshShipped::Forget();
    }
    std::vector<NavMeshShippedMesh> saved_;
    std::vector<unsigned char> key_, data_;
};

TEST_F(NavMeshShippedTest, MatchingKeyLoadsTheShippedMeshWhichAnswersAsTheBake) {
    BakeToShip(Field());
    const Answers baked = Ask();
    ASSERT_GE(baked.paths[0].size(), 3u);  // round the box
    NavMeshShipped::Add({key_.data(), key_.size(), data_.data(), data_.size()});
    ASSERT_TRUE(NavMesh::Bake(Field()));
    EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Shipped);
    EXPECT_EQ(Ask(), baked);
    // Taken again for the next scene load, and the shipped bytes stay as they were.
    const std::vector<unsigned char> before = data_;
    ASSERT_TRUE(NavMesh::Bake(Field()));
    EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Shipped);
    EXPECT_EQ(Ask(), baked);
    NavMesh::Clear();
    EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::None);
    EXPECT_EQ(data_, before);
}

TEST_F(NavMeshShippedTest, AnyChangeToTheFieldOrTheSettingsMissesAndBakes) {
    BakeToShip(Field());
    NavMeshShipped::Add({key_.data(), key_.size(), data_.data(), data_.size()});
    struct Case {
        const char* name;
        void (*edit)(NavMeshSource&);
    };
    const Case cases[] = {
        {"box moved out of the way", [](NavMeshSource& s) { s.Obstacles[0].Center.z = 7.0f; }},
        {"box turned", [](NavMeshSource& s) { s.Obstacles[0].YawDegrees = 30.0f; }},
        {"another box", [](NavMeshSource& s) { s.AddObstacle(Vector3(6, 1, 6), Vector3(1, 2, 1)); }},
        {"wider agent", [](NavMeshSource& s) { s.AgentRadius = 0.9f; }},
        {"finer cells", [](NavMeshSource& s) { s.CellSize = 0.15f; }},
        {"floor a little larger", [](NavMeshSource& s) { s.Floor[0].x -= 0.001f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshSource src = Field();
        c.edit(src);
        ASSERT_TRUE(NavMesh::Bake(src));
        EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Baked);
    }
    NavMeshPath path;
    NavMeshSource moved = Field();
    moved.Obstacles[0].Center.z = 7.0f;
    ASSERT_TRUE(NavMesh::Bake(moved));
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-6, 0, 0.5f), Vector3(6, 0, -0.5f), path));
    EXPECT_EQ(path.Corners.size(), 2u) << "a stale mesh would still turn round the box";
}

TEST_F(NavMeshShippedTest, DamagedShippedDataIsRefusedAndTheFieldBaked) {
    BakeToShip(Field());
    const Answers baked = Ask();
    struct Case {
        const char* name;
        void (*spoil)(std::vector<unsigned char>&);
    };
    const Case cases[] = {
        {"cut short", [](std::vector<unsigned char>& d) { d.resize(d.size() - 4); }},
        {"shorter than its header", [](std::vector<unsigned char>& d) { d.resize(16); }},
        {"empty", [](std::vector<unsigned char>& d) { d.clear(); }},
        {"not Detour's magic", [](std::vector<unsigned char>& d) { d[0] ^= 0xff; }},
        {"more polygons than it holds",
         [](std::vector<unsigned char>& d) {
             int polys = 0;
             std::memcpy(&polys, d.data() + 24, sizeof polys);  // dtMeshHeader::polyCount
             polys += 1000;
             std::memcpy(d.data() + 24, &polys, sizeof polys);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> data = data_;
        c.spoil(data);
        NavMeshShipped::Forget();
        NavMeshShipped::Add({key_.data(), key_.size(), data.data(), data.size()});
        Log::SetQuiet(true);
        Log::StartCapture();
        ASSERT_TRUE(NavMesh::Bake(Field()));
        EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Baked);
        EXPECT_EQ(Ask(), baked);
        // The next load of the arena takes that bake and says nothing more.
        ASSERT_TRUE(NavMesh::Bake(Field()));
        EXPECT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Repeated);
        auto lines = Log::StopCapture();
        Log::SetQuiet(false);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("navigation mesh shipped for this arena is damaged"), std::string::npos) << lines[0];
    }
}

// The mesh the build shipped is the one the game's own scene file bakes, byte for byte: a build
// that left it out, or a stale one, fails here.
TEST_F(NavMeshShippedTest, TheGameSceneLoadsTheMeshShippedForItAndItIsTheBakedOne) {
    SceneLoadResult scene = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    ASSERT_TRUE(scene.data) << scene.error;
    const NavMeshSource source = ArenaGeometry::NavSource(*scene.data);
    for (const NavMeshShippedMesh& m : saved_) NavMeshShipped::Add(m);
    ASSERT_TRUE(NavMesh::Bake(source));
    ASSERT_EQ(NavMeshShipped::LastOrigin(), NavMeshOrigin::Shipped);
    const NavMeshShippedMesh* shipped = nullptr;
    NavMeshShipped::Forget();
    BakeToShip(source);
    for (const NavMeshShippedMesh& m : saved_) {
        if (m.KeySize == key_.size() && std::memcmp(m.Key, key_.data(), key_.size()) == 0) shipped = &m;
    }
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(shipped->Data, shipped->Data + shipped->DataSize), data_);
}

}  // namespace
