/*
 * Checks the geometry that MeshBuilder makes and Mesh merges, the faults Validate reports, and the
 * colour overrides of MeshRenderer. One helper tests triangle winding against a centre point and
 * serves built shapes and appended copies alike.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Every triangle's front faces away from the shape's centre (clockwise seen from outside).
void ExpectOutwardFaces(const Mesh& m, const Vector3& centre) {
    // Adding to i, not subtracting from the size, keeps the unsigned bound from wrapping on an
    // empty index list.
    for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
        Vector3 a = m.Positions[m.Indices[i]], b = m.Positions[m.Indices[i + 1]], c = m.Positions[m.Indices[i + 2]];
        // With x right, y up and z ahead, the cross product of a clockwise triangle's edges points
        // towards the viewer.
        Vector3 n = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << m.Name << " triangle " << i / 3;
    }
}

TEST(MeshTest, BuiltShapesAreValidAndFaceOutwards) {
    const Color c(1, 1, 1);
    for (const MeshPtr& m : {MeshBuilder::Box({1, 2, 3}, c), MeshBuilder::RoundedBox({1, 1, 1}, 0.2f, c),
                             MeshBuilder::Cylinder(0.5f, 0.3f, 1, 8, c), MeshBuilder::Cylinder(0.5f, 0, 1, 6, c),
                             MeshBuilder::Sphere(1, 4, 6, c), MeshBuilder::Ingot({1, 0.4f, 0.5f}, 0.7f, c)}) {
        EXPECT_EQ(m->Validate(), "") << m->Name;
        EXPECT_GT(m->TriangleCount(), 0);
        ExpectOutwardFaces(*m, (m->BoundsMin() + m->BoundsMax()) * 0.5f);
    }
    // A plane is flat, so its own centre would give a dot product of zero; a point below it makes
    // the upper side the outside.
    ExpectOutwardFaces(*MeshBuilder::Plane(2, 2, c), Vector3(0, -1, 0));
}

TEST(MeshTest, AppendPlacesTintsBindsAndKeepsFrontsOutsideWhenMirrored) {
    Mesh merged("merged");
    MeshPtr box = MeshBuilder::Box({1, 1, 1}, Color(1, 0.5f, 1));
    merged.Append(*box, glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)), Color(0.5f, 1, 1), 3);
    Mesh mirrored("mirrored");
    // Scaling x by -1 turns clockwise triangles counter-clockwise, so Append has to reverse their
    // order to keep the fronts outside.
    mirrored.Append(*box, glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1)));
    EXPECT_EQ(merged.Validate(), "");
    // The unit box starts at -0.5, so moving it by 10 puts its lowest x at 9.5.
    EXPECT_NEAR(merged.BoundsMin().x, 9.5f, 1e-5f);
    // The tint multiplies the vertex colour: red is 1 * 0.5 and green 0.5 * 1.
    EXPECT_FLOAT_EQ(merged.Colors[0].r, 0.5f);
    EXPECT_FLOAT_EQ(merged.Colors[0].g, 0.5f);
    ASSERT_EQ(merged.Bones.size(), merged.Positions.size());
    EXPECT_EQ(merged.Bones[0].index[0], 3);
    ExpectOutwardFaces(merged, Vector3(10, 0, 0));
    ExpectOutwardFaces(mirrored, Vector3(0));
}

TEST(MeshTest, ValidateNamesTheFault) {
    Mesh m("broken");
    m.Positions = {Vector3(0), Vector3(1), Vector3(2)};
    m.Normals = m.Positions;
    m.Colors.resize(3);
    m.Indices = {0, 1, 5};
    EXPECT_NE(m.Validate().find("index 5 out of range"), std::string::npos);
    m.Indices = {0, 1};
    EXPECT_NE(m.Validate().find("not a multiple of 3"), std::string::npos);
    // Indices still holds two entries here, so the colour count must be reported even with an
    // index fault present.
    m.Colors.resize(2);
    EXPECT_NE(m.Validate().find("colours"), std::string::npos);
}

TEST(MeshRendererTest, ColourOverridesByPropertyName) {
    MeshRenderer r;
    EXPECT_EQ(r.GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_TRUE(r.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1)));
    EXPECT_EQ(r.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(r.SetColor("_EmissionColor", Color(1, 0, 0, 1)));
    EXPECT_EQ(r.Emission(), Color(1, 0, 0, 1));
    EXPECT_FALSE(r.SetColor("_Glossiness", Color(0, 0, 0, 1)));
    // SetColor refuses an unknown name, and reading that name gives a default-constructed Color.
    EXPECT_EQ(r.GetColor("_Glossiness"), Color());
}

}  // namespace
