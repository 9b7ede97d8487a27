#pragma once
// Small helpers shared by the art factories (not part of the art's interface).
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

class GameObject;
class MeshRenderer;
class Animator;
class AnimationClip;
class AnimatorGraph;

namespace ArtKit {

// A child object of `parent` in the parent's scene, placed in the parent's local space.
GameObject* Child(GameObject* parent, const char* name, const Vector3& localPosition = Vector3(0),
                  const Vector3& localEuler = Vector3(0), const Vector3& localScale = Vector3(1));
// A child with a renderer of `mesh`.
MeshRenderer* Part(GameObject* parent, const char* name, MeshPtr mesh, const Vector3& localPosition = Vector3(0),
                   const Vector3& localEuler = Vector3(0), const Vector3& localScale = Vector3(1));
// A copy of `mesh` moved and rotated, for merging parts into one mesh.
Matrix4 Placement(const Vector3& position, const Vector3& euler = Vector3(0), const Vector3& scale = Vector3(1));
// A looping one-bone animator that bobs and/or spins its object (indicators, coins' glints).
Animator* Bob(GameObject* obj, float height, float period, float spinDegrees = 0);

Color Shade(const Color& c, float k);

}  // namespace ArtKit
