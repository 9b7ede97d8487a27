#pragma once
// What the UI hands the renderer each frame: textured, tinted quads in screen pixels (origin at
// the bottom left, y up, the size of the screen the canvas is laid out for), in drawing order
// (later quads on top), to be drawn with straight alpha blending over the 3D scene.
//
// A quad samples one of two RGBA8 atlases (rows stored top row first, v = 0 at the top row):
//   UiTexture::Font    - UiFont::Get() atlas: white glyphs with coverage in alpha
//   UiTexture::Sprites - SpriteAtlas::Get(): white procedural shapes with coverage in alpha,
//                        including a solid white cell for plain colour quads
// The final colour is texel * color. Each atlas has a version that grows whenever its pixels
// change, so the renderer re-uploads only then.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

enum class UiTexture : uint8_t { Font = 0, Sprites = 1 };

struct UiRect {
    Vector2 min{0};  // bottom left
    Vector2 max{0};  // top right
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct UiQuad {
    UiRect rect;       // screen pixels
    Vector2 uvMin{0};  // atlas uv at rect.min (bottom left)
    Vector2 uvMax{0};  // atlas uv at rect.max (top right)
    Color color{};     // straight alpha (default white)
    UiTexture texture = UiTexture::Sprites;
};

class UiDrawList {
public:
    UiDrawList() { Quads.reserve(1024); }
    void Clear() { Quads.clear(); }
    void Add(const UiRect& rect, const Vector2& uvMin, const Vector2& uvMax, const Color& color, UiTexture texture) {
        if (color.a <= 0.0f) return;
        Quads.push_back(UiQuad{rect, uvMin, uvMax, color, texture});
    }
    std::vector<UiQuad> Quads;
};
