/*
 * Checks how queued UI quads become vertices, indices and draw runs. Each test fills a draw list,
 * hands it to a batch in one AddOverlay call and reads the batch's public arrays.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteBatch.h"
#include "platform/ui/UiDrawList.h"

namespace {

void AddQuad(UiDrawList& list, float x, UiTexture texture) {
    list.Add(UiRect{{x, 0}, {x + 10, 20}}, {0, 0}, {1, 1}, Color(1, 0.5f, 0.25f, 0.75f), texture);
}

TEST(SpriteBatchTest, NeighbouringQuadsOnOneAtlasShareARunInDrawOrder) {
    UiDrawList list;
    AddQuad(list, 0, UiTexture::Font);
    AddQuad(list, 10, UiTexture::Font);
    AddQuad(list, 20, UiTexture::Sprites);
    // Back on the first atlas, yet it must open a third run: joining the first would draw it
    // before the sprite quad it was added after.
    AddQuad(list, 30, UiTexture::Font);
    SpriteBatch b;
    b.AddOverlay(list);
    ASSERT_EQ(b.Runs.size(), 3u);
    const std::pair<UiTexture, size_t> want[] = {{UiTexture::Font, 12}, {UiTexture::Sprites, 6}, {UiTexture::Font, 6}};
    size_t first = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b.Runs[i].texture, static_cast<uint8_t>(want[i].first)) << i;
        EXPECT_EQ(b.Runs[i].first, first) << i;
        EXPECT_EQ(b.Runs[i].count, want[i].second) << i;
        // Runs lie end to end in the index array, so they start at 0, 12 and 18.
        first += want[i].second;
    }
    EXPECT_EQ(b.Vertices.size(), 16u);
    EXPECT_EQ(b.Indices.size(), 24u);
}

TEST(SpriteBatchTest, AQuadIsTwoTrianglesOverItsCornersWithTheAtlasUpright) {
    UiDrawList list;
    AddQuad(list, 0, UiTexture::Sprites);
    AddQuad(list, 40, UiTexture::Sprites);
    SpriteBatch b;
    b.AddOverlay(list);
    // The second quad's vertices begin at 4, so the corner pattern 0 1 2, 0 2 3 is shifted by 4.
    const uint32_t second[] = {4, 5, 6, 4, 6, 7};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b.Indices[6 + i], second[i]);
    // Bottom left, bottom right, top right, top left; uv follows the corners.
    const SpriteVertex& bl = b.Vertices[4];
    const SpriteVertex& tr = b.Vertices[6];
    EXPECT_EQ(bl.pos[0], 40.0f);
    EXPECT_EQ(bl.pos[1], 0.0f);
    EXPECT_EQ(tr.pos[0], 50.0f);
    EXPECT_EQ(tr.pos[1], 20.0f);
    EXPECT_EQ(bl.uv[0], 0.0f);
    EXPECT_EQ(tr.uv[1], 1.0f);
    EXPECT_EQ(tr.color[3], 0.75f);
    b.Clear();
    EXPECT_TRUE(b.Vertices.empty() && b.Indices.empty() && b.Runs.empty());
}

}  // namespace
