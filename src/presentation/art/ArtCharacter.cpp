// The characters: a chunky body on an eleven-bone skeleton, skinned as one mesh in the slot
// colour, with a face that keeps its own colours, a name tag and the clips of every parameter
// the game sets.
#include "platform/animation/Animator.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "presentation/art/Art.h"
#include "presentation/art/ArtKit.h"

namespace Art {
namespace {

using ArtKit::Placement;

// The leg offsets in kBones add up to this height, which puts the soles at y = 0. Changing it
// alone lifts or sinks the whole character, since the clips key the hips from it too.
constexpr float kHipHeight = 0.78f;
constexpr float kNameTagHeight = 2.35f;
constexpr float kShadowRadius = 0.62f;

// A joint of the skeleton. A parent stands before its children in the table, and the row order has
// to stay that of Art::Bone and of the enum B below, because a row's index is also its bone index
// in the mesh and its track index in the clips.
struct BoneLayout {
    const char* name;
    int parent;  // index in this table, -1 for the model
    // Offset from the parent's joint, not from the model's origin.
    Vector3 local;
};

// Rest pose: standing, arms hanging, facing +Z.
const BoneLayout kBones[BoneCount] = {
    {"Hips", -1, {0, kHipHeight, 0}}, {"Spine", 0, {0, 0.10f, 0}},      {"Head", 1, {0, 0.52f, 0}},
    {"ArmL", 1, {-0.40f, 0.42f, 0}},  {"ArmR", 1, {0.40f, 0.42f, 0}},   {"ForearmL", 3, {0, -0.30f, 0}},
    {"ForearmR", 4, {0, -0.30f, 0}},  {"LegL", 0, {-0.16f, -0.06f, 0}}, {"LegR", 0, {0.16f, -0.06f, 0}},
    {"ShinL", 7, {0, -0.36f, 0}},     {"ShinR", 8, {0, -0.36f, 0}},
};

// Walks up the parents and adds their offsets. A plain sum is enough because no joint is rotated
// at rest: ForearmL gives (0, -0.30) + (-0.40, 0.42) + (0, 0.10) + (0, 0.78) = (-0.40, 1.00) in x
// and y.
Vector3 RestInModel(int bone) {
    Vector3 p(0);
    for (int b = bone; b >= 0; b = kBones[b].parent) p += kBones[b].local;
    return p;
}

// The body in white (the slot colour comes from the renderer's tint), each part bound to its
// bone; shades of grey make hands, shoes and belly read as different parts once tinted.
MeshPtr BodyMesh() {
    // Built on the first call and then shared by all characters, so a change to the returned mesh
    // would show on each of them.
    static MeshPtr mesh;
    if (mesh) return mesh;
    mesh = std::make_shared<Mesh>("character body");
    const Color body(0.86f, 0.86f, 0.86f);
    const Color light(1, 1, 1);
    const Color hand(1.0f, 0.93f, 0.85f);
    const Color shoe(0.32f, 0.32f, 0.36f);
    // Vertices are stored in model space in the rest pose, so a part's offset is given from its
    // joint and the joint's rest position is added here. The whole part follows one bone, with no
    // blending across joints; overlapping parts hide the gaps when a limb bends.
    auto add = [&](int bone, const MeshPtr& part, const Vector3& offset, const Vector3& euler = Vector3(0)) {
        mesh->Append(*part, Placement(RestInModel(bone) + offset, euler), Color(), bone);
    };
    int hips = 0, spine = 1, head = 2;
    add(hips, MeshBuilder::RoundedBox({0.56f, 0.26f, 0.40f}, 0.08f, body), {0, 0.02f, 0});
    add(spine, MeshBuilder::RoundedBox({0.66f, 0.56f, 0.44f}, 0.12f, body), {0, 0.24f, 0});
    // The belly plate spans z 0.18 to 0.24 and the torso's front is at 0.22, so 0.02 of it stands
    // out.
    add(spine, MeshBuilder::RoundedBox({0.42f, 0.34f, 0.06f}, 0.05f, light), {0, 0.20f, 0.21f});
    add(head, MeshBuilder::RoundedBox({0.64f, 0.56f, 0.56f}, 0.16f, light), {0, 0.26f, 0});
    // Two round ears make the silhouette friendly from any side.
    add(head, MeshBuilder::Sphere(0.11f, 4, 6, body), {-0.30f, 0.50f, 0});
    add(head, MeshBuilder::Sphere(0.11f, 4, 6, body), {0.30f, 0.50f, 0});
    for (int side = 0; side < 2; ++side) {
        // Left and right rows alternate in kBones, so adding the side picks the limb: side 0 gives
        // 3, 5, 7, 9 and side 1 gives 4, 6, 8, 10.
        int arm = 3 + side, fore = 5 + side, leg = 7 + side, shin = 9 + side;
        add(arm, MeshBuilder::RoundedBox({0.18f, 0.32f, 0.18f}, 0.06f, body), {0, -0.13f, 0});
        add(fore, MeshBuilder::RoundedBox({0.16f, 0.24f, 0.16f}, 0.05f, body), {0, -0.10f, 0});
        add(fore, MeshBuilder::Sphere(0.12f, 4, 6, hand), {0, -0.28f, 0});
        add(leg, MeshBuilder::RoundedBox({0.22f, 0.34f, 0.22f}, 0.06f, body), {0, -0.16f, 0});
        add(shin, MeshBuilder::RoundedBox({0.20f, 0.26f, 0.20f}, 0.05f, body), {0, -0.13f, 0});
        // The sole lands on the floor: the shin joint rests at 0.78 - 0.06 - 0.36 = 0.36, the
        // shoe's centre 0.295 below it at 0.065, and half the shoe's height is 0.065.
        add(shin, MeshBuilder::RoundedBox({0.24f, 0.13f, 0.34f}, 0.05f, shoe), {0, -0.295f, 0.05f});
    }
    return mesh;
}

// Eyes, cheeks and a smile: not tinted, so they stay black, white and pink on every colour.
MeshPtr FaceMesh() {
    // Shared like the body, but its coordinates are relative to the head bone, as BuildCharacter
    // hangs it there as a rigid part. The head's front is at z = 0.28, so features centred there
    // are half sunk into it.
    static MeshPtr mesh;
    if (mesh) return mesh;
    mesh = std::make_shared<Mesh>("character face");
    const Color eye(0.08f, 0.08f, 0.12f);
    const Color glint(1, 1, 1);
    const Color cheek(1.0f, 0.55f, 0.60f);
    for (float x : {-0.14f, 0.14f}) {
        mesh->Append(*MeshBuilder::RoundedBox({0.11f, 0.15f, 0.04f}, 0.03f, eye), Placement({x, 0.30f, 0.28f}));
        // The glint is shifted by +0.02 on both eyes rather than mirrored, so the light seems to
        // come from one side. It reaches z 0.31, just in front of the eye's 0.30.
        mesh->Append(*MeshBuilder::Box({0.04f, 0.04f, 0.02f}, glint), Placement({x + 0.02f, 0.34f, 0.30f}));
        mesh->Append(*MeshBuilder::RoundedBox({0.10f, 0.05f, 0.03f}, 0.02f, cheek),
                     Placement({x * 1.55f, 0.20f, 0.28f}));
    }
    mesh->Append(*MeshBuilder::RoundedBox({0.12f, 0.04f, 0.03f}, 0.015f, eye), Placement({0, 0.17f, 0.285f}));
    return mesh;
}

// ---- clips -------------------------------------------------------------------------------

enum B { Hips, Spine, Head, ArmL, ArmR, ForearmL, ForearmR, LegL, LegR, ShinL, ShinR };

// Length and key times are in seconds. The looping clips below end on the pose they start with, so
// that the wrap does not jump.
std::shared_ptr<AnimationClip> NewClip(const char* name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->Name = name;
    c->Length = length;
    c->Loop = loop;
    return c;
}

// Bones whose first key comes late start from the rest pose (no rotation) at time 0.
std::shared_ptr<AnimationClip> FromRest(std::shared_ptr<AnimationClip> c) {
    // Tracks with no rotation keys, or with a key at 0 already, are left alone. Inserting at the
    // front keeps the keys in time order; position keys are not looked at, so a clip that moves a
    // bone has to key time 0 itself.
    for (auto& track : c->Tracks) {
        if (!track.rotations.empty() && track.rotations.front().time > 0) {
            track.rotations.insert(track.rotations.begin(), RotationKey{0.0f, Quaternion(1, 0, 0, 0)});
        }
    }
    return c;
}

// Position keys replace the bone's local position instead of adding to it, so the rest height has
// to be part of each one; a lift of 0 is the rest pose.
Vector3 HipsAt(float lift, float forward = 0) { return {0, kHipHeight + lift, forward}; }

std::shared_ptr<AnimationClip> IdleClip() {
    auto c = NewClip("Idle", 2.0f, true);
    // Keys fall at 0, 0.5, 1, 1.5 and 2 seconds, and s is 1 on the odd ones, which makes two
    // breaths a loop. The head leans to one side on the first breath and to the other on the
    // second.
    for (int i = 0; i <= 4; ++i) {
        float t = 0.5f * static_cast<float>(i);
        float s = (i % 2 == 0) ? 0.0f : 1.0f;
        c->Move(Hips, t, HipsAt(-0.025f * s));
        c->Rotate(Spine, t, {2.0f * s, 0, 0});
        c->Rotate(Head, t, {-3.0f * s, 0, (i == 1 ? 3.0f : i == 3 ? -3.0f : 0.0f)});
        c->Rotate(ArmL, t, {0, 0, -6.0f - 3.0f * s});
        c->Rotate(ArmR, t, {0, 0, 6.0f + 3.0f * s});
        c->Rotate(ForearmL, t, {-10.0f, 0, 0});
        c->Rotate(ForearmR, t, {-10.0f, 0, 0});
    }
    return c;
}

// A run cycle; `carry` raises the arms over the head to hold the stack on the back.
std::shared_ptr<AnimationClip> RunClip(const char* name, bool carry) {
    const float len = 0.5f;
    auto c = NewClip(name, len, true);
    // A loaded runner takes shorter strides, and below also leans forward half as far (6 degrees
    // instead of 12), which keeps the stack on its spine steadier.
    const float legSwing = carry ? 32.0f : 40.0f;
    for (int i = 0; i <= 4; ++i) {
        float t = len * static_cast<float>(i) / 4.0f;
        // Phase 0: left leg forward; 2: right leg forward; 1 and 3: passing, body highest.
        float swing = (i == 0 || i == 4) ? 1.0f : (i == 2 ? -1.0f : 0.0f);
        bool passing = i == 1 || i == 3;
        c->Move(Hips, t, HipsAt(passing ? 0.06f : -0.02f));
        c->Rotate(Spine, t, {carry ? 6.0f : 12.0f, swing * 6.0f, 0});
        c->Rotate(Head, t, {carry ? -2.0f : -8.0f, -swing * 4.0f, 0});
        // A negative pitch swings a hanging limb forward. At i = 0 the left leg is at -40 and the
        // right at +40 without a load; i = 4 repeats i = 0 to close the loop.
        c->Rotate(LegL, t, {-legSwing * swing, 0, 0});
        c->Rotate(LegR, t, {legSwing * swing, 0, 0});
        c->Rotate(ShinL, t, {passing ? (i == 1 ? 70.0f : 10.0f) : (swing > 0 ? 10.0f : 35.0f), 0, 0});
        c->Rotate(ShinR, t, {passing ? (i == 3 ? 70.0f : 10.0f) : (swing < 0 ? 10.0f : 35.0f), 0, 0});
        if (carry) {
            // The arms stay nearly overhead and sway by just 4 degrees, from -161 to -169, in
            // place of the 45 degree swing of the free run.
            c->Rotate(ArmL, t, {-165.0f + 4.0f * swing, 0, 12.0f});
            c->Rotate(ArmR, t, {-165.0f - 4.0f * swing, 0, -12.0f});
            c->Rotate(ForearmL, t, {-35.0f, 0, 0});
            c->Rotate(ForearmR, t, {-35.0f, 0, 0});
        } else {
            // Each arm goes against the leg on its own side: at i = 0 the left leg is 40 degrees
            // forward and the left arm 45 degrees back.
            c->Rotate(ArmL, t, {45.0f * swing, 0, -8.0f});
            c->Rotate(ArmR, t, {-45.0f * swing, 0, 8.0f});
            c->Rotate(ForearmL, t, {-50.0f, 0, 0});
            c->Rotate(ForearmR, t, {-50.0f, 0, 0});
        }
    }
    return c;
}

// Attack 0: a right hook; attack 1: a two-handed smash from overhead.
std::shared_ptr<AnimationClip> AttackClip(int which) {
    auto c = NewClip(which == 0 ? "Attack0" : "Attack1", 0.45f, false);
    if (which == 0) {
        c->Rotate(Spine, 0.0f, {5, 0, 0});
        // Wind-up at 0.12, blow at 0.24 and recovery by 0.45: the spine and the right arm share
        // these times, so move them together when retiming the hook.
        c->Rotate(Spine, 0.12f, {5, -30, 0});
        c->Rotate(Spine, 0.24f, {12, 35, 0});
        c->Rotate(Spine, 0.45f, {4, 0, 0});
        c->Rotate(ArmR, 0.0f, {0, 0, 8});
        c->Rotate(ArmR, 0.12f, {40, 0, 45});
        c->Rotate(ArmR, 0.24f, {-95, -20, 10});
        c->Rotate(ArmR, 0.45f, {0, 0, 8});
        // This track and the two leg tracks have no key at 0; FromRest at the end supplies it.
        c->Rotate(ForearmR, 0.12f, {-90, 0, 0});
        c->Rotate(ForearmR, 0.24f, {-5, 0, 0});
        c->Rotate(ForearmR, 0.45f, {-10, 0, 0});
        c->Rotate(ArmL, 0.0f, {0, 0, -8});
        c->Rotate(ArmL, 0.24f, {30, 0, -20});
        c->Rotate(ArmL, 0.45f, {0, 0, -8});
        c->Rotate(LegL, 0.24f, {-25, 0, 0});
        c->Rotate(LegL, 0.45f, {0, 0, 0});
        c->Rotate(LegR, 0.24f, {15, 0, 0});
        c->Rotate(LegR, 0.45f, {0, 0, 0});
    } else {
        // The hips go from 0.78 up to 0.90 for the wind-up, down to 0.68 with the blow, and back
        // to 0.78 at the end.
        c->Move(Hips, 0.0f, HipsAt(0));
        c->Move(Hips, 0.14f, HipsAt(0.12f));
        c->Move(Hips, 0.26f, HipsAt(-0.10f));
        c->Move(Hips, 0.45f, HipsAt(0));
        c->Rotate(Spine, 0.0f, {0, 0, 0});
        c->Rotate(Spine, 0.14f, {-15, 0, 0});
        c->Rotate(Spine, 0.26f, {30, 0, 0});
        c->Rotate(Spine, 0.45f, {3, 0, 0});
        for (int arm : {ArmL, ArmR}) {
            // Mirrors the roll, so that both arms open outwards: 8 * side is -8 on the left and 8
            // on the right. The pitch is the same for both.
            float side = arm == ArmL ? -1.0f : 1.0f;
            c->Rotate(arm, 0.0f, {0, 0, 8 * side});
            c->Rotate(arm, 0.14f, {-175, 0, 15 * side});
            c->Rotate(arm, 0.26f, {-70, 0, 5 * side});
            c->Rotate(arm, 0.45f, {0, 0, 8 * side});
        }
        for (int fore : {ForearmL, ForearmR}) {
            c->Rotate(fore, 0.14f, {-40, 0, 0});
            c->Rotate(fore, 0.26f, {0, 0, 0});
            c->Rotate(fore, 0.45f, {-10, 0, 0});
        }
        for (int leg : {LegL, LegR}) {
            c->Rotate(leg, 0.14f, {-10, 0, 0});
            c->Rotate(leg, 0.26f, {-30, 0, 0});
            c->Rotate(leg, 0.45f, {0, 0, 0});
        }
        for (int shin : {ShinL, ShinR}) {
            // Thighs at -30 and shins at +45 shorten the leg from 0.72 to about 0.66, which takes
            // up some of the hips' 0.10 drop at the same moment.
            c->Rotate(shin, 0.26f, {45, 0, 0});
            c->Rotate(shin, 0.45f, {0, 0, 0});
        }
    }
    return FromRest(c);
}

// Stunned: knocked onto its bottom, legs out, head wobbling with dizziness.
std::shared_ptr<AnimationClip> DieClip() {
    // Loops, so the character stays down and dizzy for as long as this state lasts rather than for
    // one pass of 1.2 seconds.
    auto c = NewClip("Die", 1.2f, true);
    for (int i = 0; i <= 4; ++i) {
        float t = 0.3f * static_cast<float>(i);
        float w = (i == 1) ? 1.0f : (i == 3 ? -1.0f : 0.0f);
        // The hips are held at 0.78 - 0.52 = 0.26, a little behind the root. With the hips tipped
        // by -12, the legs' -82 adds up to about -94, close to level with the floor.
        c->Move(Hips, t, HipsAt(-0.52f, -0.1f));
        c->Rotate(Hips, t, {-12, 0, 0});
        c->Rotate(Spine, t, {-10, 0, 10.0f * w});
        c->Rotate(Head, t, {8, 0, 14.0f * w});
        c->Rotate(LegL, t, {-82, -12, 0});
        c->Rotate(LegR, t, {-82, 12, 0});
        c->Rotate(ShinL, t, {10, 0, 0});
        c->Rotate(ShinR, t, {10, 0, 0});
        // Both rolls take the same -8 * w, so the arms tip together like a balancing pole: at w =
        // 1 they are at -58 and 42.
        c->Rotate(ArmL, t, {-20, 0, -50.0f - 8.0f * w});
        c->Rotate(ArmR, t, {-20, 0, 50.0f - 8.0f * w});
        c->Rotate(ForearmL, t, {-20, 0, 0});
        c->Rotate(ForearmR, t, {-20, 0, 0});
    }
    return c;
}

// Won: hopping with both arms waving over the head.
std::shared_ptr<AnimationClip> VictoryClip() {
    auto c = NewClip("Victory", 0.8f, true);
    for (int i = 0; i <= 4; ++i) {
        float t = 0.2f * static_cast<float>(i);
        bool up = i == 1 || i == 2;
        float wave = (i % 2 == 0) ? 1.0f : -1.0f;
        // One hop a loop: off the ground at 0.2 and 0.4 seconds, then a slight dip to -0.04 on the
        // other keys. The legs tuck on the same two keys through `up`.
        c->Move(Hips, t, HipsAt(i == 1 ? 0.22f : (i == 2 ? 0.18f : -0.04f)));
        c->Rotate(Spine, t, {-6, 0, 0});
        c->Rotate(Head, t, {-12, 0, 0});
        // The wave is added with the same sign on both sides, so the arms sway together instead of
        // opening and closing: -135 and 165, then -165 and 135.
        c->Rotate(ArmL, t, {-10, 0, -150.0f + 15.0f * wave});
        c->Rotate(ArmR, t, {-10, 0, 150.0f + 15.0f * wave});
        c->Rotate(ForearmL, t, {0, 0, -20.0f * wave});
        c->Rotate(ForearmR, t, {0, 0, -20.0f * wave});
        c->Rotate(LegL, t, {up ? -20.0f : 0.0f, 0, 0});
        c->Rotate(LegR, t, {up ? -20.0f : 0.0f, 0, 0});
        c->Rotate(ShinL, t, {up ? 40.0f : 0.0f, 0, 0});
        c->Rotate(ShinR, t, {up ? 40.0f : 0.0f, 0, 0});
    }
    return c;
}

// Lost: slumped shoulders, head hanging, a slow sigh.
std::shared_ptr<AnimationClip> DefeatClip() {
    auto c = NewClip("Defeat", 2.4f, true);
    // Three keys make one slow sigh: the spine goes from 24 to 28 degrees and the head from 30 to
    // 36 at 1.2 seconds, then both return.
    for (int i = 0; i <= 2; ++i) {
        float t = 1.2f * static_cast<float>(i);
        float s = i == 1 ? 1.0f : 0.0f;
        c->Move(Hips, t, HipsAt(-0.06f - 0.02f * s));
        c->Rotate(Spine, t, {24.0f + 4.0f * s, 0, 0});
        c->Rotate(Head, t, {30.0f + 6.0f * s, 0, 0});
        c->Rotate(ArmL, t, {-12, 0, -3});
        c->Rotate(ArmR, t, {-12, 0, 3});
        c->Rotate(ForearmL, t, {-5, 0, 0});
        c->Rotate(ForearmR, t, {-5, 0, 0});
        c->Rotate(LegL, t, {-8, 0, 0});
        c->Rotate(LegR, t, {-8, 0, 0});
        c->Rotate(ShinL, t, {14, 0, 0});
        c->Rotate(ShinR, t, {14, 0, 0});
    }
    return c;
}

// One graph serves all characters, so the clips are built once. It is handed out as const because
// a change would reach each animator that uses it.
std::shared_ptr<const AnimatorGraph> CharacterController() {
    static std::shared_ptr<AnimatorGraph> ctl;
    if (ctl) return ctl;
    ctl = std::make_shared<AnimatorGraph>();
    int idle = ctl->AddState("Idle", IdleClip());
    int run = ctl->AddState("Run", RunClip("Run", false));
    int carry = ctl->AddState("Carry", RunClip("Carry", true));
    int attack0 = ctl->AddState("Attack0", AttackClip(0));
    int attack1 = ctl->AddState("Attack1", AttackClip(1));
    int die = ctl->AddState("Die", DieClip());
    int victory = ctl->AddState("Victory", VictoryClip());
    int defeat = ctl->AddState("Defeat", DefeatClip());
    // Attacks first: a new attack restarts even during another one.
    ctl->AnyOnTrigger("Attack0", attack0, 0.05f, true);
    ctl->AnyOnTrigger("Attack1", attack1, 0.05f, true);
    ctl->AnyOnTrigger("RunTrigger", run, 0.1f);
    // The bool states are listed from the most to the least pressing: Die comes before the result
    // poses, and Carry before Run so that a loaded runner holds up its stack. Keep that order when
    // adding a state.
    ctl->AnyOnBool("Die", die, 0.12f);
    ctl->AnyOnBool("Victory", victory, 0.2f);
    ctl->AnyOnBool("Defeat", defeat, 0.3f);
    ctl->AnyOnBool("Carry", carry, 0.15f);
    ctl->AnyOnBool("Run", run, 0.15f);
    ctl->AnyOnBool("Idle", idle, 0.2f);
    // The attacks are the two clips that do not loop, so they need a way out when they end; the
    // other states last until a parameter changes them.
    ctl->OnExit(attack0, idle, 0.15f);
    ctl->OnExit(attack1, idle, 0.15f);
    return ctl;
}

}  // namespace

// Builds the skeleton first, then the skin, face and animator that refer to it. The model child
// carries what is animated, while the name tag and the shadow belong to the root and so do not bob
// with the clips.
CharacterArt BuildCharacter(GameObject* root, const Color& slotColour) {
    CharacterArt art;
    art.model = ArtKit::Child(root, "Model");
    for (int b = 0; b < BoneCount; ++b) {
        // Reads the parent's object from the array being filled, which works because a parent's
        // index is lower than its child's: Head (2) finds Spine (1) already made.
        GameObject* parent = kBones[b].parent < 0 ? art.model : art.bones[static_cast<size_t>(kBones[b].parent)];
        art.bones[static_cast<size_t>(b)] = ArtKit::Child(parent, kBones[b].name, kBones[b].local);
    }
    // The skin and the animator get this same list, so the bone index stored in a vertex and the
    // track index in a clip mean the same joint.
    std::vector<Transform*> boneTransforms;
    for (GameObject* b : art.bones) boneTransforms.push_back(b->transform());

    GameObject* skin = ArtKit::Child(art.model, "Body");
    art.body = skin->AddComponent<SkinnedMeshRenderer>(BodyMesh(), slotColour);
    // Bound before the animator is set up, while the bones still stand in the rest pose that
    // BodyMesh was laid out in.
    art.body->Bind(art.model->transform(), boneTransforms);
    ArtKit::Part(art.Bone(Bone::Head), "Face", FaceMesh());

    art.animator = art.model->AddComponent<Animator>();
    art.animator->Setup(CharacterController(), boneTransforms);

    // On the spine, so the stack leans with the back. The torso's back is at z = -0.22, which
    // leaves 0.20 between it and the stack's centre line.
    art.stackPoint = ArtKit::Child(art.Bone(Bone::Spine), "StackPoint", {0, 0.05f, -0.42f})->transform();

    // The ears reach 0.78 + 0.10 + 0.52 + 0.50 + 0.11 = 2.01 at rest, so the tag's origin is 0.34
    // above them.
    art.nameTag = ArtKit::Child(root, "NameTag", {0, kNameTagHeight, 0});
    // At least 12 pixels high at 405 x 720 in the match camera.
    art.nameText = art.nameTag->AddComponent<TextMesh>("", Color(1, 1, 1, 0), 0.6f);
    art.nameText->SetOutline(Color(0.1f, 0.1f, 0.2f, 0.9f));

    root->AddComponent<BlobShadow>(kShadowRadius, 0.38f);
    return art;
}

Color SlotColour(int slot) {
    static const Color colours[8] = {
        {0.20f, 0.55f, 1.00f},  // the player: bright blue
        {1.00f, 0.30f, 0.30f},  // red
        {0.25f, 0.85f, 0.35f},  // green
        {1.00f, 0.80f, 0.15f},  // yellow
        {0.70f, 0.40f, 1.00f},  // purple
        {1.00f, 0.55f, 0.15f},  // orange
        {0.20f, 0.90f, 0.90f},  // cyan
        {1.00f, 0.45f, 0.80f},  // pink
    };
    // The remainder of a negative number is negative in C++, hence the second step: slot -1 gives
    // -1 + 8 = 7, and slot 9 gives 1. Slots eight apart share a colour.
    return colours[((slot % 8) + 8) % 8];
}

}  // namespace Art
