#include "platform/render/InstanceBatcher.h"

#include <cstring>

void InstanceBatcher::Begin() {
    _entries.clear();
    _instances.clear();
    _batches.clear();
}

void InstanceBatcher::Add(const Mesh* mesh, const Matrix4& model, const Color& tint, const Color& emission,
                          float sortKey) {
    bool blended = tint.a < 0.999f;
    uint32_t batch = 0;
    // Few distinct meshes per frame: a linear search beats a map and never allocates.
    for (; batch < _batches.size(); ++batch) {
        if (_batches[batch].mesh == mesh && _batches[batch].blended == blended) break;
    }
    if (batch == _batches.size()) _batches.push_back({mesh, 0, 0, blended, sortKey});
    ++_batches[batch].count;
    Entry e;
    e.batch = batch;
    std::memcpy(e.data.model, &model[0][0], sizeof(e.data.model));
    e.data.tint[0] = tint.r;
    e.data.tint[1] = tint.g;
    e.data.tint[2] = tint.b;
    e.data.tint[3] = tint.a;
    e.data.emission[0] = emission.r;
    e.data.emission[1] = emission.g;
    e.data.emission[2] = emission.b;
    e.data.emission[3] = emission.a;
    _entries.push_back(e);
}

void InstanceBatcher::Build() {
    size_t n = _batches.size();
    // Drawing order: opaque by ascending key, then blended by descending key; ties keep the
    // order of first appearance (an insertion sort is stable and the batches are few).
    _order.resize(n);
    for (size_t i = 0; i < n; ++i) _order[i] = static_cast<uint32_t>(i);
    auto before = [this](uint32_t a, uint32_t b) {
        const InstanceBatch& x = _batches[a];
        const InstanceBatch& y = _batches[b];
        if (x.blended != y.blended) return !x.blended;
        return x.blended ? x.key > y.key : x.key < y.key;
    };
    for (size_t i = 1; i < n; ++i) {
        uint32_t v = _order[i];
        size_t j = i;
        while (j > 0 && before(v, _order[j - 1])) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = v;
    }
    _cursor.assign(n, 0);
    uint32_t first = 0;
    for (uint32_t b : _order) {
        _batches[b].first = first;
        _cursor[b] = first;
        first += _batches[b].count;
    }
    _instances.resize(_entries.size());
    for (const Entry& e : _entries) _instances[_cursor[e.batch]++] = e.data;
    // Present the batches in drawing order.
    for (size_t i = 1; i < n; ++i) {
        InstanceBatch key = _batches[i];
        size_t j = i;
        while (j > 0 && _batches[j - 1].first > key.first) {
            _batches[j] = _batches[j - 1];
            --j;
        }
        _batches[j] = key;
    }
}
