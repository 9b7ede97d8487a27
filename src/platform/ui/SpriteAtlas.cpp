/*
 * Rasterises each sprite once into its own cell of a square atlas when the singleton is first
 * asked for. Shape describes a picture as a signed distance, negative inside, put together from
 * the primitives with Union and Subtract. Draw evaluates it at each pixel centre of the cell,
 * turns it into alpha and records the cell's texture coordinates. A sprite's place follows from
 * its SpriteId value alone, so the enum's order is the atlas's layout.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int AtlasPixels = 1024;
// Radius of the rounded box's corners in atlas pixels (its nine-slice border).
constexpr float BoxCornerPixels = 48.0f;

// Signed distances in cell units: the cell spans [-1, 1] on both axes, y up.
float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
// Outside, the length of the positive excess is the distance to the nearest edge or corner.
// Inside, that term is zero and the larger, negative component is the depth below the nearest
// edge. Subtracting a radius from the result rounds the corners and grows the box by that radius
// on each side.
float Box(Vector2 p, Vector2 c, Vector2 half) {
    Vector2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    // The projection is held to the segment, which gives the stroke round ends. The points a and b
    // must differ, or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Convex polygon given counter-clockwise.
float Polygon(Vector2 p, const Vector2* v, int n) {
    // Keeps the largest edge distance, starting below any real one: a point is inside only when it
    // is behind all edges. Beyond a corner the result is less than the true distance, so
    // subtracting a constant moves the edges outwards but leaves the corners sharp.
    float d = -1e9f;
    for (int i = 0; i < n; ++i) {
        Vector2 a = v[i], b = v[(i + 1) % n];
        Vector2 e = b - a;
        // The edge turned clockwise points outwards: a bottom edge (1, 0) gives (0, -1). With the
        // corners in clockwise order no point would count as inside and nothing would be drawn.
        Vector2 normal = glm::normalize(Vector2(e.y, -e.x));
        d = std::max(d, glm::dot(p - a, normal));
    }
    return d;
}
float Union(float a, float b) { return std::min(a, b); }
// Inside a and outside b: negating a distance swaps its inside and outside.
float Subtract(float a, float b) { return std::max(a, -b); }

float Star(Vector2 p) {
    // Five points: the distance to the union of five thin triangles around a pentagon.
    float d = 1e9f;
    const float outer = 0.92f, inner = 0.4f;
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up at 90 degrees and the others follow 72 degrees apart,
        // with the inner points 36 degrees to either side of each tip.
        float a = Math::PI * 0.5f + static_cast<float>(i) * 2.0f * Math::PI / 5.0f;
        float a0 = a - Math::PI / 5.0f, a1 = a + Math::PI / 5.0f;
        Vector2 tri[3] = {Vector2(std::cos(a0), std::sin(a0)) * inner, Vector2(std::cos(a), std::sin(a)) * outer,
                          Vector2(std::cos(a1), std::sin(a1)) * inner};
        // Inner point, tip, inner point: counter-clockwise.
        d = Union(d, Polygon(p, tri, 3));
    }
    // The triangles' base lines leave a pentagon open in the middle, and the disc through the
    // inner points fills it.
    return Union(d, Circle(p, Vector2(0), inner));
}

float Gear(Vector2 p) {
    float r = glm::length(p);
    float a = std::atan2(p.y, p.x);
    // Eight teeth: the rim radius steps between two values around the circle.
    float tooth = std::cos(a * 8.0f) > 0.2f ? 0.9f : 0.72f;
    // This is a radial difference, so at a tooth's side it jumps by 0.18 instead of passing
    // smoothly through zero. The cosine is above 0.2 for about 44% of each period, which makes the
    // teeth a little narrower than the gaps.
    float body = r - tooth;
    return Subtract(body, Circle(p, Vector2(0), 0.32f));
}

float Shape(SpriteId id, Vector2 p, float px) {
    switch (id) {
        // A constant depth of 1 is 64 atlas pixels inside, so the whole cell gets full coverage.
        case SpriteId::White: return -1.0f;
        case SpriteId::RoundedBox: {
            // 48 pixels at 2/128 units each make r = 0.75. The inner box is then 0.25 in half size
            // and the rounding brings it back out to the cell's edge, so the drawn corners match
            // the border used for slicing.
            float r = BoxCornerPixels * px;
            return Box(p, Vector2(0), Vector2(1.0f - r)) - r;
        }
        case SpriteId::Circle: return Circle(p, Vector2(0), 0.96f);
        case SpriteId::Ring: return Subtract(Circle(p, Vector2(0), 0.96f), Circle(p, Vector2(0), 0.72f));
        case SpriteId::Star: return Star(p);
        case SpriteId::Coin: {
            float rim = Subtract(Circle(p, Vector2(0), 0.95f), Circle(p, Vector2(0), 0.78f));
            float face = Circle(p, Vector2(0), 0.66f);
            float slot = Box(p, Vector2(0), Vector2(0.1f, 0.4f));
            // The slot is cut from the face alone, before the union, and the gap between 0.66 and
            // 0.78 keeps face and rim apart.
            return Union(rim, Subtract(face, slot));
        }
        case SpriteId::Gear: return Gear(p);
        case SpriteId::Shirt: {
            float body = Box(p, Vector2(0, -0.15f), Vector2(0.5f, 0.7f)) - 0.05f;
            float sleeves = Box(p, Vector2(0, 0.35f), Vector2(0.92f, 0.22f)) - 0.05f;
            float collar = Circle(p, Vector2(0, 0.75f), 0.25f);
            return Subtract(Union(body, sleeves), collar);
        }
        case SpriteId::Play: {
            Vector2 v[3] = {Vector2(-0.55f, -0.8f), Vector2(0.8f, 0.0f), Vector2(-0.55f, 0.8f)};
            return Polygon(p, v, 3) - 0.06f;
        }
        case SpriteId::ArrowUp: {
            Vector2 v[3] = {Vector2(-0.85f, -0.5f), Vector2(0.85f, -0.5f), Vector2(0.0f, 0.75f)};
            return Polygon(p, v, 3) - 0.06f;
        }
        case SpriteId::ArrowDown: {
            Vector2 v[3] = {Vector2(0.85f, 0.5f), Vector2(-0.85f, 0.5f), Vector2(0.0f, -0.75f)};
            return Polygon(p, v, 3) - 0.06f;
        }
        case SpriteId::Dash: return Box(p, Vector2(0), Vector2(0.75f, 0.16f)) - 0.06f;
        case SpriteId::Check:
            return Union(Segment(p, Vector2(-0.7f, 0.0f), Vector2(-0.2f, -0.55f), 0.14f),
                         Segment(p, Vector2(-0.2f, -0.55f), Vector2(0.75f, 0.6f), 0.14f));
        case SpriteId::Cross:
            return Union(Segment(p, Vector2(-0.65f, -0.65f), Vector2(0.65f, 0.65f), 0.15f),
                         Segment(p, Vector2(-0.65f, 0.65f), Vector2(0.65f, -0.65f), 0.15f));
        case SpriteId::Speaker: {
            float box = Box(p, Vector2(-0.55f, 0), Vector2(0.2f, 0.28f));
            Vector2 v[4] = {Vector2(-0.45f, -0.28f), Vector2(0.1f, -0.75f), Vector2(0.1f, 0.75f),
                            Vector2(-0.45f, 0.28f)};
            float cone = Polygon(p, v, 4);
            // A ring around the cone's mouth; the box takes away what lies left of x = 0.1, which
            // leaves the right half as the wave.
            float wave = Subtract(Subtract(Circle(p, Vector2(0.1f, 0), 0.8f), Circle(p, Vector2(0.1f, 0), 0.62f)),
                                  Box(p, Vector2(-0.5f, 0), Vector2(0.6f, 1.0f)));
            return Union(Union(box, cone), wave);
        }
        case SpriteId::Note: {
            float head = Circle(p, Vector2(-0.3f, -0.55f), 0.3f);
            float stem = Box(p, Vector2(-0.05f, 0.1f), Vector2(0.08f, 0.65f));
            float flag = Segment(p, Vector2(-0.05f, 0.72f), Vector2(0.55f, 0.35f), 0.1f);
            return Union(Union(head, stem), flag);
        }
        case SpriteId::Phone: {
            float body = Box(p, Vector2(0), Vector2(0.45f, 0.85f)) - 0.08f;
            float screen = Box(p, Vector2(0, 0.05f), Vector2(0.32f, 0.6f));
            return Union(Subtract(body, screen), Circle(p, Vector2(0, -0.72f), 0.07f));
        }
        case SpriteId::Video: {
            float body = Box(p, Vector2(-0.2f, 0), Vector2(0.55f, 0.45f)) - 0.1f;
            Vector2 v[3] = {Vector2(0.35f, 0.0f), Vector2(0.9f, -0.45f), Vector2(0.9f, 0.45f)};
            return Union(body, Polygon(p, v, 3));
        }
        case SpriteId::Flag: {
            float pole = Box(p, Vector2(-0.6f, 0), Vector2(0.07f, 0.9f));
            float cloth = Box(p, Vector2(0.05f, 0.45f), Vector2(0.6f, 0.38f));
            return Union(pole, cloth);
        }
        case SpriteId::Pause:
            return Union(Box(p, Vector2(-0.32f, 0), Vector2(0.16f, 0.7f)),
                         Box(p, Vector2(0.32f, 0), Vector2(0.16f, 0.7f))) -
                   0.06f;
        case SpriteId::Hand: {
            float finger = Box(p, Vector2(-0.12f, 0.3f), Vector2(0.13f, 0.52f)) - 0.08f;
            float palm = Box(p, Vector2(0.08f, -0.42f), Vector2(0.36f, 0.34f)) - 0.14f;
            float knuckles = Box(p, Vector2(0.22f, -0.02f), Vector2(0.24f, 0.14f)) - 0.08f;
            float thumb = Segment(p, Vector2(-0.3f, -0.3f), Vector2(-0.62f, -0.02f), 0.13f);
            return Union(Union(finger, palm), Union(knuckles, thumb));
        }
        case SpriteId::ArrowLeft: {
            Vector2 v[3] = {Vector2(0.5f, 0.85f), Vector2(-0.75f, 0.0f), Vector2(0.5f, -0.85f)};
            return Polygon(p, v, 3) - 0.06f;
        }
        case SpriteId::ArrowRight: {
            Vector2 v[3] = {Vector2(-0.5f, -0.85f), Vector2(0.75f, 0.0f), Vector2(-0.5f, 0.85f)};
            return Polygon(p, v, 3) - 0.06f;
        }
        // Not a picture: the distance of 1 below is outside everywhere and would give an empty
        // cell.
        case SpriteId::Count: break;
    }
    return 1.0f;
}
}  // namespace

SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : _size(AtlasPixels), _pixels(static_cast<size_t>(AtlasPixels) * AtlasPixels * 4, 0) {
    // 1024 / 128 gives 8 cells per row, so sprite 10 lands in column 2 of row 1. More than 64
    // sprites would write past the end of the pixels.
    int perRow = _size / CellPixels;
    for (int i = 0; i < static_cast<int>(SpriteId::Count); ++i) Draw(static_cast<SpriteId>(i), i % perRow, i / perRow);
}

void SpriteAtlas::Draw(SpriteId id, int cellX, int cellY) {
    const int cell = CellPixels;
    // One atlas pixel in cell units (the cell spans 2 units).
    const float px = 2.0f / static_cast<float>(cell);
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            // Cell rows are stored top first; cell y grows upwards.
            Vector2 p((static_cast<float>(x) + 0.5f) * px - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * px);
            float d = Shape(id, p, px) / px;  // in atlas pixels
            // The edge fades over one pixel: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives
            // 0.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* out = &_pixels[(static_cast<size_t>(cellY * cell + y) * _size + cellX * cell + x) * 4];
            // The colour is white even where alpha is 0, so filtering across an edge blends in no
            // dark fringe.
            out[0] = out[1] = out[2] = 255;
            out[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    SpriteRegion& r = _regions[static_cast<int>(id)];
    float s = static_cast<float>(_size);
    // Half a pixel in from the cell's edge, so that filtering never reads the neighbour.
    float x0 = (static_cast<float>(cellX * cell) + 0.5f) / s, x1 = (static_cast<float>((cellX + 1) * cell) - 0.5f) / s;
    float yTop = (static_cast<float>(cellY * cell) + 0.5f) / s,
          yBottom = (static_cast<float>((cellY + 1) * cell) - 0.5f) / s;
    if (id == SpriteId::White) {
        // Sample the middle of the solid cell only.
        float cx = (x0 + x1) * 0.5f, cy = (yTop + yBottom) * 0.5f;
        r.uvMin = Vector2(cx, cy);
        r.uvMax = Vector2(cx, cy);
    } else {
        // v grows downwards from the top row, so the bottom left corner takes the larger v: in row
        // 0 that is 127.5 / 1024, against 0.5 / 1024 at the top.
        r.uvMin = Vector2(x0, yBottom);
        r.uvMax = Vector2(x1, yTop);
    }
    r.border = id == SpriteId::RoundedBox ? BoxCornerPixels : 0.0f;
    ++_version;
}
