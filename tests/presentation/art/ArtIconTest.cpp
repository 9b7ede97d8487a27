#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "presentation/art/ArtIcon.h"

namespace {

// The tile's green shows where nothing of the motif is drawn: green is the strongest channel.
bool TileGreen(const uint8_t* p) { return p[1] > p[0] && p[1] > p[2]; }

TEST(ArtIcon, PlainIconIsARoundedTileClearInItsCorners) {
    Image icon = Art::DrawIcon(64);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_EQ(icon.Pixel(x, y)[3], 0) << x << "," << y;
    for (auto [x, y] : {std::pair{32, 32}, {32, 4}, {4, 32}, {59, 32}, {32, 59}})
        EXPECT_EQ(icon.Pixel(x, y)[3], 255) << x << "," << y;
}

// Launchers cut a maskable icon to their own shape: the whole square is opaque, and everything
// outside the central circle of 40% of the size is plain tile.
TEST(ArtIcon, MaskableIconKeepsTheMotifInsideTheSafeCircle) {
    const int n = 192;
    Image icon = Art::DrawIcon(n, true);
    int motif = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const uint8_t* p = icon.Pixel(x, y);
            ASSERT_EQ(p[3], 255) << x << "," << y;
            float r = std::hypot(static_cast<float>(x) + 0.5f - n / 2.0f, static_cast<float>(y) + 0.5f - n / 2.0f);
            if (r > 0.4f * n) {
                ASSERT_TRUE(TileGreen(p)) << "motif outside the safe circle at " << x << "," << y;
            } else if (!TileGreen(p)) {
                ++motif;
            }
        }
    }
    // ... and the motif is there, filling a good part of the circle.
    EXPECT_GT(motif, static_cast<int>(0.25f * 3.14159f * 0.16f * n * n));
}

// A small icon is the large one drawn smaller, not another picture: the 512 px icon averaged
// down to 32 px stays close to the 32 px icon.
TEST(ArtIcon, EverySizeShowsTheSameDrawing) {
    const int big = 512, small = 32, k = big / small;
    Image large = Art::DrawIcon(big);
    Image icon = Art::DrawIcon(small);
    long total = 0;
    for (int y = 0; y < small; ++y) {
        for (int x = 0; x < small; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int j = 0; j < k; ++j)
                    for (int i = 0; i < k; ++i) sum += large.Pixel(x * k + i, y * k + j)[c];
                total += std::abs(sum / (k * k) - icon.Pixel(x, y)[c]);
            }
        }
    }
    EXPECT_LT(static_cast<double>(total) / (small * small * 4), 12.0);
}

}  // namespace
