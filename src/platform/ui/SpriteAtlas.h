#pragma once
// The UI's pictures, drawn in code at start-up into one RGBA8 atlas: white shapes with
// anti-aliased coverage in alpha, tinted by the element's colour. Boxes are nine-sliced: their
// corners keep their size however large the box is drawn.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

enum class SpriteId : uint8_t {
    White,       // solid cell: plain colour quads
    RoundedBox,  // nine-sliced: its corner radius is its region's border
    Circle,
    Ring,
    Star,
    Coin,
    Gear,
    Shirt,
    Play,
    ArrowUp,
    ArrowDown,
    Dash,
    Check,
    Cross,
    Speaker,
    Note,
    Phone,
    Video,
    Flag,
    Pause,
    Hand,  // a pointing hand: press here
    ArrowLeft,
    ArrowRight,
    Count
};

struct SpriteRegion {
    Vector2 uvMin{0};  // bottom left of the cell
    Vector2 uvMax{0};  // top right
    float border = 0;  // nine-slice border in atlas pixels (0: drawn stretched)
};

class SpriteAtlas {
public:
    static SpriteAtlas& Get();

    const SpriteRegion& Region(SpriteId id) const { return _regions[static_cast<int>(id)]; }
    // RGBA8, top row first.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    int Width() const { return _size; }
    int Height() const { return _size; }
    uint32_t Version() const { return _version; }
    // Cell size in atlas pixels (every sprite is drawn in one cell).
    static constexpr int CellPixels = 128;

private:
    SpriteAtlas();
    void Draw(SpriteId id, int cellX, int cellY);

    int _size = 0;
    std::vector<uint8_t> _pixels;
    SpriteRegion _regions[static_cast<int>(SpriteId::Count)];
    uint32_t _version = 1;
};
