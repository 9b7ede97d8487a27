/*
 * Plays matches in forked child processes and hands their outcomes to the caller in index order.
 * PlayOnWorkers keeps a queue of workers, oldest first; a child plays one match, writes its
 * outcome as text into a pipe and exits, and the parent reads the front pipe to its end before
 * taking the next. A stop signal is recorded by a handler and also written to a wake pipe, so a
 * parent waiting in poll notices it; this needs a living LabSignals. The Emscripten build plays
 * the matches in a loop in the calling process instead.
 */
#include "scenes/HeadlessWorkers.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <iostream>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/prefs/DataFolderLock.h"

namespace {

volatile std::sig_atomic_t g_caught = 0;
volatile std::sig_atomic_t g_wakeWrite = -1;
int g_wakeRead = -1;
// Number of living LabSignals: the first installs the handlers and the wake pipe, the last one to
// go takes them down.
int g_installed = 0;

#ifndef __EMSCRIPTEN__
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGPIPE};
struct sigaction g_previous[3];

// Runs inside whatever the signal interrupted, so it sticks to write, which is async-signal-safe,
// and puts errno back for code about to test it, such as the EINTR loops below.
void OnStopSignal(int signal) {
    int saved = errno;
    if (g_caught == 0) g_caught = signal;
    if (g_wakeWrite >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t n = ::write(g_wakeWrite, &c, 1);
    }
    errno = saved;
}
#endif

}  // namespace

LabSignals::LabSignals() {
    if (g_installed++ > 0) return;
    g_caught = 0;
#ifndef __EMSCRIPTEN__
    int fds[2];
    // Non-blocking, so that a full pipe cannot hang the handler. If the pipe cannot be made, both
    // ends stay -1 and signals are still recorded.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_wakeRead = fds[0];
        g_wakeWrite = fds[1];
    }
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocking wait returns at the signal
    for (int i = 0; i < 3; ++i) ::sigaction(StopSignals[i], &sa, &g_previous[i]);
#endif
}

LabSignals::~LabSignals() {
    if (--g_installed > 0) return;
#ifndef __EMSCRIPTEN__
    // The old handlers return before the pipe closes, so OnStopSignal cannot write to a closed
    // descriptor.
    for (int i = 0; i < 3; ++i) ::sigaction(StopSignals[i], &g_previous[i], nullptr);
    if (g_wakeWrite >= 0) ::close(g_wakeWrite);
    if (g_wakeRead >= 0) ::close(g_wakeRead);
#endif
    g_wakeWrite = -1;
    g_wakeRead = -1;
}

int LabSignals::Caught() { return g_caught; }
int LabSignals::WakeFd() { return g_wakeRead; }

const char* LabSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGPIPE: return "SIGPIPE";
        default: return "a signal";
    }
}

#ifdef __EMSCRIPTEN__

int PlayOnWorkers(int count, int, const PlayOne& play, const TakeOne& take) {
    for (int i = 0; i < count; ++i) {
        if (!take(play(i))) break;
    }
    return 0;
}

#else

namespace {

// A match played by a worker process: its outcome comes back through a pipe as four lines
// (code and played, the human line, the report line, the error).
struct Worker {
    int index = -1;
    pid_t pid = -1;
    int fd = -1;
};

// Keeps each field on one line: FinishWorker accepts exactly four lines.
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

// In a fresh worker: nothing of the parent's that is not the worker's own stays open, and the
// worker does not outlive the parent.
void BecomeWorker(pid_t parent, const std::deque<Worker>& running) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);  // the parent was gone before the line above
    // The fork copied the parent's handlers; with the defaults back, a stop signal ends the worker
    // itself.
    for (int s : StopSignals) std::signal(s, SIG_DFL);
    for (const Worker& w : running) ::close(w.fd);
    if (g_wakeRead >= 0) ::close(g_wakeRead);
    if (g_wakeWrite >= 0) ::close(g_wakeWrite);
    g_wakeRead = -1;
    g_wakeWrite = -1;
    DataFolderLock::CloseInheritedCopies();
}

Worker StartWorker(int index, const PlayOne& play, const std::deque<Worker>& running) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    // Text still buffered at the fork would be copied into the child and could come out twice.
    std::cout << std::flush;
    std::cerr << std::flush;
    std::fflush(nullptr);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        BecomeWorker(parent, running);
        MatchOutcome m = play(index);
        std::string text = std::to_string(m.code) + " " + (m.played ? "1" : "0") + "\n" + OneLine(m.line) + "\n" +
                           OneLine(m.json) + "\n" + OneLine(m.error) + "\n";
        bool sent = WriteAll(fds[1], text);
        std::cerr << std::flush;
        // Straight out: the parent's buffers, files and atexit handlers are the parent's.
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent's copy of the write end is closed by now, so read reports the end of the data
    // once the worker exits.
    return {index, pid, fds[0]};
}

// Retries on EINTR because the stop handlers are installed without restart.
void Reap(pid_t pid, int* status = nullptr) {
    int s = 0;
    while (::waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
    if (status) *status = s;
}

// The worker's outcome; false when a stop signal came first.
bool FinishWorker(const Worker& w, MatchOutcome& m) {
    std::string text;
    char buf[4096];
    for (;;) {
        if (LabSignals::Caught() != 0) return false;
        pollfd fds[2] = {{w.fd, POLLIN, 0}, {LabSignals::WakeFd(), POLLIN, 0}};
        int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // The wake byte is never read out, so the pipe stays readable for later waits too.
        if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) continue;  // the signal check above ends it
        // A hang-up counts as ready: a worker that ended without sending more shows only that, and
        // read then returns 0.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = ::read(w.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(w.fd);
    int status = 0;
    Reap(w.pid, &status);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    int played = 0;
    // A worker killed by a signal or cut off while writing becomes a failed match with code 1;
    // index 4 is reported as match 5.
    if (lines.size() != 4 || std::sscanf(lines[0].c_str(), "%d %d", &m.code, &played) != 2 || !WIFEXITED(status)) {
        m = MatchOutcome{};
        m.code = 1;
        m.error = "the worker of match " + std::to_string(w.index + 1) + " ended without its result";
        return true;
    }
    m.played = played != 0;
    m.line = lines[1];
    m.json = lines[2];
    m.error = lines[3];
    return true;
}

void EndAll(std::deque<Worker>& running) {
    // Every worker is killed before the first wait, so none plays on while another is reaped.
    for (const Worker& w : running) ::kill(w.pid, SIGKILL);
    for (const Worker& w : running) {
        ::close(w.fd);
        Reap(w.pid);
    }
    running.clear();
}

}  // namespace

// With 5 matches and 2 jobs, 0 and 1 start together; 2 starts once 0 has been collected, even if 1
// ended earlier.
int PlayOnWorkers(int count, int jobs, const PlayOne& play, const TakeOne& take) {
    std::deque<Worker> running;
    int next = 0;
    bool stop = false;
    while (LabSignals::Caught() == 0) {
        while (!stop && next < count && static_cast<int>(running.size()) < jobs && LabSignals::Caught() == 0) {
            Worker w = StartWorker(next, play, running);
            if (w.pid < 0) {
                // No process to spare: this one is played here, in turn.
                if (!running.empty()) break;
                stop = !take(play(next));
                ++next;
                continue;
            }
            running.push_back(w);
            ++next;
        }
        if (running.empty()) break;
        Worker w = running.front();
        MatchOutcome m;
        // On a signal the worker is still in the queue with its pipe open, and EndAll below kills,
        // closes and reaps it.
        if (!FinishWorker(w, m)) break;
        running.pop_front();
        // After a stop the matches under way are collected but not shown.
        if (!stop) stop = !take(m);
    }
    EndAll(running);
    return LabSignals::Caught();
}

#endif
