#include "scenes/HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/MatchRecorder.h"

namespace {

constexpr float HeadlessStepSeconds = 1.0f / 60.0f;
// A level lasts about 90 s of game time; one that has not come back to the lobby after this long
// is stuck, and the run says so instead of spinning for ever.
constexpr double MaxSecondsPerMatch = 400.0;

}  // namespace

namespace {

std::shared_ptr<const SceneData> LoadScene(const LaunchOptions& options) {
    std::string file = options.scene.empty() ? GameSceneLoader::DefaultPath() : options.scene;
    SceneLoadResult loaded = GameSceneLoader::LoadFile(file);
    if (!loaded.data) {
        std::cerr << "haulers: " << loaded.error << "\n";
        return nullptr;
    }
    return std::make_shared<const SceneData>(std::move(*loaded.data));
}

}  // namespace

namespace {

// Plays on to game time --at, then writes the UI dump. Returns the exit code.
int DumpUiAt(const LaunchOptions& options) {
    App& app = App::Get();
    long long guard = static_cast<long long>(options.at / HeadlessStepSeconds) + 600;
    for (long long i = 0; Time::ElapsedPrecise() + 1e-6 < options.at; ++i) {
        if (i >= guard || app.QuitRequested()) {
            std::cerr << "haulers: the game stopped before --at " << options.at << " s\n";
            return 1;
        }
        app.Frame(HeadlessStepSeconds);
    }
    std::string error;
    if (!UiDump::WriteFile(options.dumpUi, &error)) {
        std::cerr << "haulers: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RegisterGameScene(const LaunchOptions& options) {
    std::shared_ptr<const SceneData> data = LoadScene(options);
    if (!data) return 2;
    GameSceneBuilder::Register(std::move(data));
    return 0;
}

int RunHeadless(const LaunchOptions& options) {
    std::shared_ptr<const SceneData> data = LoadScene(options);
    if (!data) return 2;
    std::ofstream report;
    if (!options.report.empty()) {
        report.open(options.report, std::ios::out | std::ios::trunc);
        if (!report) {
            std::cerr << "haulers: --report \"" << options.report << "\": cannot be written: expected a writable file\n";
            return 2;
        }
    }

    App::Shutdown();
    Time::Reset();
    Time::SetFixedStep(HeadlessStepSeconds);
    Random::InitState(options.seed);
    PlayerPrefs::Use(std::make_shared<FilePrefsStore>(DataDirectory(options.dataDir) / "prefs.json"));
    App& app = App::Get();
    app.SetHeadless(true);
    app.ResetQuit();

    AutoplayThumb thumb;
    app.AddService(&thumb);
    GameSceneBuilder::Register(std::move(data));
    int code = 0;
    if (!SceneManager::LoadScene(GameSceneBuilder::BuildIndex)) {
        std::cerr << "haulers: the game scene could not be built\n";
        code = 1;
    }
    MatchRecorder recorder(options.seed);
    if (code == 0 && !recorder.Attach()) {
        std::cerr << "haulers: the game scene lacks its match flow or managers\n";
        code = 1;
    }

    if (code == 0 && !options.dumpUi.empty()) {
        code = DumpUiAt(options);
    } else if (code == 0 && options.matches <= 0) {
        code = app.Run(options.frames);
    } else if (code == 0) {
        size_t printed = 0;
        long long framesPerMatch = static_cast<long long>(MaxSecondsPerMatch / HeadlessStepSeconds);
        long long sinceLast = 0;
        long long frames = 0;
        while (printed < static_cast<size_t>(options.matches) && !app.QuitRequested()) {
            if (options.frames >= 0 && frames >= options.frames) break;
            app.Frame(HeadlessStepSeconds);
            ++frames;
            ++sinceLast;
            const std::vector<MatchRecord>& done = recorder.Finished();
            for (; printed < done.size(); ++printed) {
                std::cout << done[printed].Summary() << "\n" << std::flush;
                if (report) report << done[printed].ToJson() << "\n" << std::flush;
                sinceLast = 0;
            }
            if (sinceLast > framesPerMatch) {
                std::cerr << "haulers: match " << printed + 1 << " did not come back to the lobby within "
                          << MaxSecondsPerMatch << " s of game time\n";
                code = 1;
                break;
            }
        }
        if (code == 0 && app.QuitRequested()) code = 0;
    }

    recorder.Detach();
    app.RemoveService(&thumb);
    App::Shutdown();
    Time::Reset();
    return code;
}
