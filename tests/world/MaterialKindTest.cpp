#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "world/MaterialKind.h"
#include "world/MaterialKindTable.h"

namespace {

class MaterialKindTest : public EngineFixture {};

// The scene file's pools and the report's fields are found by these names, and a player tells
// the kinds apart by their looks: none may repeat.
TEST_F(MaterialKindTest, EachKindHasItsOwnNamesLookAndMesh) {
    std::set<std::string> names, reportNames;
    std::set<const Art::PieceLook*> looks;
    std::set<const Mesh*> meshes;
    for (const MaterialKindInfo& info : MaterialKinds) {
        SCOPED_TRACE(std::string(info.name));
        names.insert(std::string(info.name));
        reportNames.insert(std::string(info.reportName));
        ASSERT_NE(info.art, nullptr);
        looks.insert(info.art);
        MeshRenderer* r = Art::BuildPiece(scene->CreateObject("piece"), *info.art);
        meshes.insert(r->GetMesh().get());
        EXPECT_EQ(r->GetMesh()->Validate(), "");
        EXPECT_GT(info.art->height, 0.0f);
        // Pieces rest on the floor.
        EXPECT_NEAR(r->GetMesh()->BoundsMin().y, 0.0f, 0.03f);
    }
    const size_t kinds = MaterialKinds.size();
    EXPECT_EQ(names.size(), kinds);
    EXPECT_EQ(reportNames.size(), kinds);
    EXPECT_EQ(looks.size(), kinds);
    EXPECT_EQ(meshes.size(), kinds);
    // Another piece of a kind shares its mesh (drawn in one call with the others).
    MeshRenderer* again = Art::BuildPiece(scene->CreateObject("again"), *KindInfo(MaterialKind::Gold).art);
    EXPECT_TRUE(meshes.count(again->GetMesh().get()));
}

// A tie on the total goes to the home with more gold, then iron, stone and wood.
TEST(MaterialKindOrder, BuildingKindsRankByValueGoldFirst) {
    constexpr std::array<MaterialKind, BuildingMaterialKindCount> expected = {MaterialKind::Gold, MaterialKind::Iron,
                                                                              MaterialKind::Stone, MaterialKind::Wood};
    EXPECT_EQ(BuildingKindsByValue, expected);
    EXPECT_FALSE(IsBuildingMaterial(MaterialKind::Coin));
    EXPECT_TRUE(IsBuildingMaterial(MaterialKind::Wood));
}

}  // namespace
