/*
 * Turns bone transforms into skinning matrices: Bind stores the bind poses, and the later calls
 * combine them with the bones' current world matrices.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/RenderPose.h"
#include "platform/scene/Transform.h"

// Bones must not be null, and their order must match the mesh's bone indices. A null root counts
// as the world origin.
void SkinnedMeshRenderer::Bind(Transform* root, std::vector<Transform*> bones) {
    _root = root;
    _bones = std::move(bones);
    _bindPoses.clear();
    Matrix4 rootWorld = root ? root->LocalToWorldMatrix() : Matrix4(1.0f);
    for (Transform* b : _bones) {
        // bind pose = (root^-1 * boneWorld)^-1: takes a root-space vertex into the bone's space.
        Matrix4 boneInRoot = glm::inverse(rootWorld) * b->LocalToWorldMatrix();
        _bindPoses.push_back(glm::inverse(boneInRoot));
    }
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Matrix4>& out) const {
    out.resize(_bones.size());
    // Right after Bind this product reduces to the root's world matrix, so the mesh appears
    // unbent.
    for (size_t i = 0; i < _bones.size(); ++i) out[i] = _bones[i]->LocalToWorldMatrix() * _bindPoses[i];
}

void SkinnedMeshRenderer::DrawnSkinMatrices(std::vector<Matrix4>& out) {
    ComputeSkinMatrices(out);
    RenderPose::DrawnPalette(DrawnPose(), _root ? *_root : *transform(), _drawnPrev, _drawnCur, out);
}

// Unused slots and indices beyond the palette add nothing; the remaining weights aren't rescaled.
Vector3 SkinnedMeshRenderer::SkinPoint(const Vector3& p, const BoneWeights& w, const std::vector<Matrix4>& skin) {
    Vector4 acc(0);
    for (int k = 0; k < 4; ++k) {
        if (w.weight[k] == 0.0f || w.index[k] >= skin.size()) continue;
        acc += w.weight[k] * (skin[w.index[k]] * Vector4(p, 1.0f));
    }
    return Vector3(acc);
}
