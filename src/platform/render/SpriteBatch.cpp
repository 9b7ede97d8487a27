/*
 * Collects quads as vertices and indices, and groups neighbours with the same texture into runs
 * that can be drawn together.
 */
#include "platform/render/SpriteBatch.h"

#include "platform/ui/UiDrawList.h"

void SpriteBatch::Clear() {
    Vertices.clear();
    Indices.clear();
    Runs.clear();
}

void SpriteBatch::AddQuad(const SpriteVertex& v0, const SpriteVertex& v1, const SpriteVertex& v2,
                          const SpriteVertex& v3) {
    // Indices count from the vertices already stored: the second quad has base 4 and adds 4, 5, 6,
    // 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back(v0);
    Vertices.push_back(v1);
    Vertices.push_back(v2);
    Vertices.push_back(v3);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) Indices.push_back(base + i);
}

void SpriteBatch::AddOverlay(const UiDrawList& list) {
    for (const UiQuad& q : list.Quads) {
        const Color& c = q.color;
        size_t first = Indices.size();
        AddQuad({{q.rect.min.x, q.rect.min.y, 0}, {q.uvMin.x, q.uvMin.y}, {c.r, c.g, c.b, c.a}},
                {{q.rect.max.x, q.rect.min.y, 0}, {q.uvMax.x, q.uvMin.y}, {c.r, c.g, c.b, c.a}},
                {{q.rect.max.x, q.rect.max.y, 0}, {q.uvMax.x, q.uvMax.y}, {c.r, c.g, c.b, c.a}},
                {{q.rect.min.x, q.rect.max.y, 0}, {q.uvMin.x, q.uvMax.y}, {c.r, c.g, c.b, c.a}});
        // Only the last run may grow, which keeps the painting order: textures A, A, B, A give
        // three runs of 12, 6 and 6 indices.
        if (!Runs.empty() && Runs.back().texture == static_cast<uint8_t>(q.texture)) {
            Runs.back().count += 6;
        } else {
            Runs.push_back({static_cast<uint8_t>(q.texture), first, 6});
        }
    }
}
