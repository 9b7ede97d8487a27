/*
 * Checks where a skinned point ends up in the world when its bones rest, turn, move or share its
 * weight. The fixture stands a root at x = 5, chains two bones above it and binds them in that
 * pose, so a test moves bones only after the bind. Points are given in root space and go through
 * matrices computed afresh from the transforms as they stand at that moment.
 */
#include <gtest/gtest.h>

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class SkinningTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = scene->CreateObject("root");
        root->transform()->SetPosition({5, 0, 0});
        bone0 = scene->CreateObject("hip", root->transform());
        bone0->transform()->SetLocalPosition({0, 1, 0});
        bone1 = scene->CreateObject("arm", bone0->transform());
        bone1->transform()->SetLocalPosition({0, 1, 0});
        skin = root->AddComponent<SkinnedMeshRenderer>(std::make_shared<Mesh>());
        // Must follow the placing of the bones: the pose at this call, hip at height 1 and arm at
        // 2, is the one that leaves points where they were built.
        skin->Bind(root->transform(), {bone0->transform(), bone1->transform()});
    }
    Vector3 Skinned(const Vector3& rootSpace, const BoneWeights& w) {
        std::vector<Matrix4> m;
        skin->ComputeSkinMatrices(m);
        return SkinnedMeshRenderer::SkinPoint(rootSpace, w, m);
    }
    static BoneWeights Only(uint8_t bone) {
        BoneWeights w;
        w.index = {bone, 0, 0, 0};
        return w;
    }
    GameObject *root = nullptr, *bone0 = nullptr, *bone1 = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinningTest, BindPoseDrawsTheMeshAsBuiltAtTheRoot) {
    Vector3 p = Skinned({0.3f, 2.5f, 0}, Only(1));
    EXPECT_NEAR(glm::distance(p, Vector3(5.3f, 2.5f, 0)), 0, 1e-5f);
}

TEST_F(SkinningTest, VertexTurnsAboutItsBoneAndFollowsParentBones) {
    // The arm bone turned 90 degrees about Z: a point 1 below the arm's joint swings aside.
    bone1->transform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 p = Skinned({0, 1, 0}, Only(1));  // 1 below the joint at height 2
    // The offset (0, -1) from the joint turns into (1, 0), so the point lands one to the right of
    // the root's x = 5 at the joint's height 2.
    EXPECT_NEAR(glm::distance(p, Vector3(5 + 1, 2, 0)), 0, 1e-4f);
    // Moving the hip moves what hangs from the arm too.
    bone0->transform()->SetLocalPosition({0, 3, 0});
    p = Skinned({0, 1, 0}, Only(1));
    EXPECT_NEAR(glm::distance(p, Vector3(6, 4, 0)), 0, 1e-4f);
}

TEST_F(SkinningTest, WeightsBlendBetweenBones) {
    bone1->transform()->SetLocalPosition({0, 1, 2});  // the arm slides 2 along Z
    BoneWeights half;
    half.index = {0, 1, 0, 0};
    half.weight = {0.5f, 0.5f, 0, 0};
    Vector3 p = Skinned({0, 2, 0}, half);
    // The hip alone would leave z at 0 and the arm alone would give 2; half of each makes 1.
    EXPECT_NEAR(glm::distance(p, Vector3(5, 2, 1)), 0, 1e-4f);
}

}  // namespace
