#pragma once
// The game's icon, drawn in software from signed distances: a hauler in the player's colour
// carrying a stack of materials, with a coin, on a rounded tile of arena green. The same drawing
// serves the desktop icons, the web page's icons and its favicon at every size.
#include "platform/render/Image.h"

namespace Art {

// Smallest and largest icon size in pixels.
inline constexpr int IconMinPixels = 8;
inline constexpr int IconMaxPixels = 4096;

// A square RGBA icon of `pixels` (clamped to [IconMinPixels, IconMaxPixels]). The plain icon is a
// rounded tile, transparent round its corners; the maskable one fills the whole square with the
// tile's colour and keeps the motif inside the central circle of 40% of the size in radius (the
// zone every launcher's mask leaves visible).
Image DrawIcon(int pixels, bool maskable = false);

}  // namespace Art
