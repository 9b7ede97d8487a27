/*
 * Collects quads as shared vertex and index arrays plus commands that each cover a run of indices.
 * The current clip is state: it applies to the quads added after SetClip, until it is changed or
 * Clear resets it.
 */
#include "platform/render/DrawList2D.h"

Callback<DrawList2D&> DrawList2D::BuildOverlay;

void DrawList2D::Clear() {
    Vertices.clear();
    Indices.clear();
    Commands.clear();
    _clipX = _clipY = _clipW = _clipH = 0;
}

void DrawList2D::SetClip(int x, int y, int w, int h) {
    _clipX = x;
    _clipY = y;
    _clipW = w;
    _clipH = h;
}

void DrawList2D::AddQuad(float x, float y, float w, float h, const Color& color, const Image* image, float u0,
                         float v0, float u1, float v1) {
    uint32_t base = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back({{x, y}, {u0, v0}, color});
    Vertices.push_back({{x + w, y}, {u1, v0}, color});
    Vertices.push_back({{x + w, y + h}, {u1, v1}, color});
    Vertices.push_back({{x, y + h}, {u0, v1}, color});
    uint32_t first = static_cast<uint32_t>(Indices.size());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) Indices.push_back(base + i);
    // Only the last command may grow, since joining an earlier one would change the drawing order.
    // Two matching quads in a row give one command with indexCount 12.
    if (!Commands.empty()) {
        DrawCommand2D& last = Commands.back();
        if (last.image == image && last.clipX == _clipX && last.clipY == _clipY && last.clipW == _clipW &&
            last.clipH == _clipH && last.firstIndex + last.indexCount == first) {
            last.indexCount += 6;
            return;
        }
    }
    Commands.push_back({image, first, 6, _clipX, _clipY, _clipW, _clipH});
}
