#pragma once
// The simulation lab's processes: the matches of a run spread over worker processes, their
// outcomes handed back in match order, and the stop signals of the main process (SIGINT, SIGTERM,
// SIGPIPE), which end the workers at once and let the run save what it printed.
#include <functional>
#include <string>

// What one match left: its two output lines, or why it has none.
struct MatchOutcome {
    int code = 0;         // 0, or the exit code of a failed run
    bool played = false;  // false when --frames ran out first
    std::string line;     // the human line
    std::string json;     // the report line
    std::string error;    // the message of a failed match
};

// While one lives, SIGINT, SIGTERM and SIGPIPE no longer end the process: the first one caught
// is remembered, and the run stops at its next step. The earlier handlers come back with it.
class LabSignals {
public:
    LabSignals();
    ~LabSignals();
    LabSignals(const LabSignals&) = delete;
    LabSignals& operator=(const LabSignals&) = delete;

    // The signal caught so far, or 0.
    static int Caught();
    // Readable once a signal was caught (for waiting on workers and signals at once); -1 when
    // no LabSignals lives.
    static int WakeFd();
    // The name of a stop signal ("SIGTERM").
    static const char* Name(int signal);
};

using PlayOne = std::function<MatchOutcome(int index)>;
// False once the run should stop; the outcomes after it are collected but not handed on.
using TakeOne = std::function<bool(const MatchOutcome&)>;

// Plays matches 0 to count-1 on at most `jobs` worker processes at a time, each in a process of
// its own that dies with this one, holds no hold on the data folder and none of the other
// workers' pipes, and hands each outcome to `take` in match order. Where no process can be had
// the match is played here. A caught stop signal ends every worker at once. Returns that signal,
// or 0.
int PlayOnWorkers(int count, int jobs, const PlayOne& play, const TakeOne& take);
