/*
 * Keeps started sequences in one list and resumes those whose wait, written into the coroutine's
 * promise by await_suspend, has ended for the current phase. Running code may start or stop
 * sequences, so the list can grow or gain dead entries in mid-pass; Compact therefore removes the
 * dead only when the nesting depth is zero. Delayed calls live in a second list with the same kind
 * of dead mark, swept once AfterUpdate has made the due calls.
 */
#include "platform/time/CoroutineScheduler.h"

#include <algorithm>
#include <cstring>

#include "platform/time/Time.h"

namespace {
// A wait that ends this close to the clock counts as ended (guards float rounding of durations).
constexpr double kWakeEpsilonSeconds = 1e-6;
}  // namespace

void detail::WaitAwaiter::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.wakeTime = Time::ElapsedPrecise() + seconds;
    // Every wait but the end-of-frame one ends on a later frame than the one it began in.
    p.wakeFrame = kind == WaitKind::EndOfFrame ? Time::FrameCount() : Time::FrameCount() + 1;
}

CoroutineScheduler& CoroutineScheduler::Get() {
    static CoroutineScheduler s;
    return s;
}

CoroutineScheduler::CoroutineScheduler() {
    _entries.reserve(512);
    _invokes.reserve(128);
}

// Stored names are cut to 39 characters, so the query is cut likewise; two names that share their
// first 39 count as the same.
bool CoroutineScheduler::NameIs(const Entry& e, std::string_view name) {
    size_t n = std::min(name.size(), static_cast<size_t>(kNameSize - 1));
    return std::strlen(e.name) == n && std::memcmp(e.name, name.data(), n) == 0;
}

void CoroutineScheduler::Start(Component* owner, std::string_view name, Coroutine sequence) {
    if (!sequence) return;
    Entry e;
    e.owner = owner;
    size_t n = std::min(name.size(), static_cast<size_t>(kNameSize - 1));
    std::memcpy(e.name, name.data(), n);
    e.name[n] = '\0';
    e.handle = sequence.Release();
    _entries.push_back(e);
    // Like the engine, a started sequence runs at once up to its first wait.
    Resume(_entries.size() - 1);
}

void CoroutineScheduler::Resume(size_t index) {
    Coroutine::Handle h = _entries[index].handle;
    int previous = _running;
    _running = static_cast<int>(index);
    ++_depth;
    h.promise().wait = WaitKind::None;
    h.resume();
    --_depth;
    _running = previous;
    // The vector may have grown during the resume: reach the entry by index again.
    Entry& e = _entries[index];
    // Dead with a handle still set means the sequence was stopped during its own resume; it has
    // now suspended or finished, so its frame can be destroyed.
    if (e.dead || h.done()) {
        if (e.handle) e.handle.destroy();
        e.handle = {};
        e.dead = true;
    }
    if (_depth == 0) Compact();
}

void CoroutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.dead || e.owner != owner || !NameIs(e, name)) continue;
        e.dead = true;
        // A sequence that stops itself is destroyed once it has suspended.
        if (static_cast<int>(i) != _running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (_depth == 0) Compact();
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.dead || e.owner != owner) continue;
        e.dead = true;
        if (static_cast<int>(i) != _running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    CancelInvokes(owner);
    if (_depth == 0) Compact();
}

bool CoroutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (const Entry& e : _entries) {
        if (!e.dead && e.owner == owner && NameIs(e, name)) return true;
    }
    return false;
}

int CoroutineScheduler::Count() const {
    int n = 0;
    for (const Entry& e : _entries) n += e.dead ? 0 : 1;
    return n;
}

void CoroutineScheduler::AddInvoke(Component* owner, void* obj, const void* method, unsigned methodSize,
                                   void (*thunk)(void*, const unsigned char*), float delay) {
    InvokeEntry e;
    e.owner = owner;
    e.obj = obj;
    std::memcpy(e.method, method, std::min<size_t>(methodSize, sizeof(e.method)));
    e.thunk = thunk;
    e.time = Time::ElapsedPrecise() + delay;
    _invokes.push_back(e);
}

void CoroutineScheduler::CancelInvokes(const Component* owner) {
    for (auto& e : _invokes) {
        // Marks only, since a delayed call may cancel others while AfterUpdate is walking the
        // list; a call cancelled this way is skipped in that same pass.
        if (e.owner == owner) e.dead = true;
    }
}

void CoroutineScheduler::Run(WaitKind kind) {
    const double now = Time::ElapsedPrecise();
    const long long frame = Time::FrameCount();
    // Sequences started during this pass land at or beyond n and are left for a later one; the
    // raised depth keeps Compact from shifting indices meanwhile.
    size_t n = _entries.size();
    ++_depth;
    for (size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (e.dead || !e.handle) continue;
        const auto& p = e.handle.promise();
        if (p.wait != kind || frame < p.wakeFrame) continue;
        // A 0.2 s wait begun at 10.0 resumes at 10.2, or already at 10.1999995, since the epsilon
        // lifts that past the wake time.
        if (kind == WaitKind::Seconds && now + kWakeEpsilonSeconds < p.wakeTime) continue;
        Resume(i);
    }
    --_depth;
}

void CoroutineScheduler::AfterPhysics() {
    Run(WaitKind::PhysicsStep);
    if (_depth == 0) Compact();
}

void CoroutineScheduler::AfterUpdate() {
    Run(WaitKind::NextFrame);
    // A sequence resumed by the pass above that now waits 0 seconds is not resumed again here,
    // because its wake frame is the next one.
    Run(WaitKind::Seconds);
    const double now = Time::ElapsedPrecise();
    size_t n = _invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (_invokes[i].dead || now + kWakeEpsilonSeconds < _invokes[i].time) continue;
        // Copied before the call, because the thunk may add delayed calls and reallocate the list.
        InvokeEntry e = _invokes[i];
        _invokes[i].dead = true;
        e.thunk(e.obj, e.method);
    }
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(), [](const InvokeEntry& e) { return e.dead; }),
                   _invokes.end());
    if (_depth == 0) Compact();
}

// A wait begun earlier in this frame ends here in the same frame; a sequence that waits again from
// inside this pass resumes at the next call, as its index has been passed.
void CoroutineScheduler::EndOfFrame() {
    Run(WaitKind::EndOfFrame);
    if (_depth == 0) Compact();
}

// Keeps the survivors in start order and destroys no frames; a dead entry's frame must already be
// gone.
void CoroutineScheduler::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < _entries.size(); ++r) {
        if (!_entries[r].dead) _entries[w++] = _entries[r];
    }
    _entries.resize(w);
}

void CoroutineScheduler::Clear() {
    for (auto& e : _entries) {
        if (e.handle) e.handle.destroy();
    }
    _entries.clear();
    _invokes.clear();
    _running = -1;
    _depth = 0;
}
