/*
 * Turns code points into quads in a shared RGBA atlas, doing the work when a glyph is first asked
 * for. Glyph looks in the cache, loads the face if no attempt was made yet, and lets Bake
 * rasterise into the next free spot; whatever cannot be baked gets the placeholder box. A pen
 * position and a row height, shared by MakePlaceholder and Bake, pack the glyphs left to right in
 * rows. Metrics are fractions of BakePixels, so callers multiply them by the size they draw at.
 * Text reaches this code as UTF-8 and is split by NextCodepoint.
 */
#include "platform/ui/UiFont.h"

#include <stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/ui/UiFontFile.h"

namespace {
// Empty texels kept to the right of and below each glyph, so that filtered sampling at a quad's
// edge does not pick up its neighbour.
constexpr int GlyphPadding = 2;
// A character every Chinese face has ("开").
constexpr int ProbeCodepoint = 0x5F00;
}  // namespace

struct UiFont::Face {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay unchanged
    // for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0;  // font units to atlas pixels
};

UiFont& UiFont::Get() {
    static UiFont font;
    return font;
}

UiFont::UiFont() : _pixels(static_cast<size_t>(AtlasSize) * AtlasSize * 4, 0) {
    // Colour is white in every texel, the empty ones included, and the glyph writers touch only
    // the alpha byte. Filtering at a glyph's edge therefore blends towards transparent white, not
    // towards black.
    for (size_t i = 0; i < _pixels.size(); i += 4) _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
    _glyphs.reserve(512);
    MakePlaceholder();
}

// Defined here because the header only declares Face, and destroying the unique_ptr needs the
// complete type.
UiFont::~UiFont() = default;

void UiFont::MakePlaceholder() {
    // A hollow box the size of a capital letter, baked first at the atlas's top left.
    const int w = BakePixels / 2, h = BakePixels * 2 / 3;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            _pixels[(static_cast<size_t>(_penY + y) * AtlasSize + _penX + x) * 4 + 3] = edge ? 255 : 0;
        }
    }
    float inv = 1.0f / static_cast<float>(BakePixels);
    float s = static_cast<float>(AtlasSize);
    // With BakePixels at 48 the box is 24 by 32 texels: x1 = 0.08 + 24/48 = 0.58, y1 = 32/48 =
    // 0.67 and the advance is 0.66, which leaves 0.08 free on both sides.
    _placeholder.x0 = 0.08f;
    _placeholder.x1 = 0.08f + static_cast<float>(w) * inv;
    _placeholder.y0 = 0;
    _placeholder.y1 = static_cast<float>(h) * inv;
    _placeholder.u0 = static_cast<float>(_penX) / s;
    _placeholder.v0 = static_cast<float>(_penY) / s;
    _placeholder.u1 = static_cast<float>(_penX + w) / s;
    _placeholder.v1 = static_cast<float>(_penY + h) / s;
    _placeholder.advance = _placeholder.x1 + 0.08f;
    _placeholder.missing = true;
    // Leaves the pen at 1 + 24 + 2 = 27 in a row 32 high, where Bake carries on.
    _penX += w + GlyphPadding;
    _rowHeight = h;
}

bool UiFont::Load(std::string* error) {
    if (_tried) {
        if (error && !_loaded) *error = _error;
        return _loaded;
    }
    // Set before the work starts, so a failure is remembered as well and Glyph does not read the
    // disk again for each new character.
    _tried = true;
    auto fail = [&](const std::string& why) {
        _error = why;
        if (error) *error = why;
        return false;
    };
    std::string path;
    int index = 0;
    std::string why;
    if (!UiFontFile::Locate(path, index, why)) return fail(why);

    auto face = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("Font file " + path + " cannot be read");
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A font collection holds several faces; this gives the byte offset of the wanted one,
    // negative when the index does not exist.
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), index);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        return fail("Font file " + path + " face " + std::to_string(index) + " is not a TrueType font");
    }
    // A pattern that finds no Chinese face falls back to some other face: refuse it, or every
    // Chinese text of the game would be boxes.
    if (stbtt_FindGlyphIndex(&face->info, ProbeCodepoint) == 0) {
        return fail("Font file " + path + " has no Chinese glyphs (" + UiFontFile::Remedy() + ")");
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, static_cast<float>(BakePixels));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    // The scale maps ascent minus descent to 48 pixels. A face with ascent 880 and descent -120
    // has scale 0.048, so the ascent is 880 * 0.048 / 48 = 0.88 line heights.
    _ascent = static_cast<float>(ascent) * face->scale / static_cast<float>(BakePixels);
    _face = std::move(face);
    _path = path;
    // Set last: a true _loaded implies that _face is filled, which HasGlyph and Glyph rely on
    // before they use it.
    _loaded = true;
    return true;
}

bool UiFont::HasGlyph(uint32_t codepoint) {
    if (!_tried) Load();
    if (!_loaded) return false;
    return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint)) != 0;
}

const FontGlyph& UiFont::Glyph(uint32_t cp) {
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return it->second;
    if (!_tried) Load();
    FontGlyph g;
    bool whitespace = cp == ' ' || cp == 0x3000 || cp == '\t';
    // The order matters: _loaded guards the calls that need a face. Whitespace skips the HasGlyph
    // test, so a face without an ideographic space does not force the placeholder.
    if (!_loaded || (!whitespace && !HasGlyph(cp)) || !Bake(cp, g)) {
        if (_loaded) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "No glyph for U+%04X in the UI font", static_cast<unsigned>(cp));
            Log::Error(buf);
        }
        g = _placeholder;
    }
    // The placeholder is cached too, so a missing code point is logged once. References into an
    // unordered_map survive later insertions and nothing is erased here, so the returned reference
    // stays valid.
    return _glyphs.emplace(cp, g).first->second;
}

bool UiFont::Bake(uint32_t cp, FontGlyph& g) {
    const stbtt_fontinfo& info = _face->info;
    float s = _face->scale;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, static_cast<int>(cp), s, s, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    float inv = 1.0f / static_cast<float>(BakePixels);
    g.advance = static_cast<float>(advance) * s * inv;
    if (w <= 0 || h <= 0) return true;  // a space: advance only
    // Starts a new row when the glyph would cross the right edge. At pen x 1000 a glyph 30 wide
    // needs 1032 > 1024, so it moves to x 1, below the tallest glyph of the finished row.
    if (_penX + w + GlyphPadding > AtlasSize) {
        _penX = 1;
        _penY += _rowHeight + GlyphPadding;
        _rowHeight = 0;
    }
    if (_penY + h + GlyphPadding > AtlasSize) {
        static bool logged = false;
        if (!logged) Log::Error("The UI font atlas is full; further glyphs are drawn as boxes");
        logged = true;
        return false;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&info, bitmap.data(), w, h, w, s, s, static_cast<int>(cp));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            _pixels[(static_cast<size_t>(_penY + y) * AtlasSize + _penX + x) * 4 + 3] =
                bitmap[static_cast<size_t>(y) * w + x];
        }
    }
    float as = static_cast<float>(AtlasSize);
    // stb's boxes grow downwards from the baseline; ours grow upwards.
    g.x0 = static_cast<float>(x0) * inv;
    g.x1 = static_cast<float>(x1) * inv;
    // The sign change also swaps the two ends: a box from -35 to 1 in stb's terms becomes y0 =
    // -1/48 and y1 = 35/48.
    g.y0 = static_cast<float>(-y1) * inv;
    g.y1 = static_cast<float>(-y0) * inv;
    g.u0 = static_cast<float>(_penX) / as;
    g.v0 = static_cast<float>(_penY) / as;
    g.u1 = static_cast<float>(_penX + w) / as;
    g.v1 = static_cast<float>(_penY + h) / as;
    _penX += w + GlyphPadding;
    if (h > _rowHeight) _rowHeight = h;
    // Holders of a copy of the atlas, such as UiOverlay::FontImage, compare this number to know
    // when to copy it again.
    ++_version;
    return true;
}

// Sums advances without kerning. Measuring bakes glyphs not seen before, so it can change the
// atlas and its version.
float UiFont::Measure(std::string_view utf8) {
    float width = 0;
    size_t pos = 0;
    uint32_t cp = 0;
    while (NextCodepoint(utf8, pos, cp)) width += Glyph(cp).advance;
    return width;
}

bool UiFont::NextCodepoint(std::string_view s, size_t& pos, uint32_t& cp) {
    if (pos >= s.size()) return false;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    int extra = 0;
    uint32_t value = 0;
    if (c < 0x80) {
        cp = c;
        ++pos;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        value = c & 0x07;
    } else {
        cp = 0xFFFD;
        ++pos;
        return true;
    }
    // The last byte needed is at pos + extra. Only one byte is consumed on malformed input, so
    // decoding can pick up again at the very next byte.
    if (pos + static_cast<size_t>(extra) >= s.size()) {  // truncated sequence
        cp = 0xFFFD;
        ++pos;
        return true;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(pos + static_cast<size_t>(i));
        if ((cc & 0xC0) != 0x80) {
            cp = 0xFFFD;
            ++pos;
            return true;
        }
        // Each continuation byte adds six bits: E5 BC 80 starts with 5, becomes 0x17C and ends as
        // 0x5F00.
        value = (value << 6) | (cc & 0x3F);
    }
    // Smallest value that needs this many extra bytes; C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if (value < minimum[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        cp = 0xFFFD;
        ++pos;
        return true;
    }
    cp = value;
    pos += static_cast<size_t>(extra) + 1;
    return true;
}

void UiFont::DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out) {
    size_t pos = 0;
    uint32_t cp = 0;
    while (NextCodepoint(utf8, pos, cp)) {
        // A correctly encoded U+FFFD is dropped as well, since it looks the same as the marker for
        // malformed bytes.
        if (cp != 0xFFFD) out.push_back(cp);
    }
}
