/*
 * Builds primitive shapes by adding separate flat faces to a fresh mesh. Shapes made of stacked
 * outlines go through Loft, which joins two rings with side faces and can close the ends; the
 * others call Quad and Tri directly. Both of these turn winding and normal away from a given point
 * behind the face. Faces share no vertices, so each keeps its own normal.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace MeshBuilder {
namespace {

// Adds a flat quad a-b-c-d; its front is turned away from `inside` (the shape's centre), so
// the winding comes out clockwise seen from outside whatever order the corners were given in.
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& col, const Vector3& inside) {
    // The normal comes from a, b and c alone, so d must lie in their plane and the three must not
    // be in one line.
    Vector3 n = Math::Normalized(glm::cross(b - a, c - a));
    if (glm::dot(n, (a + c) * 0.5f - inside) < 0) {
        // Trading b and d walks the outline the other way round, a-d-c-b, and leaves the diagonal
        // a-c where it was.
        std::swap(b, d);
        n = -n;
    }
    uint32_t base = static_cast<uint32_t>(m.Positions.size());
    for (const Vector3& p : {a, b, c, d}) {
        m.Positions.push_back(p);
        m.Normals.push_back(n);
        m.Colors.push_back(col);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + i);
}

void Tri(Mesh& m, Vector3 a, Vector3 b, Vector3 c, const Color& col, const Vector3& inside) {
    Vector3 n = Math::Normalized(glm::cross(b - a, c - a));
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = -n;
    }
    uint32_t base = static_cast<uint32_t>(m.Positions.size());
    for (const Vector3& p : {a, b, c}) {
        m.Positions.push_back(p);
        m.Normals.push_back(n);
        m.Colors.push_back(col);
    }
    for (uint32_t i : {0u, 1u, 2u}) m.Indices.push_back(base + i);
}

// A convex hull given as two rings (bottom and top) of the same count: sides and caps.
void Loft(Mesh& m, const std::vector<Vector3>& bottom, const std::vector<Vector3>& top, const Color& col,
          bool capBottom = true, bool capTop = true) {
    // Both rings need the same count, as point i of one is joined to point i of the other.
    size_t n = bottom.size();
    Vector3 centre(0);
    for (size_t i = 0; i < n; ++i) centre += bottom[i] + top[i];
    centre /= static_cast<float>(2 * n);
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        // With both top points equal, a quad's first three corners would span no area and give no
        // normal. The comparison is exact, so a tip has to repeat the very same point.
        if (top[i] == top[j]) {
            Tri(m, bottom[i], top[i], bottom[j], col, centre);
        } else if (bottom[i] == bottom[j]) {
            Tri(m, bottom[i], top[i], top[j], col, centre);
        } else {
            Quad(m, bottom[i], top[i], top[j], bottom[j], col, centre);
        }
    }
    // A ring shrunk to a point needs no cap. Otherwise a fan from point 0 closes it with n - 2
    // triangles, 6 for 8 sides.
    if (capTop && !(top[0] == top[1])) {
        for (size_t i = 1; i + 1 < n; ++i) Tri(m, top[0], top[i + 1], top[i], col, centre);
    }
    if (capBottom && !(bottom[0] == bottom[1])) {
        for (size_t i = 1; i + 1 < n; ++i) Tri(m, bottom[0], bottom[i], bottom[i + 1], col, centre);
    }
}

std::vector<Vector3> Ring(float radius, float y, int sides, float phase = 0) {
    std::vector<Vector3> r;
    for (int i = 0; i < sides; ++i) {
        // The first point is not repeated at the end, so users wrap the index: 4 sides give 0, 90,
        // 180 and 270 degrees plus phase.
        float a = phase + 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(sides);
        r.push_back(Vector3(std::cos(a) * radius, y, std::sin(a) * radius));
    }
    return r;
}

}  // namespace

MeshPtr Box(const Vector3& size, const Color& color) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> bottom = {{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}};
    std::vector<Vector3> top = bottom;
    for (auto& p : top) p.y = h.y;
    auto m = std::make_shared<Mesh>("box");
    Loft(*m, bottom, top, color);
    return m;
}

MeshPtr RoundedBox(const Vector3& size, float bevel, const Color& color) {
    Vector3 h = size * 0.5f;
    // For size (2, 1, 2) and bevel 1 the limits are 0.9, 0.45 and 0.9, so b is 0.45 and the middle
    // rings sit at y -0.05 and 0.05, still in order.
    float b = std::min(std::min(bevel, h.x * 0.9f), std::min(h.y * 0.9f, h.z * 0.9f));
    // An octagonal ring, chamfered at the corners, lofted through three heights.
    auto ring = [&](float inset, float y) {
        float x = h.x - inset, z = h.z - inset;
        float cx = x - b, cz = z - b;
        std::vector<Vector3> r = {{x, y, -cz}, {x, y, cz},   {cx, y, z},   {-cx, y, z},
                                  {-x, y, cz}, {-x, y, -cz}, {-cx, y, -z}, {cx, y, -z}};
        return r;
    };
    auto m = std::make_shared<Mesh>("rounded box");
    auto r0 = ring(b, -h.y);
    auto r1 = ring(0, -h.y + b);
    auto r2 = ring(0, h.y - b);
    auto r3 = ring(b, h.y);
    // Caps are left out where two lofts meet, as they would lie hidden inside the solid.
    Loft(*m, r0, r1, color, true, false);
    Loft(*m, r1, r2, color, false, false);
    Loft(*m, r2, r3, color, false, true);
    return m;
}

MeshPtr Cylinder(float radiusBottom, float radiusTop, float height, int sides, const Color& color) {
    sides = std::max(3, sides);
    auto m = std::make_shared<Mesh>("cylinder");
    auto bottom = Ring(radiusBottom, -height * 0.5f, sides);
    // The tip is repeated once per side so that Loft can pair the rings and see that the top is a
    // point.
    auto top = radiusTop > 0 ? Ring(radiusTop, height * 0.5f, sides)
                             : std::vector<Vector3>(static_cast<size_t>(sides), Vector3(0, height * 0.5f, 0));
    Loft(*m, bottom, top, color);
    return m;
}

MeshPtr Sphere(float radius, int rings, int segments, const Color& color) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>("sphere");
    auto point = [&](int ring, int seg) {
        float v = Math::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float u = 2.0f * Math::PI * static_cast<float>(seg) / static_cast<float>(segments);
        return Vector3(std::sin(v) * std::cos(u) * radius, -std::cos(v) * radius, std::sin(v) * std::sin(u) * radius);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vector3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At the bottom pole a and d coincide, at the top one b and c, so one triangle is
            // enough there. 4 rings of 6 segments make 6 + 24 + 6 = 36 triangles.
            if (r == 0) {
                Tri(*m, a, b, c, color, Vector3(0));
            } else if (r == rings - 1) {
                Tri(*m, a, b, d, color, Vector3(0));
            } else {
                Quad(*m, a, b, c, d, color, Vector3(0));
            }
        }
    }
    return m;
}

MeshPtr Prism(float width, float height, float length, const Color& color) {
    float w = width * 0.5f, l = length * 0.5f;
    auto m = std::make_shared<Mesh>("prism");
    Vector3 bl{-w, 0, -l}, br{w, 0, -l}, ap{0, height, -l};
    Vector3 bl2{-w, 0, l}, br2{w, 0, l}, ap2{0, height, l};
    // The base lies at y = 0, so the centroid of the end triangle, a third of the way up, is the
    // inner point.
    Vector3 inside{0, height / 3.0f, 0};
    Tri(*m, bl, ap, br, color, inside);
    Tri(*m, br2, ap2, bl2, color, inside);
    Quad(*m, bl, bl2, ap2, ap, color, inside);
    Quad(*m, br, ap, ap2, br2, color, inside);
    Quad(*m, bl, br, br2, bl2, color, inside);
    return m;
}

MeshPtr Ingot(const Vector3& size, float topScale, const Color& color) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> bottom = {{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}};
    std::vector<Vector3> top;
    top.reserve(bottom.size());
    // Depth shrinks half as much as width: topScale 0.6 gives 0.6 across x and 0.8 along z.
    for (auto p : bottom) top.push_back(Vector3(p.x * topScale, h.y, p.z * (0.5f + topScale * 0.5f)));
    auto m = std::make_shared<Mesh>("ingot");
    Loft(*m, bottom, top, color);
    return m;
}

MeshPtr Plane(float width, float depth, const Color& color) {
    float w = width * 0.5f, d = depth * 0.5f;
    auto m = std::make_shared<Mesh>("plane");
    // A flat quad has no inside; a point below it makes the front face up.
    Quad(*m, {-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, color, Vector3(0, -1, 0));
    return m;
}

MeshPtr Disc(float radius, int sides, const Color& color) {
    sides = std::max(3, sides);
    auto m = std::make_shared<Mesh>("disc");
    auto ring = Ring(radius, 0, sides);
    for (int i = 0; i < sides; ++i)
        Tri(*m, Vector3(0), ring[static_cast<size_t>((i + 1) % sides)], ring[static_cast<size_t>(i)], color,
            Vector3(0, -1, 0));
    return m;
}

}  // namespace MeshBuilder
