#pragma once
// Timed sequences: coroutines that wait seconds of game time, one frame, the end of the frame or
// the next physics step. A sequence is written as a member function returning Coroutine and
// started by name on its component:
//
//     Coroutine GameManager::GameStart() { ...; co_await Yielders::Get(0.2f); ... }
//     StartCoroutine("GameStart", GameStart());
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/time/CoroutineSupport.h"
#include "platform/time/FramePool.h"

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, PhysicsStep };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        long long wakeFrame = 0;

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Wait objects. A WaitForSeconds holds only its duration, so one object serves every sequence
// that waits that long (see Yielders).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter operator co_await(const WaitForSeconds& w) { return {WaitKind::Seconds, w.seconds}; }
inline detail::WaitAwaiter operator co_await(const WaitForNextFrame&) { return {WaitKind::NextFrame, 0}; }
inline detail::WaitAwaiter operator co_await(const WaitForEndOfFrame&) { return {WaitKind::EndOfFrame, 0}; }
inline detail::WaitAwaiter operator co_await(const WaitForFixedUpdate&) { return {WaitKind::PhysicsStep, 0}; }
