// The simulation lab under faults: its save is one write, a failed or forbidden save ends the run
// with exit 1, a stop signal ends it in order with what was printed saved, and its workers keep
// nothing of the main process's that is not theirs and die with it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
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

// One of this process's output streams led into a pipe that a thread reads, line by line;
// `enough` lines read, the thread closes its end (as `head` does) when `closeAfter` says so.
class PipedFd {
public:
    PipedFd(int fd, int closeAfterLines) : _fd(fd) {
        int p[2];
        EXPECT_EQ(::pipe(p), 0);
        std::fflush(nullptr);
        _saved = ::dup(fd);
        ::dup2(p[1], fd);
        ::close(p[1]);
        _reader = std::thread([this, r = p[0], closeAfterLines] {
            char c;
            int lines = 0;
            while (::read(r, &c, 1) == 1) {
                _text += c;
                if (c == '\n' && ++lines == closeAfterLines) break;
            }
            ::close(r);
        });
    }
    std::string Stop() {
        std::cout.flush();
        std::fflush(nullptr);
        ::dup2(_saved, _fd);
        ::close(_saved);
        _reader.join();
        std::cout.clear();
        return _text;
    }

private:
    int _fd;
    int _saved = -1;
    std::thread _reader;
    std::string _text;
};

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
    PipedFd err(2, -1);
    PipedFd out(1, -1);
    int code = 0;
    {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        code = RunHeadless(o);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    out.Stop();
    std::string text = err.Stop();
    EXPECT_EQ(code, 1);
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
    // Should the signal come after the run (a slow machine), it must not end the test itself.
    auto before = std::signal(SIGTERM, [](int) {});
    std::atomic<bool> done{false};
    std::thread killer([&] {
        // A whole line written (the file is read as it is being written: no parsing here).
        while (!done && ReadProc((dir / "report.jsonl").string()).find('\n') == std::string::npos)
            std::this_thread::sleep_for(5ms);
        if (!done) ::kill(::getpid(), SIGTERM);
    });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = RunHeadless(Lab(dir, 8, 2));
    done = true;
    killer.join();
    std::signal(SIGTERM, before);
    ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 143);
    EXPECT_NE(err.find("stopped by SIGTERM"), std::string::npos) << err;
    std::vector<nlohmann::json> printed = Report(dir);
    ASSERT_GE(printed.size(), 1u);
    EXPECT_LT(printed.size(), 8u);
    nlohmann::json saved = Saved(dir);
    EXPECT_EQ(saved["Level"], static_cast<int>(printed.size()));
    EXPECT_EQ(saved["Coin"], CoinsOf(printed));
    EXPECT_TRUE(ChildrenOf(::getpid()).empty());
}

// Its output piped into something that stops reading after one line (`head -1`).
TEST(HeadlessFaults, AClosedOutputPipeSavesWhatWasPrintedAndExits141) {
    TempFolder dir;
    LaunchOptions o = Lab(dir, 8, 2);
    o.report.clear();
    PipedFd out(1, 1);
    int code = RunHeadless(o);
    std::string read = out.Stop();
    EXPECT_EQ(code, 141);
    EXPECT_EQ(std::count(read.begin(), read.end(), '\n'), 1) << read;
    nlohmann::json saved = Saved(dir);
    EXPECT_GE(saved["Level"].get<int>(), 1);
    EXPECT_LT(saved["Level"].get<int>(), 8);
}

// A worker holds its own end of its own pipe and nothing else of the main process's: not the
// data folder's lock (a new start right after the run would find the folder taken) and not the
// pipes of the workers started before it.
TEST(HeadlessFaults, WorkersHoldNeitherTheLockNorOtherWorkersPipes) {
    TempFolder dir;
    DataFolderLock lock;
    ASSERT_TRUE(lock.Acquire(dir.path()));
    const std::string lockFile = (dir / DataFolderLock::FileName).string();
    // Pipes this process had before the run (its own output, a test runner's) are not the run's.
    std::set<std::string> before;
    for (const auto& [fd, what] : OpenFiles(::getpid())) before.insert(what);
    std::atomic<bool> done{false};
    // Per worker, the fewest pipes and lock holds seen over its life: just after the fork it still
    // has what it inherited, until it lets go of it.
    std::map<pid_t, std::pair<int, int>> fewest;
    std::thread watcher([&] {
        while (!done) {
            for (auto [pid, state] : ChildrenOf(::getpid())) {
                if (state == 'Z') continue;
                std::vector<std::pair<int, std::string>> files = OpenFiles(pid);
                if (files.empty()) continue;
                int pipes = 0, locks = 0;
                for (const auto& [fd, what] : files) {
                    if (what == lockFile) ++locks;
                    if (fd > 2 && what.rfind("pipe:", 0) == 0 && !before.count(what)) ++pipes;
                }
                auto [it, fresh] = fewest.try_emplace(pid, pipes, locks);
                it->second = {std::min(it->second.first, pipes), std::min(it->second.second, locks)};
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless(Lab(dir, 6, 3)), 0);
    ::testing::internal::GetCapturedStdout();
    done = true;
    watcher.join();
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
    std::vector<pid_t> workers;
    for (auto start = std::chrono::steady_clock::now();
         workers.size() < 2 && std::chrono::steady_clock::now() - start < 20s;) {
        workers.clear();
        for (auto [pid, state] : ChildrenOf(lab)) workers.push_back(pid);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(workers.size(), 2u);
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
