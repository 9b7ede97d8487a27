#pragma once
// A list of every live component of one kind, in creation order, for the renderer and the
// animation service to walk. Components add themselves when made and leave when destroyed.
#include <algorithm>
#include <unordered_set>
#include <vector>

// While one is alive (a scene tearing down all its objects), removals are gathered and each
// list is compacted once when the last one ends: one pass instead of one search per component.
// Nothing may walk the lists meanwhile.
class RegistryBulkRemoval {
public:
    RegistryBulkRemoval();
    ~RegistryBulkRemoval();
    RegistryBulkRemoval(const RegistryBulkRemoval&) = delete;
    RegistryBulkRemoval& operator=(const RegistryBulkRemoval&) = delete;

    static bool Active();
    // Runs `compact` when the outermost removal ends.
    static void AtEnd(void (*compact)());
};

template <class T>
class Registry {
public:
    static std::vector<T*>& List() {
        // Never destroyed: a scene torn down while the program exits may still remove its
        // components after the other statics are gone.
        static auto* list = new std::vector<T*>();
        return *list;
    }
    static void Add(T* item) { List().push_back(item); }
    static void Remove(T* item) {
        if (RegistryBulkRemoval::Active()) {
            auto& gone = Gone();
            if (gone.empty()) RegistryBulkRemoval::AtEnd(&Compact);
            gone.insert(item);
            return;
        }
        auto& l = List();
        auto it = std::find(l.begin(), l.end(), item);
        if (it != l.end()) l.erase(it);
    }

private:
    static std::unordered_set<const T*>& Gone() {
        static auto* gone = new std::unordered_set<const T*>();
        return *gone;
    }
    static void Compact() {
        auto& l = List();
        auto& gone = Gone();
        l.erase(std::remove_if(l.begin(), l.end(), [&](const T* t) { return gone.count(t) > 0; }), l.end());
        gone.clear();
    }
};
