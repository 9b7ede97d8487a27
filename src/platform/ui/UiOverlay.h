#pragma once
// Hands the UI to the renderer: each frame, when the renderer asks for its overlay, the UI's
// draw list is turned into the renderer's 2D list (origin top left, y down) with the font and
// sprite atlases as its images; and the UI font lays out the renderer's 3D text labels.
#include <string_view>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/GlyphProvider.h"
#include "platform/render/Image.h"
#include "platform/ui/UiDrawList.h"

class UiOverlay : public GlyphProvider {
public:
    static UiOverlay& Get();
    // Subscribes to the renderer's overlay and becomes its glyph provider. Idempotent.
    static void Install();
    static void Uninstall();

    const Image* Atlas() override;
    float Layout(std::string_view utf8, std::vector<GlyphQuad>& out, float& ascent) override;

    // Fills `out` from the UI (what the renderer's overlay handler does).
    void Build(DrawList2D& out);

private:
    UiOverlay() = default;
    static void OnBuildOverlay(void* self, DrawList2D& list);
    const Image* FontImage();
    const Image* SpriteImage();

    UiDrawList _list;
    Image _font;
    Image _sprites;
    uint32_t _fontVersion = 0;
    uint32_t _spriteVersion = 0;
    bool _installed = false;
};
