#pragma once
// A text label: UTF-8, a size in reference pixels (the line height), an alignment inside the
// rectangle and a colour with alpha. Lines break at '\n' only.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public Graphic {
public:
    UiText() { _raycastTarget = false; }
    const std::string& text() const { return _text; }
    // Copies into the label's own buffer; its capacity is kept, so a short text set every
    // second allocates nothing once warm.
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    // A dark outline one pixel wide keeps light text readable over the arena.
    void SetOutline(bool outline, const Color& color = Color(0, 0, 0, 0.6f)) {
        _outline = outline;
        _outlineColor = color;
    }
    // Outline width in reference pixels (2 by default): big numbers over a pale floor want more.
    void SetOutlineWidth(float referencePixels) { _outlineWidth = referencePixels; }
    // A drop shadow this many reference pixels down and right (0: none), in the outline's colour.
    void SetShadow(float referencePixels) { _shadow = referencePixels; }

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) override;

private:
    std::string _text;
    float _fontSize = 40.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _outline = false;
    Color _outlineColor{0, 0, 0, 0.6f};
    float _outlineWidth = 2.0f;
    float _shadow = 0;
};
