#include "platform/web/BrowserRunner.h"

#include <emscripten.h>

#include <memory>

#include "platform/app/Focus.h"
#include "platform/audio/Vibration.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/web/BrowserTextField.h"
#include "platform/web/GlContextWeb.h"
#include "platform/web/PageBridge.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowedRunner.h"

namespace {

// navigator.vibrate, where the browser has it; the game's setting is checked before it is asked.
class BrowserVibration : public VibrationBackend {
public:
    void Vibrate(int milliseconds) override { haulers_page_vibrate(milliseconds); }
};

struct BrowserGame {
    std::unique_ptr<WindowedRunner> runner;
    BrowserTextField textField;
};

BrowserGame* gGame = nullptr;
// The page holds the game (a phone turned sideways) as a focus loss does.
bool gHeldByPage = false;

void OneFrame() {
    double start = emscripten_get_now();
    bool more = gGame->runner->Frame();
    // One flush for everything the frame saved (IndexedDB writes are slow and asynchronous).
    if (SaveFlush::TakeWrites()) haulers_page_flush_saves();
    haulers_page_frame_done(emscripten_get_now() - start);
    if (!more) {
        emscripten_cancel_main_loop();
        App::Get().RemoveService(&gGame->textField);
        int code = gGame->runner->End();
        delete gGame;
        gGame = nullptr;
        haulers_page_game_ended(code);
    }
}

}  // namespace

extern "C" {
// The page went out of sight (tab hidden, phone locked): the browser stops the animation frames,
// so one frame runs now to take the window's hidden event and pause as a focus loss does.
EMSCRIPTEN_KEEPALIVE void haulers_page_hidden() {
    if (gGame) OneFrame();
}

// The page's notice covers the game (1: a phone held sideways) or is gone again (0): the pause
// screen opens as when the player leaves, and stays when the notice goes.
EMSCRIPTEN_KEEPALIVE void haulers_page_hold(int held) {
    if (!gGame || (held != 0) == gHeldByPage) return;
    gHeldByPage = held != 0;
    if (gHeldByPage) {
        Focus::Lost();
    } else {
        Focus::Gained();
    }
}

// The page's safe-area insets (CSS pixels, the units of the canvas's pointer events).
EMSCRIPTEN_KEEPALIVE void haulers_page_safe_area(float top, float right, float bottom, float left) {
    Screen::SetSafeInsets(top, right, bottom, left);
}
}

int RunInBrowser(const RunOptions& options) {
    int code = 0;
    auto runner = WindowedRunner::Begin(options, code);
    if (!runner) return code;
    gGame = new BrowserGame{std::move(runner), {}};
    App::Get().AddService(&gGame->textField);
    Vibration::Use(std::make_shared<BrowserVibration>());
    // A phone may be too slow for its screen's pixels: the frame is drawn smaller while frames
    // run late. A lost WebGL context is waited for and rebuilt.
    if (Renderer* r = Renderer::Current()) r->SetDynamicResolution(true);
    WatchGlContext();
    haulers_page_started();
    // 0: the browser's own frame rate (requestAnimationFrame); 0: main returns now.
    emscripten_set_main_loop(&OneFrame, 0, 0);
    return 0;
}
