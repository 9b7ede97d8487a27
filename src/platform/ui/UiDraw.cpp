/*
 * Turns boxes, sprites and text into quads appended to the list in call order, so whatever is
 * drawn later lies on top. Box only picks a sprite and hands over to Sprite, which adds one quad
 * or up to nine slices. Text places lines and glyphs from font metrics that are fractions of the
 * line height.
 */
#include "platform/ui/UiDraw.h"

#include <algorithm>

#include "platform/ui/UiFont.h"

namespace UiDraw {

namespace {
void Stretched(UiDrawList& list, const SpriteRegion& reg, const UiRect& rect, const Color& color) {
    list.Add(rect, reg.uvMin, reg.uvMax, color, UiTexture::Sprites);
}
}  // namespace

void Box(UiDrawList& list, const UiRect& rect, float radius, const Color& color) {
    Sprite(list, radius > 0 ? SpriteId::RoundedBox : SpriteId::White, rect, color, radius);
}

void Sprite(UiDrawList& list, SpriteId id, const UiRect& rect, const Color& color, float radius) {
    if (color.a <= 0) return;
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    const SpriteRegion& reg = atlas.Region(id);
    if (reg.border <= 0 || radius <= 0) {
        Stretched(list, reg, rect, color);
        return;
    }
    // Nine slices: the corners keep the radius, the edges and the middle stretch.
    Vector2 size = rect.Size();
    // Held to half the shorter side so that opposite corners never overlap: a 100 x 20 box asked
    // for 48 gets 10. The texture border stays the same, so the corner picture is scaled to fit.
    float r = std::min(radius, std::min(size.x, size.y) * 0.5f);
    float ub = reg.border / static_cast<float>(atlas.Width());
    float vb = reg.border / static_cast<float>(atlas.Height());
    float xs[4] = {rect.min.x, rect.min.x + r, rect.max.x - r, rect.max.x};
    float ys[4] = {rect.min.y, rect.min.y + r, rect.max.y - r, rect.max.y};
    float us[4] = {reg.uvMin.x, reg.uvMin.x + ub, reg.uvMax.x - ub, reg.uvMax.x};
    // uvMin is the bottom left: v decreases upwards in an atlas stored top row first.
    float vs[4] = {reg.uvMin.y, reg.uvMin.y - vb, reg.uvMax.y + vb, reg.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // At the largest radius a middle row or column has no extent and is left out. The 100
            // x 20 box has rows at 0, 10, 10 and 20, which makes six quads.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            list.Add(UiRect{Vector2(xs[i], ys[j]), Vector2(xs[i + 1], ys[j + 1])}, Vector2(us[i], vs[j]),
                     Vector2(us[i + 1], vs[j + 1]), color, UiTexture::Sprites);
        }
    }
}

void Text(UiDrawList& list, std::string_view utf8, const UiRect& rect, float lineHeight, TextAnchor alignment,
          const Color& color) {
    if (color.a <= 0 || utf8.empty() || lineHeight <= 0) return;
    UiFont& font = UiFont::Get();
    int lines = 1;
    // A trailing '\n' counts as a further, empty line. The loop below agrees because it runs while
    // start <= size, so "a\n" takes two lines in both places.
    for (char c : utf8) lines += c == '\n' ? 1 : 0;
    int a = static_cast<int>(alignment);
    // Relies on the order of TextAnchor, left to right and then top to bottom: LowerCenter is 7,
    // so column 1 and row 2.
    int column = a % 3, row = a / 3;
    float blockHeight = lineHeight * static_cast<float>(lines);
    float top = row == 0 ? rect.max.y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
    // Centre the glyphs' visible height in the line: the face's ascent plus a little.
    float baseline = top - lineHeight * font.Ascent();
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        float width = font.Measure(line) * lineHeight;
        float x = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - width * 0.5f : rect.max.x - width;
        size_t pos = 0;
        uint32_t cp = 0;
        while (UiFont::NextCodepoint(line, pos, cp)) {
            const FontGlyph& g = font.Glyph(cp);
            // A glyph without width adds no quad but still moves x on, as a space needs.
            if (g.x1 > g.x0) {
                UiRect q{Vector2(x + g.x0 * lineHeight, baseline + g.y0 * lineHeight),
                         Vector2(x + g.x1 * lineHeight, baseline + g.y1 * lineHeight)};
                // v1 goes with the lower edge y0, since v grows downwards in the atlas while y
                // grows upwards.
                list.Add(q, Vector2(g.u0, g.v1), Vector2(g.u1, g.v0), color, UiTexture::Font);
            }
            x += g.advance * lineHeight;
        }
        baseline -= lineHeight;
        start = end + 1;
    }
}

}  // namespace UiDraw
