#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Benchmarks that set contenders side by side run each contender in a process
// of its own: every one gets its own GL driver instance and window system,
// none can disturb another's state, and the parent interleaves short runs of
// all of them so that a burst of outside load on this shared machine hits
// them alike. The parent speaks to a worker in lines of text over two pipes.
namespace bench {

class Worker {
public:
    // How a worker's allocator is set up.
    enum class Malloc {
        // glibc's defaults, as a player has them.
        kDefaults,
        // The settings of mallocSettings().
        kTuned,
    };

    // Starts `program` with `arguments` as a worker; null when it cannot run.
    // Without `keepDisplay` the worker sees no X display (it draws headless).
    static std::unique_ptr<Worker> start(const std::string& program, const std::vector<std::string>& arguments,
                                         bool keepDisplay, Malloc allocator);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Sends one command line and returns the answer line; empty when the
    // worker has gone.
    std::string ask(const std::string& command);

private:
    Worker(pid_t pid, int commands, std::FILE* answers) : m_pid(pid), m_commands(commands), m_answers(answers) {}

    pid_t m_pid;
    int m_commands;
    std::FILE* m_answers;
};

// In a worker: answers each command line with one line until "quit" or the
// end of the commands. Returns the process's exit code.
int serve(const std::function<std::string(const std::string& command)>& answer);

// Whether this process was started as a worker (by Worker::start).
bool isWorker();

// The middle of a set of timings and the quartiles around it.
struct Summary {
    double median;
    double lowQuartile;
    double highQuartile;
};
Summary summarise(std::vector<double> values);

// Wall-clock microseconds since an arbitrary start.
double nowMicroseconds();

// CPU microseconds of the whole process (every thread: the software GL
// driver's threads do most of the drawing) and of the calling thread alone.
struct CpuTimes {
    double wall;
    double process;
    double thread;
};
CpuTimes cpuNow();
inline CpuTimes operator-(const CpuTimes& a, const CpuTimes& b) {
    return {a.wall - b.wall, a.process - b.process, a.thread - b.thread};
}

// The malloc settings of a tuned worker (as environment variables glibc
// reads at start-up), in words for the tables: large blocks from the heap,
// never returned while running. Without them glibc's moving mmap threshold
// and trimming depend on each process's history, and a driver that frees
// and regrows large buffers every frame costs one process far more than
// another.
const char* mallocSettings();

// This program's own path, for starting workers of it.
std::string selfPath();

// What a benchmark's parent is told: how many interleaved rounds to run and
// the baseline's build of the same program (none when empty).
struct RoundsOptions {
    int rounds = 15;
    std::string baseline;
};
// Reads [--rounds N] [--baseline PROGRAM]; anything else prints the usage
// and gives false.
bool readRoundsOptions(int argc, char** argv, RoundsOptions* options);

}  // namespace bench
