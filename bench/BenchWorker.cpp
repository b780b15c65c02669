/*
 * Runs benchmark contenders in child processes and talks to them in newline-ended text lines over
 * two pipes, alongside small timing and command-line helpers. Worker::start forks and execs a
 * program with its command pipe on descriptor 3 and its answer pipe on 4. In the child, serve
 * reads commands from 3 and writes one answer line per command to 4. In the parent, ask writes one
 * line and blocks for one line back. Destroying a Worker sends "quit", closes both ends and waits
 * for the child, so every started worker is reaped.
 */
#include "bench/BenchWorker.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// A worker reads its commands from this descriptor and answers on the next.
constexpr int kCommandFd = 3;
// The child gets the answer pipe's write end here; serve writes to it directly with write(2), with
// no stdio buffering.
constexpr int kAnswerFd = 4;
// The child gets this variable set to "1"; isWorker only tests that it exists, so any value
// counts.
constexpr const char* kWorkerVariable = "GE_BENCH_WORKER";

// Name/value pairs of environment variables. setMallocSettings applies them to a worker, and
// mallocSettings lists them for the tables.
const char* const kMallocSettings[][2] = {
    {"MALLOC_MMAP_THRESHOLD_", "268435456"},
    {"MALLOC_TRIM_THRESHOLD_", "1073741824"},
    {"MALLOC_TOP_PAD_", "16777216"},
};

// If clock_gettime fails, `now` stays zeroed and the result is 0.
double clockMicroseconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Loops because write may accept only part of the text; any zero or negative return (error or
// closed pipe) gives false.
bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The newline is dropped. End of input also ends the line, so a closed pipe yields an empty
// string, or whatever partial line came before it.
std::string readLine(std::FILE* file) {
    std::string line;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
    }
    return line;
}

// Sets or clears the settings, whatever this process's environment had.
void setMallocSettings(Worker::Malloc allocator) {
    // Runs in the forked child before execv, so only the worker's environment changes and glibc
    // sees the values when the new program starts.
    for (const auto& setting : kMallocSettings) {
        if (allocator == Worker::Malloc::kTuned) {
            ::setenv(setting[0], setting[1], 1);
        } else {
            ::unsetenv(setting[0]);
        }
    }
}

}  // namespace

std::unique_ptr<Worker> Worker::start(const std::string& program, const std::vector<std::string>& arguments,
                                      bool keepDisplay, Malloc allocator) {
    // commands carries parent to child, answers carries child to parent; [0] is each pipe's read
    // end and [1] its write end.
    int commands[2];
    int answers[2];
    if (::pipe(commands) != 0) {
        return nullptr;
    }
    if (::pipe(answers) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        return nullptr;
    }
    // Built in the parent from pointers into `program` and `arguments`, which stay alive through
    // the fork; execv needs the trailing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {commands[0], commands[1], answers[0], answers[1]}) {
            ::close(fd);
        }
        return nullptr;
    }
    // Child branch: only descriptor set-up, environment changes and execv happen here.
    if (pid == 0) {
        // The worker's own output (driver and engine log lines) stays out of
        // the table; its errors still show.
        const int null = ::open("/dev/null", O_WRONLY);
        // If /dev/null cannot be opened, the worker's stdout simply stays the parent's.
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
        }
        ::dup2(commands[0], kCommandFd);
        ::dup2(answers[1], kAnswerFd);
        // Closes the original pipe descriptors, including the parent's ends, which land above 4.
        // Without this the worker would hold its own command pipe's write end and never see end of
        // input after the parent closes it.
        for (int fd = kAnswerFd + 1; fd < 256; ++fd) {
            ::close(fd);
        }
        ::setenv(kWorkerVariable, "1", 1);
        setMallocSettings(allocator);
        if (!keepDisplay) {
            ::unsetenv("DISPLAY");
        }
        ::execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips atexit handlers and stdio buffers copied from
        // the parent.
        std::perror("cannot start a benchmark worker");
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    // The parent closed its copies of the child's ends just above, so reading this stream sees end
    // of input once the worker exits.
    std::FILE* from = ::fdopen(answers[0], "r");
    if (from == nullptr) {
        ::close(answers[0]);
        ::close(commands[1]);
        return nullptr;
    }
    return std::unique_ptr<Worker>(new Worker(pid, commands[1], from));
}

// "quit" and then closing the command pipe both make serve stop. waitpid blocks until the worker
// has exited, so no zombie is left.
Worker::~Worker() {
    writeAll(m_commands, "quit\n");
    ::close(m_commands);
    std::fclose(m_answers);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

// One round trip: ask blocks until a whole answer line or end of input arrives.
std::string Worker::ask(const std::string& command) {
    if (!writeAll(m_commands, command + "\n")) {
        return std::string();
    }
    return readLine(m_answers);
}

// Each answer must fit on one line, since the parent reads exactly one line per command. An empty
// command line ends serving just as "quit" or end of input does.
int serve(const std::function<std::string(const std::string& command)>& answer) {
    std::FILE* commands = ::fdopen(kCommandFd, "r");
    if (commands == nullptr) {
        return 1;
    }
    for (;;) {
        const std::string command = readLine(commands);
        if (command.empty() || command == "quit") {
            break;
        }
        if (!writeAll(kAnswerFd, answer(command) + "\n")) {
            break;
        }
    }
    std::fclose(commands);
    return 0;
}

bool isWorker() {
    return std::getenv(kWorkerVariable) != nullptr;
}

// Sorts a copy and picks by index. With 5 values, last = 4 gives median values[2], low quartile
// values[1] and high quartile values[3]. With 1 value all three are that value.
Summary summarise(std::vector<double> values) {
    if (values.empty()) {
        return {0, 0, 0};
    }
    std::sort(values.begin(), values.end());
    const std::size_t last = values.size() - 1;
    return {values[last / 2], values[last / 4], values[last - last / 4]};
}

double nowMicroseconds() {
    // Uses the steady clock, so results are only meaningful as differences.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::micro>(since).count();
}

CpuTimes cpuNow() {
    return {nowMicroseconds(), clockMicroseconds(CLOCK_PROCESS_CPUTIME_ID), clockMicroseconds(CLOCK_THREAD_CPUTIME_ID)};
}

const char* mallocSettings() {
    // Built once on first call and kept static, so the returned pointer stays valid for the rest
    // of the program. The text is the pairs as name=value, separated by single spaces.
    static const std::string text = [] {
        std::string joined;
        for (const auto& setting : kMallocSettings) {
            joined += (joined.empty() ? "" : " ") + std::string(setting[0]) + "=" + setting[1];
        }
        return joined;
    }();
    return text.c_str();
}

std::string selfPath() {
    char path[PATH_MAX];
    // readlink does not null-terminate, so the string is built from the returned length. One byte
    // is held back, so at most PATH_MAX - 1 bytes are read.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::string();
    }
    return std::string(path, static_cast<std::size_t>(length));
}

// Options that are not given keep their defaults, and a repeated option overrides the earlier one.
// A flag given as the last argument, without its value, falls through to the usage message.
bool readRoundsOptions(int argc, char** argv, RoundsOptions* options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            // Non-numeric or non-positive counts (atoi gives 0 or less) become 1 round.
            options->rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
            options->baseline = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--baseline PROGRAM]\n", argv[0]);
            return false;
        }
    }
    return true;
}

}  // namespace bench
