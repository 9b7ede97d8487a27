#pragma once
// A mesh bent by a skeleton: every vertex follows up to four bones. The bind poses are the
// inverse bone-to-root matrices at the moment the skeleton was bound, so a skeleton in its
// bind pose draws the mesh as built. The GPU does the skinning; SkinPoint() does the same on the CPU
// for tests and bounds.
#include <vector>

#include "platform/render/MeshRenderer.h"

class SkinnedMeshRenderer : public MeshRenderer {
public:
    // At most this many bones per mesh (the shader's matrix array).
    static constexpr int MaxBones = 32;

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MeshPtr mesh, Color color = Color()) : MeshRenderer(std::move(mesh), color) {}

    // Binds the bones and records their current pose, relative to `root`, as the bind pose.
    // The mesh's vertices are given in `root`'s local space.
    void Bind(Transform* root, std::vector<Transform*> bones);
    Transform* Root() const { return _root; }
    const std::vector<Transform*>& Bones() const { return _bones; }

    bool IsSkinned() const override { return true; }

    // The skinning matrices (bone to world times bind pose), one per bone, written into `out`.
    void ComputeSkinMatrices(std::vector<Matrix4>& out) const;
    // One vertex skinned on the CPU into world space with the given matrices.
    // The matrices to draw with this frame, between the last two simulated states (RenderPose).
    void DrawnSkinMatrices(std::vector<Matrix4>& out);
    static Vector3 SkinPoint(const Vector3& p, const BoneWeights& w, const std::vector<Matrix4>& skin);

private:
    Transform* _root = nullptr;
    std::vector<Transform*> _bones;
    std::vector<Matrix4> _bindPoses;
    std::vector<Matrix4> _drawnPrev, _drawnCur;
};
