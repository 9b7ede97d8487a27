#pragma once
// Groups the frame's mesh renderers by mesh so that each mesh is drawn once for all of its
// copies (the field's many pieces are a few meshes drawn hundreds of times). Opaque batches come
// first, ordered by their sort key, smallest first (the renderer passes the mesh's size: small
// things drawn before the floor let the depth test skip the floor's hidden pixels); then the
// see-through ones (a tint alpha below 1), largest key first. Equal keys keep the order of first
// appearance. Storage is kept between frames: a warm frame allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

class Mesh;

// One instance as the GPU reads it: the model matrix (column major), the tint, the emission.
struct InstanceData {
    float model[16];
    float tint[4];
    float emission[4];
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float));

struct InstanceBatch {
    const Mesh* mesh = nullptr;
    uint32_t first = 0;  // index of the first instance in Instances()
    uint32_t count = 0;
    bool blended = false;
    float key = 0;
};

class InstanceBatcher {
public:
    void Begin();
    void Add(const Mesh* mesh, const Matrix4& model, const Color& tint, const Color& emission, float sortKey = 0);
    // Orders the instances batch by batch (meshes in order of first appearance, opaque first).
    void Build();

    const std::vector<InstanceData>& Instances() const { return _instances; }
    const std::vector<InstanceBatch>& Batches() const { return _batches; }

private:
    struct Entry {
        uint32_t batch;
        InstanceData data;
    };
    std::vector<Entry> _entries;
    std::vector<InstanceData> _instances;
    std::vector<InstanceBatch> _batches;
    std::vector<uint32_t> _cursor;
    std::vector<uint32_t> _order;
};
