// The game as a player runs it: the `game` program, headless, from its title
// through the offline start-up to the lobby, and into a run by a press on
// Play. What a frame of the lobby and of a run costs is told apart from the
// start-up by playing the same script to two lengths and taking the
// difference, so the figures hold every thread the program has (the software
// GL driver draws on threads of its own) and nothing of the program is
// changed for the measurement. With --baseline the same script plays the
// game of another build (the code before a change) in the same rounds,
// interleaved, under the same malloc settings.
//
//   game_frame_bench --game PROGRAM [--baseline PROGRAM] [--rounds N]
//
// Each play starts with a data directory of its own, so every one begins as
// a new offline player's first start. A game that takes a seed and a clock
// plays the same course from the same moment in every play, so its run
// frames are the same frames from one play to the next.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchWorker.h"

extern char** environ;

namespace {

// Frames of the script: the lobby is up by frame 150 at both sizes; a press
// on Play at frame 200 spends a life and the run is under way by 400, and
// lasts well past 600.
constexpr int kPlayFrame = 200;
constexpr int kLobbyFrom = 200;
constexpr int kRunFrom = 400;
constexpr int kMeasuredFrames = 180;

struct Scene {
    const char* name;
    int width;
    int height;
    // Where Play is, in design points, or null for the lobby alone.
    const char* play;
    int from;
    // The goals, whole-process CPU per frame in microseconds (0: none).
    double goal;
};

const Scene kScenes[] = {
    {"lobby 568x320", 568, 320, nullptr, kLobbyFrom, 3000},
    {"run 568x320", 568, 320, "478,36", kRunFrom, 5000},
    {"lobby 960x640", 960, 640, nullptr, kLobbyFrom, 0},
    {"run 960x640", 960, 640, "390,36", kRunFrom, 15000},
};

// What one play of the game cost, in microseconds; the times to lines of its
// output, from its start.
struct Play {
    bool ok = false;
    double process = 0;
    double mainThread = 0;
    double wall = 0;
    double firstFrame = -1;
    double lobby = -1;
    // Draw calls of the last frame, as the game says (-1: it does not).
    double draws = -1;
};

double ticksToMicroseconds(unsigned long long ticks) {
    return static_cast<double>(ticks) * 1e6 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// User and system CPU of one thread of a process that has exited but is not
// reaped yet, from /proc: the scheduler's nanoseconds where the kernel keeps
// them, else clock ticks (10 ms each, too coarse for a thread that does little).
double threadMicroseconds(pid_t pid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    std::ifstream schedule(task + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (schedule >> nanoseconds) {
        return static_cast<double>(nanoseconds) / 1e3;
    }
    std::ifstream file(task + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's name (which may hold blanks) in brackets.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13 && fields >> field; ++i) {
    }
    fields >> user >> system;
    return ticksToMicroseconds(user + system);
}

std::string makeDataDirectory() {
    char pattern[] = "/tmp/game-frame-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return made != nullptr ? made : "";
}

void removeTree(const std::string& path) {
    if (path.empty()) {
        return;
    }
    pid_t pid = 0;
    const char* argv[] = {"rm", "-rf", "--", path.c_str(), nullptr};
    if (::posix_spawnp(&pid, "rm", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

// Starts the program with its output and errors on a pipe, whose reading end
// goes to readEnd; the child's pid, or -1 when it could not be started.
pid_t spawnReading(std::vector<std::string> arguments, int* readEnd) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return -1;
    }
    *readEnd = output[0];
    return pid;
}

// The program's help text (empty when it cannot be started).
std::string helpText(const std::string& game) {
    int output = -1;
    const pid_t pid = spawnReading({game, "--help"}, &output);
    if (pid < 0) {
        return std::string();
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(output, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

// What a game's help says it can be asked.
struct Options {
    // Shades only the frames it reads back unless asked to shade them all.
    bool drawEveryFrame = false;
    // Takes --seed and --clock.
    bool repeatable = false;
};

// Plays the game for `frames` frames with the scene's script and measures it.
Play play(const std::string& game, const Options& options, const Scene& scene, int frames) {
    Play result;
    const std::string data = makeDataDirectory();
    std::vector<std::string> arguments = {game, "--headless", "--frames", std::to_string(frames), "--size",
                                          std::to_string(scene.width) + "x" + std::to_string(scene.height),
                                          "--data-dir", data + "/data"};
    if (options.drawEveryFrame) {
        arguments.push_back("--draw-every-frame");
    }
    if (options.repeatable) {
        for (const char* argument : {"--seed", "1", "--clock", "1800000000"}) {
            arguments.push_back(argument);
        }
    }
    if (scene.play != nullptr) {
        arguments.push_back("--click");
        arguments.push_back(std::string(scene.play) + "@" + std::to_string(kPlayFrame));
    }
    const double start = bench::nowMicroseconds();
    int output = -1;
    const pid_t pid = spawnReading(std::move(arguments), &output);
    if (pid < 0) {
        removeTree(data);
        return result;
    }
    // The game says when its first frame is drawn (a developer's line); the
    // lobby's data tables are loaded the frame before the lobby shows.
    std::FILE* lines = ::fdopen(output, "r");
    char line[4096];
    while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
        const double now = bench::nowMicroseconds() - start;
        if (result.firstFrame < 0 && std::strstr(line, "the first frame is drawn") != nullptr) {
            result.firstFrame = now;
        }
        if (result.lobby < 0 && std::strstr(line, "the game's data tables are loaded") != nullptr) {
            result.lobby = now;
        }
        unsigned long draws = 0;
        if (const char* said = std::strstr(line, "the last frame made ")) {
            if (std::sscanf(said, "the last frame made %lu draw calls", &draws) == 1) {
                result.draws = static_cast<double>(draws);
            }
        }
    }
    if (lines != nullptr) {
        std::fclose(lines);
    }
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0) {
        result.mainThread = threadMicroseconds(pid);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.wall = bench::nowMicroseconds() - start;
    result.process = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    removeTree(data);
    return result;
}

struct Contender {
    std::string label;
    std::string game;
    Options options;
    // Per scene: the per-frame figures of each round.
    std::vector<std::vector<double>> process;
    std::vector<std::vector<double>> mainThread;
    std::vector<std::vector<double>> wall;
    std::vector<std::vector<double>> draws;
    std::vector<double> firstFrame;
    std::vector<double> lobby;
};

double median(const std::vector<double>& values) { return bench::summarise(values).median; }

void printSummary(const char* what, double today, double before, double goal) {
    // For bench/run's closing table: what, today, before, goal.
    std::printf("summary\t%s\t%.0f", what, today);
    if (before > 0) {
        std::printf(" (before %.0f, %.2fx)", before, today / before);
    }
    if (goal > 0) {
        std::printf("\t<= %.0f", goal);
    } else {
        std::printf("\t-");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    std::vector<Contender> contenders;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--game") == 0 && hasValue) {
            contenders.insert(contenders.begin(), Contender{"today", argv[++i], {}, {}, {}, {}, {}, {}, {}});
        } else if (std::strcmp(argv[i], "--baseline") == 0 && hasValue) {
            contenders.push_back(Contender{"before", argv[++i], {}, {}, {}, {}, {}, {}, {}});
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s --game PROGRAM [--baseline PROGRAM] [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (contenders.empty() || contenders.front().label != "today") {
        std::fprintf(stderr, "%s: --game names the game to measure\n", argv[0]);
        return 2;
    }
    bench::applyMallocSettings();
    ::unsetenv("DISPLAY");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("RUNNER_DEBUG_LOG", "1", 1);
    const std::size_t sceneCount = sizeof kScenes / sizeof kScenes[0];
    for (Contender& contender : contenders) {
        const std::string help = helpText(contender.game);
        const auto lists = [&help](const char* option) { return help.find(option) != std::string::npos; };
        contender.options.drawEveryFrame = lists("--draw-every-frame");
        contender.options.repeatable = lists("--seed") && lists("--clock");
        contender.process.resize(sceneCount);
        contender.mainThread.resize(sceneCount);
        contender.wall.resize(sceneCount);
        contender.draws.resize(sceneCount);
    }
    std::printf("The game, headless, a frame of the lobby and of a run: CPU time of the whole process (every "
                "thread) and of its main thread,\nand the wall-clock time, as the difference between plays %d "
                "frames apart, medians of %d rounds, interleaved.\nEvery play runs with %s.\n",
                kMeasuredFrames, rounds, bench::mallocSettings());
    for (const Contender& contender : contenders) {
        if (!contender.options.repeatable) {
            std::printf("  %s: the game takes no seed, so its runs cross different stretches of course.\n",
                        contender.label.c_str());
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t s = 0; s < sceneCount; ++s) {
            const Scene& scene = kScenes[s];
            for (std::size_t k = 0; k < contenders.size(); ++k) {
                Contender& contender = contenders[(k + static_cast<std::size_t>(round)) % contenders.size()];
                const Play shorter = play(contender.game, contender.options, scene, scene.from);
                const Play longer = play(contender.game, contender.options, scene, scene.from + kMeasuredFrames);
                if (!shorter.ok || !longer.ok) {
                    // The course is drawn at random: a play that ends early
                    // (or crashes) loses its round, not the whole table.
                    std::printf("  %s: the game %s did not play %s to its end (round %d)\n",
                                contender.label.c_str(), contender.game.c_str(), scene.name, round + 1);
                    continue;
                }
                contender.process[s].push_back((longer.process - shorter.process) / kMeasuredFrames);
                contender.mainThread[s].push_back((longer.mainThread - shorter.mainThread) / kMeasuredFrames);
                contender.wall[s].push_back((longer.wall - shorter.wall) / kMeasuredFrames);
                if (longer.draws >= 0) {
                    contender.draws[s].push_back(longer.draws);
                }
                for (const Play* each : {&shorter, &longer}) {
                    if (each->firstFrame >= 0) {
                        contender.firstFrame.push_back(each->firstFrame);
                    }
                    if (each->lobby >= 0 && s == 0) {
                        contender.lobby.push_back(each->lobby);
                    }
                }
            }
        }
    }

    std::printf("\n  %-16s %-8s %14s %14s %12s %11s %11s\n", "", "", "process us", "main us", "process/main",
                "wall us", "draw calls");
    for (std::size_t s = 0; s < sceneCount; ++s) {
        for (const Contender& contender : contenders) {
            if (contender.process[s].empty()) {
                continue;
            }
            const double process = median(contender.process[s]);
            const double mainThread = median(contender.mainThread[s]);
            // A game that does not say how many draw calls it made shows "-".
            const std::string draws =
                contender.draws[s].empty() ? std::string("-") : std::to_string(std::lround(median(contender.draws[s])));
            std::printf("  %-16s %-8s %14.0f %14.0f %12.1f %11.0f %11s\n", kScenes[s].name, contender.label.c_str(),
                        process, mainThread, mainThread > 0 ? process / mainThread : 0.0,
                        median(contender.wall[s]), draws.c_str());
        }
    }
    // A headless game holds its frames while the offline server answers; a
    // build that waits out the server's second in real time counts it here.
    std::printf("\n  Start-up, milliseconds from the program's start (medians; to the lobby, a build that waits out "
                "the offline server's second an answer in real time counts those waits):\n");
    const auto milliseconds = [](const std::vector<double>& values) {
        return values.empty() ? std::string("-") : std::to_string(static_cast<long>(median(values) / 1000.0));
    };
    for (const Contender& contender : contenders) {
        // A game that does not say when its first frame is drawn shows "-".
        std::printf("  %-8s first frame %8s   lobby %8s\n", contender.label.c_str(),
                    milliseconds(contender.firstFrame).c_str(), milliseconds(contender.lobby).c_str());
    }
    const Contender& today = contenders.front();
    const Contender* before = contenders.size() > 1 ? &contenders[1] : nullptr;
    for (std::size_t s = 0; s < sceneCount; ++s) {
        if (today.process[s].empty()) {
            continue;
        }
        const double beforeProcess =
            before != nullptr && !before->process[s].empty() ? median(before->process[s]) : 0.0;
        const std::string what = std::string("game: ") + kScenes[s].name + ", us of process CPU per frame";
        printSummary(what.c_str(), median(today.process[s]), beforeProcess, kScenes[s].goal);
        if (!today.draws[s].empty()) {
            const double beforeDraws =
                before != nullptr && !before->draws[s].empty() ? median(before->draws[s]) : 0.0;
            const std::string draws = std::string("game: ") + kScenes[s].name + ", draw calls per frame";
            printSummary(draws.c_str(), median(today.draws[s]), beforeDraws, 0);
        }
    }
    const auto startUp = [&](const char* what, std::vector<double> Contender::*times) {
        if (!(today.*times).empty()) {
            const double beforeTime =
                before != nullptr && !((*before).*times).empty() ? median((*before).*times) / 1000.0 : 0.0;
            printSummary(what, median(today.*times) / 1000.0, beforeTime, 0);
        }
    };
    startUp("game: start-up to the first frame, ms", &Contender::firstFrame);
    startUp("game: start-up to the lobby's data tables, ms", &Contender::lobby);
    return 0;
}
