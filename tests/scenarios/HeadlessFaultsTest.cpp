// The simulation lab under faults: its save is one write, a failed or forbidden save ends the run
// with exit 1, a stop signal ends it in order with what was printed saved, and its workers keep
// nothing of the main process's that is not theirs and die with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "scenes/HeadlessRunner.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

LaunchOptions Lab(const TempFolder& dir, int matches, int jobs) {
    LaunchOptions o;
    o.headless = true;
    o.seed = 3;
    o.matches = matches;
    o.jobs = jobs;
    o.dataDir = dir.str();
    o.report = (dir / "report.jsonl").string();
    return o;
}

std::vector<nlohmann::json> Report(const TempFolder& dir) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "report.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

nlohmann::json Saved(const TempFolder& dir) {
    std::ifstream in(dir / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

int CoinsOf(const std::vector<nlohmann::json>& matches) {
    int coins = 0;
    for (const auto& m : matches) coins += m["coins"].get<int>();
    return coins;
}

// A file of /proc, read with plain system calls: its process may end while it is read, and the
// stream library would throw then.
std::string ReadProc(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buf[1024];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

// The state letter of a process ('R', 'S', 'T', 'Z'...), or 0 when it is gone.
char StateOf(pid_t pid) {
    std::string text = ReadProc("/proc/" + std::to_string(pid) + "/stat");
    size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : 0;
}

// Whether a forked worker has set itself up: it has asked to die with the lab and handed the
// lab's stop signals back to their defaults, so it no longer catches SIGTERM.
bool WorkerIsSetUp(pid_t pid) {
    std::string text = ReadProc("/proc/" + std::to_string(pid) + "/status");
    size_t at = text.find("SigCgt:");
    if (at == std::string::npos) return false;
    unsigned long long caught = std::strtoull(text.c_str() + at + 7, nullptr, 16);
    return (caught & (1ull << (SIGTERM - 1))) == 0;
}

// The processes whose parent is `parent`, with their state letter.
std::vector<std::pair<pid_t, char>> ChildrenOf(pid_t parent) {
    std::vector<std::pair<pid_t, char>> out;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string text = ReadProc((it->path() / "stat").string());
        size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size()) continue;
        char state = text[close + 2];
        long ppid = std::strtol(text.c_str() + close + 4, nullptr, 10);
        if (ppid == parent) out.emplace_back(static_cast<pid_t>(std::stol(it->path().filename().string())), state);
    }
    return out;
}

// What a file descriptor of another process points at ("pipe:[123]", a path).
std::vector<std::pair<int, std::string>> OpenFiles(pid_t pid) {
    std::vector<std::pair<int, std::string>> out;
    std::error_code ec;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code lec;
        out.emplace_back(std::stoi(it->path().filename().string()), fs::read_symlink(it->path(), lec).string());
    }
    return out;
}

// A lab run in a child process of its own, as the game starts one: the run forks its workers
// from a process with no other thread (a thread of the test watching it could hold a lock of the
// allocator at the fork, and the worker would never start). Its output and errors come back
// through pipes; `before` runs in the child first.
struct LabChild {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

LabChild StartLab(const LaunchOptions& o, const std::function<void()>& before = {}) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        if (before) before();
        ::_exit(RunHeadless(o));
    }
    ::close(out[1]);
    ::close(err[1]);
    return {pid, out[0], err[0]};
}

// Everything until the writer closes it.
std::string Drain(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

// The lab's exit code, or -1 when a signal ended it.
int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Its workers for as long as it runs: every pid seen as its child.
std::set<pid_t> WatchWorkers(pid_t lab, const std::function<void(pid_t)>& each = {}) {
    std::set<pid_t> seen;
    while (StateOf(lab) != 0 && StateOf(lab) != 'Z') {
        for (auto [pid, state] : ChildrenOf(lab)) {
            if (state == 'Z') continue;
            seen.insert(pid);
            if (each) each(pid);
        }
        std::this_thread::sleep_for(1ms);
    }
    return seen;
}

int g_writes = 0;

}  // namespace

TEST(HeadlessFaults, TheMergedSaveIsOneWriteSoACrashAfterItCannotSplitLevelAndCoins) {
    TempFolder dir;
    std::ofstream(dir / "prefs.json") << "{\"Coin\": 1000, \"Level\": 5}";
    g_writes = 0;
    FilePrefsStore::SetBeforeRenameHook([](const fs::path&) { return ++g_writes == 1; });
    ::testing::internal::CaptureStdout();
    int code = RunHeadless(Lab(dir, 2, 2));
    ::testing::internal::GetCapturedStdout();
    FilePrefsStore::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_writes, 1);
    nlohmann::json saved = Saved(dir);
    EXPECT_EQ(saved["Level"], 7);
    EXPECT_EQ(saved["Coin"], 1000 + CoinsOf(Report(dir)));
}

// A full disk, as a file-size limit shows it: the run's progress is lost, and the run says so.
TEST(HeadlessFaults, AFinalSaveThatFailsExitsOneNamingTheCause) {
    TempFolder dir;
    LaunchOptions o = Lab(dir, 1, 1);
    o.report.clear();
    LabChild lab = StartLab(o, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    ASSERT_GT(lab.pid, 0);
    Drain(lab.out);
    std::string text = Drain(lab.err);
    EXPECT_EQ(Wait(lab.pid), 1);
    EXPECT_NE(text.find("the progress of the run was not saved"), std::string::npos) << text;
    EXPECT_NE(text.find("File too large"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

TEST(HeadlessFaults, ASaveThatMayNotBeReadEndsTheRunBeforeAnyMatch) {
    TempFolder dir;
    std::ofstream(dir / "prefs.json") << "{\"Coin\": 1220, \"Level\": 8}";
    ::chmod((dir / "prefs.json").c_str(), 0600);
    ::chmod(dir.path().c_str(), 0755);
    LaunchOptions o = Lab(dir, 1, 1);
    o.report.clear();
    const std::string file = (dir / "prefs.json").string();
    int result = AsAnotherUser([o, file] {
        int p[2];
        if (::pipe(p) != 0) return 10;
        ::dup2(p[1], 2);
        int code = RunHeadless(o);
        ::fcntl(p[0], F_SETFL, O_NONBLOCK);
        char buf[4096];
        ssize_t n = ::read(p[0], buf, sizeof buf);
        std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
        if (code != 1) return 11;
        if (text.find(file) == std::string::npos || text.find("Permission denied") == std::string::npos) return 12;
        return 0;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Saved(dir)["Level"], 8);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The counters stop at the largest level and coin total instead of wrapping into negatives.
TEST(HeadlessFaults, LevelsAndCoinsStopAtTheLargestInt) {
    TempFolder dir;
    std::ofstream(dir / "prefs.json") << "{\"Coin\": " << INT_MAX - 10 << ", \"Level\": " << INT_MAX - 1 << "}";
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunHeadless(Lab(dir, 2, 1)), 0);
    ::testing::internal::GetCapturedStdout();
    std::vector<nlohmann::json> m = Report(dir);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]["level"], INT_MAX - 1);
    EXPECT_EQ(m[1]["level"], INT_MAX);
    EXPECT_EQ(Saved(dir)["Level"], INT_MAX);
    EXPECT_EQ(Saved(dir)["Coin"], INT_MAX);
}

// SIGTERM once a match is printed: the workers go at once, the printed matches are saved in one
// write, the exit code names the signal, and nothing of the run is left running.
TEST(HeadlessFaults, SigtermSavesThePrintedMatchesAndEndsTheWorkers) {
    TempFolder dir;
    LabChild lab = StartLab(Lab(dir, 8, 2), [] { ::dup2(::open("/dev/null", O_WRONLY), 1); });
    ASSERT_GT(lab.pid, 0);
    ::close(lab.out);
    std::set<pid_t> workers;
    // A whole line written (the file is read as it is being written: no parsing here).
    while (ReadProc((dir / "report.jsonl").string()).find('\n') == std::string::npos && StateOf(lab.pid) != 'Z') {
        for (auto [pid, state] : ChildrenOf(lab.pid)) workers.insert(pid);
        std::this_thread::sleep_for(2ms);
    }
    ::kill(lab.pid, SIGTERM);
    std::string err = Drain(lab.err);
    EXPECT_EQ(Wait(lab.pid), 143);
    EXPECT_NE(err.find("stopped by SIGTERM"), std::string::npos) << err;
    std::vector<nlohmann::json> printed = Report(dir);
    ASSERT_GE(printed.size(), 1u);
    EXPECT_LT(printed.size(), 8u);
    nlohmann::json saved = Saved(dir);
    EXPECT_EQ(saved["Level"], static_cast<int>(printed.size()));
    EXPECT_EQ(saved["Coin"], CoinsOf(printed));
    EXPECT_FALSE(workers.empty());
    for (pid_t w : workers) EXPECT_TRUE(StateOf(w) == 0 || StateOf(w) == 'Z') << "worker " << w << " runs on";
    // The folder is free at once for the next start.
    DataFolderLock next;
    EXPECT_TRUE(next.Acquire(dir.path()));
}

// Its output piped into something that stops reading after one line (`head -1`).
TEST(HeadlessFaults, AClosedOutputPipeSavesWhatWasPrintedAndExits141) {
    TempFolder dir;
    LaunchOptions o = Lab(dir, 8, 2);
    o.report.clear();
    LabChild lab = StartLab(o);
    ASSERT_GT(lab.pid, 0);
    std::string line;
    for (char c; line.find('\n') == std::string::npos && ::read(lab.out, &c, 1) == 1;) line += c;
    ::close(lab.out);
    Drain(lab.err);
    EXPECT_EQ(Wait(lab.pid), 141);
    EXPECT_NE(line.find("level 0"), std::string::npos) << line;
    nlohmann::json saved = Saved(dir);
    EXPECT_GE(saved["Level"].get<int>(), 1);
    EXPECT_LT(saved["Level"].get<int>(), 8);
}

// A worker holds its own end of its own pipe and nothing else of the main process's: not the
// data folder's lock (a new start right after the run would find the folder taken) and not the
// pipes of the workers started before it.
TEST(HeadlessFaults, WorkersHoldNeitherTheLockNorOtherWorkersPipes) {
    TempFolder dir;
    const std::string lockFile = (dir / DataFolderLock::FileName).string();
    // Pipes the lab had before its run (its own output, a test runner's) are not the run's.
    std::set<std::string> before;
    for (const auto& [fd, what] : OpenFiles(::getpid())) before.insert(what);
    LabChild lab = StartLab(Lab(dir, 6, 3), [&] {
        static DataFolderLock lock;  // held by the lab as the game's main does
        lock.Acquire(dir.path());
    });
    ASSERT_GT(lab.pid, 0);
    // Per worker, the fewest pipes and lock holds seen over its life: just after the fork it still
    // has what it inherited, until it lets go of it.
    std::map<pid_t, std::pair<int, int>> fewest;
    WatchWorkers(lab.pid, [&](pid_t pid) {
        std::vector<std::pair<int, std::string>> files = OpenFiles(pid);
        if (files.empty()) return;
        int pipes = 0, locks = 0;
        for (const auto& [fd, what] : files) {
            if (what == lockFile) ++locks;
            if (fd > 2 && what.rfind("pipe:", 0) == 0 && !before.count(what)) ++pipes;
        }
        auto [it, fresh] = fewest.try_emplace(pid, pipes, locks);
        it->second = {std::min(it->second.first, pipes), std::min(it->second.second, locks)};
    });
    ::close(lab.out);
    Drain(lab.err);
    EXPECT_EQ(Wait(lab.pid), 0);
    std::vector<std::string> faults;
    for (auto [pid, least] : fewest) {
        if (least.first > 1) faults.push_back("a worker kept " + std::to_string(least.first) + " pipes");
        if (least.second > 0) faults.push_back("a worker kept the data folder's lock");
    }
    EXPECT_GE(fewest.size(), 3u);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// The main process killed outright (no handler runs): its workers go with it, even when they
// were doing nothing at the time.
TEST(HeadlessFaults, WorkersDieWithTheirParent) {
    TempFolder dir;
    std::fflush(nullptr);
    pid_t lab = ::fork();
    if (lab == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::_exit(RunHeadless(Lab(dir, 8, 2)));
    }
    ASSERT_GT(lab, 0);
    // Both workers, once past their set-up: one stopped before it asked to die with the lab
    // would stay stopped whatever the lab does.
    std::vector<pid_t> workers;
    auto setUp = [&] { return std::all_of(workers.begin(), workers.end(), WorkerIsSetUp); };
    for (auto start = std::chrono::steady_clock::now();
         (workers.size() < 2 || !setUp()) && std::chrono::steady_clock::now() - start < 20s;) {
        workers.clear();
        for (auto [pid, state] : ChildrenOf(lab)) workers.push_back(pid);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(workers.size(), 2u);
    ASSERT_TRUE(setUp());
    // Stopped, a worker would never finish its match on its own.
    for (pid_t w : workers) ::kill(w, SIGSTOP);
    ::kill(lab, SIGKILL);
    ::waitpid(lab, nullptr, 0);
    auto alive = [&] {
        int n = 0;
        for (pid_t w : workers) {
            char state = StateOf(w);
            if (state != 0 && state != 'Z') ++n;
        }
        return n;
    };
    for (auto start = std::chrono::steady_clock::now(); alive() > 0 && std::chrono::steady_clock::now() - start < 10s;)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(alive(), 0);
    for (pid_t w : workers) ::kill(w, SIGKILL);
}

TEST(HeadlessFaults, TheMatchSeedMixIsTheOneTheReportsWereMadeWith) {
    EXPECT_EQ(MatchSeed(7, 0), 7u);
    EXPECT_EQ(MatchSeed(7, 1), 309689372594955804ull);
    EXPECT_EQ(MatchSeed(7, 2), 16616101746815609346ull);
    EXPECT_EQ(MatchSeed(1, 5), 14072917602864530048ull);
    EXPECT_EQ(MatchSeed(18446744073709551615ull, 3), 7862637804313477842ull);
}
