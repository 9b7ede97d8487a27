#pragma once
// Where the renderer gets the glyphs of 3D text labels from: a font atlas image and the layout
// of a UTF-8 string as textured quads. The UI's font system provides it.
#include <string_view>
#include <vector>

struct Image;

struct GlyphQuad {
    // In units of the line height, x to the right from the start of the line, y up from the
    // baseline.
    float x0, y0, x1, y1;
    // Atlas coordinates (0..1, v down).
    float u0, v0, u1, v1;
};

class GlyphProvider {
public:
    virtual ~GlyphProvider() = default;
    virtual const Image* Atlas() = 0;
    // Appends the quads of `utf8` to `out`; returns the advance width in line heights.
    // `ascent` receives the height of the tallest glyph above the baseline (line heights).
    virtual float Layout(std::string_view utf8, std::vector<GlyphQuad>& out, float& ascent) = 0;

    static void Set(GlyphProvider* provider);
    static GlyphProvider* Get();
};
