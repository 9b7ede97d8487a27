/*
 * Draws the sprite with the groups' opacity multiplied in; preserving aspect shrinks a 200 x 100
 * rectangle to a centred 100 x 100 square.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UiDraw.h"

void UiImage::Populate(UiDrawList& list, const UiRect& rect, float scale, float alpha) {
    Color c = _color;
    c.a *= alpha;
    UiRect r = rect;
    if (_preserveAspect) {
        float side = std::min(r.Size().x, r.Size().y);
        Vector2 center = r.Center();
        r = UiRect{center - Vector2(side * 0.5f), center + Vector2(side * 0.5f)};
    }
    UiDraw::Sprite(list, _sprite, r, c, _cornerRadius * scale);
}
