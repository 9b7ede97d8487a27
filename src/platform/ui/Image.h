#pragma once
// A picture: a procedural sprite tinted by the colour. A rounded box is nine-sliced with a
// corner radius in reference pixels.
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteAtlas.h"

using Sprite = SpriteId;

class UiImage : public Graphic {
public:
    Sprite GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = sprite; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // Keeps the sprite square, centred in the rectangle.
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) override;

private:
    Sprite _sprite = Sprite::White;
    float _cornerRadius = 24.0f;
    bool _preserveAspect = false;
};
