/*
 * Keeps one handler pointer for the whole program, which Fail consults at each failed check, going
 * on to Abort while it is null.
 */
#include "platform/log/Assert.h"

#include <cstdlib>
#include <string>

#include "platform/log/Log.h"

namespace {
Assert::Handler g_handler = nullptr;
}

namespace Assert {

void SetHandler(Handler handler) { g_handler = handler; }

void Abort(const char* condition, const char* message, const char* file, int line) {
    Log::Error(std::string("assertion failed: ") + condition + " (" + message + ") at " + file + ":" +
               std::to_string(line));
    std::abort();
}

void Fail(const char* condition, const char* message, const char* file, int line) {
    // When a handler returns, execution continues past the failed check; only Abort is sure not to
    // return.
    if (g_handler) {
        g_handler(condition, message, file, line);
        return;
    }
    Abort(condition, message, file, line);
}

}  // namespace Assert
