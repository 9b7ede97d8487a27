// The headless screenshot and UI dump: one start, one clock, one moment for both.
#include <cstdio>
#include <memory>

#include "core/Data.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiFont.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowedRunner.h"
#include "scenes/HeadlessRunner.h"
#include "scenes/HeadlessSession.h"

int RunHeadlessCapture(const LaunchOptions& options) {
    std::shared_ptr<const SceneData> data = LoadGameSceneData(options);
    if (!data) return 2;
    // The screens are laid out for the window the picture is taken at, from their first frame.
    Screen::Reset();
    Screen::SetWindowSize(options.width, options.height);
    std::shared_ptr<FilePrefsStore> file = OpenSave(options);
    if (!file) return 1;
    std::shared_ptr<PrefsStore> save = file;
    if (options.level >= 0) {
        // --level: that level, on a copy of the save (the file keeps its own).
        auto copy = std::make_shared<MemoryPrefsStore>(*file);
        copy->SetInt("Level", options.level);
        save = copy;
    }
    HeadlessSession session(std::move(data), options.seed, options.seed, save);
    if (session.code != 0) return session.code;
    session.thumb.SetIdle(options.idlePlayer);
    if (!options.screenshot.empty()) {
        std::string fontError;
        if (!UiFont::Get().Load(&fontError)) {
            std::fprintf(stderr, "haulers: %s\n", fontError.c_str());
            return 1;
        }
        // An off-screen window and its renderer; the thumb still plays (the window reads no
        // input). The frames before the last are stepped as the dump steps them, undrawn, as fast
        // as the machine runs the game; the last one, the first at or after --at, is drawn.
        int code = 0;
        std::unique_ptr<WindowedRunner> runner = WindowedRunner::Begin(options, code);
        if (!runner) return code;
        App& app = App::Get();
        app.SetHeadless(true);
        const double step = HeadlessStepSeconds;
        long long guard = static_cast<long long>(options.at / HeadlessStepSeconds) + 600;
        for (long long i = 0; Time::ElapsedPrecise() + step + 1e-6 < options.at; ++i) {
            if (i >= guard || app.QuitRequested()) break;
            app.Frame(HeadlessStepSeconds);
        }
        app.SetHeadless(false);
        return runner->End(runner->Screenshot());
    }
    // The same steps as the screenshot's: at least one frame, then on to the first frame at or
    // after --at.
    App& app = App::Get();
    long long guard = static_cast<long long>(options.at / HeadlessStepSeconds) + 600;
    for (long long i = 0;; ++i) {
        if (i >= guard || app.QuitRequested()) {
            std::fprintf(stderr, "haulers: the game stopped before --at %g s\n", static_cast<double>(options.at));
            return 1;
        }
        app.Frame(HeadlessStepSeconds);
        if (Time::ElapsedPrecise() + 1e-6 >= options.at) break;
    }
    std::string error;
    if (!UiDump::WriteFile(options.dumpUi, &error)) {
        std::fprintf(stderr, "haulers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
