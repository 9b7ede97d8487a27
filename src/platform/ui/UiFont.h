#pragma once
// The UI's font: a CJK-capable face (on a desktop found through fontconfig as
// "sans-serif:lang=zh-cn", in the browser the cut face packed with the page: see UiFontFile),
// read by stb_truetype, its glyphs baked on demand into one RGBA8 atlas (white, coverage in
// alpha) at BakePixels high and drawn scaled. The atlas is shared with the renderer (3D name
// tags): its version grows whenever a glyph is added. A code point the face lacks is drawn as a
// hollow box and logged once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

struct FontGlyph {
    // Quad relative to the pen on the baseline, in units of the line height (y up).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas uv, v = 0 at the top row.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // line heights
    bool missing = false;
};

class UiFont {
public:
    static constexpr int BakePixels = 48;
    static constexpr int AtlasSize = 1024;

    static UiFont& Get();

    // Finds and reads the face. False with the reason in `error` (no font found, unreadable
    // file, not a font). The game calls it at start-up and stops with the message on failure;
    // later calls return the first answer.
    bool Load(std::string* error = nullptr);
    bool Loaded() const { return _loaded; }
    const std::string& Path() const { return _path; }

    // Whether the face has a glyph for the code point (loads the face if needed).
    bool HasGlyph(uint32_t codepoint);
    // The glyph, baked on first use. Without a face every glyph is a placeholder box.
    const FontGlyph& Glyph(uint32_t codepoint);
    // Ascent above the baseline, in line heights.
    float Ascent() const { return _ascent; }
    // Width of a line of UTF-8 text in line heights.
    float Measure(std::string_view utf8);

    // The atlas: RGBA8, top row first.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    int Width() const { return AtlasSize; }
    int Height() const { return AtlasSize; }
    uint32_t Version() const { return _version; }

    // Code points of a UTF-8 string (malformed bytes are skipped).
    static void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out);
    // Next code point from `utf8` at `pos`; advances pos; returns false at the end. Malformed
    // bytes yield 0xFFFD.
    static bool NextCodepoint(std::string_view utf8, size_t& pos, uint32_t& cp);

    ~UiFont();

private:
    UiFont();
    bool Bake(uint32_t cp, FontGlyph& g);
    void MakePlaceholder();

    struct Face;
    std::unique_ptr<Face> _face;
    bool _tried = false, _loaded = false;
    std::string _path, _error;
    std::vector<uint8_t> _pixels;
    std::unordered_map<uint32_t, FontGlyph> _glyphs;
    FontGlyph _placeholder;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    float _ascent = 0.8f;
    uint32_t _version = 1;
};
