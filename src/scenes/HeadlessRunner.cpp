#include "scenes/HeadlessRunner.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "core/Data.h"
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
#include "scenes/HeadlessSession.h"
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

namespace {

// --frames without --matches: the scene runs that many frames (or until quit).
int RunFrames(std::shared_ptr<const SceneData> data, const LaunchOptions& options) {
    HeadlessSession session(
        std::move(data), options.seed, options.seed,
        std::make_shared<FilePrefsStore>(DataDirectory(options.dataDir) / "prefs.json", Data::Rules()));
    if (session.code != 0) return session.code;
    return App::Get().Run(options.frames);
}

// What one match left: its two output lines, or why it has none.
struct MatchOutcome {
    int code = 0;         // 0, or the exit code of a failed run
    bool played = false;  // false when --frames ran out first
    std::string line;     // the human line
    std::string json;     // the report line
    std::string error;    // the message of a failed match
};

MatchOutcome PlayMatch(std::shared_ptr<const SceneData> data, const LaunchOptions& options, int index, int level,
                       const MemoryPrefsStore& save) {
    MatchOutcome out;
    auto store = std::make_shared<MemoryPrefsStore>(save);
    store->SetInt("Level", level);
    uint64_t seed = MatchSeed(options.seed, index);
    HeadlessSession session(std::move(data), options.seed, seed, store);
    session.thumb.SetIdle(options.idlePlayer);
    session.recorder.SetMatch(index, seed);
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
        if (report && *report) *report << m.json << "\n" << std::flush;
        nlohmann::json j = nlohmann::json::parse(m.json, nullptr, false);
        if (j.is_object() && j.contains("coins") && j["coins"].is_number_integer())
            coins += j["coins"].get<long long>();
        summary.Add(j);
        ++played;
        return true;
    }
};

#ifndef __EMSCRIPTEN__
// A match played by a worker process: its outcome comes back through a pipe as four lines
// (code and played, the human line, the report line, the error).
struct Worker {
    pid_t pid = -1;
    int fd = -1;
};

std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

Worker StartWorker(const std::shared_ptr<const SceneData>& data, const LaunchOptions& options, int index, int level,
                   const MemoryPrefsStore& save) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::cout << std::flush;
    std::cerr << std::flush;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        MatchOutcome m = PlayMatch(data, options, index, level, save);
        std::string text = std::to_string(m.code) + " " + (m.played ? "1" : "0") + "\n" + OneLine(m.line) + "\n" +
                           OneLine(m.json) + "\n" + OneLine(m.error) + "\n";
        bool sent = WriteAll(fds[1], text);
        std::cerr << std::flush;
        // Straight out: the parent's buffers, files and atexit handlers are the parent's.
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

MatchOutcome FinishWorker(const Worker& w, int index) {
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(w.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(w.fd);
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    MatchOutcome m;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    int played = 0;
    if (lines.size() != 4 || std::sscanf(lines[0].c_str(), "%d %d", &m.code, &played) != 2 || !WIFEXITED(status)) {
        m.code = 1;
        m.error = "the worker of match " + std::to_string(index + 1) + " ended without its result";
        return m;
    }
    m.played = played != 0;
    m.line = lines[1];
    m.json = lines[2];
    m.error = lines[3];
    return m;
}

void PlayAll(const std::shared_ptr<const SceneData>& data, const LaunchOptions& options, int firstLevel,
             const MemoryPrefsStore& save, int jobs, RunTotals& totals) {
    std::deque<std::pair<int, Worker>> running;
    int next = 0;
    bool stop = false;
    while (true) {
        while (!stop && next < options.matches && static_cast<int>(running.size()) < jobs) {
            Worker w = StartWorker(data, options, next, firstLevel + next, save);
            if (w.pid < 0) {
                // No process to spare: this one is played here, in turn.
                if (!running.empty()) break;
                stop = !totals.Take(PlayMatch(data, options, next, firstLevel + next, save));
                ++next;
                continue;
            }
            running.emplace_back(next++, w);
        }
        if (running.empty()) break;
        auto [index, w] = running.front();
        running.pop_front();
        MatchOutcome m = FinishWorker(w, index);
        // After a stop the matches under way are collected but not shown.
        if (!stop) stop = !totals.Take(m);
    }
}
#endif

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
    auto file = std::make_shared<FilePrefsStore>(DataDirectory(options.dataDir) / "prefs.json", Data::Rules());
    const MemoryPrefsStore save = *file;
    const int firstLevel = options.level >= 0 ? options.level : save.GetInt("Level", 0);
    const int startCoins = save.GetInt("Coin", 0);

    // The scene is built once here, before any match: what every build of it makes alike (the
    // navigation mesh, the synthesized sounds) is then ready for each match, in every worker.
    { HeadlessSession warmUp(data, options.seed, options.seed, std::make_shared<MemoryPrefsStore>(save)); }

    RunTotals totals;
    std::vector<int> bandStarts;
    for (const TuningBand& b : data->bands) bandStarts.push_back(b.firstLevel);
    totals.summary.SetBands(std::move(bandStarts));
    totals.report = report.is_open() ? &report : nullptr;
#ifdef __EMSCRIPTEN__
    for (int i = 0; i < options.matches; ++i) {
        if (!totals.Take(PlayMatch(data, options, i, firstLevel + i, save))) break;
    }
#else
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int jobs = std::clamp(options.jobs > 0 ? options.jobs : cores, 1, options.matches);
    PlayAll(data, options, firstLevel, save, jobs, totals);
#endif

    if (!options.noSave && totals.played > 0) {
        // Both counters stop at the largest value a save holds, as the game's own additions do.
        file->SetInt("Level", static_cast<int>(std::min<long long>(0LL + firstLevel + totals.played, INT_MAX)));
        file->SetInt("Coin", static_cast<int>(std::clamp<long long>(startCoins + totals.coins, 0, INT_MAX)));
    }
    if (options.summary) std::cout << "\n" << totals.summary.Table() << std::flush;
    return totals.code;
}
