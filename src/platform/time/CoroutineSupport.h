#pragma once
// The one place that includes coroutine support. A standard library that still keeps it under
// std::experimental can be served here without touching the game.
#if __has_include(<coroutine>)
#include <coroutine>
namespace co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace co
#else
#include <experimental/coroutine>
namespace co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace co
#endif
