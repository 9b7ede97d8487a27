/*
 * Numbers meshes, measures their bounds, merges one into another and checks that the arrays fit
 * together. Append bakes the transform and tint into new vertices, shifts the other mesh's indices
 * past the vertices already here and raises the version. Validate reports just the first fault it
 * meets and changes nothing.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace {
uint32_t NextMeshId() {
    // Atomic, so meshes made on different threads still get different ids; counting starts at 1.
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}
Mesh::Mesh(std::string name) : Name(std::move(name)), _id(NextMeshId()) {}

Vector3 Mesh::BoundsMin() const {
    if (Positions.empty()) return Vector3(0);
    // Starting from a real vertex keeps the origin out of the result: x values 2 and 5 give 2, not
    // 0.
    Vector3 m = Positions[0];
    for (const auto& p : Positions) m = glm::min(m, p);
    return m;
}

Vector3 Mesh::BoundsMax() const {
    if (Positions.empty()) return Vector3(0);
    Vector3 m = Positions[0];
    for (const auto& p : Positions) m = glm::max(m, p);
    return m;
}

void Mesh::Append(const Mesh& other, const Matrix4& m, const Color& tint, int bone) {
    // Read before any push: with 8 vertices already here, the other mesh's index 2 becomes 10.
    uint32_t base = static_cast<uint32_t>(Positions.size());
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale; it needs a
    // matrix that can be inverted.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring matrix turns the winding over; swap two corners to keep fronts outside.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    for (size_t i = 0; i < other.Positions.size(); ++i) {
        Positions.push_back(Vector3(m * Vector4(other.Positions[i], 1.0f)));
        Vector3 n = i < other.Normals.size() ? other.Normals[i] : Vector3(0, 1, 0);
        Normals.push_back(Math::Normalized(nm * n));
        Color c = i < other.Colors.size() ? other.Colors[i] : Color();
        Colors.push_back(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
        if (bone >= 0) {
            BoneWeights w;
            w.index = {static_cast<uint8_t>(bone), 0, 0, 0};
            w.weight = {1, 0, 0, 0};
            Bones.push_back(w);
        } else if (!Bones.empty() || other.Skinned()) {
            // A vertex without weights falls back to the default, bone 0 at full weight.
            Bones.push_back(i < other.Bones.size() ? other.Bones[i] : BoneWeights{});
        }
    }
    for (size_t i = 0; i + 2 < other.Indices.size(); i += 3) {
        uint32_t a = other.Indices[i] + base, b = other.Indices[i + 1] + base, c = other.Indices[i + 2] + base;
        Indices.push_back(a);
        Indices.push_back(mirrored ? c : b);
        Indices.push_back(mirrored ? b : c);
    }
    MarkChanged();
}

std::string Mesh::Validate() const {
    size_t n = Positions.size();
    if (Normals.size() != n)
        return "normals: " + std::to_string(Normals.size()) + " for " + std::to_string(n) + " vertices";
    if (Colors.size() != n)
        return "colours: " + std::to_string(Colors.size()) + " for " + std::to_string(n) + " vertices";
    if (!Bones.empty() && Bones.size() != n)
        return "bone weights: " + std::to_string(Bones.size()) + " for " + std::to_string(n) + " vertices";
    if (Indices.size() % 3 != 0) return "index count " + std::to_string(Indices.size()) + " is not a multiple of 3";
    for (uint32_t i : Indices) {
        if (i >= n) return "index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)";
    }
    return {};
}
