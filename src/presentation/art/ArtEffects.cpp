// Effects, the turret and the missiles.
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "presentation/art/Art.h"
#include "presentation/art/ArtKit.h"

namespace Art {
namespace {

using ArtKit::Placement;

// Each kind starts from the defaults of ParticleSettings and overrides what it needs, so a field
// not named in a case keeps its default. A new kind needs its own case here. MaxParticles has to
// leave room for the burst and for whatever the rate adds while those particles live.
ParticleSettings Settings(Effect kind) {
    ParticleSettings s;
    switch (kind) {
        case Effect::Hit:  // yellow-white star burst where a strike lands
            s.Duration = 0.5f;
            s.Burst = 16;
            s.MaxParticles = 20;
            s.LifetimeMin = 0.25f, s.LifetimeMax = 0.45f;
            s.SpeedMin = 3.0f, s.SpeedMax = 6.5f;
            s.Spread = 2.0f;
            // The sparks fall slightly while drag slows them, so the burst opens fast and then
            // hangs.
            s.Gravity = {0, -4, 0};
            s.Drag = 2.0f;
            s.SizeStart = 0.45f, s.SizeEnd = 0.05f;
            s.ColorStart = {1.0f, 0.95f, 0.55f, 1}, s.ColorEnd = {1.0f, 0.5f, 0.1f, 0};
            s.Square = true;
            s.Additive = true;
            break;
        case Effect::GetItem:  // white puffs where a piece is picked up
            s.Duration = 0.5f;
            s.Burst = 10;
            s.MaxParticles = 12;
            s.LifetimeMin = 0.3f, s.LifetimeMax = 0.5f;
            s.SpeedMin = 1.5f, s.SpeedMax = 3.0f;
            s.Spread = 0.8f;
            // Gravity points up here, so the puffs drift upwards instead of falling.
            s.Gravity = {0, 1, 0};
            s.Drag = 3.0f;
            s.SizeStart = 0.35f, s.SizeEnd = 0.1f;
            s.ColorStart = {1, 1, 1, 0.95f}, s.ColorEnd = {0.8f, 0.95f, 1, 0};
            break;
        case Effect::ItemSet:  // green sparkles rising as a piece lands on a stack
            s.Duration = 0.6f;
            s.Burst = 12;
            s.MaxParticles = 14;
            s.LifetimeMin = 0.4f, s.LifetimeMax = 0.6f;
            s.SpeedMin = 1.0f, s.SpeedMax = 2.5f;
            s.Spread = 0.5f;
            s.ShapeRadius = 0.3f;
            s.Gravity = {0, 2, 0};
            s.SizeStart = 0.25f, s.SizeEnd = 0.0f;
            s.ColorStart = {0.6f, 1.0f, 0.6f, 1}, s.ColorEnd = {1, 1, 1, 0};
            s.Additive = true;
            break;
        case Effect::Coin:  // golden flakes
            s.Duration = 0.6f;
            s.Burst = 14;
            s.MaxParticles = 16;
            s.LifetimeMin = 0.4f, s.LifetimeMax = 0.6f;
            s.SpeedMin = 2.0f, s.SpeedMax = 4.0f;
            s.Spread = 0.7f;
            s.Gravity = {0, -6, 0};
            s.SizeStart = 0.22f, s.SizeEnd = 0.12f;
            s.ColorStart = {1.0f, 0.9f, 0.3f, 1}, s.ColorEnd = {1.0f, 0.75f, 0.1f, 0};
            s.Square = true;
            break;
        case Effect::Take:  // a ring of sparkles at the home on every delivery
            s.Duration = 0.8f;
            s.Burst = 24;
            s.MaxParticles = 28;
            s.LifetimeMin = 0.5f, s.LifetimeMax = 0.8f;
            s.SpeedMin = 2.0f, s.SpeedMax = 3.5f;
            s.Spread = 0.6f;
            s.ShapeRadius = 0.8f;
            s.Gravity = {0, 1.5f, 0};
            s.Drag = 1.5f;
            s.SizeStart = 0.35f, s.SizeEnd = 0.0f;
            s.ColorStart = {1.0f, 1.0f, 0.7f, 1}, s.ColorEnd = {1.0f, 0.8f, 0.3f, 0};
            s.Additive = true;
            // Built along with the home, long before the first delivery, so it must wait to be
            // played. The same holds for the other kinds that turn this off.
            s.PlayOnAwake = false;
            break;
        case Effect::Build:  // confetti when a home completes its bunker
            s.Duration = 2.0f;
            // The burst and the rate together emit 70 + 20 * 2.0 = 110 pieces, within the limit of
            // 120.
            s.Burst = 70;
            s.RatePerSecond = 20;
            s.MaxParticles = 120;
            s.LifetimeMin = 1.2f, s.LifetimeMax = 2.0f;
            s.SpeedMin = 4.0f, s.SpeedMax = 8.0f;
            s.Spread = 0.45f;
            s.Gravity = {0, -6, 0};
            s.Drag = 1.0f;
            s.SizeStart = 0.25f, s.SizeEnd = 0.2f;
            // Confetti keeps 0.6 of its opacity to the end of its life, so it stays solid to the
            // eye while it falls.
            s.ColorStart = {1, 1, 1, 1}, s.ColorEnd = {1, 1, 1, 0.6f};
            s.Square = true;
            s.Rainbow = true;
            s.PlayOnAwake = false;
            break;
        case Effect::Explosion:  // a fireball with sparks
            s.Duration = 0.6f;
            s.Burst = 45;
            s.MaxParticles = 50;
            s.LifetimeMin = 0.4f, s.LifetimeMax = 0.9f;
            s.SpeedMin = 3.0f, s.SpeedMax = 9.0f;
            s.Spread = 1.0f;
            s.ShapeRadius = 0.5f;
            s.Gravity = {0, 2, 0};
            s.Drag = 3.0f;
            s.SizeStart = 1.4f, s.SizeEnd = 0.3f;
            s.ColorStart = {1.0f, 0.85f, 0.3f, 1}, s.ColorEnd = {0.9f, 0.25f, 0.05f, 0};
            s.Additive = true;
            s.PlayOnAwake = false;
            break;
        case Effect::Smoke:  // a missile's trail: grey puffs left behind and growing
            s.Duration = 1.0f;
            s.Loop = true;
            // No burst: the trail is a steady stream. At 30 a second and at most 1 second of life
            // about 30 puffs are alive at once, under the limit of 40.
            s.Burst = 0;
            s.RatePerSecond = 30;
            s.MaxParticles = 40;
            s.LifetimeMin = 0.6f, s.LifetimeMax = 1.0f;
            s.SpeedMin = 0.2f, s.SpeedMax = 0.6f;
            s.Spread = 2.0f;
            s.Gravity = {0, 0.8f, 0};
            s.SizeStart = 0.35f, s.SizeEnd = 1.0f;
            s.ColorStart = {0.92f, 0.92f, 0.95f, 0.8f}, s.ColorEnd = {0.7f, 0.7f, 0.75f, 0};
            s.PlayOnAwake = false;
            break;
        case Effect::Launch:  // muzzle flash and smoke at a tube
            s.Duration = 0.4f;
            s.Burst = 18;
            s.MaxParticles = 20;
            s.LifetimeMin = 0.3f, s.LifetimeMax = 0.7f;
            s.SpeedMin = 2.0f, s.SpeedMax = 5.0f;
            s.Direction = {0, 1, 0};
            s.Spread = 0.4f;
            s.Gravity = {0, 1, 0};
            s.Drag = 2.5f;
            s.SizeStart = 0.6f, s.SizeEnd = 1.2f;
            s.ColorStart = {1.0f, 0.9f, 0.6f, 1}, s.ColorEnd = {0.6f, 0.6f, 0.65f, 0};
            s.PlayOnAwake = false;
            break;
        case Effect::Victory:  // rainbow confetti falling from above
            s.Duration = 3.0f;
            // 40 at once and 40 a second for 3 seconds make 160 pieces, within the limit of 200
            // even if none has died yet.
            s.Burst = 40;
            s.RatePerSecond = 40;
            s.MaxParticles = 200;
            s.LifetimeMin = 2.0f, s.LifetimeMax = 3.0f;
            s.SpeedMin = 0.5f, s.SpeedMax = 2.0f;
            // The pieces are sent downwards, so the effect's root has to be placed above what it
            // celebrates.
            s.Direction = {0, -1, 0};
            s.Spread = 1.0f;
            s.ShapeRadius = 4.0f;
            s.Gravity = {0, -1.5f, 0};
            s.SizeStart = 0.25f, s.SizeEnd = 0.25f;
            s.ColorStart = {1, 1, 1, 1}, s.ColorEnd = {1, 1, 1, 0.5f};
            s.Square = true;
            s.Rainbow = true;
            s.PlayOnAwake = false;
            break;
        case Effect::Defeat:  // a few dark drops, like a small rain cloud
            s.Duration = 3.0f;
            s.Burst = 0;
            // 75 drops are emitted in 3 seconds, but each lives 0.9 seconds at most, so about 23
            // exist at a time and the limit of 60 is enough.
            s.RatePerSecond = 25;
            s.MaxParticles = 60;
            s.LifetimeMin = 0.6f, s.LifetimeMax = 0.9f;
            s.SpeedMin = 3.0f, s.SpeedMax = 4.0f;
            s.Direction = {0, -1, 0};
            s.Spread = 0.05f;
            s.ShapeRadius = 1.2f;
            s.Gravity = {0, -6, 0};
            s.SizeStart = 0.12f, s.SizeEnd = 0.08f;
            s.ColorStart = {0.4f, 0.5f, 0.8f, 0.9f}, s.ColorEnd = {0.4f, 0.5f, 0.8f, 0};
            s.PlayOnAwake = false;
            break;
    }
    return s;
}

}  // namespace

// Puts the particle system on root itself, so root's place is the effect's place. An explosion
// also gets a child with its smoke; the caller receives just the fireball's system.
ParticleSystem* BuildEffect(GameObject* root, Effect kind) {
    auto* p = root->AddComponent<ParticleSystem>(Settings(kind));
    if (kind == Effect::Explosion) {
        // Dark smoke rolls out after the fire; it plays with the explosion.
        ParticleSettings smoke = Settings(Effect::Smoke);
        // Turns the endless trail into a single puff: the loop and the rate go off and 16
        // particles come at once. What is not overridden stays as in the trail, including
        // PlayOnAwake off, the upward drift and the limit of 40.
        smoke.Loop = false;
        smoke.Duration = 0.3f;
        smoke.Burst = 16;
        smoke.RatePerSecond = 0;
        smoke.SpeedMin = 1.5f, smoke.SpeedMax = 3.5f;
        smoke.SizeStart = 1.0f, smoke.SizeEnd = 2.2f;
        smoke.LifetimeMin = 0.8f, smoke.LifetimeMax = 1.3f;
        smoke.ColorStart = {0.35f, 0.33f, 0.33f, 0.8f}, smoke.ColorEnd = {0.5f, 0.5f, 0.5f, 0};
        ArtKit::Child(root, "Smoke")->AddComponent<ParticleSystem>(smoke);
    }
    return p;
}

// ---- turret ------------------------------------------------------------------------------

namespace {

const Color kTurretBody{0.40f, 0.46f, 0.52f};
const Color kTurretDark{0.25f, 0.28f, 0.32f};
const Color kTurretStripe{1.0f, 0.75f, 0.15f};

// The launch: the head tilts up, the pods open, and each tube fires in turn, right and left
// together. Events call the turret's Init at the start, Launch as the pods come up and
// PlayParticle(tube) as each tube fires.
std::shared_ptr<AnimationClip> LaunchClip(int tubes) {
    auto c = std::make_shared<AnimationClip>();
    c->Name = "Launch";
    c->Loop = false;
    const float fireStart = 0.8f, fireGap = 0.35f;
    // With 3 tubes the shots fall at 0.8, 1.15 and 1.5 seconds and the clip lasts 0.8 + 1.05 + 0.6
    // = 2.45, which leaves time after the last shot.
    c->Length = fireStart + fireGap * static_cast<float>(tubes) + 0.6f;
    // Track numbers are places in the list BuildTurret gives to Setup: 0 the base, 1 the head, 2
    // the left pod, 3 the right pod.
    c->Rotate(1, 0.0f, {0, 0, 0});
    c->Rotate(1, 0.5f, {-35, 0, 0});
    // Holds the tilt to the end, so the head stays up while the tubes fire.
    c->Rotate(1, c->Length, {-35, 0, 0});
    c->AddEvent(0.0f, "Init");
    c->AddEvent(0.5f, "Launch");
    for (int i = 0; i < tubes; ++i) {
        float t = fireStart + fireGap * static_cast<float>(i);
        // The argument is the tube's index in both missileLeft and missileRight.
        c->AddEvent(t, "PlayParticle", i);
        // A small recoil of both pods at every shot.
        for (int pod : {2, 3}) {
            float side = pod == 2 ? -1.0f : 1.0f;
            // Position keys are absolute, so 0.95 and 0.15 must match where BuildTurret places the
            // pods, or they would jump at the first shot. The pod is back after 0.15 seconds,
            // before the next shot 0.35 seconds later, which keeps the keys in time order.
            c->Move(pod, t, {side * 0.95f, 0.15f, -0.12f});
            c->Move(pod, t + 0.15f, {side * 0.95f, 0.15f, 0});
        }
    }
    return c;
}

// Slowly sweeps the head 15 degrees to either side, ending where it began so that the loop is
// smooth.
std::shared_ptr<AnimationClip> TurretIdleClip() {
    auto c = std::make_shared<AnimationClip>();
    c->Name = "Idle";
    c->Loop = true;
    c->Length = 4.0f;
    c->Rotate(1, 0.0f, {0, -15, 0});
    c->Rotate(1, 2.0f, {0, 15, 0});
    c->Rotate(1, 4.0f, {0, -15, 0});
    return c;
}

}  // namespace

TurretArt BuildTurret(GameObject* root, int tubes) {
    // At least one tube: the same count then sizes the pods, the effect lists and the clip's
    // events, so they agree.
    tubes = std::max(1, tubes);
    TurretArt art;
    GameObject* base = ArtKit::Child(root, "TurretBase");
    ArtKit::Part(base, "Foot", MeshBuilder::Cylinder(1.2f, 1.0f, 0.5f, 8, kTurretDark), {0, 0.25f, 0});
    ArtKit::Part(base, "Column", MeshBuilder::Cylinder(0.6f, 0.5f, 0.9f, 8, kTurretBody), {0, 0.9f, 0});
    // What hangs under the head tilts and turns with it, including the pods and the flashes; the
    // foot and column stay still.
    GameObject* head = ArtKit::Child(base, "TurretHead", {0, 1.4f, 0});
    ArtKit::Part(head, "Body", MeshBuilder::RoundedBox({1.3f, 0.6f, 1.1f}, 0.15f, kTurretBody), {0, 0.2f, 0});
    // 0.02 wider and deeper than the body, so the stripe stands 0.01 proud of each side instead of
    // flickering in the same plane.
    ArtKit::Part(head, "Stripe", MeshBuilder::Box({1.32f, 0.12f, 1.12f}, kTurretStripe), {0, 0.2f, 0});
    GameObject* pods[2];
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -0.95f : 0.95f;
        pods[side] = ArtKit::Child(head, side == 0 ? "PodL" : "PodR", {x, 0.15f, 0});
        ArtKit::Part(pods[side], "Pod", MeshBuilder::RoundedBox({0.6f, 0.7f, 1.2f}, 0.1f, kTurretBody));
        for (int i = 0; i < tubes; ++i) {
            // Spreads the tubes evenly from front to back: three of them sit at 0.4, 0 and -0.4.
            // The inner max avoids dividing by zero for a single tube, which the next line then
            // centres.
            float z = 0.4f - 0.8f * static_cast<float>(i) / static_cast<float>(std::max(1, tubes - 1));
            if (tubes == 1) z = 0;
            ArtKit::Part(pods[side], "Tube", MeshBuilder::Cylinder(0.13f, 0.13f, 0.2f, 8, kTurretDark), {0, 0.38f, z});
            // The tube's top is at 0.38 + 0.1 = 0.48, so the flash starts just above it. As a
            // child of the pod it follows the recoil.
            GameObject* muzzle = ArtKit::Child(pods[side], "Muzzle", {0, 0.5f, z});
            // Made in tube order, so an effect's index in its list is the tube number that the
            // clip's event carries.
            auto* fx = BuildEffect(muzzle, Effect::Launch);
            (side == 0 ? art.missileLeft : art.missileRight).push_back(fx);
        }
    }
    for (int side = 0; side < 2; ++side) {
        GameObject* flash = ArtKit::Child(head, "LaunchFlash", {side == 0 ? -0.95f : 0.95f, 0.6f, 0});
        ParticleSettings s = Settings(Effect::Launch);
        s.Burst = 30;
        // Raised together with the burst, since the limit of 20 in the plain Launch effect would
        // cut off 30 particles.
        s.MaxParticles = 34;
        s.SizeStart = 0.9f, s.SizeEnd = 1.8f;
        // Index 0 is the left flash and 1 the right one.
        art.launch[static_cast<size_t>(side)] = flash->AddComponent<ParticleSystem>(s);
    }

    // Made anew for each turret, unlike the characters' shared graph, because the launch clip
    // depends on the number of tubes.
    auto ctl = std::make_shared<AnimatorGraph>();
    int idle = ctl->AddState("Idle", TurretIdleClip());
    int launch = ctl->AddState("Launch", LaunchClip(tubes));
    // The launch can restart itself, and it has no exit of its own: the turret keeps the raised
    // pose after the clip until the Idle trigger is set.
    ctl->AnyOnTrigger("Launch", launch, 0.2f, true);
    ctl->AnyOnTrigger("Idle", idle, 0.4f);
    art.animator = base->AddComponent<Animator>();
    // This order gives the clips their track numbers; changing it means changing LaunchClip and
    // TurretIdleClip as well.
    art.animator->Setup(ctl, {base->transform(), head->transform(), pods[0]->transform(), pods[1]->transform()});
    return art;
}

// ---- missile -----------------------------------------------------------------------------

MissileArt BuildMissile(GameObject* root) {
    // One mesh for all missiles, built with the first. Its tip is at y = 0, so the root's position
    // is the point that touches the ground.
    static MeshPtr mesh;
    if (!mesh) {
        mesh = std::make_shared<Mesh>("missile");
        const Color red{0.95f, 0.25f, 0.2f};
        const Color white{0.96f, 0.96f, 0.96f};
        const Color dark{0.25f, 0.25f, 0.3f};
        // Nose down: it falls onto the arena.
        mesh->Append(*MeshBuilder::Cylinder(0.0f, 0.32f, 0.6f, 8, red), Placement({0, 0.3f, 0}));
        mesh->Append(*MeshBuilder::Cylinder(0.32f, 0.32f, 1.2f, 8, white), Placement({0, 1.2f, 0}));
        // The band's radius is 0.01 more than the hull's, so it shows on top of it.
        mesh->Append(*MeshBuilder::Cylinder(0.33f, 0.33f, 0.18f, 8, red), Placement({0, 1.3f, 0}));
        // Four fins at 45, 135, 225 and 315 degrees. The rightmost matrix acts first: a fin is
        // pushed out by 0.4 and then turned around the axis. It spans 0.2 to 0.6 from the axis, so
        // its inner edge is buried in the hull of radius 0.32.
        for (int i = 0; i < 4; ++i) {
            mesh->Append(*MeshBuilder::Box({0.05f, 0.5f, 0.4f}, dark),
                         Placement({0, 1.7f, 0}, {0, 45.0f + 90.0f * static_cast<float>(i), 0}) *
                             glm::translate(Matrix4(1.0f), Vector3(0, 0, 0.4f)));
        }
    }
    MissileArt art;
    art.renderer = ArtKit::Part(root, "MissileBody", mesh);
    // The hull ends at y = 1.8, so the smoke is left just behind the tail as the missile falls
    // nose first.
    GameObject* trail = ArtKit::Child(root, "Trail", {0, 1.9f, 0});
    art.smoke = BuildEffect(trail, Effect::Smoke);
    GameObject* boom = ArtKit::Child(root, "Explosion", {0, 0.4f, 0});
    // Like the trail, it does not play on awake: both wait for the game to start them.
    art.explosion = BuildEffect(boom, Effect::Explosion);
    return art;
}

}  // namespace Art
