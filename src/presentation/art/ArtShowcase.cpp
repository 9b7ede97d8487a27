/*
 * Fills a scene with a fixed arrangement of the game's art and returns a camera framed by the
 * options. One layout is filled first, and the arena, the homes and the scattered pieces all take
 * their positions from it. Characters, turret, missiles and a hit effect follow at set places.
 * Positions come from index formulas or from a generator with a constant seed, so equal options
 * give the same arrangement.
 */
#include "presentation/art/ArtShowcase.h"

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/art/Art.h"

namespace Art {
namespace {

// A tiny generator of the showcase's own: the picture must not depend on the game's seed.
struct Lcg {
    unsigned s;
    // The state wraps round as unsigned arithmetic. The shift drops the low bits, the least random
    // ones in such a generator, and leaves 24, which a float holds exactly, so the result stays
    // below 1.
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The building materials' looks, in the game's order of its kinds.
const std::vector<const PieceLook*> kMaterials = {&Plank, &StoneBlock, &IronRod, &GoldBar};

// Indexed by character, like the states table and SlotColour, so the three must stay in step.
const char* const kNames[8] = {"我", "噗噗", "可可", "天天", "兔兔", "图图", "空空", "团团"};

}  // namespace

Camera* BuildShowcase(Scene& scene, const ShowcaseOptions& options) {
    scene.BeginBuild();
    ArenaLayout layout;
    layout.halfWidth = 14;
    layout.halfDepth = 20;
    for (int i = 0; i < 8; ++i) {
        float x = (i % 2 == 0) ? -5.0f : 5.0f;
        // The integer division pairs the sections into rows: i = 5 gives row 2, so x = 5 and z =
        // 4.
        float z = -12.0f + 8.0f * static_cast<float>(i / 2);
        layout.sectionCentres.push_back({x, 0, z});
    }
    for (int i = 0; i < 8; ++i) {
        float x = (i < 4) ? -11.0f : 11.0f;
        // Four homes to a side: i = 6 lands at x = 11, z = 4.5.
        float z = -13.5f + 9.0f * static_cast<float>(i % 4);
        layout.homePositions.push_back({x, 0, z});
    }
    GameObject* world = scene.CreateObject("World");
    // The layout must be complete by now, since the arena draws a disc for each section and a plot
    // under each home.
    BuildArena(world, layout);

    for (int i = 0; i < 8; ++i) {
        GameObject* home = scene.CreateObject("Home");
        home->transform()->SetPosition(layout.homePositions[static_cast<size_t>(i)]);
        // Homes face the middle of the arena.
        home->transform()->SetEulerAngles({0, i < 4 ? 90.0f : 270.0f, 0});
        HomeArt h = BuildHome(home, SlotColour(i), kMaterials);
        // Show a range of progress: some bunkers complete, some with pillars, some bare.
        bool complete = i % 3 == 0;
        // Homes 0, 3 and 6 are complete, 1, 4 and 7 have pillars only, and 2 and 5 show just the
        // base.
        bool pillars = complete || i % 3 == 1;
        h.pillar->SetActive(pillars);
        h.roof->SetActive(complete);
        h.door->SetActive(complete);
        h.wall->SetActive(complete);
        h.indicator->SetActive(i == 0);
        for (size_t k = 0; k < h.counts.size(); ++k) {
            // Spreads the counts over 0 to 16, so labels of one and two digits both appear: home 1
            // reads 3, 8, 13, 1.
            h.counts[k]->SetText(std::to_string((i * 3 + static_cast<int>(k) * 5) % 17));
        }
    }

    Lcg rng{12345u};
    // Raising the number of pieces leaves the earlier ones where they were; zero leaves the field
    // empty.
    for (int i = 0; i < options.pieces; ++i) {
        const Vector3& c = layout.sectionCentres[static_cast<size_t>(i % 8)];
        GameObject* piece = scene.CreateObject("Piece");
        // Each piece takes three draws in a fixed order: angle, distance, then yaw. Another draw
        // in between would move all the pieces after it. An even spread of distances crowds the
        // pieces towards the section's centre.
        float a = rng.Range(0, 2 * Math::PI), r = rng.Range(0, 3.0f);
        piece->transform()->SetPosition({c.x + std::cos(a) * r, 0, c.z + std::sin(a) * r});
        piece->transform()->SetEulerAngles({0, rng.Range(0, 360), 0});
        // Remainder 4 is the coin, which kMaterials does not hold. As 5 and 8 share no factor,
        // each section gets every look: with 160 pieces, four of each.
        BuildPiece(piece, i % 5 == 4 ? CoinPiece : *kMaterials[static_cast<size_t>(i % 5)]);
    }

    // The first column is an animator bool, the second a trigger; an empty string means neither is
    // set.
    const char* states[8][2] = {{"Carry", ""}, {"Run", ""},     {"Idle", ""},   {"", "Attack0"},
                                {"Die", ""},   {"Victory", ""}, {"Defeat", ""}, {"Run", ""}};
    for (int i = 0; i < 8; ++i) {
        GameObject* ch = scene.CreateObject("Character");
        float x = -3.3f + 2.2f * static_cast<float>(i % 4);
        float z = (i < 4) ? -3.0f : 3.0f;
        ch->transform()->SetPosition({x, 0, z});
        // Yaws near 180 face the cameras on the -Z side. Character 0 turns its back to show its
        // stack, and character 3 attacks in profile.
        ch->transform()->SetEulerAngles(
            {0, i == 3 ? 90.0f : (i == 0 ? 20.0f : 180.0f + 12.0f * static_cast<float>(i % 3)), 0});
        CharacterArt art = BuildCharacter(ch, SlotColour(i));
        art.nameText->SetText(kNames[i]);
        art.nameText->SetAlpha(1);
        if (*states[i][0]) art.animator->SetBool(states[i][0], true);
        if (*states[i][1]) art.animator->SetTrigger(states[i][1]);
        if (i == 0) {
            // A carried stack on the player's back.
            float y = 0;
            for (int k = 0; k < 6; ++k) {
                GameObject* carried = scene.CreateObject("Carried", art.stackPoint);
                carried->transform()->SetLocalPosition({0, y, 0});
                // The real part comes first, so this is no rotation: the piece lines up with the
                // stack point.
                carried->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
                const PieceLook& look = *kMaterials[static_cast<size_t>(k) % kMaterials.size()];
                // Carried pieces go without the blob shadow. Each one's height then sets where the
                // next one rests.
                BuildPiece(carried, look, false);
                y += look.height;
            }
        }
    }

    GameObject* turret = scene.CreateObject("Turret");
    turret->transform()->SetPosition({0, 0, 17});
    turret->transform()->SetEulerAngles({0, 180, 0});
    TurretArt t = BuildTurret(turret);
    t.animator->SetTrigger("Launch");

    for (int i = 0; i < 4; ++i) {
        GameObject* m = scene.CreateObject("Missile");
        // The missiles climb in a diagonal from (-6, 4) to (6, 10), so their smoke trails stay
        // apart.
        m->transform()->SetPosition({-6.0f + 4.0f * static_cast<float>(i), 4.0f + 2.0f * static_cast<float>(i), 8.0f});
        MissileArt ma = BuildMissile(m);
        ma.smoke->Play();
        if (i == 0) ma.explosion->Play();
    }
    GameObject* fx = scene.CreateObject("Effects");
    fx->transform()->SetPosition({1.5f, 1.2f, -3.0f});
    BuildEffect(fx, Effect::Hit);

    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    if (options.framing == ShowcaseOptions::Framing::Overview) {
        camObj->transform()->SetPosition({0, 40, -34});
        camObj->transform()->SetEulerAngles({52, 0, 0});
    } else if (options.framing == ShowcaseOptions::Framing::Characters) {
        camObj->transform()->SetPosition({0, 6.5f, -12.5f});
        camObj->transform()->SetEulerAngles({22, 0, 0});
    } else {
        // The game's follow framing: Euler (60, 0, 0), 10 units from the player.
        Vector3 target(-3.3f, 0, -3.0f);
        // At a pitch of 60 the camera ends up near (-3.3, 8.66, -8). The target repeats character
        // 0's position, so the two must change together.
        Quaternion q = Math::Euler({60, 0, 0});
        camObj->transform()->SetRotation(q);
        camObj->transform()->SetPosition(target - (q * Math::Forward) * 10.0f);
    }
    // No branch returns early, so this always closes BeginBuild. Create further objects above it.
    scene.EndBuild();
    return cam;
}

}  // namespace Art
