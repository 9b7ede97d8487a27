#pragma once
// Textured quads as the sprite shader reads them: four vertices and six indices a quad, and the
// runs of quads that share an atlas (one draw call each). No GL: tests use it headless.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

class UiDrawList;

struct SpriteVertex {
    float pos[3];
    float uv[2];
    float color[4];
};

class SpriteBatch {
public:
    struct Run {
        uint8_t texture;
        size_t first, count;  // in indices
    };

    void Clear();
    // Two triangles over four corners given counter-clockwise from the first (0,1,2 and 0,2,3).
    void AddQuad(const SpriteVertex& v0, const SpriteVertex& v1, const SpriteVertex& v2, const SpriteVertex& v3);
    // The UI's quads in their order; neighbours on the same atlas join one run.
    void AddOverlay(const UiDrawList& list);

    std::vector<SpriteVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Run> Runs;
};
