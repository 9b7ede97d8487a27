#pragma once
// Runs the timed sequences and delayed calls of every component. The frame loop resumes them at
// three points: after the physics step, after the components' update, and at the end of the frame.
#include <string_view>
#include <vector>

#include "platform/time/Coroutine.h"

class Component;

class CoroutineScheduler {
public:
    static CoroutineScheduler& Get();

    void Start(Component* owner, std::string_view name, Coroutine sequence);
    // Stops every sequence of the owner with this name; their frames (and locals) are destroyed.
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    int Count() const;

    void AddInvoke(Component* owner, void* obj, const void* method, unsigned methodSize,
                   void (*thunk)(void*, const unsigned char*), float delay);
    void CancelInvokes(const Component* owner);

    // Frame-loop phases.
    void AfterPhysics();
    void AfterUpdate();
    void EndOfFrame();

    // Destroys everything (tests, shutdown).
    void Clear();

private:
    static constexpr int kNameSize = 40;
    struct Entry {
        Component* owner = nullptr;
        char name[kNameSize] = {};
        Coroutine::Handle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        Component* owner = nullptr;
        void* obj = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*thunk)(void*, const unsigned char*) = nullptr;
        double time = 0;
        bool dead = false;
    };

    CoroutineScheduler();
    void Resume(size_t index);
    void Run(WaitKind kind);
    void Compact();
    static bool NameIs(const Entry& e, std::string_view name);

    std::vector<Entry> _entries;
    std::vector<InvokeEntry> _invokes;
    int _running = -1;
    int _depth = 0;
};
