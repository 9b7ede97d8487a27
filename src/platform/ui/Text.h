#pragma once
// A text label: UTF-8, a size in reference pixels (the line height), an alignment inside the
// rectangle and a colour with alpha. Lines break at '\n' only.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UiText : public Graphic {
public:
    UiText() { _raycastTarget = false; }
    const std::string& text() const { return _text; }
    // Copies into the label's own buffer; its capacity is kept, so a short text set every
    // second allocates nothing once warm.
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    // A dark outline one pixel wide keeps light text readable over the arena.
    void SetOutline(bool outline, const Color& color = Color(0, 0, 0, 0.6f)) { _outline = outline; _outlineColor = color; }

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) override;

private:
    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _outline = false;
    Color _outlineColor{0, 0, 0, 0.6f};
};
