#pragma once
// Our own broken contracts. A failed check goes to the assert handler: by default an error log
// line and an abort; tests install a handler that fails the running test instead.
namespace Assert {
using Handler = void (*)(const char* condition, const char* message, const char* file, int line);
void SetHandler(Handler handler);
[[noreturn]] void Abort(const char* condition, const char* message, const char* file, int line);
void Fail(const char* condition, const char* message, const char* file, int line);
}  // namespace Assert

#define HAULERS_ASSERT(cond, message)                                      \
    do {                                                                   \
        if (!(cond)) ::Assert::Fail(#cond, (message), __FILE__, __LINE__); \
    } while (false)
