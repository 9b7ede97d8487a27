// The characters' ragdoll: a physics body and a collider on each bone, each joined to its
// parent bone's body. During play the bodies are kinematic and follow the animated bones; when
// the game releases them (a missile's blast) they fly as one jointed body.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "presentation/art/Art.h"

namespace Art {
namespace {

enum class Shape { Box, Sphere, Capsule };

struct LimbShape {
    Bone bone;
    Bone parent;  // the bone whose body it hangs from; its own bone for the hips (none)
    Shape shape;
    Vector3 centre;
    Vector3 size;  // box: full size; sphere: x = radius; capsule: x = radius, y = height
    float massKg;
    float swingDegrees;
    float twistDegrees;
};

// Shapes follow the body's parts (see the character's mesh), slightly smaller so that
// neighbouring limbs do not start overlapping.
const LimbShape kLimbs[] = {
    {Bone::Hips, Bone::Hips, Shape::Box, {0, 0.02f, 0}, {0.52f, 0.24f, 0.36f}, 3.0f, 0, 0},
    {Bone::Spine, Bone::Hips, Shape::Box, {0, 0.26f, 0}, {0.60f, 0.48f, 0.40f}, 3.0f, 25, 15},
    {Bone::Head, Bone::Spine, Shape::Sphere, {0, 0.28f, 0}, {0.29f, 0, 0}, 1.5f, 35, 25},
    {Bone::ArmL, Bone::Spine, Shape::Capsule, {0, -0.14f, 0}, {0.09f, 0.30f, 0}, 0.6f, 80, 30},
    {Bone::ArmR, Bone::Spine, Shape::Capsule, {0, -0.14f, 0}, {0.09f, 0.30f, 0}, 0.6f, 80, 30},
    {Bone::ForearmL, Bone::ArmL, Shape::Capsule, {0, -0.17f, 0}, {0.09f, 0.34f, 0}, 0.5f, 70, 20},
    {Bone::ForearmR, Bone::ArmR, Shape::Capsule, {0, -0.17f, 0}, {0.09f, 0.34f, 0}, 0.5f, 70, 20},
    {Bone::LegL, Bone::Hips, Shape::Capsule, {0, -0.17f, 0}, {0.10f, 0.34f, 0}, 1.0f, 60, 20},
    {Bone::LegR, Bone::Hips, Shape::Capsule, {0, -0.17f, 0}, {0.10f, 0.34f, 0}, 1.0f, 60, 20},
    {Bone::ShinL, Bone::LegL, Shape::Capsule, {0, -0.18f, 0}, {0.09f, 0.36f, 0}, 0.8f, 60, 10},
    {Bone::ShinR, Bone::LegR, Shape::Capsule, {0, -0.18f, 0}, {0.09f, 0.36f, 0}, 0.8f, 60, 10},
};

}  // namespace

int BuildRagdoll(const CharacterArt& character) {
    Rigidbody* bodies[BoneCount] = {};
    int made = 0;
    for (const LimbShape& limb : kLimbs) {
        GameObject* obj = character.Bone(limb.bone);
        if (!obj) continue;
        // The limbs take part in no contact and no query of the game: the character's own capsule
        // is what picks up, delivers, is struck and meets the missiles. On a layer that meets
        // nothing they neither block the other characters nor look like targets to the bots.
        obj->SetLayer(Layers::NoMaterialObject);
        switch (limb.shape) {
            case Shape::Box: obj->AddComponent<BoxCollider>(limb.centre, limb.size); break;
            case Shape::Sphere: obj->AddComponent<SphereCollider>(limb.centre, limb.size.x); break;
            case Shape::Capsule: obj->AddComponent<CapsuleCollider>(limb.centre, limb.size.x, limb.size.y); break;
        }
        Rigidbody* rb = obj->AddComponent<Rigidbody>();
        rb->SetMass(limb.massKg);
        rb->SetUseGravity(false);
        rb->SetKinematic(true);
        rb->SetAngularDrag(0.5f);
        bodies[static_cast<int>(limb.bone)] = rb;
        ++made;
        Rigidbody* parent = limb.parent == limb.bone ? nullptr : bodies[static_cast<int>(limb.parent)];
        if (parent) {
            // The joint sits at the bone's own origin, where it meets its parent.
            Joint* j = obj->AddComponent<Joint>(JointType::ConeTwist, parent);
            j->SetAnchor(Vector3(0));
            j->SetAxis(Vector3(0, 1, 0));
            j->SetSwingLimitDegrees(limb.swingDegrees);
            j->SetTwistLimitDegrees(limb.twistDegrees);
        }
    }
    return made;
}

}  // namespace Art
