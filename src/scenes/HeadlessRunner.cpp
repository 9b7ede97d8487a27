#include "scenes/HeadlessRunner.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/Data.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "presentation/WorldLabelGuard.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/HeadlessSession.h"
#include "scenes/HeadlessWorkers.h"
#include "scenes/LabSummary.h"
#include "scenes/MatchRecorder.h"

namespace {

// A level lasts about 90 s of game time; one that has not come back to the lobby after this long
// is stuck, and the run says so instead of spinning for ever.
constexpr double MaxSecondsPerMatch = 400.0;

}  // namespace

std::shared_ptr<const SceneData> LoadGameSceneData(const LaunchOptions& options) {
    std::string file = options.scene.empty() ? GameSceneLoader::DefaultPath() : options.scene;
    SceneLoadResult loaded = GameSceneLoader::LoadFile(file);
    if (!loaded.data) {
        std::cerr << "haulers: " << loaded.error << "\n";
        return nullptr;
    }
    return std::make_shared<const SceneData>(std::move(*loaded.data));
}

// The save file of the data folder; null after one line on stderr when it exists but may not be
// read (the player's progress is never started over on top of it).
std::shared_ptr<FilePrefsStore> OpenSave(const LaunchOptions& options) {
    auto save = std::make_shared<FilePrefsStore>(DataDirectory(options.dataDir) / "prefs.json", Data::Rules());
    if (save->Unreadable().empty()) return save;
    std::cerr << "haulers: " << save->Unreadable() << "\n";
    return nullptr;
}

namespace {

// The level of match `index` of a run from `first`: it stops at the largest level.
int LevelOf(int first, int index) { return static_cast<int>(std::min<long long>(0LL + first + index, INT_MAX)); }

// --frames without --matches: the scene runs that many frames (or until quit).
int RunFrames(std::shared_ptr<const SceneData> data, const LaunchOptions& options) {
    std::shared_ptr<FilePrefsStore> save = OpenSave(options);
    if (!save) return 1;
    HeadlessSession session(std::move(data), options.seed, options.seed, save);
    if (session.code != 0) return session.code;
    return App::Get().Run(options.frames);
}

MatchOutcome PlayMatch(std::shared_ptr<const SceneData> data, const LaunchOptions& options, int index, int level,
                       const MemoryPrefsStore& save) {
    MatchOutcome out;
    auto store = std::make_shared<MemoryPrefsStore>(save);
    store->SetInt("Level", level);
    uint64_t seed = MatchSeed(options.seed, index);
    HeadlessSession session(std::move(data), options.seed, seed, store);
    session.thumb.SetIdle(options.idlePlayer);
    session.recorder.SetMatch(index, seed);
    // A lab match has no screen: which world label a HUD panel would hide is never asked (a third
    // of a level's instructions otherwise). Captures keep it: they show the screen.
    if (auto* labels = FindObjectOfType<WorldLabelGuard>(true)) labels->SetEnabled(false);
    if (session.code != 0) {
        out.code = session.code;
        out.error = "the game scene could not be set up";
        return out;
    }
    App& app = App::Get();
    const long long maxFrames = static_cast<long long>(MaxSecondsPerMatch / HeadlessStepSeconds);
    for (long long frame = 0; session.recorder.Finished().empty(); ++frame) {
        if (app.QuitRequested() || (options.frames >= 0 && frame >= options.frames)) return out;
        if (frame > maxFrames) {
            out.code = 1;
            out.error = "match " + std::to_string(index + 1) + " did not come back to the lobby within " +
                        std::to_string(static_cast<int>(MaxSecondsPerMatch)) + " s of game time";
            return out;
        }
        app.Frame(HeadlessStepSeconds);
        session.recorder.Step();
    }
    const MatchRecord& record = session.recorder.Finished().front();
    out.played = true;
    out.line = record.Summary();
    out.json = record.ToJson();
    return out;
}

// The parent's side of a run: prints and reports each match in order, sums what the save
// keeps, and feeds the summary.
struct RunTotals {
    std::ofstream* report = nullptr;
    LabSummary summary;
    int played = 0;
    long long coins = 0;
    int code = 0;

    // False once the run should stop (a failed match, or --frames ran out).
    bool Take(const MatchOutcome& m) {
        if (m.code != 0) {
            if (code == 0) std::cerr << "haulers: " << m.error << "\n";
            code = m.code;
            return false;
        }
        if (!m.played) return false;
        std::cout << m.line << "\n" << std::flush;
        // Nobody reads the lines any more (a closed pipe): this match was never shown.
        if (!std::cout) return false;
        if (report && *report) *report << m.json << "\n" << std::flush;
        nlohmann::json j = nlohmann::json::parse(m.json, nullptr, false);
        if (j.is_object() && j.contains("coins") && j["coins"].is_number_integer())
            coins += j["coins"].get<long long>();
        summary.Add(j);
        ++played;
        return true;
    }
};

}  // namespace

uint64_t MatchSeed(uint64_t runSeed, int matchIndex) {
    // The first match plays on the run's own seed, as a one-match run always did; the others on
    // splitmix64 over the run's seed stepped by the match number: neighbouring seeds and
    // neighbouring matches give unrelated generators.
    if (matchIndex == 0) return runSeed;
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(matchIndex) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RegisterGameScene(const LaunchOptions& options) {
    std::shared_ptr<const SceneData> data = LoadGameSceneData(options);
    if (!data) return 2;
    GameSceneBuilder::Register(std::move(data));
    return 0;
}

int RunHeadless(const LaunchOptions& options) {
    std::shared_ptr<const SceneData> data = LoadGameSceneData(options);
    if (!data) return 2;
    std::ofstream report;
    if (!options.report.empty()) {
        report.open(options.report, std::ios::out | std::ios::trunc);
        if (!report) {
            std::cerr << "haulers: --report \"" << options.report
                      << "\": cannot be written: expected a writable file\n";
            return 2;
        }
    }
    if (options.matches <= 0) return RunFrames(std::move(data), options);

    // The save as the run found it: every match starts from it.
    std::shared_ptr<FilePrefsStore> file = OpenSave(options);
    if (!file) return 1;
    const MemoryPrefsStore save = *file;
    const int firstLevel = options.level >= 0 ? options.level : save.GetInt("Level", 0);
    const int startCoins = save.GetInt("Coin", 0);

    // From here on a stop signal ends the run in order: the workers go, what was printed is saved.
    LabSignals signals;
    // The scene is built once here, before any match: what every build of it makes alike (the
    // navigation mesh, the synthesized sounds) is then ready for each match, in every worker.
    { HeadlessSession warmUp(data, options.seed, options.seed, std::make_shared<MemoryPrefsStore>(save)); }

    RunTotals totals;
    std::vector<int> bandStarts;
    for (const TuningBand& b : data->bands) bandStarts.push_back(b.firstLevel);
    totals.summary.SetBands(std::move(bandStarts));
    totals.report = report.is_open() ? &report : nullptr;
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int jobs = std::clamp(options.jobs > 0 ? options.jobs : cores, 1, options.matches);
    int caught = LabSignals::Caught();
    if (caught == 0) {
        caught = PlayOnWorkers(
            options.matches, jobs, [&](int i) { return PlayMatch(data, options, i, LevelOf(firstLevel, i), save); },
            [&](const MatchOutcome& m) { return totals.Take(m); });
    }

    if (!options.noSave && totals.played > 0) {
        // Both counters stop at the largest value a save holds, as the game's own additions do;
        // both reach the disk in one write.
        PrefsBatch batch(*file);
        file->SetInt("Level", LevelOf(firstLevel, totals.played));
        file->SetInt("Coin", static_cast<int>(std::clamp<long long>(startCoins + totals.coins, 0, INT_MAX)));
    }
    int code = caught != 0 ? 128 + caught : totals.code;
    if (caught != 0) {
        std::cerr << "haulers: stopped by " << LabSignals::Name(caught) << " after " << totals.played << " matches"
                  << (options.noSave || totals.played == 0 || !file->LastWriteOk() ? "" : "; their progress is saved")
                  << "\n";
    }
    if (!file->LastWriteOk()) {
        std::cerr << "haulers: the progress of the run was not saved: " << file->LastWriteError() << "\n";
        code = 1;
    }
    if (options.summary && caught != SIGPIPE) std::cout << "\n" << totals.summary.Table() << std::flush;
    return code;
}
