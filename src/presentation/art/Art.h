#pragma once
// The game's looks, made in code at start-up: factory functions that build the visible parts of
// a scene object under a given root. The scene builder calls them; game components then hold
// the returned pointers (renderers, effects, labels, parts) as their scene links.
//
// All art is low-poly and vertex-coloured, bright for a small portrait screen, and every
// material has its own shape as well as its colour. Sizes are in world units (1 = one metre);
// a character is about 1.6 tall, and everything stands on its root's origin facing +Z.
#include <array>
#include <vector>

#include "platform/math/Math.h"

class GameObject;
class Transform;
class Animator;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleSystem;
class TextMesh;

namespace Art {

// The shapes a piece of material (or a coin) can take.
enum class PieceShape { Plank, Block, Rod, Ingot, Coin };
// How a piece looks: its shape in its colour, and how it sits on a carried stack. Every piece of
// one look shares one mesh, drawn in one call with the others.
struct PieceLook {
    const char* mesh;  // the shared mesh's name
    PieceShape shape;
    Color colour;
    float height;        // how far the next piece of a carried stack sits above this one
    float shadowRadius;  // of the blob shadow under a piece lying on the field
};
// The looks the game's materials wear: plank, stone block, iron rod, gold bar, upright coin.
inline constexpr PieceLook Plank{"plank", PieceShape::Plank, {0.80f, 0.52f, 0.26f}, 0.18f, 0.55f};
inline constexpr PieceLook StoneBlock{"stone", PieceShape::Block, {0.62f, 0.64f, 0.70f}, 0.42f, 0.4f};
inline constexpr PieceLook IronRod{"iron", PieceShape::Rod, {0.42f, 0.50f, 0.62f}, 0.28f, 0.4f};
inline constexpr PieceLook GoldBar{"gold", PieceShape::Ingot, {1.00f, 0.80f, 0.18f}, 0.22f, 0.4f};
inline constexpr PieceLook CoinPiece{"coin", PieceShape::Coin, {1.00f, 0.86f, 0.25f}, 0.72f, 0.4f};
// The small effects the game pools, plus the bigger ones of homes, missiles and the result.
enum class Effect { Hit, GetItem, ItemSet, Coin, Take, Build, Explosion, Smoke, Launch, Victory, Defeat };

// The character's bones, in the order of Animator::Bones() and of the clips' tracks.
enum class Bone { Hips, Spine, Head, ArmL, ArmR, ForearmL, ForearmR, LegL, LegR, ShinL, ShinR, Count };
inline constexpr int BoneCount = static_cast<int>(Bone::Count);

struct CharacterArt {
    GameObject* model = nullptr;                 // child of the root holding the animator and the mesh
    Animator* animator = nullptr;                // parameters: Idle, Run, Carry, RunTrigger, Attack0, Attack1,
                                                 // Die, Victory, Defeat
    SkinnedMeshRenderer* body = nullptr;         // tinted in the slot colour through "_Color"
    std::array<GameObject*, BoneCount> bones{};  // bone objects (for the ragdoll)
    Transform* stackPoint = nullptr;             // on the back: carried pieces stack upwards from here
    GameObject* nameTag = nullptr;               // over the head (holds the TextMesh)
    TextMesh* nameText = nullptr;                // empty text, alpha 0 until the game fades it in
    GameObject* Bone(Art::Bone b) const { return bones[static_cast<int>(b)]; }
};
// A chunky friendly character in the slot colour, with its skeleton, clips and name tag.
CharacterArt BuildCharacter(GameObject* root, const Color& slotColour);

// Physics bodies on the character's bones for the ragdoll thrown by missiles: a body and a
// collider on every bone, each joined to its parent bone's body (cone-twist); all kinematic and
// without gravity until the game releases them. The limbs sit on the layer that meets nothing
// ("NoMaterialObject"), so during play they neither block the movers nor show up in the game's
// queries; the character's own capsule does all of that. Returns the number of bodies made.
int BuildRagdoll(const CharacterArt& character);

struct HomeArt {
    GameObject* base = nullptr;  // the five bunker parts
    GameObject* pillar = nullptr;
    GameObject* roof = nullptr;
    GameObject* door = nullptr;
    GameObject* wall = nullptr;
    GameObject* indicator = nullptr;          // bouncing arrow over the player's home
    GameObject* target = nullptr;             // where the delivery trigger goes (a pad in front of the home)
    std::vector<TextMesh*> counts;            // the count labels, one per icon asked for
    MeshRenderer* ownerRing = nullptr;        // a disc under the pad, tinted in the owner's colour
    TextMesh* ownerName = nullptr;            // the owner's name above the bunker
    ParticleSystem* takeParticle = nullptr;   // on every delivery
    ParticleSystem* buildParticle = nullptr;  // when the home completes
};
// A home in its owner's colour: a pad, the five bunker parts (shown and hidden by the game),
// its indicator and a row of count labels, each after a small piece of the look it counts.
HomeArt BuildHome(GameObject* root, const Color& colour, const std::vector<const PieceLook*>& countIcons);

// A piece of material (or a coin) lying on the field or carried on a back, in the given look.
// Returns its renderer (on root itself). Pieces on the field cast a blob shadow; carried ones
// need none.
MeshRenderer* BuildPiece(GameObject* root, const PieceLook& look, bool castShadow = true);

struct TurretArt {
    Animator* animator = nullptr;               // triggers "Launch" and "Idle"; the launch clip raises the
                                                // events "Init", "Launch" and "PlayParticle" (int: tube index)
    std::array<ParticleSystem*, 2> launch{};    // muzzle flashes played by the turret's Launch
    std::vector<ParticleSystem*> missileRight;  // one pair per tube
    std::vector<ParticleSystem*> missileLeft;
};
TurretArt BuildTurret(GameObject* root, int tubes = 3);

struct MissileArt {
    MeshRenderer* renderer = nullptr;
    ParticleSystem* explosion = nullptr;
    ParticleSystem* smoke = nullptr;  // trail, looping while the missile falls
};
// A missile pointing down, to fall from its root's height onto the arena.
MissileArt BuildMissile(GameObject* root);

struct ArenaLayout {
    float halfWidth = 14.0f;              // x extent
    float halfDepth = 20.0f;              // z extent
    std::vector<Vector3> sectionCentres;  // the field sections' centres on the floor
    float sectionRadius = 3.0f;
    std::vector<Vector3> homePositions;
};
// The arena floor with its border, field sections marked as soft patches, and home plots.
GameObject* BuildArena(GameObject* root, const ArenaLayout& layout);

// A one-shot or looping effect under root (see Effect); plays on awake for the small ones.
ParticleSystem* BuildEffect(GameObject* root, Effect kind);

// A bouncing marker (used over the player's home).
GameObject* BuildIndicator(GameObject* root, const Color& colour);

// The eight slot colours, bright and far apart (slot 0 is the player's).
Color SlotColour(int slot);

}  // namespace Art
