#include "presentation/art/ArtIcon.h"

#include <algorithm>
#include <cmath>

#include "presentation/art/Art.h"

namespace Art {
namespace {

// Signed distances in icon units: the icon spans [-1, 1] on both axes, y up.
float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    Vector2 d = glm::abs(p - c) - (half - Vector2(radius));
    return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// A trapezoid standing on y = c.y - h: `bottom` and `top` are half widths (a gold bar's side).
float Bar(Vector2 p, Vector2 c, float bottom, float top, float h) {
    Vector2 q = p - c;
    float t = std::clamp((q.y + h) / (2.0f * h), 0.0f, 1.0f);
    float half = bottom + (top - bottom) * t;
    float side = (std::abs(q.x) - half) / std::sqrt(1.0f + std::pow((bottom - top) / (2.0f * h), 2.0f));
    return std::max(side, std::abs(q.y) - h);
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// One shape of the motif: its distance, its fill and whether it wears the ink outline.
struct Layer {
    float d;
    Color fill;
    bool outlined = true;
};

constexpr float Outline = 0.045f;  // ink round every outlined shape, in motif units
// The farthest the motif reaches from its centre, outlines included (the coin's and the top
// plank's far edges, the feet and the shadow).
constexpr float MotifRadius = 1.08f;
// The maskable icon's safe circle (40% of the size) in icon units, less a margin.
constexpr float SafeRadius = 0.78f;
const Color Ink{0.13f, 0.11f, 0.20f};
const Color TileTop{0.55f, 0.86f, 0.42f};
const Color TileBottom{0.24f, 0.62f, 0.33f};

// The motif in its own units (it fits the circle of MotifRadius round the origin), painted back
// to front over `c`. `px` is one pixel in motif units, for the anti-aliased edges.
Color PaintMotif(Vector2 p, float px, Color c) {
    const Color body = SlotColour(0);
    const Color wood = Plank.colour, stone = StoneBlock.colour;
    const Color gold = GoldBar.colour, coin = CoinPiece.colour;
    const Layer layers[] = {
        // Shadow on the ground, then the hauler (facing right) with the stack on its back.
        {Box(p, Vector2(0.02f, -0.86f), Vector2(0.52f, 0.07f), 0.07f), Color(0, 0, 0, 0.22f), false},
        {Box(p, Vector2(-0.02f, -0.72f), Vector2(0.10f, 0.16f), 0.07f), Shade(body, 0.7f)},
        {Box(p, Vector2(0.28f, -0.72f), Vector2(0.10f, 0.16f), 0.07f), Shade(body, 0.7f)},
        {Box(p, Vector2(0.13f, -0.36f), Vector2(0.32f, 0.30f), 0.17f), body},
        {Circle(p, Vector2(0.24f, 0.12f), 0.27f), body},
        {Circle(p, Vector2(0.35f, 0.16f), 0.085f), Color(1, 1, 1), false},
        {Circle(p, Vector2(0.38f, 0.16f), 0.042f), Ink, false},
        {Box(p, Vector2(-0.40f, -0.20f), Vector2(0.36f, 0.10f), 0.03f), wood},
        {Box(p, Vector2(-0.42f, 0.05f), Vector2(0.25f, 0.15f), 0.07f), stone},
        {Bar(p, Vector2(-0.40f, 0.32f), 0.31f, 0.21f, 0.11f), gold},
        {Box(p, Vector2(-0.38f, 0.55f), Vector2(0.33f, 0.09f), 0.03f), Shade(wood, 1.1f)},
        {Segment(p, Vector2(0.05f, -0.30f), Vector2(-0.22f, -0.14f), 0.085f), Shade(body, 0.85f)},
        // A coin in the air: rim and slot.
        {Circle(p, Vector2(0.50f, 0.62f), 0.19f), coin},
        {Box(p, Vector2(0.50f, 0.62f), Vector2(0.035f, 0.10f), 0.03f), Shade(coin, 0.72f), false},
    };
    auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    for (const Layer& l : layers) {
        if (l.outlined) c = Mix(c, Ink, cover(l.d - Outline));
        c = Mix(c, Color(l.fill.r, l.fill.g, l.fill.b), cover(l.d) * l.fill.a);
    }
    return c;
}

}  // namespace

Image DrawIcon(int pixels, bool maskable) {
    const int n = std::clamp(pixels, IconMinPixels, IconMaxPixels);
    Image icon(n, n);
    const float px = 2.0f / static_cast<float>(n);  // one pixel in icon units
    // The plain tile holds the motif at full size; the maskable icon shrinks it into its safe circle.
    const float motifScale = maskable ? SafeRadius / MotifRadius : 1.0f;
    const float tileHalf = 0.94f, tileRadius = 0.34f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            Vector2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * px);
            float tile = maskable ? -1.0f : Box(p, Vector2(0), Vector2(tileHalf), tileRadius);
            float alpha = std::clamp(0.5f - tile / px, 0.0f, 1.0f);
            Color c = Mix(TileBottom, TileTop, (p.y + 1.0f) * 0.5f);
            // A soft light behind the motif.
            c = Mix(c, Color(0.80f, 0.96f, 0.62f), 0.35f * (1.0f - glm::length(p - Vector2(0, 0.15f))));
            c = PaintMotif(p / motifScale, px / motifScale, c);
            uint8_t* out = icon.Pixel(x, y);
            out[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return icon;
}

}  // namespace Art
