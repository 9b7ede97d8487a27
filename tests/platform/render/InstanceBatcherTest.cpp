/*
 * Checks how InstanceBatcher gathers separately added instances into batches that share a mesh. A
 * frame runs Begin, then the Add calls, then Build; after that each batch's first and count mark
 * its slice of the shared instance array.
 */
#include <gtest/gtest.h>

#include "platform/render/InstanceBatcher.h"
#include "platform/render/Mesh.h"

namespace {

Matrix4 At(float x) { return glm::translate(Matrix4(1.0f), Vector3(x, 0, 0)); }
// The matrix is stored column by column, so element 12 is the x of the translation that At sets.
float X(const InstanceData& d) { return d.model[12]; }

TEST(InstanceBatcherTest, GroupsByMeshOpaqueFirstSmallestKeyFirst) {
    Mesh floor, piece, glass;
    InstanceBatcher b;
    b.Begin();
    b.Add(&floor, At(0), Color(), Color(), 50.0f);
    b.Add(&piece, At(1), Color(1, 0, 0), Color(), 0.5f);
    b.Add(&glass, At(2), Color(1, 1, 1, 0.5f), Color(), 1.0f);
    b.Add(&piece, At(3), Color(0, 1, 0), Color(), 0.5f);
    b.Build();
    const auto& batches = b.Batches();
    ASSERT_EQ(batches.size(), 3u);
    // Keys are 0.5 for piece, 50 for floor and 1 for glass. Glass still comes last, because its
    // alpha of 0.5 makes it blended.
    EXPECT_EQ(batches[0].mesh, &piece);
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_EQ(batches[1].mesh, &floor);
    EXPECT_EQ(batches[2].mesh, &glass);
    EXPECT_TRUE(batches[2].blended);
    // Each batch's instances are contiguous, in the order they were added.
    const auto& inst = b.Instances();
    ASSERT_EQ(inst.size(), 4u);
    EXPECT_EQ(X(inst[batches[0].first]), 1.0f);
    EXPECT_EQ(X(inst[batches[0].first + 1]), 3.0f);
    EXPECT_EQ(inst[batches[0].first + 1].tint[1], 1.0f);
    EXPECT_EQ(X(inst[batches[1].first]), 0.0f);
    EXPECT_EQ(X(inst[batches[2].first]), 2.0f);
}

TEST(InstanceBatcherTest, SameMeshOpaqueAndSeeThroughAreSeparateBatches) {
    Mesh m;
    InstanceBatcher b;
    b.Begin();
    // The see-through instance is added first, so the order checked below cannot come from
    // insertion.
    b.Add(&m, At(0), Color(1, 1, 1, 0.3f), Color());
    b.Add(&m, At(1), Color(), Color());
    b.Build();
    ASSERT_EQ(b.Batches().size(), 2u);
    EXPECT_FALSE(b.Batches()[0].blended);
    EXPECT_EQ(X(b.Instances()[b.Batches()[0].first]), 1.0f);
}

TEST(InstanceBatcherTest, AWarmFrameReusesItsStorage) {
    Mesh a, c;
    InstanceBatcher b;
    auto frame = [&] {
        b.Begin();
        for (int i = 0; i < 200; ++i) b.Add(i % 2 ? &a : &c, At(static_cast<float>(i)), Color(), Color());
        b.Build();
    };
    frame();
    const InstanceData* storage = b.Instances().data();
    frame();
    // Both frames add 200 instances, so an unchanged address shows that Begin kept the storage.
    EXPECT_EQ(b.Instances().data(), storage);
    EXPECT_EQ(b.Instances().size(), 200u);
}

}  // namespace
