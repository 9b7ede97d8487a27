#pragma once
// Screen-space drawing for the UI: coloured, textured triangles in screen pixels (origin top
// left, y down, the size of Screen::Width x Height), drawn in order on top of the 3D scene with
// alpha blending. A command without an image draws plain colour.
#include <cstdint>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/render/Image.h"

struct Vertex2D {
    Vector2 position;  // pixels
    Vector2 uv;        // 0..1 across the image, v down
    Color color;
};

struct DrawCommand2D {
    const Image* image = nullptr;  // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Clip rectangle in pixels; w or h 0 means no clip.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

class DrawList2D {
public:
    void Clear();
    // Appends a quad (x, y top left, w x h) with uv rectangle (u0, v0)-(u1, v1); merges with the
    // previous command when the image and clip agree.
    void AddQuad(float x, float y, float w, float h, const Color& color, const Image* image = nullptr,
                 float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void SetClip(int x, int y, int w, int h);
    void ClearClip() { SetClip(0, 0, 0, 0); }

    std::vector<Vertex2D> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<DrawCommand2D> Commands;

    // The UI fills the list each frame in its handler of BuildOverlay (the renderer calls it
    // just before drawing the overlay, after the 3D scene).
    static Callback<DrawList2D&> BuildOverlay;

private:
    int _clipX = 0, _clipY = 0, _clipW = 0, _clipH = 0;
};
