/*
 * Builds child objects, mesh parts and placement matrices for the art factories, plus a looping
 * motion clip. Part goes through Child, so a part is placed and layered like a plain child. Bob
 * attaches its animator to an object that already stands in its rest place.
 */
#include "presentation/art/ArtKit.h"

#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ArtKit {

GameObject* Child(GameObject* parent, const char* name, const Vector3& localPosition, const Vector3& localEuler,
                  const Vector3& localScale) {
    GameObject* obj = parent->scene()->CreateObject(name, parent->transform());
    Transform* t = obj->transform();
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(Math::Euler(localEuler));
    t->SetLocalScale(localScale);
    // The child starts on its parent's layer, so put the parent on its layer first.
    obj->SetLayer(parent->Layer());
    return obj;
}

MeshRenderer* Part(GameObject* parent, const char* name, MeshPtr mesh, const Vector3& localPosition,
                   const Vector3& localEuler, const Vector3& localScale) {
    GameObject* obj = Child(parent, name, localPosition, localEuler, localScale);
    return obj->AddComponent<MeshRenderer>(std::move(mesh));
}

Matrix4 Placement(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    // The scale acts first, then the rotation, then the move. A cylinder turned 90 degrees about Z
    // is laid down round its own origin before it is lifted.
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Math::Euler(euler)) *
           glm::scale(Matrix4(1.0f), scale);
}

// The current local pose becomes the rest pose, so place the object before calling this.
Animator* Bob(GameObject* obj, float height, float period, float spinDegrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = "Bob";
    clip->Length = period;
    clip->Loop = true;
    Vector3 base = obj->transform()->LocalPosition();
    Vector3 e = obj->transform()->LocalEulerAngles();
    const int steps = 8;
    // Nine keys, both ends included. With height 0.45 the lift is 0 at i = 0, 0.45 at i = 4 and 0
    // again at i = 8, so the loop closes without a jump.
    for (int i = 0; i <= steps; ++i) {
        float t = period * static_cast<float>(i) / steps;
        float phase = 2.0f * Math::PI * static_cast<float>(i) / steps;
        clip->Move(0, t, base + Vector3(0, height * 0.5f * (1 - std::cos(phase)), 0));
        // The turn does not return to its start: it needs an angle at which the mesh looks the
        // same, as 180 does for the four-sided arrow.
        if (spinDegrees != 0) clip->Rotate(0, t, e + Vector3(0, spinDegrees * static_cast<float>(i) / steps, 0));
    }
    auto controller = std::make_shared<AnimatorGraph>();
    controller->AddState("Bob", clip);
    Animator* a = obj->AddComponent<Animator>();
    a->Setup(controller, {obj->transform()});
    return a;
}

Color Shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

}  // namespace ArtKit
