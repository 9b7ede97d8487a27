// Entry point: reads the command line, prepares the save store and the generator, and runs.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Data.h"
#include "platform/app/App.h"
#include "platform/app/BuildVersion.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFont.h"
#include "platform/window/WindowedRunner.h"
#include "presentation/GameStrings.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/BrowserRunner.h"
#endif
#include "scenes/AutoplayThumb.h"
#include "scenes/HeadlessRunner.h"
#include "scenes/LaunchOptions.h"
#include "scenes/SdkTestScene.h"
#include "scenes/StartupScene.h"

namespace {

int Start(int argc, char** argv) {
    LaunchOptions opts;
    ParseResult parsed = ParseOptions(argc, argv, opts);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    if (opts.version) {
        std::printf("haulers %s\n", BuildVersion());
        return 0;
    }
    GameStrings::SetOption(opts.lang);

    // One instance per data folder: a second one would overwrite the first one's saves.
    DataFolderLock folderLock;
    if (std::filesystem::path folder = DataDirectory(opts.dataDir); !folderLock.Acquire(folder)) {
        if (!folderLock.Error().empty()) {
            std::fprintf(stderr, "haulers: the data folder %s cannot be used (%s)\n", folder.c_str(),
                         folderLock.Error().c_str());
            return 1;
        }
        std::fprintf(stderr, "haulers: the data folder %s is in use by another instance of the game\n", folder.c_str());
        return 3;
    }

    // Headless: whole levels (or --frames frames) of the game scene, played by the autoplay thumb;
    // a headless screenshot or UI dump starts the same way.
    if (opts.headless && !opts.sdkTest) {
        if (!opts.screenshot.empty() || !opts.dumpUi.empty()) return RunHeadlessCapture(opts);
        return RunHeadless(opts);
    }

    auto dir = DataDirectory(opts.dataDir);
    auto save = std::make_shared<FilePrefsStore>(dir / "prefs.json", Data::Rules());
    // A save we may not read is the player's progress all the same: never start over on top of it.
    if (!save->Unreadable().empty()) {
        std::fprintf(stderr, "haulers: %s\n", save->Unreadable().c_str());
        return 1;
    }
    PlayerPrefs::Use(save);
    // The start-up screens already speak the player's language.
    GameStrings::ChooseForScreens();
    Random::InitState(opts.seed);

    // The SDK test screens replace the game; otherwise the start-up scene logs in and loads it.
    if (opts.sdkTest) {
        RegisterSdkTestScene(opts);
        SceneManager::LoadScene(kSdkTestSceneIndex);
    } else {
        RegisterStartupScene(opts);
        if (int code = RegisterGameScene(opts); code != 0) return code;
        SceneManager::LoadScene(kStartupSceneIndex);
    }

    // A window unless told to run headless; a screenshot always needs a frame drawn (off-screen
    // when there is no display).
    if (!opts.headless || !opts.screenshot.empty()) {
        // Every text on screen needs the UI font: without it there is no point in starting.
        std::string fontError;
        if (!UiFont::Get().Load(&fontError)) {
            std::fprintf(stderr, "haulers: %s\n", fontError.c_str());
            return 1;
        }
        // No audio device is no error: the game then runs silent (one log line).
        if (opts.screenshot.empty() && opts.dumpUi.empty()) Audio::OpenDevice();
        // Static: in the browser the frames run after main has returned.
        static std::unique_ptr<AutoplayThumb> thumb;
        if (opts.autoplay) {
            thumb = std::make_unique<AutoplayThumb>();
            App::Get().AddService(thumb.get());
        }
#ifdef __EMSCRIPTEN__
        return RunInBrowser(opts);
#endif
        int code = RunWindowed(opts);
        if (thumb) App::Get().RemoveService(thumb.get());
        Audio::CloseDevice();
        return code;
    }

    App& app = App::Get();
    app.SetHeadless(true);
    Time::SetFixedStep(1.0f / 60.0f);
    int code = app.Run(opts.frames);
    App::Shutdown();
    return code;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page names the build in its console line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulers_version() { return BuildVersion(); }
#endif

int main(int argc, char** argv) {
    int code = Start(argc, argv);
#ifdef __EMSCRIPTEN__
    // The page keeps its runtime alive after main; a game that could not start ends it, so that
    // the page hears the exit code and says why.
    if (code != 0) emscripten_force_exit(code);
#endif
    return code;
}
