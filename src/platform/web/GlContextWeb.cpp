#include "platform/web/GlContextWeb.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/app/Focus.h"
#include "platform/log/Log.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"

namespace {

// The clock was stopped by the loss (not already by a pause or a hidden page).
bool gHeldByLoss = false;

EM_BOOL OnContextLost(int, const void*, void*) {
    bool wasPaused = Time::Paused();
    Focus::Lost();
    gHeldByLoss = !wasPaused && Time::Paused();
    if (Renderer* r = Renderer::Current()) r->LoseContext();
    Log::Info("the WebGL context was lost; the game waits for it to come back");
    // Cancelled: without that the browser never restores the context.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    Renderer* r = Renderer::Current();
    if (r && !r->RestoreContext()) {
        Log::Error("the WebGL context came back, but the renderer could not start on it: " + r->Error());
        return EM_TRUE;
    }
    Log::Info("the WebGL context is back");
    // The pause screen, when the loss opened one, stays until the player resumes.
    if (gHeldByLoss) Focus::Gained();
    gHeldByLoss = false;
    return EM_TRUE;
}

}  // namespace

void WatchGlContext() {
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, &OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, &OnContextRestored);
}

extern "C" {
// The renderer as the page (and its test) sees it: [drawn width, drawn height, render scale,
// context lost (1) or not (0), the game's screen width and height, the window's width and height].
EMSCRIPTEN_KEEPALIVE const float* haulers_render_state() {
    static float out[8];
    Renderer* r = Renderer::Current();
    out[0] = r ? static_cast<float>(r->DrawnWidth()) : 0;
    out[1] = r ? static_cast<float>(r->DrawnHeight()) : 0;
    out[2] = r ? r->Scale().Value() : 0;
    out[3] = r && r->ContextLost() ? 1.0f : 0.0f;
    out[4] = static_cast<float>(Screen::Width());
    out[5] = static_cast<float>(Screen::Height());
    out[6] = static_cast<float>(Screen::WindowWidth());
    out[7] = static_cast<float>(Screen::WindowHeight());
    return out;
}
}
