// The world's looks: pieces of material, homes with their bunkers, the indicator and the arena.
#include <cmath>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "presentation/art/Art.h"
#include "presentation/art/ArtKit.h"

namespace Art {
namespace {

using ArtKit::Placement;

// The bunkers' timber is the planks' wood.
constexpr Color kWood = Plank.colour;

// A plank: long and flat, with a lighter top and two dark grain lines.
MeshPtr PlankMesh(const char* name, const Color& c) {
    auto m = std::make_shared<Mesh>(name);
    m->Append(*MeshBuilder::Box({0.95f, 0.16f, 0.34f}, c), Placement({0, 0.08f, 0}));
    m->Append(*MeshBuilder::Box({0.93f, 0.02f, 0.30f}, ArtKit::Shade(c, 1.15f)), Placement({0, 0.165f, 0}));
    for (float z : {-0.07f, 0.07f}) {
        m->Append(*MeshBuilder::Box({0.70f, 0.01f, 0.025f}, ArtKit::Shade(c, 0.65f)), Placement({0.05f, 0.178f, z}));
    }
    return m;
}

// A stone block: a chunky cube with chamfered edges.
MeshPtr BlockMesh(const char* name, const Color& c) {
    auto m = std::make_shared<Mesh>(name);
    m->Append(*MeshBuilder::RoundedBox({0.48f, 0.40f, 0.44f}, 0.09f, c), Placement({0, 0.20f, 0}));
    m->Append(*MeshBuilder::RoundedBox({0.22f, 0.06f, 0.20f}, 0.02f, ArtKit::Shade(c, 1.12f)),
              Placement({-0.06f, 0.41f, 0.05f}));
    return m;
}

// An iron rod: a hexagonal bar lying on its side, with two darker bands.
MeshPtr RodMesh(const char* name, const Color& c) {
    auto m = std::make_shared<Mesh>(name);
    m->Append(*MeshBuilder::Cylinder(0.14f, 0.14f, 0.80f, 6, c), Placement({0, 0.13f, 0}, {0, 0, 90}));
    for (float x : {-0.22f, 0.22f}) {
        m->Append(*MeshBuilder::Cylinder(0.15f, 0.15f, 0.07f, 6, ArtKit::Shade(c, 0.7f)),
                  Placement({x, 0.13f, 0}, {0, 0, 90}));
    }
    return m;
}

// A gold bar: the classic trapezoid ingot, shiny.
MeshPtr IngotMesh(const char* name, const Color& c) {
    auto m = std::make_shared<Mesh>(name);
    m->Append(*MeshBuilder::Ingot({0.62f, 0.22f, 0.34f}, 0.72f, c), Placement({0, 0.11f, 0}));
    return m;
}

// A coin standing on its edge, facing +Z, with a raised rim and a star-like centre.
MeshPtr CoinMesh(const char* name, const Color& c) {
    auto m = std::make_shared<Mesh>(name);
    m->Append(*MeshBuilder::Cylinder(0.34f, 0.34f, 0.09f, 16, c), Placement({0, 0.36f, 0}, {90, 0, 0}));
    m->Append(*MeshBuilder::Cylinder(0.20f, 0.20f, 0.12f, 5, ArtKit::Shade(c, 1.1f)),
              Placement({0, 0.36f, 0}, {90, 0, 0}));
    return m;
}

MeshPtr ShapeMesh(const PieceLook& look) {
    switch (look.shape) {
        case PieceShape::Plank: return PlankMesh(look.mesh, look.colour);
        case PieceShape::Block: return BlockMesh(look.mesh, look.colour);
        case PieceShape::Rod: return RodMesh(look.mesh, look.colour);
        case PieceShape::Ingot: return IngotMesh(look.mesh, look.colour);
        case PieceShape::Coin: return CoinMesh(look.mesh, look.colour);
    }
    return BlockMesh(look.mesh, look.colour);
}

// One mesh per look, made the first time a piece of that look is built (the pools fill at
// scene start), then shared.
MeshPtr PieceMesh(const PieceLook& look) {
    static std::vector<std::pair<const PieceLook*, MeshPtr>> meshes;
    for (const auto& [known, mesh] : meshes) {
        if (known == &look) return mesh;
    }
    meshes.emplace_back(&look, ShapeMesh(look));
    return meshes.back().second;
}

// ---- homes -------------------------------------------------------------------------------

constexpr float kPadSize = 4.2f;
constexpr float kBunkerSize = 2.6f;
constexpr float kBunkerHeight = 1.9f;
// Line height of the homes' count labels in world units: at least 12 pixels at 405 x 720 in the
// match camera.
constexpr float CountLabelSize = 0.62f;
// Width of the owner's colour band round a home's pad, world units.
constexpr float kOwnerBandUnits = 0.32f;

MeshPtr PadMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("home pad");
    m->Append(*MeshBuilder::RoundedBox({kPadSize, 0.12f, kPadSize}, 0.06f, Color(1, 1, 1)), Placement({0, 0.06f, 0}));
    m->Append(*MeshBuilder::RoundedBox({kPadSize - 0.5f, 0.02f, kPadSize - 0.5f}, 0.02f, Color(0.8f, 0.8f, 0.8f)),
              Placement({0, 0.125f, 0}));
    return m;
}

MeshPtr BaseMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("bunker base");
    const Color stone(0.70f, 0.70f, 0.74f);
    m->Append(*MeshBuilder::RoundedBox({kBunkerSize, 0.30f, kBunkerSize}, 0.08f, stone), Placement({0, 0.27f, 0}));
    // Corner stones make the base read as masonry.
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            m->Append(*MeshBuilder::RoundedBox({0.36f, 0.36f, 0.36f}, 0.06f, Color(0.58f, 0.58f, 0.62f)),
                      Placement({x * (kBunkerSize * 0.5f - 0.12f), 0.30f, z * (kBunkerSize * 0.5f - 0.12f)}));
        }
    }
    return m;
}

MeshPtr PillarMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("bunker pillars");
    float h = kBunkerHeight - 0.42f;
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            m->Append(
                *MeshBuilder::Cylinder(0.13f, 0.11f, h, 6, kWood),
                Placement({x * (kBunkerSize * 0.5f - 0.16f), 0.42f + h * 0.5f, z * (kBunkerSize * 0.5f - 0.16f)}));
        }
    }
    // A beam round the top ties the posts together.
    for (float z : {-1.0f, 1.0f}) {
        m->Append(*MeshBuilder::Box({kBunkerSize - 0.1f, 0.16f, 0.16f}, ArtKit::Shade(kWood, 0.85f)),
                  Placement({0, kBunkerHeight, z * (kBunkerSize * 0.5f - 0.16f)}));
    }
    for (float x : {-1.0f, 1.0f}) {
        m->Append(*MeshBuilder::Box({0.16f, 0.16f, kBunkerSize - 0.1f}, ArtKit::Shade(kWood, 0.85f)),
                  Placement({x * (kBunkerSize * 0.5f - 0.16f), kBunkerHeight, 0}));
    }
    return m;
}

// The roof is white: the home's colour comes from its renderer's tint.
MeshPtr RoofMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("bunker roof");
    m->Append(*MeshBuilder::Prism(kBunkerSize + 0.6f, 1.1f, kBunkerSize + 0.5f, Color(1, 1, 1)),
              Placement({0, kBunkerHeight + 0.08f, 0}));
    m->Append(*MeshBuilder::Box({0.3f, 0.5f, 0.3f}, Color(0.75f, 0.45f, 0.35f)),
              Placement({0.6f, kBunkerHeight + 0.8f, 0.3f}));
    return m;
}

MeshPtr DoorMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("bunker door");
    m->Append(*MeshBuilder::RoundedBox({0.80f, 1.15f, 0.12f}, 0.04f, ArtKit::Shade(kWood, 0.75f)),
              Placement({0, 0.42f + 0.575f, kBunkerSize * 0.5f - 0.02f}));
    m->Append(*MeshBuilder::Sphere(0.06f, 3, 6, GoldBar.colour), Placement({0.26f, 0.98f, kBunkerSize * 0.5f + 0.06f}));
    return m;
}

// Walls of stacked logs on the back and the sides, and on the front beside the door.
MeshPtr WallMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("bunker walls");
    const float inner = kBunkerSize - 0.4f;
    const float edge = kBunkerSize * 0.5f - 0.16f;
    int rows = 5;
    float rowH = (kBunkerHeight - 0.42f) / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        float y = 0.42f + rowH * (static_cast<float>(r) + 0.5f);
        Color c = ArtKit::Shade(kWood, r % 2 ? 1.0f : 0.9f);
        m->Append(*MeshBuilder::Cylinder(rowH * 0.5f, rowH * 0.5f, inner, 6, c), Placement({0, y, -edge}, {0, 0, 90}));
        for (float x : {-edge, edge}) {
            m->Append(*MeshBuilder::Cylinder(rowH * 0.5f, rowH * 0.5f, inner, 6, c), Placement({x, y, 0}, {90, 0, 0}));
        }
        if (y < 1.6f) {
            for (float x : {-1.0f, 1.0f}) {
                m->Append(*MeshBuilder::Cylinder(rowH * 0.5f, rowH * 0.5f, 0.55f, 6, c),
                          Placement({x * 0.72f, y, edge}, {0, 0, 90}));
            }
        } else {
            m->Append(*MeshBuilder::Cylinder(rowH * 0.5f, rowH * 0.5f, inner, 6, c),
                      Placement({0, y, edge}, {0, 0, 90}));
        }
    }
    return m;
}

MeshPtr ArrowMesh() {
    static MeshPtr m;
    if (m) return m;
    m = std::make_shared<Mesh>("indicator");
    m->Append(*MeshBuilder::Cylinder(0.45f, 0.0f, 0.6f, 4, Color(1, 1, 1)), Placement({0, 0.3f, 0}, {180, 45, 0}));
    m->Append(*MeshBuilder::Box({0.3f, 0.5f, 0.3f}, Color(1, 1, 1)), Placement({0, 0.85f, 0}, {0, 45, 0}));
    return m;
}

}  // namespace

MeshRenderer* BuildPiece(GameObject* root, const PieceLook& look, bool castShadow) {
    auto* r = root->AddComponent<MeshRenderer>(PieceMesh(look));
    if (castShadow) root->AddComponent<BlobShadow>(look.shadowRadius, 0.3f);
    return r;
}

GameObject* BuildIndicator(GameObject* root, const Color& colour) {
    GameObject* holder = ArtKit::Child(root, "IndicatorArrow");
    MeshRenderer* r = ArtKit::Part(holder, "Arrow", ArrowMesh());
    r->SetColor("_Color", colour);
    r->SetColor("_EmissionColor", ArtKit::Shade(colour, 0.35f));
    ArtKit::Bob(r->gameObject(), 0.45f, 0.9f, 180.0f);
    return holder;
}

HomeArt BuildHome(GameObject* root, const Color& colour, const std::vector<const PieceLook*>& countIcons) {
    HomeArt art;
    // A band round the pad in the owner's colour; the name floats over the pad's back edge, clear
    // of the characters on the pad and of the bunker as it grows.
    art.ownerRing = ArtKit::Part(
        root, "OwnerRing",
        MeshBuilder::Plane(kPadSize + 2 * kOwnerBandUnits, kPadSize + 2 * kOwnerBandUnits, Color(1, 1, 1, 1)),
        {0, 0.012f, 0});
    art.ownerName = ArtKit::Child(root, "OwnerName", {0, kBunkerHeight + 0.9f, -kPadSize * 0.5f})
                        ->AddComponent<TextMesh>("", Color(1, 1, 1, 1), 0.8f);
    art.ownerName->SetOutline(Color(0.1f, 0.1f, 0.2f, 0.9f));
    // Both show once the home has an owner.
    art.ownerRing->gameObject()->SetActive(false);
    art.ownerName->gameObject()->SetActive(false);
    ArtKit::Part(root, "Pad", PadMesh())->SetColor("_Color", ArtKit::Shade(colour, 1.0f));
    art.base = ArtKit::Part(root, "Base", BaseMesh())->gameObject();
    art.pillar = ArtKit::Part(root, "Pillar", PillarMesh())->gameObject();
    auto* roof = ArtKit::Part(root, "Roof", RoofMesh());
    roof->SetColor("_Color", colour);
    art.roof = roof->gameObject();
    art.door = ArtKit::Part(root, "Door", DoorMesh())->gameObject();
    art.wall = ArtKit::Part(root, "Wall", WallMesh())->gameObject();

    art.indicator = ArtKit::Child(root, "Indicator", {0, kBunkerHeight + 1.6f, 0});
    BuildIndicator(art.indicator, Color(1.0f, 0.9f, 0.2f));

    // The delivery pad lies in front of the bunker, towards the arena's centre (+Z of the home).
    art.target = ArtKit::Child(root, "Target", {0, 0.5f, kPadSize * 0.5f - 0.4f});

    // Count labels in a row on the front edge of the pad, one unit apart round its middle, each
    // after its icon: the piece itself, smaller.
    const float first = -0.5f * static_cast<float>(countIcons.size() - 1);
    for (size_t i = 0; i < countIcons.size(); ++i) {
        float x = first + static_cast<float>(i);
        ArtKit::Part(root, "CountIcon", PieceMesh(*countIcons[i]), {x - 0.18f, 0.14f, kPadSize * 0.5f + 0.25f},
                     {0, 0, 0}, Vector3(0.45f));
        GameObject* label = ArtKit::Child(root, "CountLabel", {x + 0.32f, 0.4f, kPadSize * 0.5f + 0.25f});
        TextMesh* count = label->AddComponent<TextMesh>("0", Color(1, 1, 1, 1), CountLabelSize);
        count->SetOutline(Color(0.1f, 0.1f, 0.2f, 0.9f));
        art.counts.push_back(count);
    }

    GameObject* take = ArtKit::Child(root, "TakeParticle", {0, 0.3f, kPadSize * 0.5f - 0.6f});
    art.takeParticle = BuildEffect(take, Effect::Take);
    GameObject* build = ArtKit::Child(root, "BuildParticle", {0, 1.0f, 0});
    art.buildParticle = BuildEffect(build, Effect::Build);
    return art;
}

GameObject* BuildArena(GameObject* root, const ArenaLayout& layout) {
    GameObject* arena = ArtKit::Child(root, "ArenaArt");
    float w = layout.halfWidth * 2, d = layout.halfDepth * 2;
    // A wide grass surround so that the view never shows the sky below the horizon. It is a
    // frame round the floor, reaching a little under its edge, not a sheet under all of it: the
    // software rasterizer would otherwise fill the whole field twice.
    {
        const Color grass(0.42f, 0.72f, 0.36f);
        constexpr float reach = 40.0f, under = 1.0f;
        auto surround = std::make_shared<Mesh>("surround");
        const float across = reach + under;
        const float offZ = d * 0.5f - under + across * 0.5f, offX = w * 0.5f - under + across * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            surround->Append(*MeshBuilder::Plane(w + 2 * reach, across, grass), Placement({0, 0, side * offZ}));
            surround->Append(*MeshBuilder::Plane(across, d, grass), Placement({side * offX, 0, 0}));
        }
        ArtKit::Part(arena, "Surround", surround, {0, -0.05f, 0});
    }
    // A checker of two sand tones gives the eye speed and distance while running; the tiles
    // form the floor itself (one layer, nothing drawn twice).
    auto tiles = std::make_shared<Mesh>("floor");
    {
        const float tile = 2.0f;
        int nx = std::max(1, static_cast<int>(std::round(w / tile)));
        int nz = std::max(1, static_cast<int>(std::round(d / tile)));
        float tw = w / static_cast<float>(nx), td = d / static_cast<float>(nz);
        for (int i = 0; i < nx; ++i) {
            for (int k = 0; k < nz; ++k) {
                Color c = (i + k) % 2 ? Color(0.98f, 0.88f, 0.66f) : Color(1.0f, 0.93f, 0.76f);
                tiles->Append(*MeshBuilder::Plane(tw, td, c),
                              Placement({-layout.halfWidth + tw * (static_cast<float>(i) + 0.5f), 0,
                                         -layout.halfDepth + td * (static_cast<float>(k) + 0.5f)}));
            }
        }
    }
    ArtKit::Part(arena, "Floor", tiles);
    for (const Vector3& c : layout.sectionCentres) {
        ArtKit::Part(arena, "Section", MeshBuilder::Disc(layout.sectionRadius, 20, Color(0.72f, 0.86f, 0.52f)),
                     {c.x, 0.012f, c.z});
    }
    for (const Vector3& h : layout.homePositions) {
        ArtKit::Part(arena, "Plot", MeshBuilder::Plane(kPadSize + 0.8f, kPadSize + 0.8f, Color(0.85f, 0.75f, 0.58f)),
                     {h.x, 0.008f, h.z});
    }
    // A low rounded wall round the arena.
    const Color rail(0.95f, 0.97f, 1.0f);
    const float t = 0.5f;
    ArtKit::Part(arena, "WallN", MeshBuilder::RoundedBox({w + 2 * t, 0.6f, t}, 0.12f, rail),
                 {0, 0.3f, layout.halfDepth + t * 0.5f});
    ArtKit::Part(arena, "WallS", MeshBuilder::RoundedBox({w + 2 * t, 0.6f, t}, 0.12f, rail),
                 {0, 0.3f, -layout.halfDepth - t * 0.5f});
    ArtKit::Part(arena, "WallE", MeshBuilder::RoundedBox({t, 0.6f, d}, 0.12f, rail),
                 {layout.halfWidth + t * 0.5f, 0.3f, 0});
    ArtKit::Part(arena, "WallW", MeshBuilder::RoundedBox({t, 0.6f, d}, 0.12f, rail),
                 {-layout.halfWidth - t * 0.5f, 0.3f, 0});
    // Round trees outside the wall frame the arena.
    static MeshPtr tree;
    if (!tree) {
        tree = std::make_shared<Mesh>("tree");
        tree->Append(*MeshBuilder::Cylinder(0.2f, 0.15f, 1.0f, 6, Color(0.55f, 0.36f, 0.2f)), Placement({0, 0.5f, 0}));
        tree->Append(*MeshBuilder::Sphere(0.9f, 4, 7, Color(0.3f, 0.7f, 0.3f)), Placement({0, 1.6f, 0}));
        tree->Append(*MeshBuilder::Sphere(0.6f, 4, 7, Color(0.4f, 0.8f, 0.35f)), Placement({0.3f, 2.2f, 0.1f}));
    }
    for (int i = 0; i < 10; ++i) {
        float z = -layout.halfDepth + d * (static_cast<float>(i) + 0.5f) / 10.0f;
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (layout.halfWidth + 2.0f + static_cast<float>((i * 7) % 3) * 0.8f);
            ArtKit::Part(arena, "Tree", tree, {x, 0, z}, {0, static_cast<float>(i * 47 % 360), 0},
                         Vector3(0.8f + 0.1f * static_cast<float>(i % 4)));
        }
    }
    return arena;
}

}  // namespace Art
