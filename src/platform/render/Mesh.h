#pragma once
// A vertex-coloured low-poly mesh kept on the CPU; the renderer uploads it on first use and again
// whenever its version grows. Meshes are shared between renderers through shared_ptr.
//
// Winding: triangles are clockwise when seen from their front, as the engine's left-handed
// coordinates expect; the face normal of (a, b, c) is cross(b - a, c - a).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

// Up to four bones per vertex; unused slots carry weight 0.
struct BoneWeights {
    std::array<uint8_t, 4> index{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);

    std::string Name;
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<uint32_t> Indices;
    // Empty for meshes that are not skinned; otherwise one entry per vertex.
    std::vector<BoneWeights> Bones;

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    bool Skinned() const { return !Bones.empty(); }

    // A unique id for the renderer's caches, and a counter that grows with every edit.
    uint32_t Id() const { return _id; }
    uint32_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

    // Bounds of the positions (zero for an empty mesh).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    // Appends another mesh moved by `m` (normals rotated), tinted by `tint`; when `bone` is not
    // negative every appended vertex is bound to that bone with weight 1.
    void Append(const Mesh& other, const Matrix4& m = Matrix4(1.0f), const Color& tint = Color(), int bone = -1);
    // Checks the arrays agree and the indices are in range; returns an empty string or the fault.
    std::string Validate() const;

private:
    uint32_t _id;
    uint32_t _version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;
