/*
 * Connects the UI to the renderer in two ways: as a handler that adds the UI's quads to the
 * overlay list, and as the provider that lays out text labels. Both draw on the same font atlas,
 * of which a copy is kept here and refreshed when its version moves.
 */
#include "platform/ui/UiOverlay.h"

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

UiOverlay& UiOverlay::Get() {
    static UiOverlay overlay;
    return overlay;
}

void UiOverlay::Install() {
    UiOverlay& o = Get();
    if (o._installed) return;
    o._installed = true;
    DrawList2D::BuildOverlay.Add(&o, &UiOverlay::OnBuildOverlay);
    GlyphProvider::Set(&o);
}

void UiOverlay::Uninstall() {
    UiOverlay& o = Get();
    if (!o._installed) return;
    o._installed = false;
    DrawList2D::BuildOverlay.Remove(&o, &UiOverlay::OnBuildOverlay);
    if (GlyphProvider::Get() == &o) GlyphProvider::Set(nullptr);
}

void UiOverlay::OnBuildOverlay(void* self, DrawList2D& list) { static_cast<UiOverlay*>(self)->Build(list); }

const Image* UiOverlay::FontImage() {
    UiFont& f = UiFont::Get();
    // Copying the whole atlas is costly, so it happens only after a change; width 0 means it was
    // never filled. The image has its own version, raised with each copy.
    if (_fontVersion != f.Version() || _font.width == 0) {
        _font.width = f.Width();
        _font.height = f.Height();
        _font.rgba = f.Pixels();
        ++_font.version;
        _fontVersion = f.Version();
    }
    return &_font;
}

const Image* UiOverlay::SpriteImage() {
    SpriteAtlas& a = SpriteAtlas::Get();
    if (_spriteVersion != a.Version() || _sprites.width == 0) {
        _sprites.width = a.Width();
        _sprites.height = a.Height();
        _sprites.rgba = a.Pixels();
        ++_sprites.version;
        _spriteVersion = a.Version();
    }
    return &_sprites;
}

void UiOverlay::Build(DrawList2D& out) {
    UiSystem::BuildDrawList(_list);
    // Glyphs baked while building are in the atlas now: refresh the images after the walk.
    const Image* font = FontImage();
    const Image* sprites = SpriteImage();
    float h = static_cast<float>(Screen::Height());
    for (const UiQuad& q : _list.Quads) {
        const Image* img = q.texture == UiTexture::Font ? font : sprites;
        Vector2 size = q.rect.Size();
        // Flips y: in a window 1080 high, a quad from y 100 to 150 starts at 1080 - 150 = 930 from
        // the top. The v coordinates swap with it, keeping the picture upright.
        out.AddQuad(q.rect.min.x, h - q.rect.max.y, size.x, size.y, q.color, img, q.uvMin.x, q.uvMax.y, q.uvMax.x,
                    q.uvMin.y);
    }
}

const Image* UiOverlay::Atlas() { return FontImage(); }

float UiOverlay::Layout(std::string_view utf8, std::vector<GlyphQuad>& out, float& ascent) {
    UiFont& f = UiFont::Get();
    float x = 0;
    ascent = 0;
    size_t pos = 0;
    uint32_t cp = 0;
    while (UiFont::NextCodepoint(utf8, pos, cp)) {
        const FontGlyph& g = f.Glyph(cp);
        // Spaces have no box, so they add no quad and only move the pen.
        if (g.x1 > g.x0) {
            out.push_back(GlyphQuad{x + g.x0, g.y0, x + g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
            if (g.y1 > ascent) ascent = g.y1;
        }
        x += g.advance;
    }
    return x;
}
