#pragma once
// Multicast callbacks. A listener is an (object, member function) pair, or a plain function with
// a context pointer; listeners run in the order added. Adding or removing during an invocation
// takes effect from the next invocation. Invoking allocates nothing.
//
// Subscribe returns a Subscription: the listener stays while the handle lives and leaves when the
// handle is ended, reassigned or destroyed. A listener that keeps its handles as members is
// therefore removed with it, and nothing pairs removals by hand. A handle outliving its callback
// is safe: the callback detaches its handles when it goes.
#include <cstdint>
#include <cstring>
#include <vector>

class Subscription;

namespace callback_detail {
class Source {
public:
    virtual ~Source() = default;

protected:
    friend class ::Subscription;
    virtual void Drop(uint32_t id) = 0;
    virtual void Rebind(uint32_t id, Subscription* handle) = 0;
    static void Detach(Subscription* handle);
};
}  // namespace callback_detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            Take(other);
        }
        return *this;
    }
    ~Subscription() { End(); }

    // Removes the listener; an ended or empty handle does nothing.
    void End() {
        if (!_source) return;
        callback_detail::Source* source = _source;
        _source = nullptr;
        source->Drop(_id);
    }
    bool Active() const { return _source != nullptr; }

private:
    template <class...>
    friend class Callback;
    friend class callback_detail::Source;

    Subscription(callback_detail::Source* source, uint32_t id) : _source(source), _id(id) { source->Rebind(id, this); }
    void Take(Subscription& other) {
        _source = other._source;
        _id = other._id;
        other._source = nullptr;
        if (_source) _source->Rebind(_id, this);
    }

    callback_detail::Source* _source = nullptr;
    uint32_t _id = 0;
};

inline void callback_detail::Source::Detach(Subscription* handle) { handle->_source = nullptr; }

template <class... Args>
class Callback final : public callback_detail::Source {
public:
    Callback() { _entries.reserve(8); }
    // Handles point at their callback, so a callback stays where it was made.
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() override {
        for (auto& e : _entries) {
            if (e.handle) Detach(e.handle);
        }
    }

    template <class T>
    Subscription Subscribe(T* obj, void (T::*method)(Args...)) {
        Entry e;
        e.obj = obj;
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = [](void* o, const unsigned char* m, Args... args) {
            void (T::*fn)(Args...);
            std::memcpy(&fn, m, sizeof(fn));
            (static_cast<T*>(o)->*fn)(args...);
        };
        return Push(e);
    }

    // A plain function with a context pointer (for platform code that has no member to bind).
    Subscription Subscribe(void* ctx, void (*fn)(void*, Args...)) {
        Entry e;
        e.obj = ctx;
        std::memcpy(e.method, &fn, sizeof(fn));
        e.thunk = [](void* o, const unsigned char* m, Args... args) {
            void (*f)(void*, Args...);
            std::memcpy(&f, m, sizeof(f));
            f(o, args...);
        };
        return Push(e);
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
    // Removes every listener; their handles end with it.
    void Clear() {
        for (auto& e : _entries) {
            if (e.handle) Detach(e.handle);
            e.handle = nullptr;
            e.alive = false;
        }
        if (_depth == 0) Compact();
    }

private:
    struct Entry {
        void* obj = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        Subscription* handle = nullptr;
        uint32_t id = 0;
        bool alive = false;
    };

    Subscription Push(Entry& e) {
        e.id = ++_lastId;
        e.alive = true;
        _entries.push_back(e);
        // The handle tells the entry where it lives, and again whenever it is moved.
        return Subscription(this, e.id);
    }

    Entry* Find(uint32_t id) {
        for (auto& e : _entries) {
            if (e.alive && e.id == id) return &e;
        }
        return nullptr;
    }

    void Drop(uint32_t id) override {
        if (Entry* e = Find(id)) {
            e->alive = false;
            e->handle = nullptr;
        }
        if (_depth == 0) Compact();
    }
    void Rebind(uint32_t id, Subscription* handle) override {
        if (Entry* e = Find(id)) e->handle = handle;
    }

    void Compact() {
        size_t w = 0;
        for (size_t r = 0; r < _entries.size(); ++r) {
            if (_entries[r].alive) _entries[w++] = _entries[r];
        }
        _entries.resize(w);
    }

    std::vector<Entry> _entries;
    uint32_t _lastId = 0;
    int _depth = 0;
};
