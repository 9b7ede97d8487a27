#pragma once
// Multicast callbacks. Listeners are (object, member function) pairs, added and removed by the
// same pair; they run in the order added. Adding or removing during an invocation takes effect
// from the next invocation. Invoking allocates nothing.
#include <cstring>
#include <vector>

template <class... Args>
class Callback {
public:
    Callback() { _entries.reserve(8); }

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        Entry e;
        e.obj = obj;
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = [](void* o, const unsigned char* m, Args... args) {
            void (T::*fn)(Args...);
            std::memcpy(&fn, m, sizeof(fn));
            (static_cast<T*>(o)->*fn)(args...);
        };
        e.alive = true;
        _entries.push_back(e);
    }

    // A plain function with a context pointer (for platform code that has no member to bind).
    void Add(void* ctx, void (*fn)(void*, Args...)) {
        Entry e;
        e.obj = ctx;
        std::memcpy(e.method, &fn, sizeof(fn));
        e.thunk = [](void* o, const unsigned char* m, Args... args) {
            void (*f)(void*, Args...);
            std::memcpy(&f, m, sizeof(f));
            f(o, args...);
        };
        e.alive = true;
        _entries.push_back(e);
    }

    // Removes the most recently added live entry with this pair, as a delegate would.
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        unsigned char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, sizeof(method));
        RemoveKey(obj, key);
    }
    void Remove(void* ctx, void (*fn)(void*, Args...)) {
        unsigned char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &fn, sizeof(fn));
        RemoveKey(ctx, key);
    }

    // Runs every listener present when the invocation starts.
    void Invoke(Args... args) {
        size_t count = _entries.size();
        ++_depth;
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            // A listener removed during this invocation still runs in it, as with a delegate's
            // invocation list taken at the start.
            const Entry e = _entries[i];
            e.thunk(e.obj, e.method, args...);
        }
        --_depth;
        if (_depth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    // Number of live listeners.
    int Count() const {
        int n = 0;
        for (const auto& e : _entries) n += e.alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }
    void Clear() {
        for (auto& e : _entries) e.alive = false;
        if (_depth == 0) Compact();
    }

private:
    struct Entry {
        void* obj = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        bool alive = false;
    };

    void RemoveKey(void* obj, const unsigned char* key) {
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& e = _entries[i];
            if (e.alive && e.obj == obj && std::memcmp(e.method, key, sizeof(e.method)) == 0) {
                e.alive = false;
                break;
            }
        }
        if (_depth == 0) Compact();
    }

    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < _entries.size(); ++r) {
            if (_entries[r].alive) _entries[w++] = _entries[r];
        }
        _entries.resize(w);
    }

    std::vector<Entry> _entries;
    int _depth = 0;
};
