#pragma once
// Flat-shaded primitive shapes for the art made in code. Every shape is centred on the origin
// unless said otherwise, carries one colour and is wound clockwise seen from outside.
#include "platform/render/Mesh.h"

namespace MeshBuilder {

// Axis-aligned box of the given full size.
MeshPtr Box(const Vector3& size, const Color& color);
// Box with bevelled edges (chamfer `bevel` on every edge), friendlier than a plain box.
MeshPtr RoundedBox(const Vector3& size, float bevel, const Color& color);
// Upright cylinder (axis Y) from y = -height/2 to +height/2; `radiusTop` may differ (a cone at 0).
MeshPtr Cylinder(float radiusBottom, float radiusTop, float height, int sides, const Color& color);
// Low-poly sphere (UV sphere with `rings` rings and `segments` segments).
MeshPtr Sphere(float radius, int rings, int segments, const Color& color);
// Triangular prism (a gold bar's or a roof's cross-section), length along Z, apex up.
MeshPtr Prism(float width, float height, float length, const Color& color);
// Trapezoid bar: a box whose top face is smaller (`topScale` of the bottom), like an ingot.
MeshPtr Ingot(const Vector3& size, float topScale, const Color& color);
// Flat quad in the XZ plane facing up.
MeshPtr Plane(float width, float depth, const Color& color);
// Flat disc in the XZ plane facing up.
MeshPtr Disc(float radius, int sides, const Color& color);

}  // namespace MeshBuilder
