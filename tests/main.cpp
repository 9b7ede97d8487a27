#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Assert.h"
#include "platform/log/Log.h"

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>

#include <filesystem>

namespace {
// The windowing library loads the GL driver for a context and unloads it afterwards; once it is
// unloaded, LeakSanitizer can no longer name it in the stacks of what it never frees, and the
// suppression file (which names the driver's libraries) cannot match. Loaded here for good, the
// driver's libraries stay in memory to the end of the run.
void KeepTheGlDriverLoaded() {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0"}) {
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"}) {
        std::error_code ec;
        for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
            std::filesystem::path p = std::filesystem::path(dir) / driver;
            if (std::filesystem::exists(p, ec)) dlopen(p.c_str(), RTLD_NOW | RTLD_NODELETE);
        }
    }
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef __SANITIZE_ADDRESS__
    KeepTheGlDriverLoaded();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    Log::SetQuiet(true);
    // The screens follow the locale: every test (and every game it starts) sees the same one,
    // whatever the machine's. The tests of the choice set their own.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "zh_CN.UTF-8", 1);
    // A broken contract fails the running test instead of aborting the whole run.
    Assert::SetHandler([](const char* condition, const char* message, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "assertion failed: " << condition << " (" << message << ")";
    });
    return RUN_ALL_TESTS();
}
