#pragma once
// A list of every live component of one kind, in creation order, for the renderer and the
// animation service to walk. Components add themselves when made and leave when destroyed.
#include <algorithm>
#include <vector>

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
        auto& l = List();
        auto it = std::find(l.begin(), l.end(), item);
        if (it != l.end()) l.erase(it);
    }
};
