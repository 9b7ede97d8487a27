/*
 * Draws the label back to front: the shadow, four shifted outline copies, then the text itself.
 * Each copy uses the same rectangle moved by an offset, so alignment and line breaks agree.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/UiDraw.h"

void UiText::Populate(UiDrawList& list, const UiRect& rect, float scale, float alpha) {
    float lineHeight = _fontSize * scale;
    if (_shadow > 0) {
        Color o = _outlineColor;
        // The copies fade with the text: an outline alpha of 0.6 under a text alpha of 0.5 gives
        // 0.3 before the passed alpha.
        o.a *= alpha * _color.a;
        Vector2 off(_shadow * scale, -_shadow * scale);
        UiDraw::Text(list, _text, UiRect{rect.min + off, rect.max + off}, lineHeight, _alignment, o);
    }
    if (_outline) {
        Color o = _outlineColor;
        o.a *= alpha * _color.a;
        float d = std::max(1.0f, _outlineWidth * scale);
        const Vector2 offsets[4] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
        for (const Vector2& off : offsets) {
            UiDraw::Text(list, _text, UiRect{rect.min + off, rect.max + off}, lineHeight, _alignment, o);
        }
    }
    Color c = _color;
    c.a *= alpha;
    UiDraw::Text(list, _text, rect, lineHeight, _alignment, c);
}
