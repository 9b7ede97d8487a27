#pragma once
// Drawing helpers shared by the UI elements: boxes (nine-sliced rounded sprites), sprites and
// text runs, appended to a draw list in screen pixels.
#include <string_view>

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace UiDraw {
// A rounded box with the corner radius in screen pixels (0: a plain rectangle).
void Box(UiDrawList& list, const UiRect& rect, float radius, const Color& color);
// A sprite stretched over the rectangle (a rounded box is nine-sliced with `radius`).
void Sprite(UiDrawList& list, SpriteId id, const UiRect& rect, const Color& color, float radius = 0);
// A text in the rectangle, `lineHeight` screen pixels per line.
void Text(UiDrawList& list, std::string_view utf8, const UiRect& rect, float lineHeight, TextAnchor alignment,
          const Color& color);
}  // namespace UiDraw
